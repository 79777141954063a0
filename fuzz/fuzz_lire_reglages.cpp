// Any bytes given to the settings reader: no crash, no hang, every field within its range, and
// what is written back reads back to the same settings.
#include "settings/core/fichier_reglages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace velorne;

namespace {

void VerifierBornes(const Reglages& r) {
    const bool valides = (r.EtatVerrou == 1 || r.EtatVerrou == 2) &&
                         (r.CoordMasquees == 0 || r.CoordMasquees == 1) &&
                         (r.Grossissement == 1.0F || r.Grossissement == 2.0F) &&
                         !r.CodeAccesStocke.empty();
    if (!valides) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
    const Reglages lus = LireReglagesTexte(contenu);
    VerifierBornes(lus);
    if (taille > TailleReglagesMaximum && !(lus == Reglages{})) {
        std::abort();
    }
    const std::string ecrit = FormaterReglages(lus);
    if (!(LireReglagesTexte(ecrit) == lus) || FormaterReglages(LireReglagesTexte(ecrit)) != ecrit) {
        std::abort();
    }
    return 0;
}
