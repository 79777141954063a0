#pragma once

#include "render/surface.h"

#include <QFont>

class QPaintDevice;

namespace velorne {

// Attributes, text position and user scale shared by the raster and the printer surfaces.
// The plain accessors are final: shapes read them at every call without a virtual call.
// The user scale maps user x to device x as (x - ScaleLeft) * device width / ScaleWidth.
class SurfaceCommune : public Surface {
public:
    void setDrawWidth(int pixels) override;
    int DrawWidth() const final { return largeurTrait_; }
    void setForeColor(Couleur c) final { couleurTrait_ = c; }
    Couleur ForeColor() const final { return couleurTrait_; }
    void setFillStyle(int style) final { styleRemplissage_ = style; }
    int FillStyle() const final { return styleRemplissage_; }
    void setFillColor(Couleur c) final { couleurRemplissage_ = c; }
    Couleur FillColor() const final { return couleurRemplissage_; }
    void setBackColor(Couleur c) override { couleurFond_ = c; }
    Couleur BackColor() const override { return couleurFond_; }

    void setCurrentX(float x) final { courantX_ = x; }
    void setCurrentY(float y) final { courantY_ = y; }
    float CurrentX() const final { return courantX_; }
    float CurrentY() const final { return courantY_; }
    void setFontName(const std::string& nom) override { police_ = nom; }
    std::string FontName() const override { return police_; }
    void setFontSize(float points) override;
    float FontSize() const override { return taillePolice_; }
    void setFontBold(bool gras) override { gras_ = gras; }
    bool FontBold() const override { return gras_; }
    void setFontUnderline(bool souligne) override { souligne_ = souligne; }
    bool FontUnderline() const override { return souligne_; }

    // Zero or non-finite extents are refused: the scale keeps its previous value.
    void setScale(float gauche, float haut, float largeur, float hauteur) override;
    float ScaleLeft() const final { return gauche_; }
    float ScaleTop() const final { return haut_; }
    float ScaleWidth() const final { return largeur_; }
    float ScaleHeight() const final { return hauteur_; }

    void setMousePointer(int code) override { pointeur_ = code; }
    int MousePointer() const override { return pointeur_; }

protected:
    SurfaceCommune(double largeurDevice, double hauteurDevice);

    // Device extent the user scale spans; the scale follows it until a user scale is set.
    void setEtendueDevice(double largeur, double hauteur);
    void setEchelleDevice(); // scale = device units again
    double largeurDevice() const { return largeurDevice_; }
    double hauteurDevice() const { return hauteurDevice_; }

    double versDeviceX(double x) const { return (x - gauche_) * largeurDevice_ / largeur_; }
    double versDeviceY(double y) const { return (y - haut_) * hauteurDevice_ / hauteur_; }
    double versUserX(double d) const { return gauche_ + d * largeur_ / largeurDevice_; }
    double versUserY(double d) const { return haut_ + d * hauteur_ / hauteurDevice_; }
    // Device units per user unit, as magnitudes.
    double facteurX() const;
    double facteurY() const;

    // The text font; antialiasing off so that read-back colours stay exact.
    QFont policeTexte() const;
    // Text measured in user units with the metrics of the device drawn on.
    float largeurTexte(const std::string& texte, const QPaintDevice& appareil) const;
    float hauteurTexte(const QPaintDevice& appareil) const;
    QFont policeVerticale(int hauteurPixels) const;
    // After Print: back to the left edge, one line further down.
    void avancerLigne(float hauteurLigne);

private:
    int largeurTrait_ = 1;
    Couleur couleurTrait_ = Noir;
    int styleRemplissage_ = 1;
    Couleur couleurRemplissage_ = Noir;
    Couleur couleurFond_ = Blanc;
    float courantX_ = 0;
    float courantY_ = 0;
    std::string police_ = "Arial";
    float taillePolice_ = 8;
    bool gras_ = false;
    bool souligne_ = false;
    int pointeur_ = PointeurDefaut;

    double largeurDevice_;
    double hauteurDevice_;
    bool echelleUtilisateur_ = false;
    float gauche_ = 0;
    float haut_ = 0;
    float largeur_;
    float hauteur_;
};

} // namespace velorne
