/*
 * Draws a button-like frame around one control at a time from three widgets created in the
 * control's parent. A bordered rectangle is stacked under the control and two one-pixel lines are
 * raised above it. cadrer moves the frame to a control, and when it frames a control as pressed it
 * shifts that control down and right; the next call undoes that shift. masquer hides the three
 * widgets, and setOpaque fills the rectangle with the halo colour.
 */
#include "frame/cadre_bouton.h"

#include <QPainter>
#include <cmath>

namespace velorne {

namespace {

const QColor GrisTexte(128, 128, 128);
const QColor GrisClair(230, 230, 230);

// The rectangle: a one-pixel border, filled with the halo colour only when opaque.
class FormeCadre : public QWidget {
public:
    explicit FormeCadre(QWidget* parent) : QWidget(parent) {
        // The decor widgets ignore the mouse so that clicks and hovers reach the control beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("ShapeCadre"));
    }

    QColor bordure = GrisTexte;
    bool opaque = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (opaque) {
            p.fillRect(rect(), QColor::fromRgb(CadreBouton::FondCadre));
        }
        p.setPen(bordure);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

void Colorer(QWidget* ligne, const QColor& couleur) {
    QPalette pal = ligne->palette();
    pal.setColor(QPalette::Window, couleur);
    ligne->setPalette(pal);
}

} // namespace

int CadreBouton::pixels(int twips) const {
    // With 15 twips per pixel, pixels(50) is lround(3.33) = 3 and pixels(20) is 1.
    return static_cast<int>(std::lround(twips / twipsParPixel_));
}

void CadreBouton::creerDans(QWidget* parent) {
    // The widgets are rebuilt only when the parent changes. A QPointer goes null when its parent
    // deletes the widget, and deleting null does nothing.
    if (forme_ != nullptr && forme_->parentWidget() == parent) {
        return;
    }
    delete forme_;
    delete ligne1_;
    delete ligne2_;
    forme_ = new FormeCadre(parent);
    for (QPointer<QWidget>* ligne : {&ligne1_, &ligne2_}) {
        *ligne = new QWidget(parent);
        (*ligne)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*ligne)->setAutoFillBackground(true);
    }
    ligne1_->setObjectName(QStringLiteral("LineCadre_0"));
    ligne2_->setObjectName(QStringLiteral("LineCadre_1"));
}

void CadreBouton::cadrer(QWidget* controle, bool releve) {
    if (controle == nullptr || controle->parentWidget() == nullptr) {
        return;
    }
    // The control pressed last is moved back before anything else, so at most one control is
    // shifted and shifts never add up.
    if (enfonce_ != nullptr) {
        enfonce_->move(enfonce_->pos() - QPoint(pixels(20), pixels(20)));
        enfonce_ = nullptr;
    }
    creerDans(controle->parentWidget());
    auto* forme = static_cast<FormeCadre*>(forme_.data());

    const QRect r = controle->geometry();
    // The frame reaches 50 twips beyond each side. At 15 twips per pixel, a 32-pixel control gets
    // a 38-pixel frame starting 3 pixels up and left.
    const QRect cadre(r.left() - pixels(50), r.top() - pixels(50), r.width() + pixels(100),
                      r.height() + pixels(100));
    forme->setGeometry(cadre);
    ligne1_->setGeometry(cadre.left(), cadre.top(), cadre.width(), 1);
    // The vertical line is 10 twips shorter than the frame but always at least one pixel tall.
    ligne2_->setGeometry(cadre.left(), cadre.top(), 1, std::max(1, cadre.height() - pixels(10)));

    QColor bordure = GrisTexte;
    QColor lignes = GrisClair;
    if (!releve) {
        controle->move(controle->pos() + QPoint(pixels(20), pixels(20)));
        enfonce_ = controle;
        // Pressing swaps the colours, giving light lines on a dark border.
        std::swap(bordure, lignes);
    }
    forme->bordure = bordure;
    Colorer(ligne1_, lignes);
    Colorer(ligne2_, lignes);

    // The rectangle goes just under the control and the lines above every sibling, so they stay
    // visible over the control.
    forme->stackUnder(controle);
    forme->show();
    forme->update();
    ligne1_->show();
    ligne2_->show();
    ligne1_->raise();
    ligne2_->raise();
}

void CadreBouton::setOpaque(bool opaque) {
    // Does nothing until the first cadrer has created the rectangle.
    if (auto* forme = static_cast<FormeCadre*>(forme_.data())) {
        forme->opaque = opaque;
        forme->update();
    }
}

void CadreBouton::masquer() {
    for (QWidget* w : {forme_.data(), ligne1_.data(), ligne2_.data()}) {
        if (w != nullptr) {
            w->hide();
        }
    }
}

} // namespace velorne
