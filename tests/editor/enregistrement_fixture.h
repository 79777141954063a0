#pragma once

#include "document/document.h"
#include "editor/enregistrement.h"
#include "render/raster_surface.h"
#include "support/dialogues_scriptes.h"
#include "ui/contexte_application.h"

#include <QImage>
#include <gtest/gtest.h>

namespace velorne::test {

// A context without any window: the commands draw on a white picture of their own.
class FixtureEnregistrement : public ::testing::Test {
protected:
    static constexpr int Largeur = 400;
    static constexpr int Hauteur = 300;

    void SetUp() override { ctx.dialogues = &dialogues; }

    // The face being edited, as the face menu entries set it.
    void choisirFace(std::int16_t face) {
        ctx.doc.Face = face;
    }

    // Colour of the face's elements on the drawing window when that face is edited.
    Couleur couleurFace(std::int16_t face) const {
        return ctx.reglages.Couleurs[face == 1 ? CouleurFace1 : CouleurFace2];
    }

    // Fills a store to its capacity with elements of an earlier load.
    static void remplir(Magasin& magasin, const char* genre, std::int16_t face) {
        ElementTypon e;
        e.Genre = genre;
        e.Texte = "N";
        e.Face = face;
        while (!magasin.plein()) {
            magasin.ajouter(e);
        }
    }

    static ElementTypon element(const char* genre, float X1, float Y1, float X2 = 0, float Y2 = 0) {
        ElementTypon e;
        e.Genre = genre;
        e.Texte = "N";
        e.TailleElem = 4;
        e.X1 = X1;
        e.Y1 = Y1;
        e.X2 = X2;
        e.Y2 = Y2;
        return e;
    }

    ContexteApplication ctx;
    DialoguesScriptes dialogues;
    RasterSurface surface{GenreSurface::FenetreDessin, Largeur, Hauteur};
};

} // namespace velorne::test
