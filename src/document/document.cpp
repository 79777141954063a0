/*
 * Operations on the document held in memory that walk or pick among its six stores. They cover
 * choosing a store by type group and face, opening steps, appending elements, checking capacity
 * before recording, the undo sweep and selection marks. Every walk goes through magasins(), whose
 * fixed order alternates face 1 and face 2 stores. NumEtape links them: NouvelleEtape raises it
 * and AjouterElement stamps it on each element, so that an undo can later find a step's elements
 * by that number. Stores are indexed from 1 to Nb().
 */
#include "document.h"

#include "genres.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velorne {

std::array<Magasin*, 6> Document::magasins() {
    return {&Seri1, &Seri2, &Pistes1, &Pistes2, &Pastilles1, &Pastilles2};
}

std::array<const Magasin*, 6> Document::magasins() const {
    return {&Seri1, &Seri2, &Pistes1, &Pistes2, &Pastilles1, &Pastilles2};
}

void ViderDocument(Document& doc) {
    for (Magasin* magasin : doc.magasins()) {
        magasin->vider();
    }
    doc.NumEtape = 0;
    doc.Lst.clear();
    doc.Effacements.clear();
    doc.Retablir.clear();
    doc.UndoActif = false;
    // The callback is optional; when set, it tells the editor that undo is no longer available.
    if (doc.SurUndoActif) {
        doc.SurUndoActif(false);
    }
    // After a reset no step is being undone, so the erased mark stands in as "none".
    doc.EtapeAnnulee = EtapeEffacee;
}

Groupe GroupeDuGenre(std::string_view genre) {
    return DescripteurDuCode(genre).groupe;
}

const Magasin* MagasinDuGroupe(const Document& doc, Groupe groupe, std::int16_t face) {
    if (face != 1 && face != 2) {
        return nullptr;
    }
    const bool face1 = face == 1;
    switch (groupe) {
    case Groupe::Seri:
        return face1 ? &doc.Seri1 : &doc.Seri2;
    case Groupe::Pistes:
        return face1 ? &doc.Pistes1 : &doc.Pistes2;
    // Pads leave the switch for the shared return below, and so does any value outside the enum.
    case Groupe::Pastilles:
        break;
    }
    return face1 ? &doc.Pastilles1 : &doc.Pastilles2;
}

Magasin* MagasinDuGroupe(Document& doc, Groupe groupe, std::int16_t face) {
    // The non-const overload reuses the const one; the pointer comes from a non-const doc, so
    // writing through it is allowed.
    return const_cast<Magasin*>(MagasinDuGroupe(std::as_const(doc), groupe, face));
}

Magasin* MagasinPour(Document& doc, std::string_view genre, std::int16_t face) {
    return MagasinDuGroupe(doc, GroupeDuGenre(genre), face);
}

bool NouvelleEtape(Document& doc) {
    // With 9999 steps open, the next number would be 10000, the erased mark, so the step is
    // refused.
    if (doc.NumEtape >= EtapeMaximum) {
        return false;
    }
    ++doc.NumEtape;
    // A new step makes the undone steps unreachable, so the redo list is emptied.
    doc.Retablir.clear();
    doc.Lst.push_back(std::to_string(doc.NumEtape));
    doc.UndoActif = true;
    if (doc.SurUndoActif) {
        doc.SurUndoActif(true);
    }
    return true;
}

bool AjouterElement(Document& doc, const ElementTypon& element) {
    Magasin* magasin = MagasinPour(doc, element.Genre, element.Face);
    if (magasin == nullptr || magasin->plein()) {
        return false;
    }
    ElementTypon copie = element;
    // The current step number lets an undo of that step find the element; Id 0 makes the store
    // give it a fresh identity.
    copie.Etape = doc.NumEtape;
    copie.Id = 0;
    copie.Marque = false;
    magasin->ajouter(std::move(copie));
    return true;
}

std::optional<std::string> RefusEnregistrement(const Document& doc, std::string_view genre,
                                               int nbEtapes, int nbElements) {
    const Magasin* magasin = MagasinDuGroupe(doc, GroupeDuGenre(genre), doc.Face);
    // The store checked is the one on the current face, not the element's. For example, a store
    // holding Capacite - 2 elements refuses 3 more.
    if (magasin != nullptr && magasin->Nb() + nbElements > Magasin::Capacite) {
        return std::string(MessageTyponPlein);
    }
    if (doc.NumEtape + nbEtapes > EtapeMaximum) {
        return std::string(MessageEtapesEpuisees);
    }
    return std::nullopt;
}

std::string NomSansExtension(std::string_view nomTypon) {
    std::size_t fin = nomTypon.size();
    // Drops the last four characters and counts a multi-byte UTF-8 character as one: "Typon
    // (sans_nom).tpn" gives "Typon (sans_nom)", and a name shorter than four characters gives an
    // empty string.
    for (int n = 0; n < 4 && fin > 0; ++n) {
        // Back over the continuation bytes of a UTF-8 character to its first byte.
        do {
            --fin;
        } while (fin > 0 && (static_cast<unsigned char>(nomTypon[fin]) & 0xC0) == 0x80);
    }
    return std::string(nomTypon.substr(0, fin));
}

std::int32_t TotalElements(const Document& doc) {
    std::int32_t total = 0;
    for (const Magasin* magasin : doc.magasins()) {
        total += magasin->Nb();
    }
    return total;
}

void BalayerEtapeAnnulee(Document& doc) {
    for (Magasin* magasin : doc.magasins()) {
        // Steps append: the step's elements are found from the end, and the walk stops at the
        // last of them.
        int restants = magasin->nombreDeLEtape(doc.EtapeAnnulee);
        for (int i = magasin->Nb(); i >= 1 && restants > 0; --i) {
            if (std::as_const(*magasin)[i].Etape == doc.EtapeAnnulee) {
                magasin->changerEtape(i, EtapeEffacee);
                --restants;
            }
        }
        // Only erased elements at the end leave the count, so that one lying before live ones
        // can never push a live one out of the store.
        while (magasin->Nb() > 0 && std::as_const(*magasin)[magasin->Nb()].Etape == EtapeEffacee) {
            magasin->retirerDernier();
        }
    }
}

std::int32_t NombreMarques(const Document& doc) {
    std::int32_t nombre = 0;
    for (const Magasin* magasin : doc.magasins()) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            const ElementTypon& e = (*magasin)[i];
            // Erased elements can still carry a mark but are not counted.
            nombre += e.Marque && e.Etape != EtapeEffacee ? 1 : 0;
        }
    }
    return nombre;
}

bool OterMarques(Document& doc) {
    bool marques = false;
    for (Magasin* magasin : doc.magasins()) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            // Marks on erased elements are cleared too, and they make the result true.
            if (std::as_const(*magasin)[i].Marque) {
                magasin->changerMarque(i, false);
                marques = true;
            }
        }
    }
    return marques;
}

} // namespace velorne
