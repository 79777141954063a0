#include "magasin.h"

#include <atomic>
#include <utility>

namespace velorne {

void Magasin::ajouter(const ElementTypon& element) {
    if (plein()) {
        return;
    }
    // Slots above the count are what the undo sweep left: the append drops them.
    elements_.resize(static_cast<std::size_t>(nb_));
    identifier(elements_.emplace_back(element));
    ++nb_;
}

void Magasin::ajouter(ElementTypon&& element) {
    if (plein()) {
        return;
    }
    elements_.resize(static_cast<std::size_t>(nb_));
    identifier(elements_.emplace_back(std::move(element)));
    ++nb_;
}

ElementTypon& Magasin::nouveau() {
    elements_.resize(static_cast<std::size_t>(nb_));
    ++nb_;
    ElementTypon& element = elements_.emplace_back();
    identifier(element);
    return element;
}

void Magasin::retirerDernier() {
    if (nb_ > 0) {
        --nb_;
    }
}

std::vector<ElementTypon> Magasin::prendre() {
    elements_.resize(static_cast<std::size_t>(nb_));
    nb_ = 0;
    return std::exchange(elements_, {});
}

void Magasin::remplir(std::vector<ElementTypon> elements) {
    elements_ = std::move(elements);
    nb_ = static_cast<std::int16_t>(elements_.size());
    for (ElementTypon& element : elements_) {
        identifier(element);
    }
}

namespace {

// One sequence for the whole program, so that an Id never names two elements, whatever store,
// document or reload they come from.
std::atomic<std::uint64_t> ProchainId{1};

} // namespace

void Magasin::identifier(ElementTypon& element) {
    if (element.Id == 0) {
        element.Id = ProchainId.fetch_add(1, std::memory_order_relaxed);
    }
}

int Magasin::indiceDe(std::uint64_t id) const {
    if (id == 0) {
        return 0;
    }
    for (int i = 0; i < nb_; ++i) {
        if (elements_[static_cast<std::size_t>(i)].Id == id) {
            return i + 1;
        }
    }
    return 0;
}

void Magasin::vider() {
    nb_ = 0;
    elements_.clear();
}

} // namespace velorne
