#pragma once

#include "document/couleur.h"
#include "settings/ajuster_controles.h"
#include "settings/services_reglages.h"
#include "ui/contexte_application.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;

namespace velorne {

class ImageSurface;

// The four backgrounds offered, P1 to P4; the first is the one at start.
inline constexpr std::array<Couleur, 4> FondsVue{{
    {254, 252, 218},
    {255, 255, 255},
    {87, 68, 53},
    {48, 126, 173},
}};

// The front view: the whole typon alone on the screen, seen from the component side, on a
// background picked from four swatches, around it black. A click anywhere but on the swatches
// and their caption closes it and brings the main frame back.
class FrmVueAvant : public QWidget {
    Q_OBJECT
public:
    // fondVue belongs to the caller and outlives the window: a swatch changes it.
    FrmVueAvant(ServicesVueAvant services, Couleur& fondVue);
    FrmVueAvant(ContexteApplication& ctx, Couleur& fondVue);

    ImageSurface& PctVue() { return *PctVue_; }
    QLabel& Label2() { return *Label2_; }

    // Clears the picture to the background and draws the typon on it.
    void redessiner();

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    // However the view is closed (a click, the window manager), the frame comes back: with
    // the frame hidden, the view is the last window shown, and Qt would end the program
    // with it.
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Form_Load();
    void P_Click(std::size_t k);

    ServicesVueAvant services_;
    Couleur& fondVue_;
    Redimensionnement taille_;
    ImageSurface* PctVue_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    std::array<QWidget*, 4> P_{};
};

// The opening of the front view, from the icon bar's icon 7 and the "&Vue avant impression"
// entry; it keeps the chosen background for the whole run.
class CommandeVueAvant : public QObject {
    Q_OBJECT
public:
    // The view is opened with `services`; `dessin` drops the tool while it is shown.
    CommandeVueAvant(const ServicesVueAvant& services, EtatDessin& dessin, QObject* parent);
    ~CommandeVueAvant() override;
    CommandeVueAvant(const CommandeVueAvant&) = delete;
    CommandeVueAvant& operator=(const CommandeVueAvant&) = delete;

    void mnuVue_Click();

    Couleur FondVue = FondsVue[0];
    // The window shown, or nullptr once closed.
    FrmVueAvant* fenetre() const { return fenetre_; }

private:
    ServicesVueAvant services_;
    EtatDessin& dessin_;
    QPointer<FrmVueAvant> fenetre_;
};

// Connects "mnuVue" and the icon bar's front-view icon. Needs ctx.typon; the frame is optional.
void InstallerVueAvant(ContexteApplication& ctx);

} // namespace velorne
