/*
 * Checks, through RefusTexte, which characters a typon file can take, then drives the text tool
 * and the text-moving tools in the window. The text tool asks for its text through an input
 * dialogue whose answer dialogues.saisir queues in advance, and it records a Txt pad at the
 * snapped click point. Moving uses two tools. Tool 18 picks a text when the press lands on its
 * exact anchor and then turns into 19. Tool 19 follows the pointer with an outline, drops the text
 * on the next left release and goes back to 18.
 */
#include "editor/souris_texte.h"
#include "souris_fixture.h"

namespace velorne::test {
namespace {

TEST(RefusTexte, KeepsWhatATyponFileCanCarry) {
    // é and € pass while Ω further down is refused, so the check is not simply ASCII against the
    // rest.
    for (const char* texte : {"R1", "Entrée 5V €", "a, b; c", "  "}) {
        EXPECT_FALSE(RefusTexte(QString::fromUtf8(texte))) << texte;
    }
}

TEST(RefusTexte, NamesTheCharacterItRefuses) {
    struct Cas {
        const char* texte;
        const char* message;
    };
    const Cas cas[] = {
        {"dit \"oui\"", "Le caractère guillemet (\") ne peut pas être enregistré dans un fichier "
                        "typon.\nTapez le texte sans ce caractère."},
        {"Ω = 5", "Le caractère « Ω » ne peut pas être enregistré dans un fichier typon.\n"
                  "Tapez le texte sans ce caractère."},
        {"ok 😀", "Le caractère « 😀 » ne peut pas être enregistré dans un fichier typon.\n"
                 "Tapez le texte sans ce caractère."},
        {"a\tb", "Le caractère de contrôle (code 9) ne peut pas être enregistré dans un fichier "
                 "typon.\nTapez le texte sans ce caractère."},
    };
    // The emoji is two UTF-16 units in a QString, yet the message names the whole character. A tab
    // is named by its code, 9.
    for (const Cas& c : cas) {
        const std::optional<QString> refus = RefusTexte(QString::fromUtf8(c.texte));
        ASSERT_TRUE(refus) << c.texte;
        EXPECT_EQ(*refus, QString::fromUtf8(c.message));
    }
}

using SourisTexte = FixtureSouris;

TEST_F(SourisTexte, TypedTextIsRecordedAtTheClickedPoint) {
    outil(5);
    dialogues.saisir(QStringLiteral("Entrée"));
    // (52, 38) snaps to (50, 40).
    clic(52, 38);
    ASSERT_EQ(dialogues.saisies().size(), 1U);
    EXPECT_EQ(dialogues.saisies()[0].invite, QStringLiteral("Tapez votre texte"));
    EXPECT_EQ(dialogues.saisies()[0].titre, QStringLiteral("Commentaire"));
    const Magasin& pads = ctx.doc.Pastilles1;
    ASSERT_EQ(pads.Nb(), 1);
    EXPECT_EQ(pads[1].Genre, "Txt");
    EXPECT_EQ(pads[1].Texte, "Entrée");
    EXPECT_EQ(pads[1].X1, 50);
    EXPECT_EQ(pads[1].Y1, 40);
    EXPECT_EQ(typon().Lst()->count(), 1);
    // The text tool stays selected after recording.
    EXPECT_EQ(ctx.dessin.Outil, 5);
}

TEST_F(SourisTexte, EmptyOrCancelledAnswerDropsTheTool) {
    for (const std::optional<QString>& reponse :
         {std::optional<QString>(QString()), std::optional<QString>()}) {
        outil(5);
        dialogues.saisir(reponse);
        clic(50, 40);
        // An empty or cancelled answer switches to tool 31, so the next click opens no dialogue.
        // That is why two passes give two dialogues, no element and no message.
        EXPECT_EQ(ctx.dessin.Outil, 31);
        clic(60, 40);
    }
    EXPECT_EQ(dialogues.saisies().size(), 2U);
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(SourisTexte, TextTheFileCannotHoldIsRefusedAndTheToolStays) {
    outil(5);
    dialogues.saisir(QStringLiteral("dit \"oui\""));
    clic(50, 40);
    ASSERT_EQ(dialogues.messages().size(), 1U);
    // The message is the one RefusTexte gives for the quote alone, under the dialogue's title.
    // Nothing is stored, no undo step is added and the tool is kept.
    EXPECT_EQ(dialogues.messages()[0].texte, *RefusTexte(QStringLiteral("\"")));
    EXPECT_EQ(dialogues.messages()[0].titre, QStringLiteral("Commentaire"));
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    EXPECT_EQ(ctx.doc.Lst.size(), 0U);
    EXPECT_EQ(ctx.dessin.Outil, 5);
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

class SourisDeplaceTexte : public FixtureSouris {
protected:
    void SetUp() override {
        FixtureSouris::SetUp();
        outil(5);
        // A and B share the anchor (50, 40) and C sits at (100, 40), all placed by clicks with the
        // text tool. D is added straight to the other face's store.
        for (const auto& [texte, x] : {std::pair{"A", 50.F}, {"B", 50.F}, {"C", 100.F}}) {
            dialogues.saisir(QString::fromUtf8(texte));
            clic(x, 40);
        }
        ElementTypon autreFace{"Txt", "D", 0, 150, 40, 0, 0, 2, 1};
        ctx.doc.Pastilles2.ajouter(autreFace);
        // Tool 18 picks a text to move.
        ctx.dessin.Outil = 18;
    }
    std::pair<float, float> ancre(int i) {
        return {ctx.doc.Pastilles1[i].X1, ctx.doc.Pastilles1[i].Y1};
    }
};

TEST_F(SourisDeplaceTexte, PicksTheFirstTextAtTheExactAnchorAndDropsItAtTheRelease) {
    ctx.doc.Enregistre = true;
    // (60, 40) is on no anchor, and (150, 40) belongs to the other face's text, so neither click
    // picks anything.
    clic(60, 40);
    EXPECT_EQ(ctx.dessin.Outil, 18);
    EXPECT_FALSE(typon().Shape[0].Visible);
    clic(150, 40); // the other face's text
    EXPECT_EQ(ctx.dessin.Outil, 18);

    // Of A and B, which share (50, 40), the first one, A, is picked.
    appui(50, 40);
    EXPECT_EQ(ctx.dessin.Outil, 19);
    const FormeElastique& s = typon().Shape[0];
    EXPECT_TRUE(s.Visible);
    EXPECT_EQ(s.Left, 50);
    // The outline takes the text's measured size.
    EXPECT_EQ(s.Width, typon().surface().TextWidth("A"));
    EXPECT_EQ(s.Height, typon().surface().TextHeight("A"));
    survol(80, 70, Qt::LeftButton);
    EXPECT_EQ(s.Left, 80);
    EXPECT_EQ(s.Top, 70);
    typon().redessiner(); // walks the stores through the record buffer
    relache(80, 70);

    EXPECT_EQ(ancre(1), (std::pair{80.F, 70.F}));
    EXPECT_EQ(ancre(2), (std::pair{50.F, 40.F}));
    EXPECT_EQ(ancre(3), (std::pair{100.F, 40.F}));
    EXPECT_EQ(ctx.doc.Pastilles2[1].X1, 150);
    EXPECT_EQ(ctx.dessin.Outil, 18);
    EXPECT_FALSE(s.Visible);
    // Only the three placements are undo steps, and the move adds none.
    EXPECT_EQ(ctx.doc.Lst.size(), 3U);
    // Not an undo step, but unsaved: quitting must ask.
    EXPECT_FALSE(ctx.doc.Enregistre);
}

TEST_F(SourisDeplaceTexte, TextDroppedWhereItWasLeavesTheDrawingSaved) {
    ctx.doc.Enregistre = true;
    // A press and a release on the same point move nothing, so the saved flag stays set.
    appui(50, 40);
    relache(50, 40);
    EXPECT_EQ(ancre(1), (std::pair{50.F, 40.F}));
    EXPECT_TRUE(ctx.doc.Enregistre);
}

TEST_F(SourisDeplaceTexte, RightReleaseKeepsTheTextUntilTheNextLeftRelease) {
    appui(100, 40);
    // A right release keeps C in hand at (100, 40) with the tool still at 19.
    relache(120, 40, Qt::RightButton);
    EXPECT_EQ(ancre(3), (std::pair{100.F, 40.F}));
    EXPECT_EQ(ctx.dessin.Outil, 19);
    appui(50, 40);
    // While a text is held, a press picks nothing else, and A stays at (50, 40) after the left
    // release drops C.
    EXPECT_EQ(ctx.dessin.Outil, 19);
    relache(130, 60);
    EXPECT_EQ(ancre(3), (std::pair{130.F, 60.F}));
    EXPECT_EQ(ancre(1), (std::pair{50.F, 40.F}));
    EXPECT_EQ(ctx.dessin.Outil, 18);
}

} // namespace
} // namespace velorne::test
