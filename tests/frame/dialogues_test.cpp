/*
 * Checks the two implementations of the dialog service the editor calls for message boxes, text
 * inputs and modal windows. DialoguesScriptes answers from queues filled beforehand by repondre,
 * saisir and agir. It records each call with its texts and counts the calls it had no answer for,
 * so its tests fill the queues before the call. DialoguesQt shows real Qt boxes, so
 * auProchainModal must be scheduled before the blocking call. Its zero-delay timer only fires
 * inside the call's own event loop, where it finds the active modal widget and presses a button,
 * types into it or closes it.
 */
#include "support/dialogues_scriptes.h"
#include "ui/dialogues_qt.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// A dialog that counts how often it is shown, to tell whether a modal call really showed it.
class FenetreComptee : public QDialog {
public:
    // Incremented on each show event, so zero proves that the modal call never displayed the
    // window.
    int montree = 0;

protected:
    void showEvent(QShowEvent* e) override {
        ++montree;
        QDialog::showEvent(e);
    }
};

TEST(DialoguesScriptes, RepondDansLOrdreEtNoteChaqueTexte) {
    DialoguesScriptes d;
    // Answers are taken in the order queued: the first message gets Non, the second Oui.
    d.repondre(Reponse::Non);
    d.repondre(Reponse::Oui);

    EXPECT_EQ(d.message(QStringLiteral("Enregistrer ?"), Boutons::OuiNonAnnuler, Icone::Question,
                        QStringLiteral("Fermer")),
              Reponse::Non);
    EXPECT_EQ(d.message(QStringLiteral("Écraser « a.tpn » ?"), Boutons::OuiNon), Reponse::Oui);

    ASSERT_EQ(d.messages().size(), 2U);
    const MessageAffiche& m = d.messages()[0];
    EXPECT_EQ(m.texte, QStringLiteral("Enregistrer ?"));
    EXPECT_EQ(m.titre, QStringLiteral("Fermer"));
    EXPECT_EQ(m.boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(m.icone, Icone::Question);
    EXPECT_EQ(d.messages()[1].texte, QStringLiteral("Écraser « a.tpn » ?"));
    // With no title given, the recorded title is Velorne.
    EXPECT_EQ(d.messages()[1].titre, QStringLiteral("Velorne"));
    EXPECT_TRUE(d.toutConsomme());
    EXPECT_EQ(d.nonPrevus(), 0);
}

TEST(DialoguesScriptes, SansReponsePrevueDonneLaPlusPrudente) {
    struct Cas {
        Boutons boutons;
        Reponse attendue;
    };
    // Expected answer for each button set when nothing is queued: OK where it is the only button,
    // Annuler otherwise, even for Yes/No boxes.
    const Cas cas[] = {{Boutons::OK, Reponse::OK},
                       {Boutons::OKAnnuler, Reponse::Annuler},
                       {Boutons::OuiNon, Reponse::Annuler},
                       {Boutons::OuiNonAnnuler, Reponse::Annuler}};
    DialoguesScriptes d;
    for (const Cas& c : cas) {
        EXPECT_EQ(d.message(QStringLiteral("?"), c.boutons), c.attendue);
        // Each answer given without a queued one is recorded as unplanned.
        EXPECT_FALSE(d.messages().back().prevu);
    }
    EXPECT_EQ(d.nonPrevus(), 4);
}

TEST(DialoguesScriptes, SaisiesDeLaFilePuisAnnulation) {
    DialoguesScriptes d;
    d.saisir(QStringLiteral("Dupont"));
    // A queued nullopt stands for a cancelled input.
    d.saisir(std::nullopt);

    EXPECT_EQ(d.saisie(QStringLiteral("Auteur :"), QStringLiteral("Projet"), QStringLiteral("x")),
              QStringLiteral("Dupont"));
    EXPECT_EQ(d.saisie(QStringLiteral("Code :"), QStringLiteral("Verrou")), std::nullopt);
    EXPECT_TRUE(d.toutConsomme());
    // The queue is empty now, so the input is answered as cancelled and counted as the one
    // unplanned call.
    EXPECT_EQ(d.saisie(QStringLiteral("Encore ?"), QStringLiteral("T")), std::nullopt);

    ASSERT_EQ(d.saisies().size(), 3U);
    EXPECT_EQ(d.saisies()[0].invite, QStringLiteral("Auteur :"));
    EXPECT_EQ(d.saisies()[0].titre, QStringLiteral("Projet"));
    EXPECT_EQ(d.saisies()[0].defaut, QStringLiteral("x"));
    EXPECT_EQ(d.nonPrevus(), 1);
}

TEST(DialoguesScriptes, LActionTrouveLaFenetreOuverteEtSonCodeEstRendu) {
    DialoguesScriptes d;
    FenetreComptee f;
    f.setObjectName(QStringLiteral("frmEssai"));
    f.setWindowTitle(QStringLiteral("Essai"));
    bool ouverte = false;
    // The action runs while the window is open. Its return value becomes both the window's result
    // code and the value modal returns.
    d.agir([&](QDialog& w) {
        ouverte = w.isVisible();
        // A message from inside the window is answered from its own queue.
        d.message(QStringLiteral("Dedans"));
        return 7;
    });
    d.repondre(Reponse::OK);

    EXPECT_EQ(d.modal(f), 7);
    EXPECT_TRUE(ouverte);
    // Once the action returns, the window is closed again.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), 7);
    ASSERT_EQ(d.modaux().size(), 1U);
    EXPECT_EQ(d.modaux()[0].nom, QStringLiteral("frmEssai"));
    EXPECT_EQ(d.modaux()[0].titre, QStringLiteral("Essai"));
    EXPECT_EQ(d.modaux()[0].resultat, 7);
    EXPECT_TRUE(d.toutConsomme());
}

TEST(DialoguesScriptes, SansActionLaFenetreNestPasMontreeEtEstRefusee) {
    DialoguesScriptes d;
    FenetreComptee f;
    // Without a queued action, modal returns Rejected without showing the window and records the
    // call as unplanned.
    EXPECT_EQ(d.modal(f), QDialog::Rejected);
    EXPECT_EQ(f.montree, 0);
    ASSERT_EQ(d.modaux().size(), 1U);
    EXPECT_FALSE(d.modaux()[0].prevu);
    EXPECT_EQ(d.nonPrevus(), 1);
}

// Runs f on the next modal window once the caller's own loop has opened it.
void auProchainModal(std::function<void(QWidget*)> f) {
    // The zero-delay timer fires once an event loop runs, which for a modal call is the call's own
    // loop. When no modal widget is active yet, the function schedules itself again for the next
    // turn.
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr) {
            auProchainModal(f);
            return;
        }
        f(w);
    });
}

// Texts of the visible buttons, sorted so the comparison ignores their layout order.
QStringList textesBoutons(QMessageBox* boite) {
    QStringList textes;
    for (QAbstractButton* b : boite->buttons()) {
        if (!b->isHidden()) {
            textes << b->text();
        }
    }
    textes.sort();
    return textes;
}

TEST(DialoguesQt, BoutonsFrancaisEtReponseDuBoutonPresse) {
    struct Cas {
        Boutons boutons;
        QStringList textes; // sorted
        const char* presse;
        Reponse attendue;
    };
    const Cas cas[] = {
        {Boutons::OK, {"OK"}, "OK", Reponse::OK},
        {Boutons::OKAnnuler, {"Annuler", "OK"}, "Annuler", Reponse::Annuler},
        {Boutons::OuiNon, {"Non", "Oui"}, "Oui", Reponse::Oui},
        {Boutons::OuiNonAnnuler, {"Annuler", "Non", "Oui"}, "Non", Reponse::Non},
    };
    DialoguesQt d;
    for (const Cas& c : cas) {
        QStringList vus;
        QString titre;
        QString texte;
        // Reset for each case, so a box that never opened leaves NoIcon and empty texts for the
        // checks to fail on.
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        auProchainModal([&](QWidget* w) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(boite, nullptr);
            vus = textesBoutons(boite);
            titre = boite->windowTitle();
            texte = boite->text();
            icone = boite->icon();
            for (QAbstractButton* b : boite->buttons()) {
                // Clicks the button whose caption matches, which also requires that French caption
                // to exist.
                if (b->text() == QLatin1String(c.presse)) {
                    b->click();
                }
            }
        });
        // The timer is set just before this blocking call, which shows the box and returns the
        // pressed button's answer.
        EXPECT_EQ(d.message(QStringLiteral("Quitter ?"), c.boutons, Icone::Exclamation),
                  c.attendue);
        EXPECT_EQ(vus, c.textes);
        EXPECT_EQ(titre, QStringLiteral("Velorne"));
        EXPECT_EQ(texte, QStringLiteral("Quitter ?"));
        // Exclamation is shown with the Warning icon.
        EXPECT_EQ(icone, QMessageBox::Warning);
    }
}

TEST(DialoguesQt, IconesEtEchappementDonneLaReponsePrudente) {
    struct Cas {
        Icone icone;
        QMessageBox::Icon qt;
        Boutons boutons;
        Reponse fermeture;
    };
    const Cas cas[] = {
        {Icone::Aucune, QMessageBox::NoIcon, Boutons::OK, Reponse::OK},
        {Icone::Information, QMessageBox::Information, Boutons::OKAnnuler, Reponse::Annuler},
        {Icone::Question, QMessageBox::Question, Boutons::OuiNonAnnuler, Reponse::Annuler},
        {Icone::Critique, QMessageBox::Critical, Boutons::OuiNon, Reponse::Annuler},
    };
    DialoguesQt d;
    for (const Cas& c : cas) {
        QMessageBox::Icon vue = QMessageBox::NoIcon;
        auProchainModal([&](QWidget* w) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(boite, nullptr);
            vue = boite->icon();
            // Rejecting stands for Escape: the answer is OK for an OK-only box and Annuler for the
            // others.
            boite->reject();
        });
        EXPECT_EQ(d.message(QStringLiteral("x"), c.boutons, c.icone, QStringLiteral("T")),
                  c.fermeture);
        EXPECT_EQ(vue, c.qt);
    }
}

TEST(DialoguesQt, SaisieRendLeTexteOuRienSiAnnulee) {
    DialoguesQt d;
    QString invite;
    QString defaut;
    QStringList boutons;
    auProchainModal([&](QWidget* w) {
        auto* boite = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(boite, nullptr);
        invite = boite->labelText();
        defaut = boite->textValue();
        // The input box's captions are gathered from its child push buttons.
        for (auto* b : boite->findChildren<QPushButton*>()) {
            boutons << b->text();
        }
        // Replaces the default text before accepting, so the call returns what was typed.
        boite->setTextValue(QStringLiteral("Martin"));
        boite->accept();
    });
    EXPECT_EQ(
        d.saisie(QStringLiteral("Auteur :"), QStringLiteral("Projet"), QStringLiteral("Dupont")),
        QStringLiteral("Martin"));
    EXPECT_EQ(invite, QStringLiteral("Auteur :"));
    EXPECT_EQ(defaut, QStringLiteral("Dupont"));
    boutons.sort();
    EXPECT_EQ(boutons, QStringList({QStringLiteral("Annuler"), QStringLiteral("OK")}));

    // A rejected input returns nullopt, not an empty string.
    auProchainModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(d.saisie(QStringLiteral("Auteur :"), QStringLiteral("Projet")), std::nullopt);
}

// Under a window manager the title bar shares its width with an icon and three buttons.
TEST(DialoguesQt, SaisieAssezLargePourSonTitre) {
    DialoguesQt d;
    int largeur = 0;
    int titre = 0;
    auProchainModal([&](QWidget* w) {
        QFont gras = w->font();
        gras.setBold(true);
        // Width of the title in a bold font, as a title bar may draw it.
        titre = QFontMetrics(gras).horizontalAdvance(w->windowTitle());
        largeur = w->width();
        qobject_cast<QDialog*>(w)->reject();
    });
    d.saisie(QStringLiteral("Nom de l'auteur du projet :"), QStringLiteral("Enregistrement"));
    // The input box must leave at least 120 pixels beyond the title's width.
    EXPECT_GE(largeur, titre + 120);
}

TEST(DialoguesQt, ModalRendLeCodeDeLaFenetre) {
    DialoguesQt d;
    QDialog f;
    // A code other than accept or reject passes through unchanged.
    auProchainModal([](QWidget* w) { qobject_cast<QDialog*>(w)->done(5); });
    EXPECT_EQ(d.modal(f), 5);
}

// A Yes/No box closed by Escape or by its title-bar button is answered by no button: "Non"
// may be the answer that throws work away.
TEST(DialoguesQt, OuiNonFermeeSansBoutonNEstPasNon) {
    struct Cas {
        const char* geste;
        std::function<void(QMessageBox*)> fermer;
        Reponse attendue;
    };
    // Builds a closing gesture that clicks the button with the given caption.
    auto bouton = [](const char* texte) {
        return [texte](QMessageBox* boite) {
            for (QAbstractButton* b : boite->buttons()) {
                if (b->text() == QLatin1String(texte)) {
                    b->click();
                }
            }
        };
    };
    const Cas cas[] = {
        {"Oui", bouton("Oui"), Reponse::Oui},
        {"Non", bouton("Non"), Reponse::Non},
        {"Echap", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, Reponse::Annuler},
        {"fermer", [](QMessageBox* b) { b->close(); }, Reponse::Annuler},
    };
    DialoguesQt d;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.geste);
        // c is captured by reference; it outlives the callback, which runs inside the message call
        // below.
        auProchainModal([&c](QWidget* w) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(boite, nullptr);
            c.fermer(boite);
        });
        EXPECT_EQ(d.message(QStringLiteral("Voulez-vous enregistrer vos notes ?"), Boutons::OuiNon,
                            Icone::Question),
                  c.attendue);
    }
}

} // namespace
} // namespace velorne
