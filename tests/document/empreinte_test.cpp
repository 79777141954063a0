/*
 * Tests the 64-bit document digest EmpreinteDocument. Each case starts from the same two-element
 * document built by DeuxElements, alters one thing, and compares digests. The first test checks
 * that every change to written data gives a digest that differs from the base and from every other
 * change. The second checks that state the file does not hold leaves the digest equal. The third
 * pins the exact text FormaterTypon produces and checks that formatting leaves DateModif as it
 * was.
 */
#include "document/empreinte.h"
#include "document/typon_io.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace velorne {
namespace {

// A fresh document is built on each call, so every mutation starts from an identical base; both
// insertions are expected to succeed.
Document DeuxElements() {
    Document doc;
    doc.Auteur = "Jean";
    doc.DateCreation = Date{1, 2, 2024};
    EXPECT_TRUE(AjouterElement(doc, {"Cerc", "N", 8, 100, 100, 0, 0, 1, 1}));
    EXPECT_TRUE(AjouterElement(doc, {"Txt", "Bonjour", 3, 40, 50, 0, 0, 2, 2}));
    return doc;
}

// The label is only used in the failure message, so a failing case can be told apart; the mutation
// gets its own copy of the document.
struct Changement {
    const char* quoi;
    std::function<void(Document&)> faire;
};

// Every change the writer would put in the file changes the digest, each to its own value.
TEST(Empreinte, EveryChangeThatReachesTheFileChangesIt) {
    const Changement changements[] = {
        {"taille", [](Document& d) { d.Pastilles1[1].TailleElem = 9; }},
        {"x1", [](Document& d) { d.Pastilles1[1].X1 = 101; }},
        {"y1", [](Document& d) { d.Pastilles1[1].Y1 = 99; }},
        {"x2", [](Document& d) { d.Pastilles1[1].X2 = 1; }},
        {"y2", [](Document& d) { d.Pastilles1[1].Y2 = 1; }},
        {"texte", [](Document& d) { d.Pastilles2[1].Texte = "Bonsoir"; }},
        {"genre", [](Document& d) { d.Pastilles1[1].Genre = "Car"; }},
        {"effacé", [](Document& d) { d.Pastilles1[1].Etape = EtapeEffacee; }},
        {"ajouté",
         [](Document& d) {
             AjouterElement(d, {"Pist", "N", 4, 0, 0, 9, 9, 1, 3});
         }},
        {"retiré", [](Document& d) { d.Pastilles2.retirerDernier(); }},
        {"autre magasin",
         [](Document& d) {
             d.Pastilles2.vider();
             AjouterElement(d, {"Txt", "Bonjour", 3, 40, 50, 0, 0, 1, 2});
         }},
        {"hauteur", [](Document& d) { d.HauteurTypon = 4320; }},
        {"largeur", [](Document& d) { d.LargeurTypon = 5760; }},
        {"auteur", [](Document& d) { d.Auteur = "Jeanne"; }},
        {"création",
         [](Document& d) {
             d.DateCreation = Date{2, 2, 2024};
         }},
    };
    // The base digest is put into the set first, so a change that leaves the digest equal to the
    // base fails its insert, just like two changes that collide with each other.
    const std::uint64_t avant = EmpreinteDocument(DeuxElements());
    std::set<std::uint64_t> vues{avant};
    for (const Changement& c : changements) {
        Document doc = DeuxElements();
        c.faire(doc);
        // insert(...).second is false when the digest is already in the set, so both a missed
        // change and a collision fail here.
        EXPECT_TRUE(vues.insert(EmpreinteDocument(doc)).second) << c.quoi;
    }
}

// What the file does not hold leaves it alone: undo steps, marks, the view.
TEST(Empreinte, WhatTheFileDoesNotHoldLeavesIt) {
    const std::uint64_t avant = EmpreinteDocument(DeuxElements());
    Document doc = DeuxElements();
    // The Etape value 7 leaves the digest unchanged, while EtapeEffacee in the first test changes
    // it; so the step number itself does not reach the digest, at least for this value.
    doc.Pastilles1[1].Etape = 7;
    doc.NumEtape = 12;
    doc.Pastilles1[1].Marque = true;
    doc.Face = 2;
    doc.Zoom = 2;
    doc.Enregistre = false;
    // DateModif is left out of the digest, whereas a change to DateCreation alters it.
    doc.DateModif = Date{5, 5, 2025};
    EXPECT_EQ(EmpreinteDocument(doc), avant);
}

TEST(Empreinte, FormaterTyponIsWhatTheWriterWritesAndTouchesNothing) {
    Document doc = DeuxElements();
    doc.ModeFichier = 1;
    doc.Aujourdhui = [] { return Date{3, 4, 2024}; };
    const std::string contenu = FormaterTypon(doc, doc.Auteur, doc.DateCreation, Date{3, 4, 2024});
    EXPECT_EQ(contenu, "\"Cerc\",\"N\",8,100,100,0,0,1\r\n"
                       "\"Txt\",\"Bonjour\",3,40,50,0,0,2\r\n"
                       "\"Taille\",\"N\",0,8640,11520,0,0,0\r\n"
                       "\"Copyright\",\"Jean01/02/202403/04/2024\"\r\n");
    // Date{} is the default value, so formatting alone never stamps the modification date.
    EXPECT_EQ(doc.DateModif, Date{});
}

} // namespace
} // namespace velorne
