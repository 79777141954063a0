#include "magasin.h"

#include <utility>

namespace velorne {

void Magasin::ajouter(const ElementTypon& element) {
    if (plein()) {
        return;
    }
    // Slots above the count are what the undo sweep left: the append drops them.
    elements_.resize(static_cast<std::size_t>(nb_));
    elements_.push_back(element);
    ++nb_;
}

void Magasin::ajouter(ElementTypon&& element) {
    if (plein()) {
        return;
    }
    elements_.resize(static_cast<std::size_t>(nb_));
    elements_.push_back(std::move(element));
    ++nb_;
}

ElementTypon& Magasin::nouveau() {
    elements_.resize(static_cast<std::size_t>(nb_));
    ++nb_;
    return elements_.emplace_back();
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
}

void Magasin::vider() {
    nb_ = 0;
    elements_.clear();
}

} // namespace velorne
