#pragma once

#include "document/couleur.h"
#include "settings/services_reglages.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QScrollBar;

namespace velorne {

struct ContexteApplication;

// The colours dialog: pick one of the seven screen colours, mix a new one with three sliders,
// accept it for that entry, then confirm all (saved, drawing redrawn) or cancel all.
// The accepted colours go straight into the settings' table, which the store writes on
// confirmation.
class FrmCouleurs : public QDialog {
    Q_OBJECT
public:
    static constexpr int NbEntrees = 7;
    static const QString TexteInterdit;

    explicit FrmCouleurs(ServicesCouleurs services, QWidget* parent = nullptr);
    explicit FrmCouleurs(ContexteApplication& ctx, QWidget* parent = nullptr);

    std::int16_t EntreeChoisie() const { return entreeChoisie_; }
    QLabel* PctC(int k) const { return PctC_.at(static_cast<std::size_t>(k)); }
    QScrollBar* HsbR() const { return Hsb_[0]; }
    QScrollBar* HsbV() const { return Hsb_[1]; }
    QScrollBar* HsbB() const { return Hsb_[2]; }
    QLabel* PctCouleurs() const { return PctCouleurs_; }
    QLabel* PctCoul() const { return PctCoul_; }
    QLabel* pctEx() const { return pctEx_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* CmdChange() const { return CmdChange_; }
    QPushButton* CmdAnnulle() const { return CmdAnnulle_; }

    Couleur couleurMelangee() const;

public slots:
    void PctC_MouseDown(int k);
    void Hsb_Change();
    void cmdOK_Click();
    void CmdChange_Click();
    void CmdAnnulle_Click();
    void reject() override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void construire();
    QWidget* construireMelange();
    void montrerEntree(std::int16_t k);
    void peindreExemple();

    ServicesCouleurs services_;
    TableCouleurs ouverture_; // what the screen shows: Annuler comes back to it
    std::int16_t entreeChoisie_ = 0;
    std::array<QLabel*, NbEntrees> PctC_{};
    std::array<QScrollBar*, 3> Hsb_{};
    std::array<QLabel*, 3> LabelCanal_{}; // LabelR, LabelV, LabelB
    std::array<QLabel*, 3> PctCanal_{};   // PctR, PctV, PctB
    QLabel* lblRgbMelange_ = nullptr;
    QLabel* lblRgbEntree_ = nullptr;
    QLabel* PctCouleurs_ = nullptr;
    QLabel* PctCoul_ = nullptr;
    QLabel* pctEx_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* CmdChange_ = nullptr;
    QPushButton* CmdAnnulle_ = nullptr;
};

// mnuCouleurs: opens the dialog modally.
void mnuCouleurs_Click(ContexteApplication& ctx);
void InstallerCouleurs(ContexteApplication& ctx);

} // namespace velorne
