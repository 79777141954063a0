#pragma once

#include "element_typon.h"

#include <cstdint>
#include <vector>

namespace velorne {

// One element store: slots indexed from 1 and a 16-bit count. Slots above the count are
// left over by the undo sweep and ignored; the next append drops them.
class Magasin {
public:
    static constexpr std::int16_t Capacite = 32767;

    std::int16_t Nb() const { return nb_; }
    bool plein() const { return nb_ >= Capacite; }

    // 1-based, as every walk over the document counts.
    ElementTypon& operator[](int indice) { return elements_[indice - 1]; }
    const ElementTypon& operator[](int indice) const { return elements_[indice - 1]; }

    // Appends after the count; the caller has checked plein(). An element without an Id gets
    // a new one; one coming back from the undo lists keeps its own.
    void ajouter(const ElementTypon& element);
    void ajouter(ElementTypon&& element);
    // Appends an empty element and returns it to be filled in place; the caller has checked
    // plein().
    ElementTypon& nouveau();
    // Lowers the count by one (undo sweep); the slot stays until the next append.
    void retirerDernier();
    void vider();
    // Moves the live elements out, leaving the store empty, to be rebuilt with remplir().
    std::vector<ElementTypon> prendre();
    // The store holds exactly these elements; the caller keeps them within Capacite.
    void remplir(std::vector<ElementTypon> elements);

    // The index of the live element with that Id, or 0.
    int indiceDe(std::uint64_t id) const;

private:
    void identifier(ElementTypon& element);

    std::int16_t nb_ = 0;
    std::vector<ElementTypon> elements_;
};

} // namespace velorne
