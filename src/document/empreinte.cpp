#include "empreinte.h"

#include <cstring>
#include <string_view>

namespace velorne {

namespace {

// FNV-1a: cheap enough to run over the largest typon every few seconds.
class Melange {
public:
    void octets(const void* donnees, std::size_t taille) {
        const auto* p = static_cast<const unsigned char*>(donnees);
        for (std::size_t i = 0; i < taille; ++i) {
            valeur_ = (valeur_ ^ p[i]) * 0x100000001b3ULL;
        }
    }
    template <typename T> void valeur(T v) { octets(&v, sizeof v); }
    // The length first, so that "ab"+"c" and "a"+"bc" differ.
    void texte(std::string_view t) {
        valeur(t.size());
        octets(t.data(), t.size());
    }
    std::uint64_t resultat() const { return valeur_; }

private:
    std::uint64_t valeur_ = 0xcbf29ce484222325ULL;
};

void MelangerElement(Melange& m, const ElementTypon& e) {
    m.texte(e.Genre);
    m.texte(e.Texte);
    for (float v : {e.TailleElem, e.X1, e.Y1, e.X2, e.Y2}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        m.valeur(bits);
    }
    m.valeur(e.Face);
}

} // namespace

std::uint64_t EmpreinteDocument(const Document& doc) {
    Melange m;
    for (const Magasin* magasin : doc.magasins()) {
        std::int32_t vivants = 0;
        for (int i = 1; i <= magasin->Nb(); ++i) {
            const ElementTypon& element = (*magasin)[i];
            if (element.Etape != EtapeEffacee) {
                MelangerElement(m, element);
                ++vivants;
            }
        }
        // Closes the store, so that an element moving to the next store changes the digest.
        m.valeur(vivants);
    }
    m.valeur(doc.HauteurTypon);
    m.valeur(doc.LargeurTypon);
    m.texte(doc.Auteur);
    m.texte(doc.DateCreation.texte());
    return m.resultat();
}

} // namespace velorne
