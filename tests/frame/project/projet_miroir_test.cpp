/*
 * Checks that New, Open and Close each show their typon unmirrored, whatever mirror was active
 * before. SetUp installs the view and typon commands so that the mirror and zoom entries exist. A
 * mirror shows on the surface as a negative scale: a negative width for horizontal, a negative
 * height for vertical. verifierSansMiroir checks the check marks, MiroirVue and both scale signs,
 * then zooms to 200 and back to 100 and checks the signs again.
 */
#include "editor/commandes_typon.h"
#include "editor/commandes_vue.h"
#include "editor/frm_typon.h"
#include "frame/project/projet_fixture.h"

namespace velorne::test {
namespace {

class ProjetMiroir : public FixtureProjet {
protected:
    void SetUp() override {
        FixtureProjet::SetUp();
        InstallerCommandesVue(typon().services());
        InstallerCommandesTypon(typon().services());
    }

    // The check marks, the state and the scale all say the view is not mirrored, and a zoom
    // does not bring a mirror back.
    void verifierSansMiroir() {
        EXPECT_FALSE(entree("mnuMiroirH").isChecked());
        EXPECT_FALSE(entree("mnuMiroirV").isChecked());
        EXPECT_EQ(ctx.dessin.MiroirVue, Miroir::Aucun);
        EXPECT_GT(typon().surface().ScaleWidth(), 0);
        EXPECT_GT(typon().surface().ScaleHeight(), 0);
        // A zoom recomputes the scale, so a mirror still held somewhere in the state would make a
        // sign negative again here.
        entree("mnu200").trigger();
        EXPECT_GT(typon().surface().ScaleWidth(), 0);
        EXPECT_GT(typon().surface().ScaleHeight(), 0);
        entree("mnu100").trigger();
    }
};

TEST_F(ProjetMiroir, NewOpenAndCloseShowTheirTyponUnmirroredAndSaySo) {
    entree("mnuMiroirH").trigger();
    // This precondition shows that the horizontal mirror really took effect before New is tested.
    ASSERT_LT(typon().surface().ScaleWidth(), 0);
    entree("mnuTypon").trigger();
    {
        SCOPED_TRACE("New");
        verifierSansMiroir();
    }

    entree("mnuMiroirV").trigger();
    ASSERT_LT(typon().surface().ScaleHeight(), 0);
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    ASSERT_EQ(label(), "b.tpn");
    {
        SCOPED_TRACE("Open");
        verifierSansMiroir();
    }

    // Mirroring just before Close checks that returning to the unnamed typon also clears it.
    entree("mnuMiroirH").trigger();
    entree("mnuClose").trigger();
    ASSERT_EQ(label(), "Typon (sans_nom).tpn");
    {
        SCOPED_TRACE("Close");
        verifierSansMiroir();
    }
    EXPECT_TRUE(dialogues.toutConsomme());
}

} // namespace
} // namespace velorne::test
