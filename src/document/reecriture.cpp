/*
 * Writes each element that `garder` keeps, store by store in `ordre`, as a file line, reads those
 * lines into a scratch document, and moves the scratch stores into the real document only when the
 * read gave back as many elements as were written.
 */
#include "reecriture.h"

#include "typon_io.h"

#include <utility>

namespace velorne {

namespace {

// The scratch document the lines are read into keeps the face and zoom of the real one.
void CopierEtat(const Document& source, Document& cible) {
    cible.Face = source.Face;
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
    // A line is lost when its store is full or its kind and face find no store. The count then
    // falls short, and the document is left as it was.
    if (TotalElements(relu) != ecrites) {
        return false;
    }
    ViderDocument(doc);
    const auto nouveaux = relu.magasins();
    // Store contents are swapped, not pointers, so the document keeps its own Magasin objects. The
    // scratch document ends up holding the emptied ones.
    for (std::size_t k = 0; k < magasins.size(); ++k) {
        std::swap(*magasins[k], *nouveaux[k]);
    }
    CopierEtat(relu, doc);
    return true;
}

} // namespace velorne
