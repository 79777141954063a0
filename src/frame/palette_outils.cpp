/*
 * Builds and runs the tool palette: main tool buttons, size bar, grid-pitch pickers, size preview
 * and zoom toggle on the icon bar; silkscreen icons and component bars on the tools panel; title
 * and size captions on the status panel; and the size dialog. The picture labels send their mouse
 * events through eventFilter, which finds the control in its array and routes the event to a
 * handler. Handlers write tool, size, grid and zoom state into the shared ContexteApplication and
 * keep captions and the preview in step. The rest of the program is reached through std::function
 * hooks that are checked before each call, so an unset hook does nothing.
 */
#include "frame/palette_outils.h"

#include "editor/outil_table.h"
#include "frame/palette_apercu.h"
#include "frame/palette_icones.h"
#include "render/outils.h"
#include "render/raster_surface.h"
#include "settings/frm_piste_pastille.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"
#include "ui/texte_nombre.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <optional>

namespace velorne {

namespace {

// The palette rows of the tool table: the main buttons and the silkscreen icons.
const EntreePalette& Bouton(int i) {
    // A main button's tooltip and title come from the tool-table entry at the same palette
    // position.
    return DescripteurDe(*OutilDeLaPalette(RangPalette::Principal, i)).palette;
}

const DescripteurOutil& IconeSeri(int j) {
    return DescripteurDe(*OutilDeLaPalette(RangPalette::Serigraphie, j));
}

// Triangle, line and DIL are silkscreen icon positions; tools 0..DernierOutilTaille have a size,
// BoutonTexte is the text button; MillimetresParUnite turns hundredths of an inch into
// millimetres, so 100 reads as 25.4 mm.
constexpr int OutilTriangle = 1;
constexpr int OutilLigne = 2;
constexpr int OutilDil = 7;
constexpr int SonGrille = 18;
constexpr int DernierOutilTaille = 4;
constexpr int BoutonTexte = 5;
constexpr double MillimetresParUnite = 0.254;

const char* const MessageTriangle =
    "Cette commande ne fonctionne qu'en mode 'zoom = 100%'\net en mode 'non miroir'.";

// Resistor reads v + 2 steps, capacitor v steps, DIL (v + 1) * 2 pins: a DIL with the bar at 3
// reads 8 Pins. Any other tool gives nullopt, which HSBSeri_Change takes as leave the caption
// alone.
std::optional<QString> LectureComposant(std::int16_t outil, int v) {
    switch (outil) {
    case Outils::Resistance:
        return QString::number(v + 2) + QStringLiteral(" Pas");
    case Outils::Condensateur:
        return QString::number(v) + QStringLiteral(" Pas");
    case Outils::Dil:
        return QString::number((v + 1) * 2) + QStringLiteral(" Pins");
    default:
        return std::nullopt;
    }
}

// Rounds half to even, as the size bar takes a size.
int Arrondi(double valeur) {
    // std::nearbyint follows the current rounding mode, by default to nearest even: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(valeur));
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, QRect place) {
    auto* label = new QLabel(texte, parent);
    label->setObjectName(QString::fromLatin1(nom));
    label->setGeometry(place);
    return label;
}

QScrollBar* Barre(QWidget* parent, const char* nom, QRect place, int mini, int maxi, int petit,
                  int grand, int valeur) {
    auto* barre = new QScrollBar(Qt::Horizontal, parent);
    barre->setObjectName(QString::fromLatin1(nom));
    barre->setGeometry(place);
    barre->setRange(mini, maxi);
    barre->setSingleStep(petit);
    barre->setPageStep(grand);
    barre->setValue(valeur);
    return barre;
}

QLabel* Image(QWidget* parent, const QString& nom, const QPixmap& image, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    label->setPixmap(image);
    label->setGeometry(place);
    label->setMouseTracking(true);
    return label;
}

// Position of objet in controles, or -1; eventFilter uses the -1 to move on to the next group of
// controls.
template <std::size_t N> int Indice(const std::array<QLabel*, N>& controles, QObject* objet) {
    const auto it = std::find(controles.begin(), controles.end(), objet);
    return it == controles.end() ? -1 : static_cast<int>(it - controles.begin());
}

} // namespace

// The preview surface exists before creerBarre; creerBarre must run before anything touches the
// pickers because accorderGrille sets their pixmaps, and the blank preview is shown only at the
// end, once pctDessin_ exists.
PaletteOutils::PaletteOutils(ContexteApplication& ctx, const PanneauxPalette& panneaux,
                             QObject* parent)
    : QObject(parent), ctx_(ctx),
      apercu_(std::make_unique<RasterSurface>(GenreSurface::Apercu, LargeurDessin, HauteurDessin)) {
    apercu_->setBackColor(Blanc);
    creerBarre(panneaux);
    creerOutils(panneaux);
    creerEtat(panneaux);
    creerDialogueTaille(panneaux.barreOutils->window());
    apercu_->Cls();
    pctDessin_->setPixmap(QPixmap::fromImage(apercu_->image()));
}

PaletteOutils::~PaletteOutils() = default;

void PaletteOutils::creerBarre(const PanneauxPalette& panneaux) {
    QWidget* barre = panneaux.barreOutils;
    const int g = panneaux.gaucheBarre;
    const int t = PaletteIcones::TailleBouton;
    // Buttons are 32 pixels apart from gaucheBarre + 4, so button 2 starts at g + 68.
    for (int i = 0; i < 9; ++i) {
        pctbouton_[i] = Image(barre, QStringLiteral("pctbouton_%1").arg(i), PaletteIcones::outil(i),
                              {g + 4 + 32 * i, 6, t, t});
        pctbouton_[i]->setToolTip(QString::fromUtf8(Bouton(i).infobulle));
        pctbouton_[i]->installEventFilter(this);
    }
    // The size bar starts 6 pixels after the ninth button, at g + 298; Barre sets the value 5
    // before the connect below, so that starting value never reaches HsbTaille_Change.
    const int x = g + 4 + 32 * 9 + 6;
    hsbTaille_ = Barre(barre, "HsbTaille", {x, 4, 100, 17}, 0, TailleBarreMaxi, 1, 2, 5);
    lblTaille_ = Etiquette(barre, "LblTaille", QString(), {x, 22, 100, 16});
    const QString aide = QStringLiteral(
        "Taille de la piste ou de la pastille, en centièmes de pouce puis en millimètres.\n"
        "Clic droit sur l'outil : autres tailles, jusqu'à 32767.");
    hsbTaille_->setToolTip(aide);
    lblTaille_->setToolTip(aide);
    connect(hsbTaille_, &QScrollBar::valueChanged, this, &PaletteOutils::HsbTaille_Change);

    const int xg = x + 108;
    for (int k = 0; k < 2; ++k) {
        pctGrille_[k] = Image(
            barre, QStringLiteral("PctGrille_%1").arg(k), PaletteIcones::grille(k, false),
            {xg + (PaletteIcones::LargeurGrille + 4) * k, 6, PaletteIcones::LargeurGrille, 28});
        pctGrille_[k]->installEventFilter(this);
    }
    pctGrille_[0]->setToolTip(
        QStringLiteral("Grille pas 2,54.En mode grille à points, mets le pas du dessin à 2,54."));
    pctGrille_[1]->setToolTip(
        QStringLiteral("Grille pas 1,27.En mode grille à points, mets le pas du dessin à 1,27."));
    // Runs after both pickers exist, and marks the pitch already held in the drawing state.
    accorderGrille(ctx_.dessin.PasGrille);

    const int xd = xg + 2 * (PaletteIcones::LargeurGrille + 4) + 4;
    pctDessin_ = Etiquette(barre, "PctDessin", QString(), {xd, 3, LargeurDessin, HauteurDessin});
    pctDessin_->setFocusPolicy(Qt::StrongFocus);

    // The zoom caption starts at 200% with x 1: it names the zoom the next click switches to,
    // while lblx_ gives the factor in use, as LblZoom_Click keeps them.
    const int xz = xd + LargeurDessin + 8;
    lblZoom_ = Etiquette(barre, "LblZoom", QStringLiteral("200%"), {xz, 4, 40, 16});
    lblZoom_->setMouseTracking(true);
    lblZoom_->installEventFilter(this);
    Etiquette(barre, "Label1", QStringLiteral("x"), {xz, 22, 10, 16});
    lblx_ = Etiquette(barre, "Lblx", QStringLiteral("1"), {xz + 12, 22, 28, 16});
}

void PaletteOutils::creerOutils(const PanneauxPalette& panneaux) {
    QWidget* panneau = panneaux.outils;
    Etiquette(panneau, "LblSerigraphie", QStringLiteral("Sérigraphie"), {6, 2, 120, 14});
    const int t = PaletteIcones::TailleSeri;
    for (int j = 0; j < 8; ++j) {
        imgS_[j] = Image(panneau, QStringLiteral("ImgS_%1").arg(j), PaletteIcones::seri(j),
                         {6 + 30 * j, 16, t, t});
        imgS_[j]->setToolTip(QString::fromUtf8(IconeSeri(j).palette.infobulle));
        imgS_[j]->installEventFilter(this);
    }
    const int x = 6 + 30 * 8 + 12;
    Etiquette(panneau, "LblLongueur", QStringLiteral("Longueur composants"), {x, 2, 150, 14});
    // Both component bars start from the stored length and thickness and stay disabled until
    // ImgS_Click picks a tool that uses them.
    hsbSeri_ = Barre(panneau, "HSBSeri", {x, 20, 110, 17}, 1, 10, 1, 1, ctx_.edition.LongueurSeri);
    lblSeri_ = Etiquette(panneau, "LblSeri", QString(), {x + 114, 20, 60, 17});
    const int xe = x + 190;
    Etiquette(panneau, "LblEpaisseur", QStringLiteral("Epaisseur résistances"), {xe, 2, 150, 14});
    vsbSeri_ =
        Barre(panneau, "VSBSeri", {xe, 20, 110, 17}, 4, 16, 1, 1, ctx_.edition.EpaisseurSeri);
    lblH_ = Etiquette(panneau, "LblH", QString(), {xe + 114, 20, 40, 17});
    hsbSeri_->setEnabled(false);
    vsbSeri_->setEnabled(false);
    connect(hsbSeri_, &QScrollBar::valueChanged, this, &PaletteOutils::HSBSeri_Change);
    connect(vsbSeri_, &QScrollBar::valueChanged, this, &PaletteOutils::VSBSeri_Change);
}

void PaletteOutils::creerEtat(const PanneauxPalette& panneaux) {
    const int g = panneaux.gaucheEtat;
    lblTitre_ = Etiquette(panneaux.etat, "LblTitre", QString(), {g, 2, 170, 18});
    lblTaill_ = Etiquette(panneaux.etat, "LblTaill", QString(), {g + 176, 2, 90, 18});
}

QWidget* PaletteOutils::PctDessin() const {
    return pctDessin_;
}

// ---------------------------------------------------------------------------------------
// Mouse events of the picture controls, routed to their handlers.

bool PaletteOutils::eventFilter(QObject* objet, QEvent* evenement) {
    // Only press, release and move are handled here; every other event keeps its default handling.
    const auto type = evenement->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove) {
        return QObject::eventFilter(objet, evenement);
    }
    auto* souris = static_cast<QMouseEvent*>(evenement);
    auto* controle = static_cast<QWidget*>(objet);
    // A click is a left release still inside the control, worked out here because the labels have
    // no click signal; tenu is true while left or right is held, which keeps hover frames from
    // rising during a drag.
    const bool clic = type == QEvent::MouseButtonRelease && souris->button() == Qt::LeftButton &&
                      controle->rect().contains(souris->position().toPoint());
    const QPoint global = souris->globalPosition().toPoint();
    const bool tenu = (souris->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0;

    // Returning true consumes the event so the label never sees it. On release MouseUp runs before
    // Click, so tool and size are set before Click writes the title.
    if (const int i = Indice(pctbouton_, objet); i >= 0) {
        if (type == QEvent::MouseButtonPress) {
            pctbouton_MouseDown(i);
        } else if (type == QEvent::MouseMove) {
            pctbouton_MouseMove(i, souris->buttons());
        } else {
            pctbouton_MouseUp(i, souris->button(), global);
            if (clic) {
                pctbouton_Click(i);
            }
        }
        return true;
    }
    // Silkscreen icons: a press sinks the frame; a move makes the hover frame opaque and raises it
    // only while no button is held.
    if (const int j = Indice(imgS_, objet); j >= 0) {
        if (type == QEvent::MouseButtonPress) {
            encadrer(controle, false);
        } else if (type == QEvent::MouseMove) {
            if (cadreOpaque) {
                cadreOpaque(true);
            }
            if (!tenu) {
                encadrer(controle, true);
            }
        } else {
            ImgS_MouseUp(j, souris->button(), global);
            if (clic) {
                ImgS_Click(j);
            }
        }
        return true;
    }
    // Grid pickers: both moves and releases raise the frame, and only a release inside can count
    // as a click.
    if (const int k = Indice(pctGrille_, objet); k >= 0) {
        if (type == QEvent::MouseButtonPress) {
            PctGrille_MouseDown(k);
        } else {
            encadrer(controle, true);
            if (clic) {
                PctGrille_Click(k);
            }
        }
        return true;
    }
    // The zoom caption sinks on press, rises on hover with no button held and on release, and
    // toggles only on a click.
    if (objet == lblZoom_) {
        if (type == QEvent::MouseButtonPress) {
            encadrer(controle, false);
        } else if (type == QEvent::MouseMove) {
            if (!tenu) {
                encadrer(controle, true);
            }
        } else {
            encadrer(controle, true);
            if (clic) {
                LblZoom_Click();
            }
        }
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

// Forwards to cadreBouton with releve true for a raised frame, false for a sunken one; nothing
// happens when the hook is unset.
void PaletteOutils::encadrer(QWidget* controle, bool releve) {
    if (cadreBouton) {
        cadreBouton(controle, releve);
    }
}

// Lets pending events, such as the frame change just asked for, run before the handler goes on
// with slower work.
void PaletteOutils::laisserPasserEvenements() {
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------
// Main tool buttons.

void PaletteOutils::pctbouton_MouseDown(int i) {
    encadrer(pctbouton_[i], false);
}

void PaletteOutils::pctbouton_MouseMove(int i, Qt::MouseButtons boutons) {
    if (cadreOpaque) {
        cadreOpaque(true);
    }
    if ((boutons & (Qt::LeftButton | Qt::RightButton)) == 0) {
        encadrer(pctbouton_[i], true);
    }
}

// Choosing a tool outside SelectPistes..SelectTextes first clears selection marks. The tool is
// stored before the dialog lays out its samples. Left on a sized tool applies its stored size,
// right opens the size dialog, and right on the text button opens the text menu at the pointer.
void PaletteOutils::pctbouton_MouseUp(int i, Qt::MouseButton bouton, QPoint global) {
    encadrer(pctbouton_[i], true);
    laisserPasserEvenements();
    if (i < Outils::SelectPistes || i > Outils::SelectTextes) {
        quitterSelection();
    }
    ctx_.dessin.Outil = static_cast<std::int16_t>(i);
    dialogue_->disposerEchantillons(static_cast<std::int16_t>(i));
    ctx_.edition.PointEnAttente = 0;
    if (masquerElastiques) {
        masquerElastiques();
    }
    const bool taille = i <= DernierOutilTaille;
    if (bouton == Qt::LeftButton && taille) {
        choisirTaille(i);
    } else if (bouton == Qt::RightButton && taille) {
        ouvrirDialogueTaille(i);
    } else if (bouton == Qt::RightButton && i == BoutonTexte && menuTexte) {
        menuTexte(global);
    }
}

// For sized tools the size was already applied on release, so only the title changes; any other
// tool becomes current, and all but the text button show the erase icon and hide the preview.
void PaletteOutils::pctbouton_Click(int i) {
    if (i <= DernierOutilTaille) {
        lblTitre_->setText(QString::fromUtf8(Bouton(i).titre));
        return;
    }
    ctx_.dessin.Outil = static_cast<std::int16_t>(i);
    const bool selection = i != BoutonTexte;
    montrerSelection(selection);
    if (selection && activerMenusFaceMiroir) {
        activerMenusFaceMiroir(false);
    }
}

// Selection tools show the erase icon and hide the preview; other tools do the reverse.
void PaletteOutils::montrerSelection(bool selection) {
    if (montrerIconeEffacer) {
        montrerIconeEffacer(selection);
    }
    pctDessin_->setVisible(!selection);
}

// The read-out uses the track's size as stored and twice the stored value for the other sized
// tools: a round pad stored as 30 reads 60 / 15.24 mm. The blocker stops setValue from calling
// HsbTaille_Change, which would store the rounded bar value back over the true size.
void PaletteOutils::choisirTaille(int i) {
    auto& edition = ctx_.edition;
    edition.OutilTaille = static_cast<std::int16_t>(i);
    const float stockee = edition.TaillesOutils[i];
    facteurTaille_ = i == 0 ? 1 : 2;
    {
        // The bar only shows the size: one it cannot hold stays as stored.
        const QSignalBlocker bloque(hsbTaille_);
        hsbTaille_->setValue(Arrondi(stockee));
    }
    montrerSelection(false);
    ecrireTxtTaille(TexteNombre(stockee));
    ecrireLectureTaille(i == 0 ? stockee : 2 * stockee);
    edition.TailleCourante = stockee;
    redessinerApercu();
}

void PaletteOutils::ecrireLectureTaille(float affichee) {
    // To the micrometre: a float size such as 0,8 would otherwise read 0,203200003... mm.
    const double mm = std::round(static_cast<double>(affichee) * MillimetresParUnite * 1e6) / 1e6;
    lblTaille_->setText(TexteNombre(affichee) + QStringLiteral(" / ") + TexteNombre(mm) +
                        QStringLiteral(" mm"));
    lblTaill_->setText(QStringLiteral("Taille : ") + TexteNombre(affichee));
}

// Clear, then grid, then element, so the element is drawn over the grid lines.
void PaletteOutils::redessinerApercu() {
    RasterSurface& surface = *apercu_;
    surface.Cls();
    GrilleApercu(surface, ctx_.dessin, ctx_.reglages.Couleurs);
    ApercuTaille(surface, ctx_.dessin.Outil, ctx_.edition.TailleCourante);
    pctDessin_->setPixmap(QPixmap::fromImage(surface.image()));
}

// Draws the grid over the current picture without clearing it, so the element already drawn stays.
void PaletteOutils::dessinerGrilleApercu() {
    RasterSurface& surface = *apercu_;
    GrilleApercu(surface, ctx_.dessin, ctx_.reglages.Couleurs);
    pctDessin_->setPixmap(QPixmap::fromImage(surface.image()));
}

// Does nothing while no sized tool is chosen, that is when OutilTaille lies outside 0..4.
void PaletteOutils::afficherTailleCourante() {
    const auto& edition = ctx_.edition;
    if (edition.OutilTaille < 0 || edition.OutilTaille > DernierOutilTaille) {
        return;
    }
    const float t = edition.TailleCourante;
    ecrireLectureTaille(edition.OutilTaille == 0 ? t : 2 * t);
    redessinerApercu();
}

void PaletteOutils::effacerLectureTaille() {
    lblTaill_->setText(QStringLiteral("Taille : "));
}

// ---------------------------------------------------------------------------------------
// Size dialog.

void PaletteOutils::creerDialogueTaille(QWidget* parent) {
    // The dialog's choice and clearing update the captions; its settings hook reads this palette's
    // ecrireReglages at call time, so that hook can be set after construction.
    dialogue_ = new FrmPistePastille(ctx_, parent);
    dialogue_->surTailleChoisie = [this] { afficherTailleCourante(); };
    dialogue_->surTailleEffacee = [this] { effacerLectureTaille(); };
    dialogue_->ecrireReglages = [this] {
        if (ecrireReglages) {
            ecrireReglages();
        }
    };
}

QString PaletteOutils::TxtTaille() const {
    return dialogue_->TxtTaille()->text();
}

void PaletteOutils::ecrireTxtTaille(const QString& texte) {
    dialogue_->TxtTaille()->setText(texte);
}

// The sized tool is set before the dialog opens so its samples and result apply to it; with no
// dialogues service, nothing is shown and no size is applied.
void PaletteOutils::ouvrirDialogueTaille(int i) {
    ctx_.edition.OutilTaille = static_cast<std::int16_t>(i);
    lblTitre_->setText(QString::fromUtf8(Bouton(i).titre));
    montrerSelection(false);
    dialogue_->effacerApercu();
    dialogue_->dessinerEchantillons();
    if (ctx_.dialogues == nullptr) {
        return;
    }
    ctx_.dialogues->modal(*dialogue_);
    appliquerTailleDialogue();
}

// A whole size within the bar goes through the bar; any other size the window accepted is kept
// as typed, the bar stopping at its nearest end. The chosen size is applied even when the bar
// already shows it, so that the box, the read-out and the stored size always agree.
void PaletteOutils::appliquerTailleDialogue() {
    // Example: 12.5 rounds to 12, which differs, so the bar moves silently to 12 and 12.5 is
    // applied as typed; 40 with the bar already at 40 emits no change, so HsbTaille_Change is
    // called directly; 40 with the bar at 30 goes through setValue and its signal. When no size is
    // kept, the tool's stored size goes back into the box and read-outs.
    auto& edition = ctx_.edition;
    const int outil = edition.OutilTaille;
    if (const auto retenue = dialogue_->TailleRetenue();
        retenue && outil >= 0 && outil <= DernierOutilTaille) {
        const int barre =
            std::clamp(Arrondi(*retenue), hsbTaille_->minimum(), hsbTaille_->maximum());
        if (static_cast<float>(barre) != *retenue) {
            const QSignalBlocker bloque(hsbTaille_);
            hsbTaille_->setValue(barre);
            appliquerTaille(*retenue);
        } else if (barre == hsbTaille_->value()) {
            HsbTaille_Change(barre);
        } else {
            hsbTaille_->setValue(barre);
        }
        return;
    }
    ecrireTxtTaille(TexteNombre(edition.TaillesOutils[outil]));
    edition.TailleCourante = edition.TaillesOutils[outil];
    afficherTailleCourante();
}

// ---------------------------------------------------------------------------------------
// Size bar.

void PaletteOutils::HsbTaille_Change(int v) {
    // A bar move while no sized tool is current snaps the bar to its maximum instead of applying;
    // the second signal that move causes takes this same branch and sets an unchanged value.
    auto& edition = ctx_.edition;
    const int outil = edition.OutilTaille;
    if (outil < 0 || outil > DernierOutilTaille) {
        hsbTaille_->setValue(hsbTaille_->maximum());
        return;
    }
    appliquerTaille(static_cast<float>(v));
}

// The size is stored under the tool last, after the read-outs and the preview, which reads
// TailleCourante, are up to date.
void PaletteOutils::appliquerTaille(float v) {
    auto& edition = ctx_.edition;
    const int outil = edition.OutilTaille;
    // Taken from the sized tool the bar serves, which becomes the current tool just below.
    facteurTaille_ = outil == 0 ? 1 : 2;
    ctx_.dessin.Outil = static_cast<std::int16_t>(outil);
    ecrireTxtTaille(TexteNombre(v));
    ecrireLectureTaille(static_cast<float>(facteurTaille_) * v);
    edition.TailleCourante = v;
    redessinerApercu();
    edition.TaillesOutils[static_cast<std::size_t>(outil)] = v;
}

// ---------------------------------------------------------------------------------------
// Silkscreen tools and component bars.

void PaletteOutils::quitterSelection() {
    // The drawing window is redrawn only when OterMarques returns true and a drawing window
    // exists.
    if (OterMarques(ctx_.doc) && ctx_.typon != nullptr) {
        ctx_.typon->redessiner();
    }
}

void PaletteOutils::ImgS_MouseUp(int j, Qt::MouseButton bouton, QPoint global) {
    encadrer(imgS_[j], true);
    // A right release on the DIL icon opens its menu at the pointer.
    if (bouton == Qt::RightButton && j == OutilDil && menuDil) {
        menuDil(global);
    }
}

// The triangle is refused with a message unless the zoom is exactly 1 and mirror mode is off; an
// unset miroirActif counts as off.
void PaletteOutils::ImgS_Click(int j) {
    if (j == OutilTriangle) {
        const bool miroir = miroirActif && miroirActif();
        if (ctx_.doc.Zoom != 1.0F || miroir) {
            if (ctx_.dialogues != nullptr) {
                ctx_.dialogues->message(QString::fromUtf8(MessageTriangle), Boutons::OK);
            }
            return;
        }
    }
    const DescripteurOutil& outil = IconeSeri(j);
    const EntreePalette& choix = outil.palette;
    const std::int16_t code = CodeDeLOutil(outil.outil);
    quitterSelection();
    if (j == OutilLigne) {
        ctx_.edition.PointEnAttente = 0;
    }
    lblTitre_->setText(QString::fromUtf8(choix.titre));
    // A non-zero longueurSeri marks a component: its orientation is reset and the length bar set
    // to its default. setValue only signals when the value changes, so the caption is written here
    // as well.
    const bool composant = choix.longueurSeri != 0;
    if (composant) {
        ctx_.edition.OrientationComposant = 0;
    }
    ctx_.dessin.Outil = code;
    if (composant) {
        hsbSeri_->setValue(choix.longueurSeri);
        lblSeri_->setText(*LectureComposant(code, hsbSeri_->value()));
    } else {
        lblSeri_->clear();
    }
    hsbSeri_->setEnabled(composant);
    vsbSeri_->setEnabled(choix.epaisseurSeri);
    // The thickness read-out shows what the bar holds, which the drawing window uses.
    lblH_->setText(choix.epaisseurSeri ? QString::number(vsbSeri_->value()) : QString());
    ctx_.edition.RendreFocus = 1;
}

// The length is stored for any tool, but the caption changes only for resistor, capacitor and DIL.
void PaletteOutils::HSBSeri_Change(int v) {
    ctx_.edition.LongueurSeri = v;
    if (const auto texte = LectureComposant(ctx_.dessin.Outil, v)) {
        lblSeri_->setText(*texte);
    }
}

void PaletteOutils::VSBSeri_Change(int v) {
    ctx_.edition.EpaisseurSeri = v;
    lblH_->setText(QString::number(v));
}

// ---------------------------------------------------------------------------------------
// Grid pitch picker.

namespace {
// Index 0 stands for pitch 2,54, held as 254; any other index for 1,27, held as 127.
std::int16_t PasDe(int indice) {
    return indice == 0 ? 254 : 127;
}
} // namespace

// In dot mode a press only sets the pitch; otherwise it makes a full choice with menu tick,
// pictures and sound. The drawing is redrawn either way.
void PaletteOutils::PctGrille_MouseDown(int indice) {
    encadrer(pctGrille_[indice], false);
    laisserPasserEvenements();
    if (ctx_.dessin.mnuPoints) {
        ctx_.dessin.PasGrille = PasDe(indice);
    } else {
        choisirPasGrille(indice);
    }
    if (redessiner) {
        redessiner();
    }
}

// In dot mode the clicked picture is hidden and the other shown, ImageGrilleCachee recording which
// one is hidden; this path does not redraw.
void PaletteOutils::PctGrille_Click(int indice) {
    if (ctx_.dessin.mnuPoints) {
        ctx_.dessin.PasGrille = PasDe(indice);
        ctx_.edition.ImageGrilleCachee = static_cast<std::int16_t>(indice);
        pctGrille_[indice]->hide();
        pctGrille_[1 - indice]->show();
        return;
    }
    choisirPasGrille(indice);
    if (redessiner) {
        redessiner();
    }
}

// Choosing a pitch this way turns dot mode off, so later clicks take the line-grid path.
void PaletteOutils::choisirPasGrille(int indice) {
    const std::int16_t pas = PasDe(indice);
    ctx_.dessin.PasGrille = pas;
    ctx_.dessin.mnuPoints = false;
    if (cocherGrille) {
        cocherGrille(pas);
    }
    accorderGrille(pas);
    if (ctx_.reglages.SonActif && jouerSon) {
        jouerSon(SonGrille);
    }
}

bool PaletteOutils::grilleVisible(int indice) const {
    return !pctGrille_.at(indice)->isHidden();
}

// Clears the hidden-picture record to -1 and shows both pickers, marking the one whose pitch
// equals pas; a pas other than 254 or 127 marks neither.
void PaletteOutils::accorderGrille(std::int16_t pas) {
    ctx_.edition.ImageGrilleCachee = -1;
    for (int k = 0; k < 2; ++k) {
        pctGrille_[k]->setPixmap(PaletteIcones::grille(k, PasDe(k) == pas));
        pctGrille_[k]->show();
    }
}

// ---------------------------------------------------------------------------------------
// Zoom toggle and captions written by others.

void PaletteOutils::LblZoom_Click() {
    // AffichageRapide is forced on for the zoom change and put back afterwards. The zoom toggles
    // between 1 and 2; the caption shows the zoom the next click would give.
    ctx_.edition.RendreFocus = 1;
    const bool rapide = ctx_.dessin.AffichageRapide;
    ctx_.dessin.AffichageRapide = true;
    const bool agrandir = ctx_.edition.ZoomActif == 0;
    const float zoom = agrandir ? 2.0F : 1.0F;
    ctx_.edition.ZoomActif = agrandir ? 1 : 0;
    afficherZoom(agrandir ? QStringLiteral("100%") : QStringLiteral("200%"),
                 agrandir ? QStringLiteral("2") : QStringLiteral("1"));
    ctx_.doc.Zoom = zoom;
    if (changerZoom) {
        changerZoom(zoom);
    }
    ctx_.dessin.AffichageRapide = rapide;
}

void PaletteOutils::afficherZoom(const QString& lblZoom, const QString& lblx) {
    lblZoom_->setText(lblZoom);
    lblx_->setText(lblx);
}

void PaletteOutils::setTitre(const QString& texte) {
    lblTitre_->setText(texte);
}

} // namespace velorne
