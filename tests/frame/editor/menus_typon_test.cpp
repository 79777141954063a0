#include "commandes_fixture.h"
#include "editor/menus_typon.h"
#include "frame/fixture_frame.h"

#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace velorne::test {
namespace {

using MenusTypon = FixtureFrame;

// The letter Alt reaches in a caption ("&&" is a plain ampersand); none when it has no key.
QChar ToucheAcces(const QString& titre) {
    for (qsizetype i = 0; i + 1 < titre.size(); ++i) {
        if (titre[i] != '&') {
            continue;
        }
        if (titre[i + 1] == '&') {
            ++i;
            continue;
        }
        return titre[i + 1].toLower();
    }
    return {};
}

// "menu: key taken by 'a' and 'b'" for every key two entries of one list share.
QStringList Doublons(const QString& menu, const QList<QAction*>& entrees) {
    QStringList doublons;
    QHash<QChar, QString> prises;
    for (const QAction* a : entrees) {
        if (a->isSeparator() || !a->isVisible()) {
            continue;
        }
        const QChar touche = ToucheAcces(a->text());
        if (touche.isNull()) {
            continue;
        }
        if (prises.contains(touche)) {
            doublons << QStringLiteral("%1: %2 taken by '%3' and '%4'")
                            .arg(menu, touche, prises.value(touche), a->text());
        } else {
            prises.insert(touche, a->text());
        }
    }
    return doublons;
}

QStringList DoublonsDe(const QWidget& fenetre, const QMenuBar& barre) {
    QStringList doublons = Doublons(QStringLiteral("bar"), barre.actions());
    for (const QMenu* menu : fenetre.findChildren<QMenu*>()) {
        doublons << Doublons(menu->objectName(), menu->actions());
    }
    return doublons;
}

TEST(ToucheAcces, ReadsTheLetterAfterALoneAmpersand) {
    EXPECT_EQ(ToucheAcces("&Rétablir"), QChar('r'));
    EXPECT_EQ(ToucheAcces("Rafra&ichir"), QChar('i'));
    EXPECT_EQ(ToucheAcces("Noir && &Blanc"), QChar('b'));
    EXPECT_TRUE(ToucheAcces("Undo").isNull());
    EXPECT_TRUE(ToucheAcces("Fin &").isNull());
}

TEST(ToucheAcces, FindsTwoEntriesOfOneMenuSharingALetter) {
    QAction retablir(QStringLiteral("&Rétablir"));
    QAction rafraichir(QStringLiteral("&Rafraichir"));
    QAction ailleurs(QStringLiteral("&Abandonner"));
    EXPECT_EQ(Doublons("m", {&retablir, &ailleurs, &rafraichir}).size(), 1);
    // A hidden entry (a recent file not yet set) takes no key.
    rafraichir.setVisible(false);
    EXPECT_TRUE(Doublons("m", {&retablir, &ailleurs, &rafraichir}).isEmpty());
}

TEST_F(MenusTypon, NoTwoEntriesOfOneMenuShareAnAccessKey) {
    ouvrir();
    EXPECT_EQ(DoublonsDe(typon(), *typon().barreMenus()), QStringList());
    EXPECT_EQ(Doublons(QStringLiteral("frame"), frame->barreMenusFrame()->actions()),
              QStringList());
}

TEST_F(MenusTypon, EveryHandleReachesTheEntryOfItsName) {
    ouvrir();
    int entrees = 0;
    for (const EntreeMenu& e : TableMenusTypon()) {
        entrees += e.genre == EntreeMenu::Commande ? 1 : 0;
    }
    // Every entry that runs something can be reached without its name.
    EXPECT_EQ(entrees, NombreCommandes);
    for (int i = 0; i < NombreCommandes; ++i) {
        const auto commande = static_cast<CommandeTypon>(i);
        QAction* a = typon().action(commande);
        ASSERT_NE(a, nullptr) << NomCommande(commande);
        EXPECT_EQ(a->objectName(), QString::fromUtf8(NomCommande(commande)));
        EXPECT_EQ(a, typon().action(QString::fromUtf8(NomCommande(commande))));
    }
    EXPECT_EQ(typon().menu(MenuTypon::Fichier), typon().menu("mnuFile"));
    EXPECT_EQ(typon().menu(MenuTypon::Flottant), typon().menu("mnuFlottant"));
    EXPECT_EQ(typon().menu(MenuTypon::Dil), typon().menu("mnuDIL"));
    EXPECT_EQ(typon().menu(MenuTypon::Texte), typon().menu("mnuTxt"));
}

using EtatsDeclares = FixtureCommandes;

TEST_F(EtatsDeclares, AMenuShowsTheStateAsItIsWhenItOpens) {
    ouvrirCommandes();
    ASSERT_FALSE(entree("mnuTxtV").isChecked());
    ASSERT_TRUE(entree("mnuTxtH").isChecked());
    // Changed by no entry: the marks follow when the menu opens, not before.
    ctx.edition.TexteVertical = true;
    ctx.edition.TexteGras = true;
    EXPECT_FALSE(entree("mnuTxtV").isChecked());
    emit typon().menu(MenuTypon::Texte)->aboutToShow();
    EXPECT_TRUE(entree("mnuTxtV").isChecked());
    EXPECT_FALSE(entree("mnuTxtH").isChecked());
    EXPECT_TRUE(entree("mnuGgras").isChecked());
}

TEST_F(EtatsDeclares, AfterACommandEveryDeclaredStateIsComputedAgain) {
    ouvrirCommandes();
    ctx.dessin.mnuEncadre = true;
    // Any command, even one about something else, leaves every mark right.
    entree("mnuTxtV").trigger();
    EXPECT_TRUE(entree("mnuEncadre").isChecked());
    EXPECT_TRUE(entree("mnuTxtV").isChecked());
    EXPECT_FALSE(entree("mnuTxtH").isChecked());
}

TEST_F(EtatsDeclares, ZoomEntriesFollowAZoomMadeOutsideTheMenus) {
    ouvrirCommandes();
    // The palette's zoom toggle and the wheel reach the zoom without an entry.
    Zoomer(typon().services(), 3.0F);
    for (const auto& [nom, actif] : {std::pair{"mnu100", true}, std::pair{"mnu200", true},
                                     std::pair{"mnu300", false}, std::pair{"mnu400", true}}) {
        EXPECT_EQ(entree(nom).isEnabled(), actif) << nom;
    }
}

} // namespace
} // namespace velorne::test
