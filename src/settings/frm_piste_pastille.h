#pragma once

#include "settings/services_reglages.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velorne {

// The track and pad size dialog: ten preset previews and a custom size field. It sets
// edition.TailleCourante for the tool dessin.Outil (0 track, 1-4 pads, whose shown size
// is twice the stored one) and reglages.ChoixDirect.
//
// After it closes, TxtTaille holds the stored size (in QLocale() form) of the size chosen, or,
// when none was chosen, the stored size of edition.OutilTaille; TailleRetenue() gives the
// chosen size itself. Every change of TxtTaille is written to edition.TexteTaille.
class FrmPistePastille : public QDialog {
    Q_OBJECT
public:
    static constexpr int NbEchantillons = 10;

    explicit FrmPistePastille(const ServicesPistePastille& services, QWidget* parent = nullptr);

    // Refreshes the frame's size read-out and preview from TailleCourante and Outil.
    std::function<void()> surTailleChoisie;
    // Resets the frame's size read-out to "Taille : " while a custom size is typed.
    std::function<void()> surTailleEffacee;
    // Rewrites the settings file once ChoixDirect has changed.
    std::function<void()> ecrireReglages;

    QLabel* PctD(int k) const { return PctD_.at(k); }
    QLabel* lbl(int k) const { return lbl_.at(k); }
    QLabel* PctPistePastille() const { return PctPistePastille_; }
    QLineEdit* TxtTaille() const { return TxtTaille_; }
    QRadioButton* Opt1() const { return Opt1_; }
    QRadioButton* Opt2() const { return Opt2_; }
    QPushButton* CmdExit() const { return CmdExit_; }

    // Places, captions and shows the samples that suit tool outil, hiding the others.
    void disposerEchantillons(std::int16_t outil);
    // Repaints every sample at its own size for the current tool, sample `choisi` in yellow.
    void dessinerEchantillons(int choisi = -1);
    void dessinerApercu();
    void effacerApercu();

    std::optional<float> TailleRetenue() const { return retenue_; }

public slots:
    void PctD_MouseDown(int k);
    void TxtTaille_GotFocus();
    void CmdExit_Click();
    void Opt1_Click();
    void Opt2_Click();

    void done(int resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool outilPiste() const;
    void construireEchantillons();
    void construireSaisie();
    void construireConfirmation();
    void TxtTaille_Change(const QString& texte);
    void afficherChoixDirect();
    void signaler(const std::function<void()>& rappel) const;

    ServicesPistePastille s_;
    std::array<QLabel*, NbEchantillons> PctD_{};
    std::array<QLabel*, NbEchantillons> lbl_{};
    QLabel* PctPistePastille_ = nullptr;
    QLineEdit* TxtTaille_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QRadioButton* Opt1_ = nullptr;
    QRadioButton* Opt2_ = nullptr;
    QPushButton* CmdExit_ = nullptr;

    int choisi_ = -1;
    std::optional<float> retenue_;
    float tailleAvant_ = 0;
    QString texteAvant_;
    bool lectureTouchee_ = false;
};

} // namespace velorne
