#pragma once

#include <QPointer>
#include <QWidget>

namespace velorne {

// The one rectangle and two lines that make a control look like a push button, raised or
// pressed in. At most one control is framed at a time.
class CadreBouton {
public:
    // Back colour shown as a halo when the rectangle is opaque.
    static constexpr QRgb FondCadre = qRgb(235, 220, 180);

    explicit CadreBouton(float twipsParPixel) : twipsParPixel_(twipsParPixel) {}

    // Frames `controle` raised (true) or pressed in (false), in the control's own parent.
    void cadrer(QWidget* controle, bool releve);
    void setOpaque(bool opaque);
    // Hides the rectangle and both lines.
    void masquer();

    bool BoutonEnfonce() const { return enfonce_ != nullptr; }
    QWidget* forme() const { return forme_; }
    QWidget* ligne(int indice) const { return indice == 0 ? ligne1_ : ligne2_; }

private:
    int pixels(int twips) const;
    void creerDans(QWidget* parent);

    float twipsParPixel_;
    QPointer<QWidget> forme_;
    QPointer<QWidget> ligne1_;
    QPointer<QWidget> ligne2_;
    QPointer<QWidget> enfonce_; // the control pushed in, to be moved back
};

} // namespace velorne
