// Undo and redo of drawing steps and erases on the document alone.
#include "document/document.h"

#include <gtest/gtest.h>

namespace velorne {
namespace {

// One element as its own step, as the recording commands do.
void Dessiner(Document& doc, const std::string& genre, std::int16_t face, float x) {
    // The element is built with step 0, yet the tests find it carrying the step just opened, such
    // as 7 for the pad drawn after an undo below. AjouterElement therefore gives it the current
    // step number.
    ASSERT_TRUE(NouvelleEtape(doc));
    ASSERT_TRUE(AjouterElement(doc, ElementTypon{genre, "N", 3, x, x + 1, x + 2, x + 3, face, 0}));
}

// The undo sweep of the redraw: the elements of the undone step leave their stores.
void Balayer(Document& doc) {
    // AnnulerDerniereEtape marks the undone elements EtapeEffacee where they lie and leaves the
    // step in EtapeAnnulee. This sweep drops one element from the end of the store for each marked
    // one it meets. In these tests, the undone step's elements are the last ones drawn.
    for (Magasin* m : doc.magasins()) {
        const int nb = m->Nb();
        for (int i = 1; i <= nb; ++i) {
            if ((*m)[i].Etape == doc.EtapeAnnulee || (*m)[i].Etape == EtapeEffacee) {
                (*m)[i].Etape = EtapeEffacee;
                m->retirerDernier();
            }
        }
    }
    // Setting EtapeAnnulee back to EtapeEffacee records that no sweep is pending.
    doc.EtapeAnnulee = EtapeEffacee;
}

void Annuler(Document& doc) {
    ASSERT_TRUE(AnnulerDerniereEtape(doc));
    Balayer(doc);
}

// Every live element of every store, in walk order, with its step.
std::vector<std::tuple<int, std::string, float, int>> Contenu(const Document& doc) {
    // Each entry is a store index, genre, X1 and step. Comparing whole lists checks both what is
    // in the stores and in what order.
    std::vector<std::tuple<int, std::string, float, int>> contenu;
    const auto magasins = doc.magasins();
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        for (int i = 1; i <= magasins[m]->Nb(); ++i) {
            const ElementTypon& e = (*magasins[m])[i];
            contenu.emplace_back(static_cast<int>(m), e.Genre, e.X1, e.Etape);
        }
    }
    return contenu;
}

// A typon with tracks, pads and silkscreen on both faces, interleaved.
Document Melange() {
    // Step N draws X1 = 10 * N. The face-1 tracks at 10, 30, 50 and 70 go to Pistes1, the pad at
    // 20 to Pastilles1, the line at 40 to store 1 and the pad at 60 to Pastilles2.
    Document doc;
    Dessiner(doc, "Pist", 1, 10);
    Dessiner(doc, "Cerc", 1, 20);
    Dessiner(doc, "Pist", 1, 30);
    Dessiner(doc, "Lig", 2, 40);
    Dessiner(doc, "Pist", 1, 50);
    Dessiner(doc, "Cerc", 2, 60);
    Dessiner(doc, "Pist", 1, 70);
    return doc;
}

TEST(Historique, RedoBringsBackTheUndoneElementsWithTheirSteps) {
    Document doc = Melange();
    const auto avant = Contenu(doc);
    // Undoing steps 7 and 6 takes away the track at 70 and the pad at 60, and both are kept for
    // redo.
    Annuler(doc);
    Annuler(doc);
    EXPECT_EQ(doc.NumEtape, 5);
    EXPECT_EQ(doc.Pistes1.Nb(), 3);
    EXPECT_EQ(doc.Pastilles2.Nb(), 0);
    ASSERT_EQ(doc.Retablir.size(), 2U);

    // The document is marked saved first, so the check below shows that a redo marks it changed
    // again.
    doc.Enregistre = true;
    // Redo takes the last undone step first: the pad at 60 comes back with step 6 and adds "6" to
    // Lst.
    ASSERT_TRUE(RetablirDerniereEtape(doc));
    EXPECT_EQ(doc.NumEtape, 6);
    EXPECT_EQ(doc.Lst.back(), "6");
    ASSERT_EQ(doc.Pastilles2.Nb(), 1);
    EXPECT_EQ(doc.Pastilles2[1].Etape, 6);
    EXPECT_FALSE(doc.Enregistre);
    ASSERT_TRUE(RetablirDerniereEtape(doc));
    EXPECT_EQ(Contenu(doc), avant);
    // Both undone steps are back, so the redo list is empty and a third redo fails.
    EXPECT_FALSE(RetablirDerniereEtape(doc));
    // Undo works on redone steps as on the first ones.
    Annuler(doc);
    EXPECT_EQ(doc.Pistes1.Nb(), 3);
}

TEST(Historique, NewStepAndLoadEmptyTheRedoList) {
    Document doc = Melange();
    Annuler(doc);
    ASSERT_FALSE(doc.Retablir.empty());
    // A new step after an undo clears the redo list. NumEtape was 6, so the pad drawn here gets
    // step 7 again.
    Dessiner(doc, "Car", 1, 80);
    EXPECT_TRUE(doc.Retablir.empty());
    EXPECT_EQ(doc.Pastilles1[doc.Pastilles1.Nb()].Etape, 7);

    Annuler(doc);
    ASSERT_FALSE(doc.Retablir.empty());
    // ViderDocument empties the redo list and the record of erases as well.
    ViderDocument(doc);
    EXPECT_TRUE(doc.Retablir.empty());
    EXPECT_TRUE(doc.Effacements.empty());
}

TEST(Historique, UndoneEraseRestoresEveryElementInPlaceAndKeepsTheHistory) {
    // Each case names what an erase removes. Its predicate gets the element and the store index.
    struct Cas {
        const char* nom;
        bool (*efface)(const ElementTypon&, int);
    };
    // In the face-2 case, m % 2 == 1 picks the odd stores, which hold the line at 40 and the pad
    // at 60.
    const Cas cas[] = {
        {"tracks 30 and 50", [](const ElementTypon& e, int) { return e.X1 == 30 || e.X1 == 50; }},
        {"first and last of a store",
         [](const ElementTypon& e, int) { return e.X1 == 10 || e.X1 == 70; }},
        {"everything", [](const ElementTypon&, int) { return true; }},
        {"face 2 only", [](const ElementTypon&, int m) { return m % 2 == 1; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Document doc = Melange();
        const auto avant = Contenu(doc);
        // The erase is a step of its own: after seven drawing steps it takes number 8 and adds an
        // eighth entry to Lst.
        ASSERT_EQ(EffacerElements(doc, c.efface), Effacement::Fait);
        EXPECT_EQ(doc.NumEtape, 8);
        EXPECT_EQ(doc.Lst.size(), 8U);
        const auto efface = Contenu(doc);
        EXPECT_LT(efface.size(), avant.size());
        for (const auto& [m, genre, x, etape] : efface) {
            // The predicates read only X1 and the store index, so an element rebuilt from those
            // fields answers as the original did.
            EXPECT_FALSE(c.efface(ElementTypon{genre, "", 0, x}, m));
            // A kept element still has step X1 / 10; the track at 50, for example, keeps step 5.
            EXPECT_EQ(etape, static_cast<int>(x) / 10) << "a kept element keeps its step";
        }

        // Undoing the erase puts every erased element back at its old index, as the ordered
        // comparison shows, and NumEtape returns to 7.
        Annuler(doc);
        EXPECT_EQ(Contenu(doc), avant);
        EXPECT_EQ(doc.NumEtape, 7);
        // The drawing steps before the erase still undo one by one.
        Annuler(doc);
        EXPECT_EQ(doc.Pistes1.Nb(), 3);
        EXPECT_EQ(doc.Pistes1[3].X1, 50);

        // Redo: the track, then the erase again, exactly as it was.
        ASSERT_TRUE(RetablirDerniereEtape(doc));
        EXPECT_EQ(Contenu(doc), avant);
        // The erase redone leaves exactly the contents it left the first time, and its step 8 is
        // back in Lst.
        ASSERT_TRUE(RetablirDerniereEtape(doc));
        EXPECT_EQ(Contenu(doc), efface);
        EXPECT_EQ(doc.Lst.back(), "8");
        // A redone erase undoes like the first one.
        Annuler(doc);
        EXPECT_EQ(Contenu(doc), avant);
    }
}

TEST(Historique, ErasesAndDrawingsInterleavedUndoInOrder) {
    Document doc = Melange();
    const auto debut = Contenu(doc);
    // Erasing 30 is step 8, the track at 90 is step 9, and the erase up to 50 is step 10. Since 30
    // is already gone, that erase removes 10, 20, 40 and 50.
    ASSERT_EQ(EffacerElements(doc, [](const ElementTypon& e, int) { return e.X1 == 30; }),
              Effacement::Fait);
    Dessiner(doc, "Pist", 1, 90);
    const auto milieu = Contenu(doc);
    ASSERT_EQ(EffacerElements(doc, [](const ElementTypon& e, int) { return e.X1 <= 50; }),
              Effacement::Fait);
    EXPECT_EQ(doc.Pistes1.Nb(), 2); // 70 and 90

    // Undoing step 10 restores those four. Step 9 then drops 90, and step 8 brings 30 back.
    Annuler(doc);
    EXPECT_EQ(Contenu(doc), milieu);
    Annuler(doc);
    Annuler(doc);
    EXPECT_EQ(Contenu(doc), debut);
    // Three redos replay steps 8, 9 and 10 in order, leaving tracks 70 and 90, with 90 still at
    // step 9.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(RetablirDerniereEtape(doc));
    }
    EXPECT_EQ(doc.Pistes1.Nb(), 2);
    EXPECT_EQ(doc.Pistes1[2].X1, 90);
    EXPECT_EQ(doc.Pistes1[2].Etape, 9);
}

TEST(Historique, EraseOfNothingOpensNoStepButDropsUndoneElements) {
    Document doc = Melange();
    // The pad at 20, the only element of Pastilles1, is marked erased by hand.
    doc.Pastilles1[1].Etape = EtapeEffacee;
    // Nothing matches, so no step opens and no erase is recorded, yet the marked pad leaves its
    // store.
    EXPECT_EQ(EffacerElements(doc, [](const ElementTypon&, int) { return false; }),
              Effacement::Rien);
    EXPECT_EQ(doc.NumEtape, 7);
    EXPECT_EQ(doc.Pastilles1.Nb(), 0);
    EXPECT_TRUE(doc.Effacements.empty());

    Annuler(doc);
    ASSERT_EQ(doc.Retablir.size(), 1U);
    // Even an erase that removes nothing empties the redo list.
    EXPECT_EQ(EffacerElements(doc, [](const ElementTypon&, int) { return false; }),
              Effacement::Rien);
    EXPECT_TRUE(doc.Retablir.empty());
}

TEST(Historique, EraseRefusedWhenTheStepsAreAllUsed) {
    Document doc = Melange();
    // With every step number used, the erase is refused before any element or Lst entry changes.
    doc.NumEtape = EtapeMaximum;
    const auto avant = Contenu(doc);
    EXPECT_EQ(EffacerElements(doc, [](const ElementTypon&, int) { return true; }),
              Effacement::Refuse);
    EXPECT_EQ(Contenu(doc), avant);
    EXPECT_EQ(doc.NumEtape, EtapeMaximum);
    EXPECT_EQ(doc.Lst.size(), 7U);
}

TEST(Historique, RefusedEraseKeepsTheRedoList) {
    Document doc = Melange();
    Annuler(doc);
    doc.NumEtape = EtapeMaximum;
    // A refused erase also leaves the redo list untouched.
    EXPECT_EQ(EffacerElements(doc, [](const ElementTypon&, int) { return true; }),
              Effacement::Refuse);
    EXPECT_EQ(doc.Retablir.size(), 1U);
}

TEST(Historique, HistoryElementsAreReachedWithTheirStore) {
    Document doc = Melange();
    ASSERT_EQ(EffacerElements(doc, [](const ElementTypon& e, int) { return e.X1 == 40; }),
              Effacement::Fait);
    Annuler(doc);
    Annuler(doc);
    // The undos run as the erase (step 8), then step 7, then step 6.
    Annuler(doc); // the pad at 60, the track at 70 and the erase wait for redo
    std::vector<std::pair<float, int>> vus;
    // The callback receives each element held by the history, with its store index, in the order
    // the steps were undone, and may change it. Here 1000 is added to each X1.
    PourElementsHistorique(doc, [&vus](ElementTypon& e, int m) {
        vus.emplace_back(e.X1, m);
        e.X1 += 1000;
    });
    EXPECT_EQ(vus, (std::vector<std::pair<float, int>>{{40, 1}, {70, 2}, {60, 5}}));
    // The two redos bring back step 6 and then step 7. The redone track carries the changed X1, 70
    // + 1000.
    ASSERT_TRUE(RetablirDerniereEtape(doc));
    ASSERT_TRUE(RetablirDerniereEtape(doc));
    EXPECT_EQ(doc.Pistes1[doc.Pistes1.Nb()].X1, 1070);
}

} // namespace
} // namespace velorne
