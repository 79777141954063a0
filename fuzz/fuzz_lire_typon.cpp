// Any bytes given to the typon reader: no crash, no hang, every element in the store of its code
// and face, and what is written back reads back to the same lines.
#include "document/typon_io.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace velorne;

namespace {

void VerifierRangement(Document& doc) {
    for (Magasin* magasin : doc.magasins()) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            const ElementTypon& element = (*magasin)[i];
            if (MagasinPour(doc, element.Genre, element.Face) != magasin || element.Etape != 0) {
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
    Document doc;
    LireTyponTexte(doc, contenu, CouleursParDefaut);
    VerifierRangement(doc);

    const std::string ecrit = FormaterLignesElements(doc);
    Document relu;
    LireTyponTexte(relu, ecrit, CouleursParDefaut);
    VerifierRangement(relu);
    if (TotalElements(relu) != TotalElements(doc) || FormaterLignesElements(relu) != ecrit) {
        std::abort();
    }
    return 0;
}
