#include "ui/dialogues_qt.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace velorne {

namespace {

struct BoutonFrancais {
    QMessageBox::StandardButton standard;
    const char* texte;
    Reponse reponse;
};

const BoutonFrancais BoutonOK{QMessageBox::Ok, "OK", Reponse::OK};
const BoutonFrancais BoutonAnnuler{QMessageBox::Cancel, "Annuler", Reponse::Annuler};
const BoutonFrancais BoutonOui{QMessageBox::Yes, "Oui", Reponse::Oui};
const BoutonFrancais BoutonNon{QMessageBox::No, "Non", Reponse::Non};

std::vector<BoutonFrancais> boutonsDe(Boutons boutons) {
    switch (boutons) {
    case Boutons::OK:
        return {BoutonOK};
    case Boutons::OKAnnuler:
        return {BoutonOK, BoutonAnnuler};
    case Boutons::OuiNon:
        return {BoutonOui, BoutonNon};
    case Boutons::OuiNonAnnuler:
        return {BoutonOui, BoutonNon, BoutonAnnuler};
    }
    return {BoutonOK};
}

QMessageBox::Icon iconeQt(Icone icone) {
    switch (icone) {
    case Icone::Aucune:
        return QMessageBox::NoIcon;
    case Icone::Information:
        return QMessageBox::Information;
    case Icone::Question:
        return QMessageBox::Question;
    case Icone::Exclamation:
        return QMessageBox::Warning;
    case Icone::Critique:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

class FermetureSansReponse : public QObject {
public:
    explicit FermetureSansReponse(QMessageBox& boite) : boite_(boite) {
        boite_.installEventFilter(this);
    }
    bool fermee = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        const bool echap = evenement->type() == QEvent::KeyPress &&
                           static_cast<QKeyEvent*>(evenement)->matches(QKeySequence::Cancel);
        if (objet != &boite_ || (!echap && evenement->type() != QEvent::Close)) {
            return false;
        }
        fermee = true;
        boite_.done(QDialog::Rejected);
        return true;
    }

private:
    QMessageBox& boite_;
};

// Gives the keyboard back to the widget that had it once a box closes: without a window
// manager nothing else does, and the menu shortcuts would wait for a click in the window.
class FocusRendu {
public:
    explicit FocusRendu(QWidget* parent)
        : focus_(QApplication::focusWidget()), fenetre_(QApplication::activeWindow()) {
        if (fenetre_ == nullptr && parent != nullptr) {
            fenetre_ = parent->window();
        }
    }
    FocusRendu(const FocusRendu&) = delete;
    FocusRendu& operator=(const FocusRendu&) = delete;
    ~FocusRendu() {
        QWidget* cible = focus_ != nullptr ? focus_.data() : fenetre_.data();
        if (cible == nullptr || !cible->window()->isVisible()) {
            return;
        }
        cible->window()->activateWindow();
        cible->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> focus_;
    QPointer<QWidget> fenetre_;
};

// A window manager's title bar also holds an icon and three buttons: a box only as wide as its
// field would show its title elided.
// The input box's layout fixes its size from its contents, so the field is what widens it.
void ElargirPourTitre(QInputDialog& boite, const QString& titre) {
    constexpr int PlaceIconeEtBoutons = 140;
    QFont gras = boite.font();
    gras.setBold(true);
    const QMargins marges =
        boite.layout() != nullptr ? boite.layout()->contentsMargins() : QMargins();
    const int largeur = QFontMetrics(gras).horizontalAdvance(titre) + PlaceIconeEtBoutons -
                        marges.left() - marges.right();
    if (auto* champ = boite.findChild<QLineEdit*>()) {
        champ->setMinimumWidth(std::max(champ->minimumWidth(), largeur));
    }
}

} // namespace

// A box is centred on its parent: on a parent not shown yet (the access code asked before the
// frame appears) it would open in a corner of the screen, so it is centred on the screen.
QWidget* DialoguesQt::parentVisible() const {
    return parent_ != nullptr && parent_->isVisible() ? parent_ : nullptr;
}

Reponse DialoguesQt::message(const QString& texte, Boutons boutons, Icone icone,
                             const QString& titre) {
    QMessageBox boite(iconeQt(icone), titre, texte, QMessageBox::NoButton, parentVisible());
    const auto liste = boutonsDe(boutons);
    for (const auto& b : liste) {
        boite.addButton(b.standard)->setText(QString::fromUtf8(b.texte));
    }
    boite.setDefaultButton(liste.front().standard);
    // Qt would answer "Non" for Escape and the title-bar button of a Yes/No box: they close
    // it without an answer instead.
    FermetureSansReponse fermeture(boite);
    const int choisi = [&] {
        const FocusRendu rendu(parent_);
        return boite.exec();
    }();
    if (fermeture.fermee) {
        return ReponseFermeture(boutons);
    }
    for (const auto& b : liste) {
        if (choisi == b.standard) {
            return b.reponse;
        }
    }
    return ReponseFermeture(boutons);
}

std::optional<QString> DialoguesQt::saisie(const QString& invite, const QString& titre,
                                           const QString& defaut) {
    QInputDialog boite(parentVisible());
    boite.setInputMode(QInputDialog::TextInput);
    boite.setWindowTitle(titre);
    boite.setLabelText(invite);
    boite.setTextValue(defaut);
    boite.setOkButtonText(QStringLiteral("OK"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    ElargirPourTitre(boite, titre);
    const FocusRendu rendu(parent_);
    if (boite.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return boite.textValue();
}

int DialoguesQt::modal(QDialog& fenetre) {
    const FocusRendu rendu(parent_);
    return fenetre.exec();
}

} // namespace velorne
