/*
 * Implements the random user that answers every message box, input prompt and modal window during
 * a soak session. Every choice goes through entier, which draws from the generator the session
 * shares, so the same seed gives the same answers in the same order. Input prompts are matched to
 * the kind of value asked for by keywords in their text. Modal windows are either refused outright
 * or handled through their widgets and then closed with the chosen result. A depth counter limits
 * how far windows opened from inside other windows are followed.
 */
#include "soak/dialogues_hasard.h"

#include "ui/fichiers_champ_nom.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <array>
#include <vector>

namespace velorne::soak {

namespace {

// Modal windows opened from within a modal window are answered too, up to this depth.
constexpr int ProfondeurMaximum = 4;

// Shows and activates the window, then pumps events in 5 ms slices, up to 20 times, until the
// window system reports it active, so the simulated clicks reach it.
void montrerActive(QDialog& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    for (int essai = 0; essai < 20 && !fenetre.isActiveWindow(); ++essai) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Collects the children of type T that are visible within the parent and enabled, in the order
// findChildren returns them.
template <class T> std::vector<T*> visibles(QWidget& parent) {
    std::vector<T*> trouves;
    for (T* w : parent.findChildren<T*>()) {
        if (w->isVisibleTo(&parent) && w->isEnabled()) {
            trouves.push_back(w);
        }
    }
    return trouves;
}

} // namespace

DialoguesHasard::DialoguesHasard(std::mt19937_64& hasard, QString dossierDocuments)
    : hasard_(hasard), dossier_(std::move(dossierDocuments)) {}

// Both bounds are inclusive: entier(0, 9) yields one of ten values.
int DialoguesHasard::entier(int mini, int maxi) {
    return std::uniform_int_distribution<int>(mini, maxi)(hasard_);
}

// A quarter of the time a decimal digit is added after a comma. For example, n = 7 and a digit of
// 3 give "7,3".
QString DialoguesHasard::nombre(int mini, int maxi) {
    const int n = entier(mini, maxi);
    if (chance(25)) {
        // A French decimal, as the user's locale writes it.
        return QString::number(n) + QStringLiteral(",") + QString::number(entier(0, 9));
    }
    return QString::number(n);
}

QString DialoguesHasard::texteLibre() {
    static const std::array<const char*, 14> mots{
        "R1",    "C12",  "+5V",     "GND",   "Entrée", "sortie \"audio\"",
        "a,b;c", "   ",  "çàéèùœ€", "Ω ohm", "x",      "12345678901234567890",
        "é\tà",  "OUT 1"};
    // Each of the 14 entries is equally likely.
    return QString::fromUtf8(mots[static_cast<std::size_t>(entier(0, mots.size() - 1))]);
}

Reponse DialoguesHasard::message(const QString& texte, Boutons boutons, Icone, const QString&) {
    ++messages_;
    if (journal) {
        journal("  message : " + texte.left(80).toStdString());
    }
    // OK always gets OK, and OK/Annuler is split evenly.
    switch (boutons) {
    case Boutons::OK:
        return Reponse::OK;
    case Boutons::OKAnnuler:
        return chance(50) ? Reponse::OK : Reponse::Annuler;
    case Boutons::OuiNon: {
        // Closing the box is one of the user's ways out too.
        const int n = entier(0, 9);
        // Values 0 to 4 give Oui (50%), 5 to 8 give Non (40%), and 9 closes the box (10%).
        return n < 5 ? Reponse::Oui : n < 9 ? Reponse::Non : ReponseFermeture(boutons);
    }
    case Boutons::OuiNonAnnuler: {
        const int n = entier(0, 2);
        return n == 0 ? Reponse::Oui : n == 1 ? Reponse::Non : Reponse::Annuler;
    }
    }
    // Any other button set is answered as if the box were closed.
    return ReponseFermeture(boutons);
}

std::optional<QString> DialoguesHasard::saisie(const QString& invite, const QString& titre,
                                               const QString& defaut) {
    ++saisies_;
    if (journal) {
        journal("  saisie : " + titre.toStdString() + " / " + invite.left(60).toStdString());
    }
    // The chance tests come in a fixed order, and each one draws from the generator. Reordering
    // them changes every later answer for a given seed. The prompt is cancelled 12% of the time.
    if (chance(12)) {
        return std::nullopt;
    }
    if (chance(5)) {
        return QString();
    }
    if (chance(4)) {
        return QStringLiteral("n'importe quoi");
    }
    // A keyword matches the invite or the title, ignoring case, and the first test that matches
    // decides the answer. For example, a title holding both "texte" and "code" gets free text.
    const auto dans = [&](const char* mot) {
        return invite.contains(QString::fromUtf8(mot), Qt::CaseInsensitive) ||
               titre.contains(QString::fromUtf8(mot), Qt::CaseInsensitive);
    };
    if (dans("Hauteur") || dans("Largeur")) {
        return chance(90) ? nombre(2, 30) : nombre(-5, 500);
    }
    if (dans("texte")) {
        return texteLibre();
    }
    if (dans("pastille")) {
        // The usual answer is an even number from 2 to 16.
        return chance(80) ? QString::number(2 * entier(1, 8)) : nombre(-3, 40);
    }
    if (dans("auteur")) {
        return chance(80) ? QStringLiteral("Razezod E") : texteLibre();
    }
    if (dans("code")) {
        return QStringLiteral("%%%%%%");
    }
    if (dans("Intervalle") || dans("minute")) {
        return nombre(0, 3);
    }
    if (dans("Transparence")) {
        return nombre(-10, 110);
    }
    if (dans("résolution") || dans("dpi")) {
        return chance(80) ? QStringLiteral("300") : nombre(0, 200000);
    }
    if (dans("distance") || dans("mm")) {
        return nombre(0, 100);
    }
    // Unmatched prompts keep their default half the time.
    return chance(50) ? defaut : nombre(0, 50);
}

int DialoguesHasard::modal(QDialog& fenetre) {
    ++modaux_;
    if (journal) {
        journal("  fenêtre : " + fenetre.objectName().toStdString());
    }
    // The drawing notice only passes the time of the redraw; the about box starts programs.
    if (fenetre.objectName() == QStringLiteral("Frm1") ||
        fenetre.objectName() == QStringLiteral("frmAbout") ||
        fenetre.objectName() == QStringLiteral("FrmImprime") || profondeur_ >= ProfondeurMaximum) {
        return QDialog::Rejected;
    }
    // The depth rises only around windows that are actually handled, and it is lowered again
    // before returning.
    ++profondeur_;
    montrerActive(fenetre);
    const int resultat = dynamic_cast<FenetreFichiers*>(&fenetre) != nullptr ? fichiers(fenetre)
                                                                             : generique(fenetre);
    // A window that handling left open is closed here with the result that was chosen.
    if (fenetre.isVisible()) {
        fenetre.done(resultat);
    }
    --profondeur_;
    return resultat;
}

// The file dialogs stay in the session's folder: a file of its list picked or a name typed,
// then OK, or Annuler; a name OK refuses is cancelled.
int DialoguesHasard::fichiers(QDialog& fenetre) {
    // The static cast holds because modal only calls this method after dynamic_cast to
    // FenetreFichiers succeeded.
    auto& f = static_cast<FenetreFichiers&>(fenetre);
    // Places and folder are forced to the session's documents folder, so no file outside it is
    // read or written.
    f.setLieux({Lieu{dossier_, QStringLiteral("documents")}});
    f.setDossier(dossier_);
    if (chance(8)) {
        QTest::mouseClick(f.CmdCancel(), Qt::LeftButton);
        return f.result();
    }
    // The file type is changed only when there is a choice, and only 15% of the time.
    if (f.CboFileType()->count() > 1 && chance(15)) {
        f.choisirType(entier(0, f.CboFileType()->count() - 1));
    }
    QListWidget* liste = f.FilFiles();
    const bool ouvrir = dynamic_cast<FrmGetFileT*>(&f) != nullptr;
    // Open dialogs mostly pick an existing file (85%) and save dialogs mostly type a name (70%). A
    // click at the centre of the item's rectangle selects it as a user would.
    if (liste->count() > 0 && (ouvrir ? chance(85) : chance(30))) {
        QListWidgetItem* item = liste->item(entier(0, liste->count() - 1));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(item).center());
    } else {
        // Some of these names have no extension, some have other extensions, and some do not
        // exist, so OK may refuse them.
        static const std::array<const char*, 8> noms{
            "a.tpn", "b.tpn", "c.tpn", "carte", "sortie.svg", "plan.pdf", "é t.tpn", "absent.tpn"};
        f.TxtFileName()->setText(
            QString::fromUtf8(noms[static_cast<std::size_t>(entier(0, noms.size() - 1))]));
    }
    QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
    // If OK left the dialog open because the name was refused, Annuler is clicked, as the header
    // comment above the method says.
    if (f.isVisible()) {
        QTest::mouseClick(f.CmdCancel(), Qt::LeftButton);
    }
    return f.result();
}

// Any other window: its fields filled, its choices ticked at random, then one of its buttons.
int DialoguesHasard::generique(QDialog& fenetre) {
    // Fields are filled first, then sliders, then check boxes, and the buttons are pressed last,
    // so a button acts on the values just set.
    for (QLineEdit* champ : visibles<QLineEdit>(fenetre)) {
        if (!champ->isReadOnly() && chance(60)) {
            champ->setText(chance(85) ? nombre(0, 12) : texteLibre());
        }
    }
    for (QAbstractSlider* curseur : visibles<QAbstractSlider>(fenetre)) {
        if (chance(30)) {
            curseur->setValue(entier(curseur->minimum(), curseur->maximum()));
        }
    }
    for (QAbstractButton* choix : visibles<QAbstractButton>(fenetre)) {
        if (choix->isCheckable() && chance(20)) {
            QTest::mouseClick(choix, Qt::LeftButton);
        }
    }
    // The visible buttons are collected again on each try, because a click may change them. At
    // most three presses are made, and the loop stops once the window closes.
    for (int essai = 0; essai < 3 && fenetre.isVisible(); ++essai) {
        const std::vector<QPushButton*> boutons = visibles<QPushButton>(fenetre);
        if (boutons.empty()) {
            break;
        }
        QTest::mouseClick(boutons[static_cast<std::size_t>(entier(0, boutons.size() - 1))],
                          Qt::LeftButton);
    }
    // A window still open after three presses gets a random result, which modal applies with done.
    return fenetre.isVisible() ? (chance(50) ? QDialog::Accepted : QDialog::Rejected)
                               : fenetre.result();
}

} // namespace velorne::soak
