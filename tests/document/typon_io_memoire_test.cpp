#include "document/typon_io.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

// Every allocation of this test program goes through these, so that a test can see the most
// memory the code under test held at once. The size sits in front of each block.
namespace {

std::atomic<std::size_t> EnCours{0};
std::atomic<std::size_t> Pic{0};
constexpr std::size_t Entete = alignof(std::max_align_t);

void* Allouer(std::size_t taille) {
    auto* bloc = static_cast<unsigned char*>(std::malloc(taille + Entete));
    if (bloc == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(bloc) = taille;
    const std::size_t maintenant = EnCours += taille;
    std::size_t pic = Pic.load();
    while (maintenant > pic && !Pic.compare_exchange_weak(pic, maintenant)) {
    }
    return bloc + Entete;
}

void Liberer(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    auto* bloc = static_cast<unsigned char*>(p) - Entete;
    EnCours -= *reinterpret_cast<std::size_t*>(bloc);
    std::free(bloc);
}

void* AllouerOuLancer(std::size_t taille) {
    if (void* p = Allouer(taille)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t taille) {
    return AllouerOuLancer(taille);
}
void* operator new[](std::size_t taille) {
    return AllouerOuLancer(taille);
}
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    return Allouer(taille);
}
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept {
    return Allouer(taille);
}
void operator delete(void* p) noexcept {
    Liberer(p);
}
void operator delete[](void* p) noexcept {
    Liberer(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Liberer(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Liberer(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Liberer(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Liberer(p);
}

namespace velorne {
namespace {

// The most memory held at once while reading, above what was held before.
std::size_t PicDeLecture(Document& doc, const std::string& contenu) {
    const std::size_t avant = EnCours.load();
    Pic = avant;
    LireTyponTexte(doc, contenu, CouleursParDefaut);
    return Pic.load() - avant;
}

struct CasMemoire {
    const char* nom;
    std::string contenu;
    int elements; // read from it
};

// Files of a few MiB whose lines are far longer than any drawing has: the reader keeps what it
// stores, never memory in proportion to one line's fields or text.
TEST(MemoireLecture, BorneeParQuelquesFoisLaTailleDuFichier) {
    constexpr std::size_t Taille = 8 << 20;
    const std::string valide = "\"Cerc\",\"N\",2,5,5,0,0,1\r\n";
    const CasMemoire cas[] = {
        {"virgules", std::string(Taille, ',') + "\r\n" + valide, 1},
        {"texteImmense", "\"Txt\",\"" + std::string(Taille, 'x') + "\",0,1,1,0,0,1\r\n" + valide,
         1},
        {"champsVidesParLigne",
         [&] {
             std::string lignes;
             while (lignes.size() < Taille) {
                 lignes += std::string(4000, ',') + "\n";
             }
             return lignes + valide;
         }(),
         1},
        {"pastillesOrdinaires",
         [&] {
             std::string lignes;
             for (int i = 0; i < 30000; ++i) {
                 lignes += valide;
             }
             return lignes;
         }(),
         30000},
    };
    for (const CasMemoire& c : cas) {
        Document doc;
        const std::size_t pic = PicDeLecture(doc, c.contenu);
        EXPECT_EQ(TotalElements(doc), c.elements) << c.nom;
        // Elements are kept (about a hundred bytes each); beyond them, a small fraction of the
        // file.
        const std::size_t elements = static_cast<std::size_t>(c.elements) * 256;
        EXPECT_LT(pic, c.contenu.size() / 4 + elements + (1 << 20)) << c.nom;
    }
}

// The counter sees what the reader keeps: a bounded reader is not a blind test.
TEST(MemoireLecture, LeCompteVoitLesElementsGardes) {
    std::string lignes;
    for (int i = 0; i < 20000; ++i) {
        lignes += "\"Txt\",\"" + std::string(100, 'y') + "\",0,1,1,0,0,1\r\n";
    }
    Document doc;
    const std::size_t pic = PicDeLecture(doc, lignes);
    EXPECT_EQ(TotalElements(doc), 20000);
    EXPECT_GT(pic, 20000U * 100U);
}

} // namespace
} // namespace velorne
