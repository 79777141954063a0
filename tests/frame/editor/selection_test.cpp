// Selection clicks, the erase that follows and the keyboard, through the real frame and
// drawing window.
#include "document/ligne_texte.h"
#include "document/typon_io.h"
#include "editor/selection.h"
#include "frame/editor/commandes_fixture.h"
#include "frame/editor/souris_fixture.h"
#include "frame/image_icone.h"

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;

// Unlike the other fixtures, this one neither installs the typon commands nor activates the
// window. Its keys are sent straight to the drawing window.
class Selection : public FixtureSouris {
public:
    void SetUp() override {
        ctx.reglages.Couleurs = CouleursDistinctes;
        FixtureSouris::SetUp();
        InstallerCommandesVue(typon().services());
        InstallerSelection(typon().services());
        taille(QStringLiteral("3"));
    }

    // Records one element as its own undo step, as the recording commands do, and shows it.
    ElementTypon& ajouter(const std::string& genre, std::int16_t face, float x1, float y1,
                          float x2 = 0, float y2 = 0, float t = 3, const std::string& texte = "N") {
        EXPECT_TRUE(NouvelleEtape(ctx.doc));
        EXPECT_TRUE(AjouterElement(
            ctx.doc, ElementTypon{genre, texte, t, x1, y1, x2, y2, face, ctx.doc.NumEtape}));
        typon().redessiner();
        // MagasinPour picks the store from the kind and the face, and the new element is taken as
        // the last slot of that store.
        Magasin& m = *MagasinPour(ctx.doc, genre, face);
        return m[m.Nb()];
    }
    void effacer() { entree("mnuselectClear").trigger(); }
    // Same as ajouter but with no reference returned, for the preparers of the table cases.
    void ajouterPublic(const std::string& genre, std::int16_t face, float x1, float y1,
                       float x2 = 0, float y2 = 0, float t = 3, const std::string& texte = "N") {
        ajouter(genre, face, x1, y1, x2, y2, t, texte);
    }
    // Holds the files the tests write; QTemporaryDir removes it when the fixture ends.
    QTemporaryDir dossier;
    void touche(Qt::Key t) { QTest::keyClick(&typon(), t); }
    Couleur face1() const { return ctx.reglages.Couleurs[CouleurFace1]; }
    // Icon 5 shows while a selection tool is active and hides again after the erase.
    bool iconeEffacer() { return frame->ImgIcone(5)->isVisibleTo(frame.get()); }
    // The palette preview is hidden while a selection tool is active.
    bool apercu() { return palette().PctDessin()->isVisibleTo(frame.get()); }
    // Every menu of the face and the mirror enabled.
    bool menusFaceMiroir(bool actifs) {
        for (const char* nom :
             {"mnuFace1", "mnuFace2", "mnuMiroirH", "mnuMiroirV", "mnuAnnuleMiroir"}) {
            if (entree(nom).isEnabled() != actifs) {
                return false;
            }
        }
        return true;
    }
};

// Each entry and its popup twin ending in F choose tool 6, 7 or 8. Each one hides the preview,
// shows the erase icon and disables the face and mirror menus. The erase then restores all three
// and leaves no tool chosen.
TEST_F(Selection, MenuEntriesAndTheirPopupTwinsChooseTheToolUntilTheErase) {
    struct Cas {
        const char* entree;
        std::int16_t outil;
    };
    for (const Cas& c :
         {Cas{"mnuselectpiste", 6}, Cas{"mnuselectpastille", 7}, Cas{"mnuSelectexte", 8},
          Cas{"mnuselectpisteF", 6}, Cas{"mnuselectpastilleF", 7}, Cas{"mnuselectexteF", 8}}) {
        SCOPED_TRACE(c.entree);
        outil(0);
        ASSERT_TRUE(apercu());
        entree(c.entree).trigger();
        EXPECT_EQ(ctx.dessin.Outil, c.outil);
        EXPECT_TRUE(iconeEffacer());
        EXPECT_FALSE(apercu());
        EXPECT_TRUE(menusFaceMiroir(false));
        // A click and a redraw between keep the menus disabled: only the erase enables them.
        clic(100, 100);
        EXPECT_TRUE(menusFaceMiroir(false));
        effacer();
        EXPECT_EQ(ctx.dessin.Outil, Outils::Aucun);
        EXPECT_FALSE(iconeEffacer());
        EXPECT_TRUE(apercu());
        EXPECT_TRUE(menusFaceMiroir(true));
    }
}

// Only the ends of a track can be hit. A click on one end marks the whole track yellow and stores
// that end in PointSelX and PointSelY. A click on the other end unmarks it, so the erase keeps the
// track.
TEST_F(Selection, TrackEndClickedTwiceMarksThenUnmarks) {
    ajouter("Pist", 1, 20, 20, 60, 20);
    outil(6);
    clic(40, 20); // between the ends: nothing is hit
    EXPECT_EQ(image(20, 20), face1());
    clic(20, 20);
    EXPECT_EQ(image(20, 20), Jaune);
    EXPECT_EQ(image(60, 20), Jaune);
    EXPECT_EQ(image(40, 20), Jaune);
    EXPECT_EQ(souris->PointSelX, 20);
    EXPECT_EQ(souris->PointSelY, 20);
    clic(60, 20);
    EXPECT_EQ(image(20, 20), face1());
    EXPECT_EQ(image(60, 20), face1());
    EXPECT_EQ(souris->PointSelX, 60);
    effacer();
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 1);
}

// The point (50,50) is an end of both the first and the second track, so one click marks both. The
// third track is far away and survives the Delete.
TEST_F(Selection, OneClickMarksBothTracksOfAJunctionAndTheEraseTakesBoth) {
    ajouter("Pist", 1, 20, 50, 50, 50);
    ajouter("Pist", 1, 50, 50, 50, 90);
    ajouter("Pist", 1, 100, 100, 140, 100);
    outil(6);
    clic(50, 50);
    EXPECT_EQ(image(20, 50), Jaune);
    EXPECT_EQ(image(50, 90), Jaune);
    QTest::keyClick(&typon(), Qt::Key_Delete);
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].X1, 100);
}

// A track is erased when one of its ends was clicked, whatever lies under its other end; a
// shape whose first point lies on the marked track is not marked by it.
TEST_F(Selection, OnlyTheMarkedTrackGoesNotWhatLiesUnderItsMark) {
    ajouter("Pist", 1, 20, 20, 60, 20);  // marked
    ajouter("Pist", 1, 60, 20, 100, 20); // one end under the marked track
    ajouter("Plin", 1, 20, 20, 10, 10);  // first point on the marked track
    ajouter("Plin", 1, 100, 20, 110, 30);
    // Face 2 elements at the marked place are never hit from face 1.
    ajouter("Pist", 2, 20, 20, 60, 20); // the other face, same place
    ajouter("Cerc", 2, 20, 20, 0, 0, 5);
    outil(6);
    clic(20, 20);
    // Clicking the erase icon does the same as the erase entry.
    frame->ImgIcone_Click(5);

    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].X1, 60);
    // Both Plin shapes stay in Pastilles1, including the one whose first point lies on the erased
    // track.
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 2);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 20);
    ASSERT_EQ(ctx.doc.Pistes2.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes2[1].Face, 2);
    ASSERT_EQ(ctx.doc.Pastilles2.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles2[1].Face, 2);
    EXPECT_FALSE(ctx.doc.Enregistre);
    // Six drawing steps and the erase, all undoable.
    EXPECT_EQ(ctx.doc.Lst.size(), 7U);
    EXPECT_TRUE(entree("mnuUndo").isEnabled());
    EXPECT_EQ(NombreMarques(ctx.doc), 0);
    EXPECT_EQ(image(80, 20), face1()); // redrawn, marks gone
}

// Every live element of the typon as the file would hold it, in walk order.
std::string Elements(const Document& doc) {
    return FormaterLignesElements(doc);
}

// With the default colours the far face's copper shows magenta, the colour of the text and
// outline marks: what the user did not mark must stay, whatever the screen shows under it.
struct CasEffacement {
    const char* nom;
    // Draws the typon; returns the elements the user marks, as (tool, point).
    std::vector<std::tuple<int, float, float>> (*preparer)(Selection&);
    // Lines of Elements() that the erase must take away.
    std::vector<std::string> effaces;
};

class EffacementDesMarques : public Selection, public ::testing::WithParamInterface<CasEffacement> {
protected:
    void SetUp() override {
        Selection::SetUp();
        // Set after Selection::SetUp, which had put in the distinct colours.
        ctx.reglages.Couleurs = CouleursParDefaut;
    }
};

// Draws the case and applies each mark with its own tool, then erases with Delete. The result must
// equal the earlier lines minus exactly the expected ones. When something went, undo must give
// back the earlier text and redo the later text byte for byte. A save followed by a read must then
// give the later text.
TEST_P(EffacementDesMarques, OnlyMarkedElementsGoAndUndoRedoAreExact) {
    const CasEffacement& cas = GetParam();
    const auto marques = cas.preparer(*this);
    typon().redessiner();
    for (const auto& [o, x, y] : marques) {
        if (o == 8) {
            entree("mnuSelectexte").trigger();
        } else {
            outil(o);
        }
        clic(x, y);
    }
    const std::string avant = Elements(ctx.doc);
    QTest::keyClick(&typon(), Qt::Key_Delete);
    const std::string apres = Elements(ctx.doc);

    std::string attendu = avant;
    for (const std::string& ligne : cas.effaces) {
        // Only the first match of each expected line is removed, so two identical lines to remove
        // need two entries.
        const auto pos = attendu.find(ligne);
        ASSERT_NE(pos, std::string::npos) << ligne;
        attendu.erase(pos, ligne.size());
    }
    EXPECT_EQ(apres, attendu);
    EXPECT_EQ(NombreMarques(ctx.doc), 0);

    if (!cas.effaces.empty()) {
        entree("mnuUndo").trigger();
        EXPECT_EQ(Elements(ctx.doc), avant);
        entree("mnuRedo").trigger();
        EXPECT_EQ(Elements(ctx.doc), apres);
    }
    // What is saved is what the window shows.
    const fs::path fichier = fs::path(dossier.path().toStdString()) / "effacement.tpn";
    ASSERT_TRUE(EcrireTypon(ctx.doc, fichier, {}).ok);
    Document relu;
    LireTyponDepuis(relu, fichier, CouleursParDefaut);
    EXPECT_EQ(Elements(relu), apres);
}

// A face 2 track lies under a face 1 text at its middle, and nothing is marked, so the erase must
// keep both.
std::vector<std::tuple<int, float, float>> TexteSurPisteFace2(Selection& t) {
    t.ajouterPublic("Pist", 2, 20, 60, 140, 60);
    t.ajouterPublic("Txt", 1, 80, 60, 0, 0, 0, "GND");
    return {};
}

// The expected lines follow the element's constructor order up to the face, and end in CRLF. The
// cases with an empty list check that an erase with nothing marked changes no line.
INSTANTIATE_TEST_SUITE_P(
    Table, EffacementDesMarques,
    ::testing::Values(CasEffacement{"texteSurPisteFace2", &TexteSurPisteFace2, {}},
                      CasEffacement{"rondSurPisteFace2",
                                    [](Selection& t) -> std::vector<std::tuple<int, float, float>> {
                                        t.ajouterPublic("Pist", 2, 20, 60, 140, 60);
                                        t.ajouterPublic("Rond", 1, 80, 60, 0, 0, 10);
                                        return {};
                                    },
                                    {}},
                      CasEffacement{"rienDeMarque",
                                    [](Selection& t) -> std::vector<std::tuple<int, float, float>> {
                                        t.ajouterPublic("Pist", 1, 20, 20, 60, 20);
                                        t.ajouterPublic("Cerc", 1, 60, 20, 0, 0, 5);
                                        t.ajouterPublic("Txt", 1, 20, 20, 0, 0, 0, "A");
                                        t.ajouterPublic("Rect", 1, 60, 20, 90, 40);
                                        return {};
                                    },
                                    {}},
                      CasEffacement{"autreElementMarque",
                                    [](Selection& t) -> std::vector<std::tuple<int, float, float>> {
                                        t.ajouterPublic("Pist", 2, 20, 60, 140, 60);
                                        t.ajouterPublic("Txt", 1, 80, 60, 0, 0, 0, "GND");
                                        t.ajouterPublic("Cerc", 1, 200, 100, 0, 0, 5);
                                        return {{7, 200.F, 100.F}};
                                    },
                                    {"\"Cerc\",\"N\",5,200,100,0,0,1\r\n"}},
                      CasEffacement{"coinDeRectangleSousPisteMarquee",
                                    [](Selection& t) -> std::vector<std::tuple<int, float, float>> {
                                        t.ajouterPublic("Pist", 1, 20, 60, 140, 60);
                                        t.ajouterPublic("Plin", 1, 80, 60, 100, 80);
                                        return {{6, 20.F, 60.F}};
                                    },
                                    {"\"Pist\",\"N\",3,20,60,140,60,1\r\n"}},
                      CasEffacement{"texteEtRondMarques",
                                    [](Selection& t) -> std::vector<std::tuple<int, float, float>> {
                                        t.ajouterPublic("Pist", 2, 20, 60, 140, 60);
                                        t.ajouterPublic("Txt", 1, 80, 60, 0, 0, 0, "GND");
                                        t.ajouterPublic("Rond", 1, 120, 60, 0, 0, 10);
                                        return {{8, 120.F, 60.F}};
                                    },
                                    {"\"Rond\",\"N\",10,120,60,0,0,1\r\n"}}),
    [](const auto& info) { return std::string(info.param.nom); });

// With face 1 current, no selection tool hits a face 2 element. The screen stays the same pixel
// for pixel, and the erase keeps all three elements.
TEST_F(Selection, OtherFaceIsNeverHit) {
    ajouter("Pist", 2, 20, 20, 60, 20);
    ajouter("Cerc", 2, 100, 100, 0, 0, 5);
    ajouter("Txt", 2, 150, 100, 0, 0, 0, "T");
    const QImage avant = typon().surface().image().copy();
    for (const auto& [o, x, y] :
         {std::tuple{6, 20.F, 20.F}, {7, 100.F, 100.F}, {8, 150.F, 100.F}}) {
        outil(o);
        clic(x, y);
    }
    EXPECT_EQ(typon().surface().image(), avant);
    effacer();
    EXPECT_EQ(TotalElements(ctx.doc), 3);
}

// Tool 7 marks pads and shapes. A marked pad shows yellow copper around a cyan hole. A second
// click on the square pad unmarks it, bringing back its white hole and face colour. The erase
// takes the circle at (40,40) and both shapes, leaving the square and the unclicked circle at
// y=100.
TEST_F(Selection, PadsAndShapesMarkedYellowWithCyanHolesAndUnmarked) {
    ajouter("Cerc", 1, 40, 40, 0, 0, 5);
    ajouter("Car", 1, 80, 40, 0, 0, 4);
    ajouter("Plin", 1, 120, 40, 140, 60);
    ajouter("Tri", 1, 160, 40, 180, 60);
    ajouter("Cerc", 1, 40, 100, 0, 0, 5);
    outil(7);
    for (float x : {40.F, 80.F, 120.F, 160.F}) {
        clic(x, 40);
    }
    EXPECT_EQ(image(40, 40), Cyan);
    EXPECT_EQ(image(43, 40), Jaune);
    EXPECT_EQ(image(80, 40), Cyan);
    EXPECT_EQ(image(130, 50), Jaune);
    EXPECT_EQ(image(120, 40), Jaune);
    EXPECT_EQ(image(160, 40), Jaune);
    clic(80, 40); // already marked: unmarked
    EXPECT_EQ(image(80, 40), Blanc);
    EXPECT_EQ(image(83, 40), face1());
    effacer();
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 2);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Genre, "Car");
    EXPECT_EQ(ctx.doc.Pastilles1[2].Y1, 100);
}

// A pad left after the erase is drawn with a white hole, no longer cyan.
TEST_F(Selection, PadsLeftAfterTheEraseShowWhiteHoles) {
    ajouter("Cerc", 1, 40, 40, 0, 0, 5);
    ajouter("Cerc", 1, 80, 40, 0, 0, 5);
    outil(7);
    clic(40, 40);
    effacer();
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(image(80, 40), Blanc);
}

// Tool 8 marks the text, circle and rectangle in magenta. A click on a line's end changes no
// pixel, and a second click on the text keeps it marked. The lower line is then marked through the
// track selection entry. The erase takes all four, leaving only the line at y=40 in Seri1.
TEST_F(Selection, TextToolMarksTextsAndOutlinesButNotLines) {
    ajouter("Txt", 1, 40, 40, 0, 0, 0, "Texte");
    ajouter("Rond", 1, 100, 40, 0, 0, 10);
    ajouter("Rect", 1, 150, 40, 180, 60);
    ajouter("Lig", 1, 200, 40, 240, 40);
    ajouter("Lig", 1, 200, 80, 240, 80);
    outil(8);
    const QImage avant = typon().surface().image().copy();
    clic(200, 40);
    EXPECT_EQ(typon().surface().image(), avant);
    for (float x : {40.F, 100.F, 150.F}) {
        clic(x, 40);
    }
    EXPECT_EQ(image(40, 40), Magenta);
    EXPECT_EQ(image(100, 40), Magenta);
    EXPECT_EQ(image(150, 40), Magenta);
    clic(40, 40); // no unmarking
    EXPECT_EQ(image(40, 40), Magenta);
    entree("mnuselectpiste").trigger();
    clic(240, 80);
    EXPECT_EQ(image(200, 80), Jaune);
    EXPECT_EQ(image(220, 80), Jaune);
    effacer();
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 0);
    ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Seri1[1].Y1, 40);
}

// The pad at x=80 is set to EtapeEffacee, and the face 1 track is undone. Delete with nothing
// marked drops both dead entries and keeps the first pad with its step 1. It also clears
// Enregistre and shows Frm1 once through the redraw. The new track takes step 4, so this erase
// used no step of its own.
TEST_F(Selection, EraseWithNothingMarkedDropsUndoneElementsAndClearsTheSavedFlag) {
    ajouter("Cerc", 1, 40, 40, 0, 0, 5);
    ajouter("Cerc", 1, 80, 40, 0, 0, 5).Etape = EtapeEffacee;
    ajouter("Pist", 2, 20, 20, 60, 20);
    ajouter("Pist", 1, 20, 80, 60, 80);
    typon().annulerEtape();
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 0);
    ctx.doc.Enregistre = true;
    const std::size_t avis = dialogues.modaux().size();

    QTest::keyClick(&typon(), Qt::Key_Delete);
    EXPECT_FALSE(ctx.doc.Enregistre);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 40);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Etape, 1); // the history before the erase stays
    EXPECT_EQ(ctx.doc.Pistes2.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 0);
    // The redraw showed the drawing notice.
    ASSERT_EQ(dialogues.modaux().size(), avis + 1);
    EXPECT_EQ(dialogues.modaux().back().nom, "Frm1");
    EXPECT_FALSE(ctx.dessin.AvisDessin);
    // Drawing goes on from the compacted stores.
    outil(0);
    clic(100, 100);
    clic(140, 100);
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].Etape, 4);
}

// With face 2 current, the click marks only the face 2 track at (20,20). The identical face 1
// track stays, and the current face is still 2 after the erase.
TEST_F(Selection, EraseOnFaceTwoKeepsFaceOneWhole) {
    ajouter("Pist", 1, 20, 20, 60, 20);
    ajouter("Pist", 2, 20, 20, 60, 20);
    ajouter("Pist", 2, 20, 60, 60, 60);
    entree("mnuFace2").trigger();
    outil(6);
    clic(20, 20);
    effacer();
    ASSERT_EQ(ctx.doc.Pistes2.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes2[1].Y1, 60);
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Face, 2);
}

// The erase rewrites in memory: a program folder where nothing can be written changes nothing.
TEST_F(Selection, EraseNeedsNoWritableFolder) {
    // A regular file is made the parent of DossierProgramme, so nothing can be created there. The
    // erase must still work and show no message.
    const std::filesystem::path fichier = dossier.path().toStdString() + "/fichier";
    std::ofstream(fichier) << "x";
    ctx.doc.DossierProgramme = fichier / "dossier";
    ajouter("Pist", 1, 20, 20, 60, 20);
    ajouter("Pist", 1, 20, 60, 60, 60);
    outil(6);
    clic(20, 20);
    effacer();
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].Y1, 60);
    EXPECT_TRUE(dialogues.messages().empty());
}

// The erase works in memory, never through the file reader: a text longer than any line a
// typon file holds stays whole beside the erased track.
TEST_F(Selection, EraseKeepsATextNoFileLineCouldHoldWhole) {
    const std::string long_(LongueurLigneMax + 10, 'a');
    ajouter("Txt", 1, 100, 100, 0, 0, 0, long_);
    ajouter("Pist", 1, 20, 20, 60, 20);
    ajouter("Pist", 1, 20, 60, 60, 60);
    ctx.doc.Enregistre = true;
    outil(6);
    clic(20, 20);
    effacer();
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].Y1, 60);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Texte, long_);
    // Three additions and the erase make four steps.
    EXPECT_EQ(ctx.doc.Lst.size(), 4U);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_TRUE(dialogues.messages().empty());
    // The kept track at y=60 is redrawn in the face colour, and the face and mirror menus are
    // enabled again.
    EXPECT_EQ(image(60, 60), face1());
    EXPECT_TRUE(menusFaceMiroir(true));
}

// Without continuous tracks, Escape with a pending point drops the tool at once. The next click
// records nothing, and choosing the track tool again starts with no point waiting.
TEST_F(Selection, EscapeDropsTheToolWithAPendingTrackPoint) {
    outil(0);
    clic(20, 20);
    ASSERT_EQ(ctx.edition.PointEnAttente, 1);
    touche(Qt::Key_Escape);
    EXPECT_EQ(ctx.dessin.Outil, Outils::TexteAnnule);
    clic(60, 20);
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 0);
    outil(0);
    EXPECT_EQ(ctx.edition.PointEnAttente, 0);
    clic(60, 60);
    clic(100, 60);
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].X1, 60);
}

// With tool 5, Space switches the orientation between 0 and 1, and the body's Width and Height
// trade places. Placed at 0 it records Res0. Tool 7 steps through 1, 2, 3, 0, so a fifth Space
// gives 1 and records Dil1. Under tool 1, Space leaves the value at 1.
TEST_F(Selection, SpaceTurnsTheResistorAndStepsTheDil) {
    outilSeri(5);
    survol(100, 100);
    const FormeElastique& corps = typon().Shape[0];
    ASSERT_TRUE(corps.Visible);
    const float longueur = corps.Width;
    touche(Qt::Key_Space);
    EXPECT_EQ(ctx.edition.OrientationComposant, 1);
    EXPECT_EQ(corps.Height, longueur);
    touche(Qt::Key_Space);
    EXPECT_EQ(ctx.edition.OrientationComposant, 0);
    EXPECT_EQ(corps.Width, longueur);
    clic(100, 100);
    ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Seri1[1].Genre, "Res0");

    outilSeri(7);
    survol(200, 200);
    for (float forme : {1.F, 2.F, 3.F, 0.F}) {
        touche(Qt::Key_Space);
        EXPECT_EQ(ctx.edition.OrientationComposant, forme);
    }
    touche(Qt::Key_Space);
    clic(200, 200);
    EXPECT_EQ(ctx.doc.Seri1[ctx.doc.Seri1.Nb()].Genre, "Dil1");

    outil(1); // any other tool: nothing
    touche(Qt::Key_Space);
    EXPECT_EQ(ctx.edition.OrientationComposant, 1);
}

// Each Space moves the mark to one of the two junction tracks, in turn, while the shared end stays
// yellow. After three presses the first track holds the mark, so the erase leaves the vertical
// track that ends at y=90.
TEST_F(Selection, SpaceMovesTheMarkBetweenTheTracksOfAJunction) {
    ajouter("Pist", 1, 20, 50, 50, 50);
    ajouter("Pist", 1, 50, 50, 50, 90);
    outil(6);
    clic(50, 50);
    const std::pair<Couleur, Couleur> attendus[] = {
        {Jaune, face1()}, {face1(), Jaune}, {Jaune, face1()}};
    for (const auto& [premiere, seconde] : attendus) {
        touche(Qt::Key_Space);
        EXPECT_EQ(image(20, 50), premiere);
        EXPECT_EQ(image(50, 90), seconde);
        EXPECT_EQ(image(50, 50), Jaune);
    }
    effacer();
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].Y2, 90);
}

// The two menu options, with the answer V, give a text whose X2 and Y2 are both 1. A second text B
// is then added at the same place. mnutexteF switches to PrendreTexte, hides the erase icon and
// shows its instructions. A left-button drag from (40,40) to (90,70) moves the first text only.
TEST_F(Selection, MovingATextFromTheMenuThroughToTheDrop) {
    entree("mnuTxtV").trigger();
    entree("mnuGgras").trigger();
    outil(5);
    dialogues.saisir(QStringLiteral("V"));
    clic(40, 40);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X2, 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Y2, 1);
    ajouter("Txt", 1, 40, 40, 0, 0, 0, "B");
    ctx.doc.Enregistre = true;
    const auto etapes = ctx.doc.Lst.size();

    outil(6);
    ASSERT_TRUE(iconeEffacer());
    entree("mnutexteF").trigger();
    EXPECT_EQ(ctx.dessin.Outil, Outils::PrendreTexte);
    EXPECT_FALSE(iconeEffacer());
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte,
              QStringLiteral("o  Cliquez sur le texte comme pour l'effacer.\n\n"
                             "o  Maintenez le bouton gauche de la souris enfoncé, et déplacer "
                             "le cadre\njusqu'à l'endroit où vous voulez placer le texte.\n\n"
                             "o  Relachez le bouton de la souris"));
    appui(40, 40);
    survol(90, 70, Qt::LeftButton);
    relache(90, 70);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 90);
    EXPECT_EQ(ctx.doc.Pastilles1[2].X1, 40);
    EXPECT_EQ(ctx.dessin.Outil, Outils::PrendreTexte);
    // A text that moved is a change to save; it is still no undo step.
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(ctx.doc.Lst.size(), etapes);
}

// A drag keeps the text itself, not its place in the store: an undo or a redo in the middle
// of it never moves another text.
TEST_F(Selection, UndoOrRedoDuringATextDragMovesTheTextPickedOrNothing) {
    // The texts A, B and C take steps 1 to 3, and A is marked and erased. The redo pass first
    // undoes that erase. The drag picks C, then the undo or redo fires mid-drag and brings A back
    // or takes it away again. In both passes C, and only C, lands at y=60.
    for (const bool retablir : {false, true}) {
        SCOPED_TRACE(retablir ? "redo" : "undo");
        ViderDocument(ctx.doc);
        ajouter("Txt", 1, 20, 20, 0, 0, 0, "A");
        ajouter("Txt", 1, 60, 20, 0, 0, 0, "B");
        ajouter("Txt", 1, 100, 20, 0, 0, 0, "C");
        entree("mnuSelectexte").trigger();
        clic(20, 20);
        effacer();
        ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 2);
        if (retablir) {
            entree("mnuUndo").trigger();
        }
        entree("mnutexteF").trigger();
        appui(100, 20);
        entree(retablir ? "mnuRedo" : "mnuUndo").trigger(); // Ctrl+Y, Ctrl+Z
        survol(100, 60, Qt::LeftButton);
        relache(100, 60);

        std::vector<std::pair<std::string, float>> textes;
        for (int i = 1; i <= ctx.doc.Pastilles1.Nb(); ++i) {
            textes.emplace_back(ctx.doc.Pastilles1[i].Texte, ctx.doc.Pastilles1[i].Y1);
        }
        const std::vector<std::pair<std::string, float>> attendus =
            retablir ? std::vector<std::pair<std::string, float>>{{"B", 20}, {"C", 60}}
                     : std::vector<std::pair<std::string, float>>{{"A", 20}, {"B", 20}, {"C", 60}};
        EXPECT_EQ(textes, attendus);
    }
}

// Marks live until the erase, through other selection tools and redraws; choosing a drawing
// tool ends the selection and takes them away.
TEST_F(Selection, MarksLastUntilADrawingToolIsChosen) {
    // Marks made with tools 6 and 7 survive a refresh. Choosing the silkscreen tool clears them
    // and restores the face colour, and so does the pad tool after a new mark. With nothing
    // marked, the erase keeps both elements.
    ajouter("Pist", 1, 20, 20, 60, 20);
    ajouter("Cerc", 1, 100, 40, 0, 0, 5);
    outil(6);
    clic(20, 20);
    outil(7);
    clic(100, 40);
    ASSERT_EQ(NombreMarques(ctx.doc), 2);
    entree("mnurefresch").trigger();
    EXPECT_EQ(NombreMarques(ctx.doc), 2);
    EXPECT_EQ(image(40, 20), Jaune);
    EXPECT_EQ(image(100, 40), Cyan);
    outilSeri(0);
    EXPECT_EQ(NombreMarques(ctx.doc), 0);
    EXPECT_EQ(image(40, 20), face1());
    outil(6);
    clic(20, 20);
    outil(1);
    EXPECT_EQ(NombreMarques(ctx.doc), 0);
    EXPECT_EQ(image(40, 20), face1());
    effacer();
    EXPECT_EQ(TotalElements(ctx.doc), 2);
}

} // namespace
} // namespace velorne::test
