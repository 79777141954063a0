// Whatever reads the typon (exports, printing, the preview, the front view) leaves the document,
// its current face and the editor's drawing state as they were: the next element drawn goes
// on the face the user chose, in its colour.
#include "document/typon_io.h"
#include "editor/commandes_vue.h"
#include "editor/enregistrement.h"
#include "frame/fixture_frame.h"
#include "print/apercu_impression.h"
#include "print/export_gerber.h"
#include "print/export_svg.h"
#include "print/geometrie_typon.h"
#include "print/impression.h"
#include "render/printer_surface.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "settings/frm_vue_avant.h"

#include <QImage>

namespace velorne::test {
namespace {

// One named reader. `lire` is a plain function pointer, so each case's lambda must capture
// nothing, and the table can stay a constant array. `nom` becomes the suffix of each test's name
// at instantiation.
struct CasLecteur {
    const char* nom;
    void (*lire)(ContexteApplication& ctx, FrmTypon& typon);
};

const CasLecteur TousLesLecteurs[] = {
    {"gerber",
     [](ContexteApplication& ctx, FrmTypon&) {
         // Checks that both the Gerber files and the copper layer at index 1 are non-empty, so the
         // reader really walked the elements rather than returning early.
         EXPECT_FALSE(FichiersGerber(ctx.doc, "carte").fichiers.empty());
         EXPECT_FALSE(GeometrieDuTypon(ctx.doc).cuivre[1].vide());
     }},
    {"svg",
     [](ContexteApplication& ctx, FrmTypon&) {
         OptionsSvg options;
         options.serigraphie = true;
         EXPECT_TRUE(DessinerSvg(ctx.doc, options).has_value());
     }},
    {"pdf",
     [](ContexteApplication& ctx, FrmTypon& typon) {
         // The print calls get the `rendu` of a `PassageLecteur` obtained from the context. They
         // are never given the editor's drawing state directly.
         PassageLecteur lecteur = ctx.lecteur();
         OptionsImpression options;
         options.faceComposants = true;
         options.serigraphie = true;
         options.titre = true;
         EXPECT_TRUE(ImprimerPdf(lecteur.rendu, options, typon.surface()).has_value());
     }},
    {"impression",
     [](ContexteApplication& ctx, FrmTypon& typon) {
         // A 1000 x 1400 RGB32 image stands in as the paper that `PrinterSurface` draws on.
         QImage feuille(1000, 1400, QImage::Format_RGB32);
         PrinterSurface papier(feuille);
         PassageLecteur lecteur = ctx.lecteur();
         OptionsImpression options;
         options.faceComposants = true;
         options.titre = true;
         // Scale 2 and a horizontal mirror differ from the editor's settings. A reader that wrote
         // them into the shared drawing state would change the print scale or frame that `Etat`
         // records.
         options.echelle = 2;
         options.miroir = MiroirImpression::Horizontal;
         ImprimerTypon(lecteur.rendu, papier, options, typon.surface());
     }},
    {"apercu",
     [](ContexteApplication& ctx, FrmTypon& typon) {
         // A 300 x 400 preview raster. `VueImpression` draws the sheet, then `TitreApercu` adds
         // the title on the same surface, so both passes are covered.
         RasterSurface apercu(GenreSurface::Apercu, 300, 400);
         PassageLecteur lecteur = ctx.lecteur();
         OptionsImpression options;
         options.echelle = 2;
         options.faceComposants = true;
         options.titre = true;
         VueImpression(lecteur.rendu, apercu, options);
         TitreApercu(lecteur.rendu, apercu, options, typon.surface());
     }},
    {"vueAvant",
     [](ContexteApplication& ctx, FrmTypon&) {
         Couleur fond = Blanc;
         FrmVueAvant vue(ctx, fond);
         vue.redessiner();
     }},
};

// Runs the same test body once for each entry in `TousLesLecteurs`.
class Lecteurs : public FixtureFrame, public ::testing::WithParamInterface<CasLecteur> {};

// The state a reader could be tempted to borrow, as one comparable text.
std::string Etat(const ContexteApplication& ctx) {
    // The text joins the element lines, face, zoom, the drawing frame's four bounds, the print
    // scale and the tool. A change to any one of them makes the before and after strings differ.
    const EtatDessin& d = ctx.dessin;
    return FormaterLignesElements(ctx.doc) + "face " + std::to_string(ctx.doc.Face) + " zoom " +
           std::to_string(ctx.doc.Zoom) + " cadre " + std::to_string(d.MiniX) + "," +
           std::to_string(d.MiniY) + "," + std::to_string(d.MaxiX) + "," + std::to_string(d.MaxiY) +
           " echelle " + std::to_string(d.EchelleImpression) + " outil " + std::to_string(d.Outil);
}

TEST_P(Lecteurs, LeaveTheDocumentAndTheChosenFaceAsTheyWere) {
    ouvrir();
    // View commands are installed on the typon's services so that the menu entry `mnuFace2` below
    // switches the face.
    InstallerCommandesVue(typon().services());
    // Silkscreen and copper of face 1 last in the walk, so that a reader that left the walk's
    // face behind would leave face 1.
    for (const ElementTypon& e : {ElementTypon{"Cerc", "N", 5, 200, 100, 0, 0, 2},
                                  ElementTypon{"Pist", "N", 3, 50, 50, 150, 50, 2},
                                  ElementTypon{"Txt", "GND", 0, 60, 120, 1, 1, 2},
                                  ElementTypon{"Pist", "N", 3, 50, 80, 150, 80, 1},
                                  ElementTypon{"Car", "N", 4, 100, 150, 0, 0, 1},
                                  ElementTypon{"Rect", "N", 0, 30, 30, 90, 90, 1}}) {
        // Each element is added in its own step, and both calls must succeed or the state snapshot
        // would not cover it.
        ASSERT_TRUE(NouvelleEtape(ctx.doc));
        ASSERT_TRUE(AjouterElement(ctx.doc, e));
    }
    // Face 2 is chosen through the menu entry, as a user would, rather than by assigning `Face`.
    entree("mnuFace2").trigger();
    ASSERT_EQ(ctx.doc.Face, 2);
    const std::string avant = Etat(ctx);

    // Runs the reader under test, with the context and the frame that owns the drawing surface.
    GetParam().lire(ctx, typon());

    EXPECT_EQ(Etat(ctx), avant);
    // Records the face-2 pad count so that exactly one new pad can be detected after the draw
    // below.
    const int pads2 = ctx.doc.Pastilles2.Nb();
    // Draws a round pad of size 5 at (300, 200). It has to land on face 2 because the face chosen
    // before the reader ran was 2.
    DessinPastRonde(ctx, typon().surface(), 5, 300, 200, 0, 0, "N");
    ASSERT_EQ(ctx.doc.Pastilles2.Nb(), pads2 + 1);
    // `Pastilles2` is indexed by `Nb()` here, which reads the list as 1-based, so this is the pad
    // just added.
    EXPECT_EQ(ctx.doc.Pastilles2[ctx.doc.Pastilles2.Nb()].Face, 2);
    // The face-1 pad count stays at 1, so the new pad did not go to the face the walk ended on.
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    // A pixel 3 to the right of the pad's centre must have the face-2 colour from the settings,
    // not face 1's.
    EXPECT_EQ(typon().surface().Point(303, 200), ctx.reglages.Couleurs[CouleurFace2]);
}

// Each case's `nom` names its instance, for example
// `Table/Lecteurs.LeaveTheDocumentAndTheChosenFaceAsTheyWere/gerber`.
INSTANTIATE_TEST_SUITE_P(Table, Lecteurs, ::testing::ValuesIn(TousLesLecteurs),
                         [](const auto& info) { return std::string(info.param.nom); });

} // namespace
} // namespace velorne::test
