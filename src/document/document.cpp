#include "document.h"

#include "genres.h"

#include <algorithm>
#include <array>

namespace velorne {

namespace {

constexpr std::array<std::string_view, 11> CodesSerigraphie{
    Genres::Ligne,       Genres::Rectangle,     Genres::Rond,          Genres::Resistance0,
    Genres::Resistance1, Genres::Condensateur0, Genres::Condensateur1, Genres::Dil0,
    Genres::Dil1,        Genres::Dil2,          Genres::Dil3,
};

} // namespace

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
    if (doc.SurUndoActif) {
        doc.SurUndoActif(false);
    }
    doc.EtapeAnnulee = EtapeEffacee;
}

Groupe GroupeDuGenre(std::string_view genre) {
    if (genre == Genres::Piste) {
        return Groupe::Pistes;
    }
    // The first letter settles most codes before any whole comparison.
    if (!genre.empty() &&
        std::any_of(CodesSerigraphie.begin(), CodesSerigraphie.end(),
                    [genre](auto code) { return code[0] == genre[0] && code == genre; })) {
        return Groupe::Seri;
    }
    return Groupe::Pastilles;
}

Magasin* MagasinPour(Document& doc, std::string_view genre, std::int16_t face) {
    if (face != 1 && face != 2) {
        return nullptr;
    }
    const bool face1 = face == 1;
    switch (GroupeDuGenre(genre)) {
    case Groupe::Seri:
        return face1 ? &doc.Seri1 : &doc.Seri2;
    case Groupe::Pistes:
        return face1 ? &doc.Pistes1 : &doc.Pistes2;
    case Groupe::Pastilles:
        break;
    }
    return face1 ? &doc.Pastilles1 : &doc.Pastilles2;
}

bool NouvelleEtape(Document& doc) {
    if (doc.NumEtape >= EtapeMaximum) {
        return false;
    }
    ++doc.NumEtape;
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
    copie.Etape = doc.NumEtape;
    magasin->ajouter(copie);
    return true;
}

std::optional<std::string> RefusEnregistrement(const Document& doc, std::string_view genre,
                                               int nbEtapes, int nbElements) {
    // The lookup does not change the document; the const_cast only reuses MagasinPour.
    const Magasin* magasin = MagasinPour(const_cast<Document&>(doc), genre, doc.Face);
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

void ChargerTampon(Document& doc, const ElementTypon& element) {
    doc.Genre = element.Genre;
    doc.Texte = element.Texte;
    doc.TailleElem = element.TailleElem;
    doc.X1 = element.X1;
    doc.Y1 = element.Y1;
    doc.X2 = element.X2;
    doc.Y2 = element.Y2;
}

} // namespace velorne
