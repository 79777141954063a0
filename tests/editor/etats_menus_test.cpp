/*
 * Checks that showing the Fichier menu refreshes the enabled and checked state of the drawing
 * window's entries from the shared state, with only the mouse installed and no module commands.
 * Each test changes ctx fields, emits aboutToShow, then reads the QAction states; the entries are
 * read as refreshed only after that signal.
 */
#include "editor/outils_factice_fixture.h"

#include <QAction>
#include <QMenu>
#include <functional>

namespace velorne::test {
namespace {

// The drawing window with its mouse alone: no module installed its commands, yet each entry
// shows the state it depends on once a menu is about to show.
class EtatsMenus : public FixtureOutilsFactice {
protected:
    // Dereferences the action pointer without a check, so each command used here must have an
    // action.
    QAction& entree(CommandeTypon commande) { return *typon->action(commande); }
    void ouvrirMenu() { emit typon->menu(MenuTypon::Fichier)->aboutToShow(); }
};

TEST_F(EtatsMenus, BackgroundEntriesFollowTheImageWithoutItsModule) {
    const CommandeTypon fond[] = {CommandeTypon::mnuFondCaler, CommandeTypon::mnuFondTransparence,
                                  CommandeTypon::mnuFondAfficher, CommandeTypon::mnuFondRetirer};
    for (CommandeTypon c : fond) {
        // With no image loaded, all four background entries start disabled.
        EXPECT_FALSE(entree(c).isEnabled()) << NomCommande(c);
    }
    // Any non-null 4x4 image stands for a loaded background; Visible drives the check mark on
    // mnuFondAfficher.
    ctx.fond.calque.image = QImage(4, 4, QImage::Format_RGB32);
    ctx.fond.calque.reglages.Visible = true;
    ouvrirMenu();
    for (CommandeTypon c : fond) {
        EXPECT_TRUE(entree(c).isEnabled()) << NomCommande(c);
    }
    EXPECT_TRUE(entree(CommandeTypon::mnuFondAfficher).isChecked());
    ctx.fond.calque.reglages.Visible = false;
    ouvrirMenu();
    EXPECT_FALSE(entree(CommandeTypon::mnuFondAfficher).isChecked());
}

TEST_F(EtatsMenus, LockNameZoomAndSelectionEntriesFollowTheirState) {
    struct Cas {
        const char* quoi;
        std::function<void()> changer;
        CommandeTypon commande;
        bool actif;
    };
    // Cases run in order on shared state, so a change such as TyponNomme = true stays in force
    // until a later case overrides it.
    const Cas cas[] = {
        {"code not asked", [this] { ctx.reglages.EtatVerrou = 2; }, CommandeTypon::mnuCode, false},
        {"code asked", [this] { ctx.reglages.EtatVerrou = 1; }, CommandeTypon::mnuCode, true},
        {"named", [this] { ctx.edition.TyponNomme = true; }, CommandeTypon::mnuOpenF, false},
        {"named", [this] { ctx.edition.TyponNomme = true; }, CommandeTypon::mnuCloseF, true},
        {"no name", [this] { ctx.edition.TyponNomme = false; }, CommandeTypon::mnuClose, false},
        {"zoom 3", [this] { ctx.doc.Zoom = 3; }, CommandeTypon::mnu300, false},
        {"zoom 3", [this] { ctx.doc.Zoom = 3; }, CommandeTypon::mnu100, true},
        {"zoom 1", [this] { ctx.doc.Zoom = 1; }, CommandeTypon::mnu100, false},
        {"selecting", [this] { ctx.edition.SelectionEnCours = true; }, CommandeTypon::mnuMiroirV,
         false},
        {"selected", [this] { ctx.edition.SelectionEnCours = false; }, CommandeTypon::mnuFace2,
         true},
        {"delete refused", [this] { ctx.edition.SuppressionRefuseeNotes = true; },
         CommandeTypon::mnuDelete, false},
    };
    for (const Cas& c : cas) {
        c.changer();
        // The entry is forced to the opposite of the expected state first, so the assertion proves
        // that the refresh set it.
        entree(c.commande).setEnabled(!c.actif);
        ouvrirMenu();
        EXPECT_EQ(entree(c.commande).isEnabled(), c.actif)
            << c.quoi << ' ' << NomCommande(c.commande);
    }
    // EtatVerrou 1 checks mnuMotPasse and 2 unchecks it.
    ctx.reglages.EtatVerrou = 1;
    ouvrirMenu();
    EXPECT_TRUE(entree(CommandeTypon::mnuMotPasse).isChecked());
    ctx.reglages.EtatVerrou = 2;
    ouvrirMenu();
    EXPECT_FALSE(entree(CommandeTypon::mnuMotPasse).isChecked());
}

} // namespace
} // namespace velorne::test
