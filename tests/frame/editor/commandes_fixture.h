#pragma once

#include "document/document.h"
#include "editor/commandes_typon.h"
#include "editor/commandes_vue.h"
#include "frame/fixture_frame.h"
#include "render/qt_couleur.h"

#include <string>

namespace velorne::test {

// Colours distinct for every role, so that pixels tell what was drawn.
inline const TableCouleurs CouleursDistinctes{{
    {180, 180, 180}, // grid
    {100, 100, 100}, // separator
    {250, 250, 240}, // background
    {200, 0, 0},     // face 1
    {0, 0, 200},     // face 2
    {0, 150, 0},     // face 1, far
    {150, 100, 0},   // face 2, far
}};

// The frame fixture with the view and whole-typon commands installed.
class FixtureCommandes : public FixtureFrame {
protected:
    void ouvrirCommandes(float grossissement = 1.0F) {
        ctx.reglages.Couleurs = CouleursDistinctes;
        ouvrir(grossissement);
        InstallerCommandesVue(typon().services());
        InstallerCommandesTypon(typon().services());
    }

    Couleur couleur(RoleCouleur role) const { return ctx.reglages.Couleurs[role]; }

    // Colour of a pixel of the drawing window's picture.
    Couleur pixel(int x, int y) { return DepuisQRgb(typon().surface().image().pixel(x, y)); }

    // Records one element as its own undo step, as the recording commands do.
    ElementTypon& ajouter(const std::string& genre, std::int16_t face, float x1, float y1, float x2,
                          float y2, float taille = 0, const std::string& texte = "N") {
        EXPECT_TRUE(NouvelleEtape(ctx.doc));
        EXPECT_TRUE(AjouterElement(
            ctx.doc, ElementTypon{genre, texte, taille, x1, y1, x2, y2, face, ctx.doc.NumEtape}));
        Magasin& magasin = *MagasinPour(ctx.doc, genre, face);
        return magasin[magasin.Nb()];
    }
};

} // namespace velorne::test
