/*
 * Holds the typon elements of one store, numbered from 1, with a spatial index that is kept up to
 * date only when a query needs it. The live count nb_ can be below elements_.size(): slots above
 * it are left by retirerDernier and dropped by the next append. Most mutating calls only note
 * which slots changed, or that everything changed. Each query first runs mettreAJour, which brings
 * the per-slot records, the step counts and the grid back in line. indicesDansZone builds the grid
 * on demand and returns matching indices in store order. Every element gets an Id from one
 * program-wide counter.
 */
#include "magasin.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <utility>

namespace velorne {

namespace {

// An element spanning more cells than this is looked at by every question instead.
constexpr std::int64_t CasesParElementMaximum = 256;
constexpr std::int32_t CasesParCoteMaximum = 1024;
// The grid is drawn again over the elements once this many were placed since it was drawn
// (or as many as it was drawn for), so that elements appended far from it stay cheap.
constexpr int PoseesAvantRegrille = 4096;
constexpr std::size_t ChangesAvantRefonte = 1024;

// Returns the cell of coordinate v, clamped into 0..n-1 so that anything outside the grid falls in
// a border cell. With origin 0, side 10 and n 5, 25 gives 2, -3 gives 0 and 80 gives 4.
std::int32_t Cellule(double v, double origine, double cote, std::int32_t n) {
    const double c = std::floor((v - origine) / cote);
    return static_cast<std::int32_t>(std::clamp(c, 0.0, static_cast<double>(n - 1)));
}

// Removes the first occurrence by moving the last entry into its place, which takes constant work
// but does not keep the list's order.
void Oter(std::vector<int>& liste, int indice) {
    const auto it = std::find(liste.begin(), liste.end(), indice);
    if (it != liste.end()) {
        *it = liste.back();
        liste.pop_back();
    }
}

} // namespace

void Magasin::ajouter(const ElementTypon& element) {
    if (plein()) {
        return;
    }
    // Slots above the count are what the undo sweep left: the append drops them.
    elements_.resize(static_cast<std::size_t>(nb_));
    // identifier keeps an Id that is already set, so an element brought back by redo keeps its Id.
    identifier(elements_.emplace_back(element));
    ++nb_;
    noterAjout();
}

void Magasin::ajouter(ElementTypon&& element) {
    if (plein()) {
        return;
    }
    elements_.resize(static_cast<std::size_t>(nb_));
    identifier(elements_.emplace_back(std::move(element)));
    ++nb_;
    noterAjout();
}

ElementTypon& Magasin::nouveau() {
    elements_.resize(static_cast<std::size_t>(nb_));
    ++nb_;
    // The new slot is default-built and returned by reference for the caller to fill; the
    // reference holds only until elements_ next changes size.
    ElementTypon& element = elements_.emplace_back();
    identifier(element);
    noterAjout();
    return element;
}

void Magasin::retirerDernier() {
    // Only the count drops. The element stays in elements_ above nb_, and mettreAJour later
    // removes its record from the index.
    if (nb_ > 0) {
        --nb_;
    }
}

std::vector<ElementTypon> Magasin::prendre() {
    // Slots above the count are cut off first, so the caller gets exactly the live elements, in
    // order.
    elements_.resize(static_cast<std::size_t>(nb_));
    nb_ = 0;
    std::vector<ElementTypon> elements = std::exchange(elements_, {});
    noterToutChange();
    return elements;
}

void Magasin::remplir(std::vector<ElementTypon> elements) {
    elements_ = std::move(elements);
    // The count takes nb_'s 16-bit type from the size it is given.
    nb_ = static_cast<std::int16_t>(elements_.size());
    for (ElementTypon& element : elements_) {
        identifier(element);
    }
    noterToutChange();
}

void Magasin::changerEtape(int indice, std::int16_t etape) {
    // The index is updated first, so the slot's record, if it has one, holds the step being moved
    // between counts. Only the step counts change; the cells stay as they were.
    mettreAJour();
    ElementTypon& element = elements_[static_cast<std::size_t>(indice - 1)];
    if (static_cast<std::size_t>(indice) <= index_.fiches.size()) {
        Fiche& fiche = index_.fiches[static_cast<std::size_t>(indice - 1)];
        if (--index_.etapes[fiche.etape] == 0) {
            index_.etapes.erase(fiche.etape);
        }
        ++index_.etapes[etape];
        fiche.etape = etape;
    }
    element.Etape = etape;
}

void Magasin::changerMarque(int indice, bool marque) {
    // The mark is not noted as a change, so the index is left untouched.
    elements_[static_cast<std::size_t>(indice - 1)].Marque = marque;
}

namespace {

// One sequence for the whole program, so that an Id never names two elements, whatever store,
// document or reload they come from.
std::atomic<std::uint64_t> ProchainId{1};

} // namespace

void Magasin::identifier(ElementTypon& element) {
    if (element.Id == 0) {
        // Relaxed ordering is enough here, because fetch_add hands out each value only once. The
        // counter starts at 1, so 0 stays free to mean an element with no Id.
        element.Id = ProchainId.fetch_add(1, std::memory_order_relaxed);
    }
}

int Magasin::indiceDe(std::uint64_t id) const {
    if (id == 0) {
        return 0;
    }
    // Searches the live slots in order and returns the 1-based index, or 0 when the Id is 0 or not
    // found.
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
    noterToutChange();
}

void Magasin::noterChange(int indice) {
    const auto i = static_cast<std::size_t>(indice - 1);
    // The flag keeps a slot from being listed twice; a slot past the flag vector is ignored.
    if (i < index_.change.size() && index_.change[i] == 0) {
        index_.change[i] = 1;
        index_.changes.push_back(indice);
    }
}

void Magasin::noterAjout() {
    // The flags grow with elements_, so the new slot has a flag to set.
    index_.change.resize(elements_.size(), 0);
    // The slot may have held an element the index still knows.
    noterChange(nb_);
}

void Magasin::noterToutChange() {
    // Everything is rebuilt at the next mettreAJour, and the change list and flags are reset to
    // the new size.
    index_.toutRefaire = true;
    index_.changes.clear();
    index_.change.assign(elements_.size(), 0);
}

Magasin::Fiche Magasin::ficheDe(int indice) const {
    const ElementTypon& e = elements_[static_cast<std::size_t>(indice - 1)];
    Fiche fiche;
    fiche.etape = e.Etape;
    const Index& x = index_;
    // Without a grid only the step is filled in; placement waits until the grid is built.
    if (!x.grille) {
        return fiche;
    }
    const std::optional<BoiteZone> boite = x.mesure.mesurer(e, x.mesure.commePiste, x.mesure.em);
    // An element the measure cannot box is filed as Inconnue and is returned by every zone query.
    if (!boite) {
        fiche.place = Place::Inconnue;
        return fiche;
    }
    fiche.boite = *boite;
    fiche.cx0 = Cellule(boite->gauche, x.x0, x.cote, x.nx);
    fiche.cx1 = Cellule(boite->droite, x.x0, x.cote, x.nx);
    fiche.cy0 = Cellule(boite->haut, x.y0, x.cote, x.ny);
    fiche.cy1 = Cellule(boite->bas, x.y0, x.cote, x.ny);
    // A box over cells 0..19 by 0..19 covers 400 cells, more than 256, so it goes to the grandes
    // list and is tested against every zone instead of being filed in 400 cells.
    const std::int64_t cases = (static_cast<std::int64_t>(fiche.cx1) - fiche.cx0 + 1) *
                               (static_cast<std::int64_t>(fiche.cy1) - fiche.cy0 + 1);
    fiche.place = cases > CasesParElementMaximum ? Place::Grande : Place::Grille;
    return fiche;
}

void Magasin::poser(int indice, const Fiche& fiche) const {
    // index_ is written from const methods, so it is a mutable cache kept behind the const
    // queries.
    Index& x = index_;
    x.fiches[static_cast<std::size_t>(indice - 1)] = fiche;
    // Steps are counted whatever the element's place, so step counts hold even without a grid.
    ++x.etapes[fiche.etape];
    switch (fiche.place) {
    case Place::HorsGrille:
        return;
    case Place::Grille:
        for (std::int32_t cy = fiche.cy0; cy <= fiche.cy1; ++cy) {
            for (std::int32_t cx = fiche.cx0; cx <= fiche.cx1; ++cx) {
                x.cases[static_cast<std::size_t>(cy) * static_cast<std::size_t>(x.nx) +
                        static_cast<std::size_t>(cx)]
                    .push_back(indice);
            }
        }
        break;
    case Place::Grande:
        x.grandes.push_back(indice);
        break;
    case Place::Inconnue:
        x.inconnues.push_back(indice);
        break;
    }
    // Every placement except an off-grid one counts toward the regrid threshold in
    // indicesDansZone.
    ++x.poseesDepuisGrille;
}

void Magasin::oter(int indice) const {
    Index& x = index_;
    // Removal follows the stored record, so the element leaves the cells it was filed in even if
    // its box has changed since.
    const Fiche& fiche = x.fiches[static_cast<std::size_t>(indice - 1)];
    if (--x.etapes[fiche.etape] == 0) {
        x.etapes.erase(fiche.etape);
    }
    switch (fiche.place) {
    case Place::HorsGrille:
        break;
    case Place::Grille:
        for (std::int32_t cy = fiche.cy0; cy <= fiche.cy1; ++cy) {
            for (std::int32_t cx = fiche.cx0; cx <= fiche.cx1; ++cx) {
                Oter(x.cases[static_cast<std::size_t>(cy) * static_cast<std::size_t>(x.nx) +
                             static_cast<std::size_t>(cx)],
                     indice);
            }
        }
        break;
    case Place::Grande:
        Oter(x.grandes, indice);
        break;
    case Place::Inconnue:
        Oter(x.inconnues, indice);
        break;
    }
}

void Magasin::mettreAJour() const {
    Index& x = index_;
    // Most elements changed (the whole typon moved): drawn again from nothing, which costs
    // less than taking each out of its cells.
    if (x.changes.size() > ChangesAvantRefonte && x.changes.size() * 4 > x.fiches.size()) {
        x.toutRefaire = true;
    }
    if (x.toutRefaire) {
        x.fiches.clear();
        x.etapes.clear();
        // The grid is dropped too. The next zone query builds it again, and until then the records
        // hold only steps.
        x.grille = false;
        x.cases.clear();
        x.grandes.clear();
        x.inconnues.clear();
        x.toutRefaire = false;
        std::fill(x.change.begin(), x.change.end(), 0);
        x.changes.clear();
    }
    // Records above the count are removed first, from the top, so a change to a slot that is no
    // longer live finds no record.
    while (x.fiches.size() > static_cast<std::size_t>(nb_)) {
        oter(static_cast<int>(x.fiches.size()));
        x.fiches.pop_back();
    }
    for (const int indice : x.changes) {
        const auto i = static_cast<std::size_t>(indice - 1);
        if (i < x.change.size()) {
            x.change[i] = 0;
        }
        // Only slots that have a record are placed again; new slots get their records in the loop
        // below.
        if (i < x.fiches.size()) {
            oter(indice);
            poser(indice, ficheDe(indice));
        }
    }
    x.changes.clear();
    // New slots get their records in order, so record i always describes element i.
    while (x.fiches.size() < static_cast<std::size_t>(nb_)) {
        x.fiches.emplace_back();
        const int indice = static_cast<int>(x.fiches.size());
        poser(indice, ficheDe(indice));
    }
}

void Magasin::batirGrille(const MesureZone& mesure) const {
    Index& x = index_;
    x.grille = true;
    x.mesure = mesure;
    x.cases.clear();
    x.grandes.clear();
    x.inconnues.clear();
    // The grid spans the boxes of the elements, in cells holding a few each.
    double gauche = 0, haut = 0, droite = 0, bas = 0;
    bool une = false;
    for (int i = 1; i <= nb_; ++i) {
        const std::optional<BoiteZone> b = mesure.mesurer(
            elements_[static_cast<std::size_t>(i - 1)], mesure.commePiste, mesure.em);
        if (!b) {
            continue;
        }
        gauche = une ? std::min(gauche, b->gauche) : b->gauche;
        haut = une ? std::min(haut, b->haut) : b->haut;
        droite = une ? std::max(droite, b->droite) : b->droite;
        bas = une ? std::max(bas, b->bas) : b->bas;
        une = true;
    }
    // A flat or empty box still gets a span of 1; when no element can be measured, the grid sits
    // at the origin.
    const double largeur = std::max(droite - gauche, 1.0);
    const double hauteur = std::max(bas - haut, 1.0);
    // The cell side gives about nb_ / 8 cells, which is about eight elements per cell: 800
    // elements over 1000 by 1000 give side 100, so 10 by 10 cells.
    double cote = std::sqrt(largeur * hauteur * 8 / std::max<double>(nb_, 1));
    // The side is at least 1, and large enough that neither axis needs more than 1024 cells.
    cote = std::max({cote, largeur / CasesParCoteMaximum, hauteur / CasesParCoteMaximum, 1.0});
    x.x0 = gauche;
    x.y0 = haut;
    x.cote = cote;
    x.nx = std::clamp(static_cast<std::int32_t>(std::ceil(largeur / cote)), 1, CasesParCoteMaximum);
    x.ny = std::clamp(static_cast<std::int32_t>(std::ceil(hauteur / cote)), 1, CasesParCoteMaximum);
    x.cases.assign(static_cast<std::size_t>(x.nx) * static_cast<std::size_t>(x.ny), {});
    // Step counts are cleared because poser counts every record again below.
    x.etapes.clear();
    for (int i = 1; i <= static_cast<int>(x.fiches.size()); ++i) {
        poser(i, ficheDe(i));
    }
    // The count is reset after the loop because poser counted these placements too.
    x.poseesDepuisGrille = 0;
    x.tailleGrille = nb_;
}

int Magasin::nombreDeLEtape(std::int16_t etape) const {
    mettreAJour();
    const auto it = index_.etapes.find(etape);
    return it == index_.etapes.end() ? 0 : it->second;
}

void Magasin::indicesDansZone(const MesureZone& mesure, const BoiteZone& zone,
                              std::vector<int>& indices) const {
    mettreAJour();
    Index& x = index_;
    if (!x.grille || !(x.mesure == mesure) ||
        x.poseesDepuisGrille > std::max(PoseesAvantRegrille, x.tailleGrille)) {
        batirGrille(mesure);
    }
    indices.clear();
    if (!std::isfinite(zone.gauche) || !std::isfinite(zone.haut) || !std::isfinite(zone.droite) ||
        !std::isfinite(zone.bas)) {
        // If any zone bound is not finite, every live index is returned without using the grid.
        for (int i = 1; i <= nb_; ++i) {
            indices.push_back(i);
        }
        return;
    }
    // One bit per slot: the elements met through several cells count once, and come out in
    // store order without a sort.
    x.vus.resize(x.fiches.size() / 64 + 1, 0);
    // premier and dernier track the words that were touched, so only those are read and cleared.
    // When no word was touched, the loop below does not run.
    std::size_t premier = x.vus.size();
    std::size_t dernier = 0;
    auto retenir = [&](int i) {
        const auto bit = static_cast<std::size_t>(i - 1);
        x.vus[bit / 64] |= std::uint64_t{1} << (bit % 64);
        premier = std::min(premier, bit / 64);
        dernier = std::max(dernier, bit / 64);
    };
    auto retenu = [&](int i) {
        const auto bit = static_cast<std::size_t>(i - 1);
        return (x.vus[bit / 64] >> (bit % 64) & 1U) != 0;
    };
    const std::int32_t cx0 = Cellule(zone.gauche, x.x0, x.cote, x.nx);
    const std::int32_t cx1 = Cellule(zone.droite, x.x0, x.cote, x.nx);
    const std::int32_t cy0 = Cellule(zone.haut, x.y0, x.cote, x.ny);
    const std::int32_t cy1 = Cellule(zone.bas, x.y0, x.cote, x.ny);
    for (std::int32_t cy = cy0; cy <= cy1; ++cy) {
        for (std::int32_t cx = cx0; cx <= cx1; ++cx) {
            for (const int i :
                 x.cases[static_cast<std::size_t>(cy) * static_cast<std::size_t>(x.nx) +
                         static_cast<std::size_t>(cx)]) {
                // An element filed in several cells is tested only once, and its stored box must
                // really meet the zone, not just share a cell with it.
                if (!retenu(i) && x.fiches[static_cast<std::size_t>(i - 1)].boite.rencontre(zone)) {
                    retenir(i);
                }
            }
        }
    }
    for (const int i : x.grandes) {
        if (x.fiches[static_cast<std::size_t>(i - 1)].boite.rencontre(zone)) {
            retenir(i);
        }
    }
    // Elements without a box are always returned.
    for (const int i : x.inconnues) {
        retenir(i);
    }
    for (std::size_t mot = premier; mot <= dernier && mot < x.vus.size(); ++mot) {
        // Each word is read and zeroed at once, so vus is all clear for the next query. The lowest
        // set bit comes out first, so word 0 holding 0b1010 gives indices 2 and 4.
        for (std::uint64_t bits = std::exchange(x.vus[mot], 0); bits != 0; bits &= bits - 1) {
            indices.push_back(
                static_cast<int>(mot * 64 + static_cast<std::size_t>(std::countr_zero(bits))) + 1);
        }
    }
}

} // namespace velorne
