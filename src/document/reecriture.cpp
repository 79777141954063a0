#include "reecriture.h"

#include "typon_io.h"

#include <utility>

namespace velorne {

namespace {

// The scratch document the lines are read into starts with the record buffer and face state
// of the real one, as the reader would find them there.
void CopierEtat(const Document& source, Document& cible) {
    cible.Genre = source.Genre;
    cible.Texte = source.Texte;
    cible.TailleElem = source.TailleElem;
    cible.X1 = source.X1;
    cible.Y1 = source.Y1;
    cible.X2 = source.X2;
    cible.Y2 = source.Y2;
    cible.Face = source.Face;
    cible.CouleurTrait = source.CouleurTrait;
    cible.mnuFace1 = source.mnuFace1;
    cible.mnuFace2 = source.mnuFace2;
    cible.Zoom = source.Zoom;
}

} // namespace

bool ReecrireTypon(Document& doc, const TableCouleurs& couleurs, const OrdreMagasins& ordre,
                   const FiltreElement& garder) {
    std::string lignes;
    lignes.reserve(static_cast<std::size_t>(TotalElements(doc)) * 40);
    std::int32_t ecrites = 0;
    const auto magasins = doc.magasins();
    for (const int m : ordre) {
        const Magasin& magasin = *magasins[static_cast<std::size_t>(m)];
        for (int i = 1; i <= magasin.Nb(); ++i) {
            const ElementTypon& element = magasin[i];
            if (element.Etape != EtapeEffacee && garder(element, m)) {
                lignes += FormaterLigneElement(element);
                ++ecrites;
            }
        }
    }

    Document relu;
    CopierEtat(doc, relu);
    LireTyponTexte(relu, lignes, couleurs);
    if (TotalElements(relu) != ecrites) {
        return false;
    }
    ViderDocument(doc);
    const auto nouveaux = relu.magasins();
    for (std::size_t k = 0; k < magasins.size(); ++k) {
        std::swap(*magasins[k], *nouveaux[k]);
    }
    CopierEtat(relu, doc);
    return true;
}

} // namespace velorne
