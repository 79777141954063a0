/*
 * Lays out and runs the print options dialog. Controls sit at fixed pixel positions in a
 * fixed-size window. Most of the handlers wired in brancher write one field of options_, then
 * redraw the preview with Vue_Impression and the title with Titre, in that order; Vue_Impression
 * first bounds the copies spin box by what fits on the sheet. Each time the dialog is shown, the
 * zoom and both offsets go back to their starting values while the layer, mirror, orientation,
 * correction and copies choices carry over. Only CmdImprime_Click stores anything, and only the
 * scale correction.
 */
#include "print/frm_imprime.h"

#include "print/apercu_impression.h"
#include "render/echelle.h"
#include "settings/core/fichier_reglages.h"
#include "ui/fenetre_typon.h"
#include "ui/image_surface.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

namespace velorne {

namespace {

constexpr int Marge = 10;
constexpr int LargeurFenetre = 460;
constexpr int HauteurFenetre = 340;
constexpr int Colonne = 210;
// Free room before the column of boxes.
constexpr int EcartColonne = 6;
constexpr int LargeurBarre = 17;
constexpr int ZoomDepart = 100;
constexpr int PasPageZoom = 10;
constexpr int PasPageDecalage = 50;
// The title label sits this many pixels above the bottom of the preview.
constexpr int RetraitLblTitre = 20;

QScrollBar* Barre(Qt::Orientation sens, const char* nom, int mini, int maxi, int page,
                  QWidget* parent) {
    auto* barre = new QScrollBar(sens, parent);
    barre->setObjectName(QString::fromUtf8(nom));
    barre->setRange(mini, maxi);
    barre->setPageStep(page);
    return barre;
}

QDoubleSpinBox* Pourcentage(const char* nom, float valeur, QWidget* parent) {
    auto* champ = new QDoubleSpinBox(parent);
    champ->setObjectName(QString::fromUtf8(nom));
    champ->setLocale(QLocale(QLocale::French, QLocale::France));
    champ->setDecimals(2);
    champ->setRange(CorrectionMinimum, CorrectionMaximum);
    champ->setSingleStep(0.1);
    champ->setSuffix(QStringLiteral(" %"));
    champ->setValue(valeur);
    return champ;
}

template <typename W> W* Controle(const char* nom, const QString& texte, QWidget* parent) {
    auto* w = new W(texte, parent);
    w->setObjectName(QString::fromUtf8(nom));
    return w;
}

} // namespace

FrmImprime::FrmImprime(const ServicesImpression& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmImprime"));
    setWindowTitle(QStringLiteral("  Options d'impression"));
    setFixedSize(LargeurFenetre, HauteurFenetre);
    // The initial ticks are set before brancher connects anything, so building the controls runs
    // no handler and draws nothing.
    creerControles();
    brancher();
    // Placed last: the preview's geometry needs the bars and title label already created.
    placerApercu();
}

int FrmImprime::pixels(int twips) const {
    // Rounded to the nearest pixel at the screen's vertical logical DPI.
    return static_cast<int>(std::lround(twips / TwipsParPixelEcran(logicalDpiY())));
}

void FrmImprime::creerControles() {
    ChkTypon_ = Controle<QCheckBox>("ChkTypon", QStringLiteral("Imprimer face cuivre"), this);
    ChkTypon2_ = Controle<QCheckBox>("ChkTypon2", QStringLiteral("Imprimer face composants"), this);
    ChkSeri_ = Controle<QCheckBox>("ChkSeri", QStringLiteral("Imprimer sérigraphie"), this);
    ChkTitre_ = Controle<QCheckBox>("ChkTitre", QStringLiteral("Imprimer titre"), this);
    int y = Marge;
    // Four boxes 24 px apart from Marge leave y at 106, and the groups below hang from it: mirror
    // at 112, orientation at 168, correction at 214, copies at 270.
    for (QCheckBox* c : {ChkTypon_, ChkTypon2_, ChkSeri_, ChkTitre_}) {
        c->setGeometry(Colonne, y, LargeurFenetre - Colonne - Marge, 22);
        y += 24;
    }
    ChkTypon_->setChecked(options_.faceCuivre);
    ChkTypon2_->setChecked(options_.faceComposants);
    ChkSeri_->setChecked(options_.serigraphie);
    ChkTitre_->setChecked(options_.titre);

    auto* miroir = new QGroupBox(QStringLiteral("Miroir"), this);
    miroir->setObjectName(QStringLiteral("Miroir"));
    miroir->setGeometry(Colonne, y + 6, LargeurFenetre - Colonne - Marge, 50);
    OptH_ = Controle<QRadioButton>("OptH", QStringLiteral("Horizontal"), miroir);
    OptV_ = Controle<QRadioButton>("OptV", QStringLiteral("Vertical"), miroir);
    OptS_ = Controle<QRadioButton>("OptS", QStringLiteral("Sans"), miroir);
    OptH_->setGeometry(6, 22, 92, 20);
    OptV_->setGeometry(100, 22, 76, 20);
    OptS_->setGeometry(178, 22, 56, 20);
    // Checked before brancher, so no Miroir_Click runs for it.
    OptS_->setChecked(true);

    auto* orientation = new QGroupBox(this);
    orientation->setGeometry(Colonne, y + 62, LargeurFenetre - Colonne - Marge, 40);
    OptPo_ = Controle<QRadioButton>("OptPo", QStringLiteral("Portrait"), orientation);
    OptPa_ = Controle<QRadioButton>("OptPa", QStringLiteral("Paysage"), orientation);
    OptPo_->setGeometry(6, 10, 100, 20);
    OptPa_->setGeometry(110, 10, 100, 20);
    OptPo_->setChecked(true);

    // The zoom's read-out at its widest ends short of the column of boxes; its bar takes the
    // rest of the room.
    LblZ_ = Controle<QLabel>("LblZ", QStringLiteral("100 %"), this);
    // Sized for the widest read-out plus 4 px; e.g. at 40 px the label starts at x 164 and the bar
    // runs from 10 to 159, 149 px wide.
    const int largeurZ =
        LblZ_->fontMetrics().horizontalAdvance(QString::number(EchelleMaximum) + " %") + 4;
    const int xZ = Colonne - EcartColonne - largeurZ;
    LblZ_->setGeometry(xZ, 48, largeurZ, 20);
    HSBZoom_ = Barre(Qt::Horizontal, "HSBZoom", static_cast<int>(EchelleMinimum),
                     static_cast<int>(EchelleMaximum), PasPageZoom, this);
    HSBZoom_->setGeometry(Marge, 50, xZ - 5 - Marge, LargeurBarre);
    HSBZoom_->setValue(ZoomDepart);

    PctImprime_ = new ImageSurface(GenreSurface::Apercu, this);
    PctImprime_->setObjectName(QStringLiteral("PctImprime"));
    // Both offset bars run symmetrically around 0, their starting value.
    const auto decalage = static_cast<int>(DecalageMaximum);
    HSBH_ = Barre(Qt::Horizontal, "HSBH", -decalage, decalage, PasPageDecalage, this);
    VSBV_ = Barre(Qt::Vertical, "VSBV", -decalage, decalage, PasPageDecalage, this);
    LblTitre_ = Controle<QLabel>("LblTitre", QString(), this);

    // Filled from the settings before the spin boxes are made, so they open on the kept
    // calibration.
    options_.correction = {ctx_.reglages.CorrectionX, ctx_.reglages.CorrectionY};
    auto* correction = new QGroupBox(QStringLiteral("Correction d'échelle"), this);
    correction->setObjectName(QStringLiteral("Correction"));
    correction->setGeometry(Colonne, y + 108, LargeurFenetre - Colonne - Marge, 50);
    auto* lblX = Controle<QLabel>("LblCorrectionX", QStringLiteral("X"), correction);
    auto* lblY = Controle<QLabel>("LblCorrectionY", QStringLiteral("Y"), correction);
    TxtCorrectionX_ = Pourcentage("TxtCorrectionX", options_.correction.x, correction);
    TxtCorrectionY_ = Pourcentage("TxtCorrectionY", options_.correction.y, correction);
    lblX->setGeometry(6, 22, 12, 20);
    TxtCorrectionX_->setGeometry(20, 20, 95, 24);
    lblY->setGeometry(122, 22, 12, 20);
    TxtCorrectionY_->setGeometry(136, 20, 95, 24);

    auto* lblCopies = Controle<QLabel>("LblCopies", QStringLiteral("Copies sur la feuille"), this);
    lblCopies->setGeometry(Colonne, y + 164, 150, 24);
    SpnCopies_ = new QSpinBox(this);
    SpnCopies_->setObjectName(QStringLiteral("SpnCopies"));
    // One copy until bornerCopies raises the maximum to what fits on the sheet.
    SpnCopies_->setRange(1, 1);
    SpnCopies_->setGeometry(Colonne + 160, y + 164, 70, 24);

    CmdImprime_ = Controle<QPushButton>("CmdImprime", QStringLiteral("Imprimer"), this);
    cmdSTOP_ = Controle<QPushButton>("cmdSTOP", QStringLiteral("Annuler"), this);
    CmdImprime_->setGeometry(Colonne, HauteurFenetre - 40, 95, 28);
    cmdSTOP_->setGeometry(Colonne + 105, HauteurFenetre - 40, 95, 28);
    CmdImprime_->setDefault(true);
}

void FrmImprime::brancher() {
    // A pointer to member lets one handler serve the three layer boxes, each writing its own
    // field.
    const auto couche = [this](QCheckBox* c, bool OptionsImpression::*choix) {
        connect(c, &QCheckBox::toggled, this,
                [this, choix](bool coche) { ChkCouche_Click(choix, coche); });
    };
    couche(ChkTypon_, &OptionsImpression::faceCuivre);
    couche(ChkTypon2_, &OptionsImpression::faceComposants);
    couche(ChkSeri_, &OptionsImpression::serigraphie);
    connect(ChkTitre_, &QCheckBox::toggled, this, &FrmImprime::ChkTitre_Click);
    const auto option = [this](QRadioButton* o, auto action) {
        // A radio change toggles two buttons; only the newly chosen one acts, so one click runs
        // one handler.
        connect(o, &QRadioButton::toggled, this, [action](bool choisi) {
            if (choisi) {
                action();
            }
        });
    };
    option(OptPo_, [this] { Orientation_Click(false); });
    option(OptPa_, [this] { Orientation_Click(true); });
    option(OptH_, [this] { Miroir_Click(MiroirImpression::Horizontal); });
    option(OptV_, [this] { Miroir_Click(MiroirImpression::Vertical); });
    option(OptS_, [this] { Miroir_Click(MiroirImpression::Sans); });
    connect(HSBZoom_, &QScrollBar::valueChanged, this, &FrmImprime::HSBZoom_Change);
    connect(HSBH_, &QScrollBar::valueChanged, this, &FrmImprime::HSBH_Change);
    connect(VSBV_, &QScrollBar::valueChanged, this, &FrmImprime::VSBV_Change);
    for (QDoubleSpinBox* champ : {TxtCorrectionX_, TxtCorrectionY_}) {
        connect(champ, &QDoubleSpinBox::valueChanged, this, &FrmImprime::Correction_Change);
    }
    connect(SpnCopies_, &QSpinBox::valueChanged, this, &FrmImprime::Copies_Change);
    connect(CmdImprime_, &QPushButton::clicked, this, &FrmImprime::CmdImprime_Click);
    connect(cmdSTOP_, &QPushButton::clicked, this, &QDialog::reject);
}

// The preview's place and height follow the orientation; the bars stay along it.
void FrmImprime::placerApercu() {
    // Twip constants are turned into screen pixels, so the preview keeps its proportions whatever
    // the screen's DPI.
    const int haut = pixels(options_.paysage ? HautApercuPaysage : HautApercuPortrait);
    const int hauteur = pixels(options_.paysage ? HauteurApercuPaysage : HauteurApercuPortrait);
    const int largeur = pixels(LargeurApercu);
    PctImprime_->setGeometry(Marge, haut, largeur, hauteur);
    PctImprime_->ajusterImage();
    VSBV_->setGeometry(Marge + largeur + 2, haut, LargeurBarre, hauteur);
    HSBH_->setGeometry(Marge, haut + hauteur + 2, largeur, LargeurBarre);
    placerLblTitre();
}

void FrmImprime::placerLblTitre() {
    // The surface's scale height, taken as its absolute value, sets where the title label sits.
    const int hauteur = static_cast<int>(std::abs(PctImprime_->surface().ScaleHeight()));
    LblTitre_->setGeometry(Marge, PctImprime_->y() + hauteur - RetraitLblTitre,
                           PctImprime_->width(), 16);
}

void FrmImprime::showEvent(QShowEvent* evenement) {
    // Shown first, so the preview surface exists on screen before it is cleared and drawn.
    QDialog::showEvent(evenement);
    Form_Activate();
}

void FrmImprime::Form_Activate() {
    PctImprime_->surface().Cls();
    // Lets the cleared preview appear before the redraw, which may take a while.
    QApplication::processEvents();
    // Signals are blocked so resetting three bars does not run three redraws; options_ is reset by
    // hand below and drawn once.
    for (QScrollBar* barre : {HSBH_, VSBV_, HSBZoom_}) {
        barre->blockSignals(true);
    }
    HSBH_->setValue(0);
    VSBV_->setValue(0);
    HSBZoom_->setValue(ZoomDepart);
    for (QScrollBar* barre : {HSBH_, VSBV_, HSBZoom_}) {
        barre->blockSignals(false);
    }
    options_.decalageX = 0;
    options_.decalageY = 0;
    options_.echelle = 1.0F;
    LblZ_->setText(QStringLiteral("100 %"));
    Vue_Impression();
    Titre();
}

// As many copies as fit on the sheet with the choices of the moment, never more.
void FrmImprime::bornerCopies() {
    PassageLecteur lecteur = ctx_.lecteur();
    // Bounded by both the sheet and CopiesMaximum, whichever is smaller.
    const int tiennent =
        std::min(GrilleDesCopiesFeuille(lecteur.rendu, options_).tiennent(), CopiesMaximum);
    // Lowering the maximum can clamp the value; blocking keeps that from calling Copies_Change,
    // which would redraw and come back here. e.g. 4 copies when 2 fit: the value becomes 2 and
    // options_.copies follows.
    SpnCopies_->blockSignals(true);
    SpnCopies_->setMaximum(tiennent);
    SpnCopies_->blockSignals(false);
    options_.copies = SpnCopies_->value();
}

void FrmImprime::choisirPapier(const QPageSize& papier) {
    // An invalid page size falls back to A4; a hidden dialog is not redrawn, as showing it draws
    // anyway.
    options_.papier = papier.isValid() ? papier : QPageSize(QPageSize::A4);
    if (isVisible()) {
        Vue_Impression();
        Titre();
    }
}

void FrmImprime::Copies_Change(int valeur) {
    options_.copies = valeur;
    Vue_Impression();
    Titre();
}

void FrmImprime::Vue_Impression() {
    bornerCopies();
    setCursor(Qt::WaitCursor);
    PassageLecteur lecteur = ctx_.lecteur();
    VueImpression(lecteur.rendu, PctImprime_->surface(), options_);
    PctImprime_->update();
    unsetCursor();
}

void FrmImprime::Titre() {
    // Without a drawing window there is nothing to title.
    if (ctx_.typon == nullptr) {
        return;
    }
    PassageLecteur lecteur = ctx_.lecteur();
    TitreApercu(lecteur.rendu, PctImprime_->surface(), options_, ctx_.typon->surface());
    PctImprime_->update();
}

void FrmImprime::ChkCouche_Click(bool OptionsImpression::*choix, bool coche) {
    options_.*choix = coche;
    Vue_Impression();
    Titre();
    // The focus goes back to Imprimer so Enter prints.
    CmdImprime_->setFocus();
}

void FrmImprime::ChkTitre_Click(bool coche) {
    options_.titre = coche;
    // The title does not change the drawing, so only the label moves and the title is redrawn, not
    // the preview.
    placerLblTitre();
    Titre();
    CmdImprime_->setFocus();
}

void FrmImprime::Orientation_Click(bool paysage) {
    options_.paysage = paysage;
    PctImprime_->surface().Cls();
    placerApercu();
    // Lets the new geometry take effect before the preview is drawn into it.
    QApplication::processEvents();
    Vue_Impression();
    Titre();
}

// A mirror turns the copper over but never the silkscreen, which would print the wrong way
// round over it: its box is greyed and unticked meanwhile, and gets its tick back without
// the mirror. The preview shows what will print.
void FrmImprime::Miroir_Click(MiroirImpression miroir) {
    options_.miroir = miroir;
    const bool sans = miroir == MiroirImpression::Sans;
    // The tick is remembered only while the box is still enabled, that is when leaving Sans; e.g.
    // ticked, then Horizontal remembers it, Vertical keeps the memory, and Sans ticks it again.
    if (!sans && ChkSeri_->isEnabled()) {
        seriSansMiroir_ = ChkSeri_->isChecked();
    }
    // Blocked so ChkCouche_Click does not redraw; options_.serigraphie is set from the box just
    // below.
    ChkSeri_->blockSignals(true);
    ChkSeri_->setChecked(sans && seriSansMiroir_);
    ChkSeri_->blockSignals(false);
    ChkSeri_->setEnabled(sans);
    options_.serigraphie = ChkSeri_->isChecked();
    Vue_Impression();
    Titre();
}

void FrmImprime::HSBZoom_Change(int valeur) {
    // e.g. 150 gives a scale of 1.5 and the read-out "150 %".
    options_.echelle = static_cast<float>(valeur) / 100.0F;
    LblZ_->setText(QString::number(valeur) + QStringLiteral(" %"));
    Vue_Impression();
    Titre();
}

void FrmImprime::HSBH_Change(int valeur) {
    options_.decalageX = static_cast<float>(valeur);
    Vue_Impression();
    Titre();
}

void FrmImprime::Correction_Change() {
    // Both fields are read whichever one changed, so options_ always holds the pair shown.
    options_.correction = {static_cast<float>(TxtCorrectionX_->value()),
                           static_cast<float>(TxtCorrectionY_->value())};
    Vue_Impression();
    Titre();
}

// The calibration belongs to the printer, not to one print: it is kept for the next ones.
void FrmImprime::CmdImprime_Click() {
    Reglages& r = ctx_.reglages;
    // Stored through magasin only when a value differs from the kept one.
    if (r.CorrectionX != options_.correction.x || r.CorrectionY != options_.correction.y) {
        r.CorrectionX = options_.correction.x;
        r.CorrectionY = options_.correction.y;
        ctx_.magasin.enregistrer();
    }
    accept();
}

void FrmImprime::VSBV_Change(int valeur) {
    options_.decalageY = static_cast<float>(valeur);
    Vue_Impression();
    Titre();
}

} // namespace velorne
