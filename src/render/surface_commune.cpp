/*
 * Keeps the scale, pen, font and text-cursor state that surfaces share. It maps a user scale onto
 * a device extent of at least one unit each way. The scale factors convert Qt font measurements
 * from device pixels into user units. Fonts are rebuilt from the stored settings on each request.
 * Once setScale accepts a scale, device resizes keep it until setEchelleDevice restores the device
 * scale.
 */
#include "render/surface_commune.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace velorne {

SurfaceCommune::SurfaceCommune(double largeurDevice, double hauteurDevice)
    : largeurDevice_(std::max(1.0, largeurDevice)), hauteurDevice_(std::max(1.0, hauteurDevice)),
      largeur_(static_cast<float>(largeurDevice_)), hauteur_(static_cast<float>(hauteurDevice_)) {}

void SurfaceCommune::setDrawWidth(int pixels) {
    // Widths outside 1..1000 are clamped, so 0 gives a one-pixel pen.
    largeurTrait_ = std::clamp(pixels, 1, 1000);
}

void SurfaceCommune::setFontSize(float points) {
    // Sizes that are not finite, not positive, or 2000 and over are ignored, and the previous size
    // stays.
    if (std::isfinite(points) && points > 0 && points < 2000) {
        taillePolice_ = points;
    }
}

void SurfaceCommune::setScale(float gauche, float haut, float largeur, float hauteur) {
    const bool fini = std::isfinite(gauche) && std::isfinite(haut) && std::isfinite(largeur) &&
                      std::isfinite(hauteur);
    // A zero extent would make facteurX or facteurY divide by zero, so such scales and non-finite
    // ones are ignored whole.
    if (!fini || largeur == 0 || hauteur == 0) {
        return;
    }
    gauche_ = gauche;
    haut_ = haut;
    largeur_ = largeur;
    hauteur_ = hauteur;
    echelleUtilisateur_ = true;
}

void SurfaceCommune::setEtendueDevice(double largeur, double hauteur) {
    largeurDevice_ = std::max(1.0, largeur);
    hauteurDevice_ = std::max(1.0, hauteur);
    // Only a device scale follows the new extent; a user scale stays as set.
    if (!echelleUtilisateur_) {
        setEchelleDevice();
    }
}

void SurfaceCommune::setEchelleDevice() {
    gauche_ = 0;
    haut_ = 0;
    largeur_ = static_cast<float>(largeurDevice_);
    hauteur_ = static_cast<float>(hauteurDevice_);
    echelleUtilisateur_ = false;
}

double SurfaceCommune::facteurX() const {
    // abs undoes mirroring: a device 800 wide with a scale width of -400 gives 2 pixels per unit.
    return std::abs(largeurDevice_ / largeur_);
}

double SurfaceCommune::facteurY() const {
    return std::abs(hauteurDevice_ / hauteur_);
}

float SurfaceCommune::largeurTexte(const std::string& texte, const QPaintDevice& appareil) const {
    const QFontMetricsF mesure(policeTexte(), &appareil);
    // Qt measures in device pixels; dividing by facteurX gives user units.
    return static_cast<float>(mesure.horizontalAdvance(QString::fromStdString(texte)) / facteurX());
}

float SurfaceCommune::hauteurTexte(const QPaintDevice& appareil) const {
    const QFontMetricsF mesure(policeTexte(), &appareil);
    return static_cast<float>(mesure.height() / facteurY());
}

QFont SurfaceCommune::policeTexte() const {
    QFont police(QString::fromStdString(police_));
    police.setPointSizeF(taillePolice_);
    police.setBold(gras_);
    police.setUnderline(souligne_);
    police.setStyleStrategy(QFont::NoAntialias);
    return police;
}

QFont SurfaceCommune::policeVerticale(int hauteurPixels) const {
    QFont police(QStringLiteral("Arial"));
    // A negative or zero height still yields a font at least one pixel high.
    police.setPixelSize(std::clamp(std::abs(hauteurPixels), 1, 10000));
    police.setStyleStrategy(QFont::NoAntialias);
    return police;
}

void SurfaceCommune::avancerLigne(float hauteurLigne) {
    // The cursor returns to the scale's left edge, not to where the text started.
    courantX_ = gauche_;
    courantY_ += hauteurLigne;
}

} // namespace velorne
