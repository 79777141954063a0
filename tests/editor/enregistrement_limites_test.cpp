/*
 * Checks the limits that recording commands run into. When the store of the face being edited is
 * full, or no steps remain, the command is refused with one exclamation message and the picture,
 * the element count, the step, Lst, undo and Enregistre all stay unchanged. A Dil is refused whole
 * when its pads, its outline or its five steps do not fit, and is recorded when they fit exactly.
 * A full store on the other face, or drawing on face 3, brings no limit.
 */
#include "editor/enregistrement_fixture.h"

#include <functional>
#include <string>

namespace velorne::test {
namespace {

class Limites : public FixtureEnregistrement {
protected:
    // The command is refused with that one message, and neither the picture nor the
    // document changes.
    void attendreRefus(const std::function<void()>& commande, const char* texte) {
        const QImage avant = surface.image();
        const std::int32_t total = TotalElements(ctx.doc);
        const std::int16_t etape = ctx.doc.NumEtape;
        // Enregistre is forced to true, so a command that marked the document as changed would
        // fail the last check.
        ctx.doc.Enregistre = true;

        commande();

        ASSERT_EQ(dialogues.messages().size(), 1U);
        const MessageAffiche& m = dialogues.messages().front();
        EXPECT_EQ(m.texte, QString::fromUtf8(texte));
        EXPECT_EQ(m.boutons, Boutons::OK);
        EXPECT_EQ(m.icone, Icone::Exclamation);
        EXPECT_EQ(m.titre, QStringLiteral("Velorne"));
        EXPECT_TRUE(surface.image() == avant);
        EXPECT_EQ(TotalElements(ctx.doc), total);
        EXPECT_EQ(ctx.doc.NumEtape, etape);
        EXPECT_TRUE(ctx.doc.Lst.empty());
        EXPECT_FALSE(ctx.doc.UndoActif);
        EXPECT_TRUE(ctx.doc.Enregistre);
    }

    // The face-1 pad store with room for `place` more elements.
    void laisserPlace(int place) {
        remplir(ctx.doc.Pastilles1, "Cerc", 1);
        // Trims a full store from its end until exactly `place` slots are free.
        while (ctx.doc.Pastilles1.Nb() > Magasin::Capacite - place) {
            ctx.doc.Pastilles1.retirerDernier();
        }
    }

    void dilAvecPastilles() {
        ctx.edition.DilPastilles = true;
        // Two pins per row: four pads and the outline, five steps.
        DessinDil(ctx, surface, 20, 200, 150, 5, 0, "N");
    }
};

struct CasPlein {
    Magasin Document::*magasin;
    const char* genre;
    std::int16_t face;
    CommandeEnregistrement commande;
};

// Each case names a store, the code and face it is filled with, and the command that would record
// there.
const CasPlein Pleins[] = {
    {&Document::Pastilles1, "Cerc", 1, DessinPastRonde},
    {&Document::Pistes2, "Pist", 2, DessinPiste},
    {&Document::Seri1, "Lig", 1, Ligne},
    {&Document::Pastilles2, "Txt", 2, EcriTexte},
};

class MagasinPlein : public Limites, public ::testing::WithParamInterface<CasPlein> {};

TEST_P(MagasinPlein, RefuseLaCommande) {
    const CasPlein& c = GetParam();
    // The face is chosen first, so the command targets the store that gets filled.
    choisirFace(c.face);
    remplir(ctx.doc.*c.magasin, c.genre, c.face);
    attendreRefus([&] { c.commande(ctx, surface, 4, 100, 100, 140, 100, "N"); }, MessageTyponPlein);
    EXPECT_EQ((ctx.doc.*c.magasin).Nb(), Magasin::Capacite);
}

INSTANTIATE_TEST_SUITE_P(Limites, MagasinPlein, ::testing::ValuesIn(Pleins),
                         [](const auto& info) { return std::string(info.param.genre); });

TEST_F(Limites, DerniereEtapeAtteinteRefuseLaCommande) {
    ctx.doc.NumEtape = EtapeMaximum;
    ctx.doc.Lst.clear();
    attendreRefus([&] { DessinPastCarre(ctx, surface, 4, 100, 100, 0, 0, "N"); },
                  MessageEtapesEpuisees);
}

TEST_F(Limites, LeMagasinDeLAutreFaceNeComptePas) {
    remplir(ctx.doc.Pastilles1, "Cerc", 1);
    choisirFace(2);
    DessinPastRonde(ctx, surface, 4, 100, 100, 0, 0, "N");
    EXPECT_EQ(ctx.doc.Pastilles2.Nb(), 1);
    EXPECT_TRUE(dialogues.messages().empty());
}

// Three free slots against four pads: nothing is stored, not even the first three pads.
TEST_F(Limites, UnDilQuiNeTientPasEntierEstRefuseEntier) {
    laisserPlace(3);
    attendreRefus([&] { dilAvecPastilles(); }, MessageTyponPlein);
}

TEST_F(Limites, UnDilSansPlacePourSonContourEstRefuseSansPastilles) {
    remplir(ctx.doc.Seri1, "Lig", 1);
    attendreRefus([&] { dilAvecPastilles(); }, MessageTyponPlein);
}

// Four steps remain against the five the Dil needs.
TEST_F(Limites, UnDilSansAssezdEtapesEstRefuseEntier) {
    ctx.doc.NumEtape = EtapeMaximum - 4;
    attendreRefus([&] { dilAvecPastilles(); }, MessageEtapesEpuisees);
}

// Four slots and five steps fit exactly, so the store reaches Capacite and NumEtape reaches
// EtapeMaximum.
TEST_F(Limites, UnDilQuiTientJusteEstEnregistre) {
    laisserPlace(4);
    ctx.doc.NumEtape = EtapeMaximum - 5;
    dilAvecPastilles();
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), Magasin::Capacite);
    EXPECT_EQ(ctx.doc.Seri1.Nb(), 1);
    EXPECT_EQ(ctx.doc.NumEtape, EtapeMaximum);
}

// Nothing is recorded on such a face, so no limit applies.
TEST_F(Limites, SansFaceAucuneLimite) {
    // This step count would refuse the command on face 1 or face 2.
    ctx.doc.NumEtape = EtapeMaximum;
    choisirFace(3);
    DessinPastRonde(ctx, surface, 4, 100, 100, 0, 0, "N");
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_FALSE(ctx.doc.Enregistre);
}

} // namespace
} // namespace velorne::test
