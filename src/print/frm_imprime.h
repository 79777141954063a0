#pragma once

#include "print/impression.h"
#include "ui/services_modules.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace velorne {

class ImageSurface;

// The print dialog "  Options d'impression": what to print, the mirror, the orientation, a
// zoom and a shift, with a small preview. It is made once and hidden between prints: the
// check boxes and options keep their values, zoom and shift start again at 100 % and 0 each
// time it is shown. Accepted by the print button; the cancel button and the close box reject.
class FrmImprime : public QDialog {
    Q_OBJECT
public:
    FrmImprime(const ServicesImpression& ctx, QWidget* parent);

    // The choices, owned here; the widgets only show them.
    const OptionsImpression& options() const { return options_; }
    ImageSurface& PctImprime() { return *PctImprime_; }

    void Vue_Impression();
    void Titre();
    // The sheet the printer will print on, for the copies and the preview's mirror; A4 when
    // the printer does not say.
    void choisirPapier(const QPageSize& papier);

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void creerControles();
    void brancher();
    void Form_Activate();
    void ChkCouche_Click(bool OptionsImpression::*choix, bool coche);
    void ChkTitre_Click(bool coche);
    void Orientation_Click(bool paysage);
    void Miroir_Click(MiroirImpression miroir);
    void HSBZoom_Change(int valeur);
    void HSBH_Change(int valeur);
    void VSBV_Change(int valeur);
    void Correction_Change();
    void Copies_Change(int valeur);
    void bornerCopies();
    void CmdImprime_Click();
    void placerApercu();
    void placerLblTitre();
    int pixels(int twips) const;

    ServicesImpression ctx_;
    OptionsImpression options_;
    // The silkscreen's tick as the user left it, given back when the mirror goes.
    bool seriSansMiroir_ = false;

    QCheckBox* ChkTypon_ = nullptr;
    QCheckBox* ChkTypon2_ = nullptr;
    QCheckBox* ChkSeri_ = nullptr;
    QCheckBox* ChkTitre_ = nullptr;
    QRadioButton* OptH_ = nullptr;
    QRadioButton* OptV_ = nullptr;
    QRadioButton* OptS_ = nullptr;
    QRadioButton* OptPo_ = nullptr;
    QRadioButton* OptPa_ = nullptr;
    QScrollBar* HSBZoom_ = nullptr;
    QLabel* LblZ_ = nullptr;
    QScrollBar* HSBH_ = nullptr;
    QScrollBar* VSBV_ = nullptr;
    ImageSurface* PctImprime_ = nullptr;
    QLabel* LblTitre_ = nullptr;
    QDoubleSpinBox* TxtCorrectionX_ = nullptr;
    QDoubleSpinBox* TxtCorrectionY_ = nullptr;
    QSpinBox* SpnCopies_ = nullptr;
    QPushButton* CmdImprime_ = nullptr;
    QPushButton* cmdSTOP_ = nullptr;
};

} // namespace velorne
