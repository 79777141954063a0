#pragma once

#include "element_typon.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velorne {

// A box in user units, edges included.
struct BoiteZone {
    double gauche = 0;
    double haut = 0;
    double droite = 0;
    double bas = 0;

    bool rencontre(const BoiteZone& autre) const {
        return gauche <= autre.droite && autre.gauche <= droite && haut <= autre.bas &&
               autre.haut <= bas;
    }
};

// How a reader measures the box an element may paint: the same function and values always
// give the same box for the same element; none when that box is not known.
struct MesureZone {
    std::optional<BoiteZone> (*mesurer)(const ElementTypon&, bool commePiste, double em) = nullptr;
    bool commePiste = false;
    double em = 0;

    bool operator==(const MesureZone&) const = default;
};

// One element store: slots indexed from 1 and a 16-bit count. Slots above the count are
// left over by the undo sweep and ignored; the next append drops them.
//
// The store keeps an index of its live elements (their steps, and a grid of the boxes a
// MesureZone gives them), brought up to date before each question it answers. Every way to
// change an element goes through the store: the mutable accessor notes the slot as changed,
// so a reference it returns must not be kept across a question to the index.
class Magasin {
public:
    static constexpr std::int16_t Capacite = 32767;

    std::int16_t Nb() const { return nb_; }
    bool plein() const { return nb_ >= Capacite; }

    // 1-based, as every walk over the document counts. The mutable form notes the slot as
    // changed; read through the const form where nothing changes.
    ElementTypon& operator[](int indice) {
        noterChange(indice);
        return elements_[static_cast<std::size_t>(indice - 1)];
    }
    const ElementTypon& operator[](int indice) const {
        return elements_[static_cast<std::size_t>(indice - 1)];
    }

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

    // Changes what never moves an element's box, without noting the slot as changed.
    void changerEtape(int indice, std::int16_t etape);
    void changerMarque(int indice, bool marque);

    // The index of the live element with that Id, or 0.
    int indiceDe(std::uint64_t id) const;

    // How many live elements carry that step.
    int nombreDeLEtape(std::int16_t etape) const;

    // Into `indices`, ascending: the live elements whose box, as `mesure` gives it, meets
    // `zone`, and those whose box is not known.
    void indicesDansZone(const MesureZone& mesure, const BoiteZone& zone,
                         std::vector<int>& indices) const;

private:
    enum class Place : std::uint8_t { HorsGrille, Grille, Grande, Inconnue };

    // What the index holds of one live slot.
    struct Fiche {
        std::int16_t etape = 0;
        Place place = Place::HorsGrille;
        std::int32_t cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
        BoiteZone boite;
    };

    struct Index {
        std::vector<Fiche> fiches; // slots 1..fiches.size(), always the count once up to date
        std::unordered_map<std::int16_t, int> etapes;
        std::vector<int> changes; // slots noted since the last update
        std::vector<char> change; // one flag per slot of elements_
        bool toutRefaire = false;

        bool grille = false;
        MesureZone mesure;
        double x0 = 0, y0 = 0, cote = 1;
        std::int32_t nx = 1, ny = 1;
        std::vector<std::vector<int>> cases;
        std::vector<int> grandes;
        std::vector<int> inconnues;
        int poseesDepuisGrille = 0;
        int tailleGrille = 0;

        std::vector<std::uint64_t> vus; // all zero between two questions
    };

    void identifier(ElementTypon& element);
    void noterChange(int indice);
    void noterAjout();
    void noterToutChange();

    void mettreAJour() const;
    Fiche ficheDe(int indice) const;
    void poser(int indice, const Fiche& fiche) const;
    void oter(int indice) const;
    void batirGrille(const MesureZone& mesure) const;

    std::int16_t nb_ = 0;
    std::vector<ElementTypon> elements_;
    mutable Index index_;
};

} // namespace velorne
