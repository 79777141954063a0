/*
 * Builds the main window as a vertical stack: icon bar, scrolling drawing area, silkscreen panel
 * and status panel. Two menu bars swap as the drawing window is shown or hidden. The constructor
 * creates the drawing window first, because the button frame and the scroll area need it, then
 * builds the panels, icons, status labels, menus and tool palette in that order. Commands that
 * live elsewhere reach the frame through std::function hooks set by brancher, brancherIcone and
 * the palette's callbacks, and the public methods near the end let those commands update labels,
 * buttons and the view. afficher runs the load step and then sizes the sheet from the room the
 * maximised window really gets.
 */
#include "frame/frm_velorne.h"

#include "editor/commandes_vue.h"
#include "editor/frm_typon.h"
#include "editor/menus_typon.h"
#include "frame/icones_barre.h"
#include "frame/image_icone.h"
#include "frame/palette_outils.h"
#include "render/outils.h"
#include "settings/core/fichier_reglages.h"
#include "settings/frm_notes.h"
#include "settings/sons.h"
#include "settings/verrou.h"
#include "ui/dialogues.h"
#include "ui/lecteur_sons.h"
#include "ui/texte_nombre.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velorne {

namespace {

constexpr int PasIcones = 36;
constexpr int MargeIcones = 6;
constexpr int LargeurUndo = 52;
constexpr int LargeurRetablir = 64;
// The palette starts after the eight icon slots, the two buttons and their gaps: 6 + 288 + 52 + 4
// + 64 + 16 = 430 pixels.
constexpr int GaucheBarrePalette =
    MargeIcones + 8 * PasIcones + LargeurUndo + 4 + LargeurRetablir + 16;
constexpr int GaucheEtatPalette = 556;
constexpr int IconeZoom = static_cast<int>(IconeBarre::Zoom);
constexpr int IconeEffacer = static_cast<int>(IconeBarre::Effacer);

const QString TitreFinProgramme = QStringLiteral("Fin de programme ....");

// The object names given here are looked up again by creerMenusFrame and
// activerSuppressionFichier, so a renamed entry must change there too.
const std::vector<EntreeMenu>& TableMenusFrame() {
    static const std::vector<EntreeMenu> table{
        {EntreeMenu::Menu, "mnuFile", "", "&Fichier"},
        {EntreeMenu::Commande, "mnuDelete", "mnuFile", "&Supprimer fichier...."},
        {EntreeMenu::Separateur, "mnuSep0", "mnuFile", ""},
        {EntreeMenu::Commande, "mnuExit", "mnuFile", "&Quitter"},
        {EntreeMenu::Menu, "mnuAffiche", "", "&Affichage"},
        {EntreeMenu::Commande, "mnuTypon", "mnuAffiche", "&Typon"},
        {EntreeMenu::Menu, "mnuAP", "", "?"},
        {EntreeMenu::Commande, "mnuAPropos", "mnuAP", "&A Propos"},
        {EntreeMenu::Commande, "mnuStat", "mnuAP", "&Statistiques"},
    };
    return table;
}

QWidget* Panneau(const QString& nom, int hauteur, QWidget* parent) {
    auto* panneau = new QWidget(parent);
    panneau->setObjectName(nom);
    panneau->setFixedHeight(hauteur);
    // Mouse tracking lets the event filter see moves over a panel with no button held.
    panneau->setMouseTracking(true);
    panneau->setAutoFillBackground(true);
    return panneau;
}

QLabel* Etiquette(const QString& nom, const QString& texte, QRect place, QWidget* parent,
                  bool enCreux) {
    auto* label = new QLabel(texte, parent);
    label->setObjectName(nom);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (enCreux) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    return label;
}

} // namespace

FrmVelorne::FrmVelorne(ContexteApplication& ctx, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), cadre_(15.0F) {
    setObjectName(QStringLiteral("FrmVelorne"));
    setWindowTitle(QStringLiteral("    Velorne"));
    // Registering here lets the tools reach the frame. The destructor clears the pointer only if
    // it still points to this window.
    ctx_.frame = this;
    // terminer leaves the event loop with code 0 by default and can be replaced.
    terminer = [] { QCoreApplication::exit(0); };
    demarrage_.setSingleShot(true);
    demarrage_.setInterval(AttenteDemarrageMs);

    typon_ = new FrmTypon(ctx_);
    cadre_ = CadreBouton(typon_->twipsParPixelX());
    creerPanneaux();
    creerBarreIcones();
    creerEtat();
    creerMenusFrame();
    creerPalette();
    actualiserBarreMenus();
}

FrmVelorne::~FrmVelorne() {
    // The palette's hooks reach the panels and the drawing window: it goes first.
    delete palette_;
    // Reset so that the forwarding methods below, which test palette_, skip the palette for the
    // rest of destruction.
    palette_ = nullptr;
    if (ctx_.frame == this) {
        ctx_.frame = nullptr;
    }
}

void FrmVelorne::creerPanneaux() {
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("ZoneCentrale"));
    auto* pile = new QVBoxLayout(centre);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);

    barreOutils_ = Panneau(QStringLiteral("PctBarreOutils"),
                           std::max(PaletteOutils::HauteurBarre, 42), centre);
    zone_ = new QScrollArea(centre);
    zone_->setObjectName(QStringLiteral("ZoneTypon"));
    // A fixed-size widget keeps the drawing window at the size given by setTaillePixels, with
    // scroll bars when it is larger than the viewport.
    zone_->setWidgetResizable(false);
    zone_->setFrameShape(QFrame::NoFrame);
    zone_->setBackgroundRole(QPalette::Dark);
    zone_->setWidget(typon_);
    outils_ = Panneau(QStringLiteral("PctOutils"), PaletteOutils::HauteurOutils, centre);
    etat_ = Panneau(QStringLiteral("PctEtat"), HauteurEtat, centre);
    // The silkscreen panel waits for its menu entry.
    outils_->hide();

    pile->addWidget(barreOutils_);
    pile->addWidget(zone_, 1);
    pile->addWidget(outils_);
    pile->addWidget(etat_);
    setCentralWidget(centre);

    // One separator sits at the bottom of the icon bar and one at the top of the status panel.
    // Their width of 100 holds only until dimensionnerDepuisCadre stretches them.
    separateurs_[0] = new QFrame(barreOutils_);
    separateurs_[0]->setGeometry(0, barreOutils_->height() - 1, 100, 1);
    separateurs_[1] = new QFrame(etat_);
    separateurs_[1]->setGeometry(0, 0, 100, 1);
    for (int i = 0; i < 2; ++i) {
        auto* ligne = static_cast<QFrame*>(separateurs_[static_cast<std::size_t>(i)]);
        ligne->setObjectName(QStringLiteral("LineSeparateur_%1").arg(i));
        ligne->setFrameStyle(QFrame::HLine | QFrame::Plain);
        ligne->setForegroundRole(QPalette::Mid);
    }
    // The filter watches moves over these panels to hide the hover frame, and the drawing window's
    // show and hide to swap the menu bars.
    for (QWidget* p : {barreOutils_, outils_}) {
        p->installEventFilter(this);
    }
    typon_->installEventFilter(this);
}

void FrmVelorne::creerBarreIcones() {
    decorBarre_ = new QWidget(barreOutils_);
    decorBarre_->setObjectName(QStringLiteral("ShapeBarre"));
    decorBarre_->setGeometry(2, 2, MargeIcones + 8 * PasIcones, barreOutils_->height() - 5);
    decorBarre_->setAttribute(Qt::WA_TransparentForMouseEvents);
    decorBarre_->setAutoFillBackground(true);
    decorBarre_->setBackgroundRole(QPalette::Light);

    // Icons are centred vertically: (bar height − icon size) / 2 pixels from the top.
    const int haut = (barreOutils_->height() - IconesBarre::Taille) / 2;
    for (int i = 0; i < IconesBarre::Nombre; ++i) {
        auto* icone = new ImageIcone(barreOutils_);
        icone->setObjectName(QStringLiteral("ImgIcone_%1").arg(i));
        icone->setPixmap(IconesBarre::image(i));
        icone->setToolTip(IconesBarre::infoBulle(i));
        icone->setGeometry(MargeIcones + i * PasIcones, haut, IconesBarre::Taille,
                           IconesBarre::Taille);
        // A press shows the frame pressed in and shifts the icon, and a release raises it. A move
        // without the left button also shows it raised, so hovering frames the icon, and the halo
        // is cleared.
        icone->surEnfonce = [this, icone](Qt::MouseButton) { cadre_.cadrer(icone, false); };
        icone->surRelache = [this, icone](Qt::MouseButton) { cadre_.cadrer(icone, true); };
        icone->surDeplace = [this, icone](Qt::MouseButtons boutons) {
            cadre_.setOpaque(false);
            if (!(boutons & Qt::LeftButton)) {
                cadre_.cadrer(icone, true);
            }
        };
        // i is captured by value, so each icon passes its own index.
        icone->surClic = [this, i] { ImgIcone_Click(i); };
        icones_[static_cast<std::size_t>(i)] = icone;
    }
    // The Effacer icon starts hidden and is shown through the palette's montrerIconeEffacer hook.
    icones_[IconeEffacer]->hide();

    cmdUndo_ = new QPushButton(QStringLiteral("Undo"), barreOutils_);
    cmdUndo_->setObjectName(QStringLiteral("CmdUndo"));
    // Undo sits 8 pixels after the icon slots and is centred vertically. Both buttons stay
    // disabled until activerUndo and activerRetablir enable them.
    cmdUndo_->setGeometry(MargeIcones + 8 * PasIcones + 8, (barreOutils_->height() - 26) / 2,
                          LargeurUndo, 26);
    cmdUndo_->setEnabled(false);
    connect(cmdUndo_, &QPushButton::clicked, this, [this] { CmdUndo_Click(); });

    cmdRedo_ = new QPushButton(QStringLiteral("Rétablir"), barreOutils_);
    cmdRedo_->setObjectName(QStringLiteral("CmdRedo"));
    cmdRedo_->setGeometry(cmdUndo_->geometry().right() + 5, cmdUndo_->y(), LargeurRetablir, 26);
    cmdRedo_->setEnabled(false);
    connect(cmdRedo_, &QPushButton::clicked, this, [this] { CmdRedo_Click(); });
}

void FrmVelorne::creerEtat() {
    const int h = HauteurEtat - 4;
    Etiquette(QStringLiteral("Label4"), QStringLiteral("Nom du Fichier"), QRect(6, 2, 92, h), etat_,
              false);
    lblTypon_ = Etiquette(QStringLiteral("LblTypon"), QString::fromStdString(ctx_.doc.NomTypon),
                          QRect(100, 2, 240, h), etat_, true);
    lblDate_ = Etiquette(QStringLiteral("LblDate"), QString(), QRect(346, 2, 86, h), etat_, true);
    lblCoor_ = Etiquette(QStringLiteral("LblCoor"), QString(), QRect(438, 2, 110, h), etat_, true);
}

void FrmVelorne::creerMenusFrame() {
    barreFrame_ = new QMenuBar;
    barreFrame_->setObjectName(QStringLiteral("BarreMenusFrame"));
    // Both bars stay inside the window instead of going to a native menu bar, so
    // actualiserBarreMenus can show one and hide the other.
    barreFrame_->setNativeMenuBar(false);
    ConstruireMenus(TableMenusFrame(), this, barreFrame_);
    typon_->barreMenus()->setNativeMenuBar(false);

    zoneMenus_ = new QWidget;
    zoneMenus_->setObjectName(QStringLiteral("ZoneMenus"));
    auto* pile = new QVBoxLayout(zoneMenus_);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    pile->addWidget(barreFrame_);
    pile->addWidget(typon_->barreMenus());
    setMenuWidget(zoneMenus_);

    // Finds an action by object name among the frame's direct children, or returns nullptr.
    auto entree = [this](const char* nom) {
        return findChild<QAction*>(QString::fromUtf8(nom), Qt::FindDirectChildrenOnly);
    };
    connect(entree("mnuExit"), &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(entree("mnuTypon"), &QAction::triggered, this, [this] { mnuTypon_Click(); });
    // These three commands are set later by brancher. Each connection holds a pointer to the
    // member, so it calls whatever is set when triggered and does nothing while the member is
    // empty.
    const std::pair<const char*, std::function<void()>*> relais[] = {
        {"mnuDelete", &mnuDelete_Click},
        {"mnuAPropos", &mnuAPropos_Click},
        {"mnuStat", &mnuStat_Click},
    };
    for (const auto& [nom, commande] : relais) {
        connect(entree(nom), &QAction::triggered, this, [c = commande] {
            if (*c) {
                (*c)();
            }
        });
    }
}

void FrmVelorne::creerPalette() {
    PanneauxPalette panneaux;
    panneaux.barreOutils = barreOutils_;
    panneaux.outils = outils_;
    panneaux.etat = etat_;
    // In the status panel the palette starts at 556, just after LblCoor, which ends at 438 + 110 =
    // 548.
    panneaux.gaucheBarre = GaucheBarrePalette;
    panneaux.gaucheEtat = GaucheEtatPalette;
    palette_ = new PaletteOutils(ctx_, panneaux, this);
    // The hooks are set only after the palette is constructed, so they are empty while its
    // constructor runs.
    brancherPalette();
}

void FrmVelorne::brancherPalette() {
    PaletteOutils& p = *palette_;
    p.cadreBouton = [this](QWidget* controle, bool releve) { cadre_.cadrer(controle, releve); };
    p.cadreOpaque = [this](bool opaque) { cadre_.setOpaque(opaque); };
    p.montrerIconeEffacer = [this](bool visible) { icones_[IconeEffacer]->setVisible(visible); };
    p.masquerElastiques = [this] { typon_->masquerElastiques(); };
    p.activerMenusFaceMiroir = [this](bool actifs) {
        // SelectionEnCours is set to the inverse of actifs before the five face and mirror entries
        // are refreshed.
        ctx_.edition.SelectionEnCours = !actifs;
        typon_->commandes().actualiser({CommandeTypon::mnuFace1, CommandeTypon::mnuFace2,
                                        CommandeTypon::mnuMiroirH, CommandeTypon::mnuMiroirV,
                                        CommandeTypon::mnuAnnuleMiroir});
    };
    p.menuTexte = [this](QPoint global) { typon_->menu(MenuTypon::Texte)->popup(global); };
    p.menuDil = [this](QPoint global) { typon_->menu(MenuTypon::Dil)->popup(global); };
    p.miroirActif = [this] { return ctx_.dessin.MiroirVue != Miroir::Aucun; };
    // The step argument is ignored, and the three grid entries are refreshed from the current
    // state.
    p.cocherGrille = [this](std::int16_t) {
        typon_->commandes().actualiser({CommandeTypon::mnuDrawGrille1,
                                        CommandeTypon::mnuDrawGrille2, CommandeTypon::mnuPoints});
    };
    p.redessiner = [this] { typon_->redessiner(); };
    // A failed write keeps the values in memory; the next change of a preference tries again.
    p.ecrireReglages = [this] { ctx_.magasinReglages.enregistrer(); };
    p.jouerSon = [this](int numero) { jouerSon(numero); };
    p.changerZoom = [this](float facteur) { Zoomer(typon_->services(), facteur); };
}

bool FrmVelorne::MDIForm_Load() {
    Reglages& reglages = ctx_.reglages;
    const bool verrou = reglages.EtatVerrou == 1;
    // The settings show their own entries.
    AfficherVerrou(ctx_);
    AfficherSon(ctx_);
    // With the lock on, a failed access check makes afficher end the program. An unset checker
    // lets loading go on.
    if (verrou && verifierCodeAcces && !verifierCodeAcces()) {
        return false;
    }
    typon_->commandes().actualiser({CommandeTypon::mnuCoord, CommandeTypon::mnuPistesContinues,
                                    CommandeTypon::mnuEcranDemarrage});
    ctx_.doc.Face = 1;
    // The Label7 and Label8 decor labels are sent behind the icons only if the bar holds them.
    for (const char* nom : {"Label7", "Label8"}) {
        if (auto* decor = barreOutils_->findChild<QLabel*>(QString::fromUtf8(nom))) {
            decor->lower();
        }
    }
    decorBarre_->lower();
    lblDate_->setText(QString::fromStdString(ctx_.doc.Aujourdhui().texte()));

    typon_->Form_Load();
    typon_->show();

    // Tool sizes and the selected size are reset at every load, and the document starts marked as
    // saved.
    ctx_.edition.TaillesOutils = {3, 5, 4, 3, 3};
    ctx_.edition.OutilTaille = 5;
    ctx_.doc.Enregistre = true;
    return true;
}

void FrmVelorne::afficher() {
    // A refused load ends the program before the window is shown.
    if (!MDIForm_Load()) {
        terminer();
        return;
    }
    // Starting from the available screen area means the first resize already comes close to the
    // final size.
    if (const QScreen* ecran = screen()) {
        setGeometry(ecran->availableGeometry());
    }
    // The window manager adds its frame and maximises after the first resize: until it is
    // done the drawing window follows the room it really gets.
    demarrage_.start();
    showMaximized();
}

void FrmVelorne::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void FrmVelorne::MDIForm_Resize() {
    // The first resize after construction always moves the window to the origin and sizes the
    // sheet.
    if (resizeFait_ == 0) {
        move(0, 0);
        dimensionnerDepuisCadre();
        resizeFait_ = 1;
        return;
    }
    // Each resize during start-up restarts the single-shot timer, pushing its end back by
    // AttenteDemarrageMs. The sheet is resized again only while feuilleDeDepart holds.
    if (demarrageEnCours()) {
        demarrage_.start();
        if (feuilleDeDepart()) {
            dimensionnerDepuisCadre();
        }
    }
}

// Nothing drawn, opened, zoomed or mirrored yet: sizing the sheet again loses nothing.
bool FrmVelorne::feuilleDeDepart() const {
    const Document& doc = ctx_.doc;
    // Zoom is compared exactly with Grossissement, so any zoom step away from it counts as zoomed.
    return TotalElements(doc) == 0 && doc.ModeFichier == 0 &&
           doc.Zoom == ctx_.reglages.Grossissement && ctx_.dessin.MiroirVue == Miroir::Aucun;
}

void FrmVelorne::dimensionnerDepuisCadre() {
    // Separators take the screen width rather than the window's, so they still reach the edge
    // after maximising.
    const int largeurEcran = screen() != nullptr ? screen()->geometry().width() : width();
    for (QWidget* ligne : separateurs_) {
        ligne->resize(largeurEcran, ligne->height());
    }

    // The panels are placed now, before the central area has been shown.
    centralWidget()->layout()->setGeometry(centralWidget()->rect());
    // maximumViewportSize is the room the viewport gets when no scroll bar is shown.
    const QSize interieur = zone_->maximumViewportSize();
    constexpr float TwipsMax = std::numeric_limits<std::int16_t>::max();
    // The sizes are kept in 16-bit twips: a larger screen gets the largest window they hold.
    const int largeur =
        std::min(interieur.width(), static_cast<int>(TwipsMax / typon_->twipsParPixelX()));
    // Both axes use the same cap: at 15 twips per pixel it is 32767 / 15 = 2184 pixels.
    const int hauteur =
        std::min(interieur.height(), static_cast<int>(TwipsMax / typon_->twipsParPixelY()));
    typon_->setTaillePixels(largeur, hauteur);

    Document& doc = ctx_.doc;
    // The typon and the sheet start with the same size in twips, and the drawing size in pixels is
    // read back after setTaillePixels.
    doc.LargeurTypon = doc.LargeurFeuille = static_cast<std::int16_t>(typon_->largeurTwips());
    doc.HauteurTypon = doc.HauteurFeuille = static_cast<std::int16_t>(typon_->hauteurTwips());
    doc.LargeurDessin = static_cast<std::int16_t>(typon_->width());
    doc.HauteurDessin = static_cast<std::int16_t>(typon_->height());

    const float grossissement = ctx_.reglages.Grossissement;
    // The scale spans the pixel size divided by Grossissement: 1000 pixels at Grossissement 2 give
    // 500 across, while the twips size below is multiplied by 2.
    typon_->surface().setScale(0, 0, doc.LargeurDessin / grossissement,
                               doc.HauteurDessin / grossissement);
    typon_->setTailleTwips(doc.LargeurTypon * grossissement, doc.HauteurTypon * grossissement);
    typon_->redessiner();
}

void FrmVelorne::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Activation is passed on only while the drawing window is shown.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !typon_->isHidden()) {
        typon_->Form_Activate();
    }
}

bool FrmVelorne::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == typon_ &&
        (evenement->type() == QEvent::ShowToParent || evenement->type() == QEvent::HideToParent)) {
        // Showing or hiding the drawing window swaps the visible menu bar.
        actualiserBarreMenus();
    } else if ((objet == barreOutils_ || objet == outils_) &&
               evenement->type() == QEvent::MouseMove) {
        auto* panneau = static_cast<QWidget*>(objet);
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        // Only moves over the panel's bare background count. Moves over a child control are left
        // to that control.
        if (panneau->childAt(souris->position().toPoint()) == nullptr) {
            survolPanneau();
        }
    }
    // Returning the base result lets every event continue to its target.
    return QMainWindow::eventFilter(objet, evenement);
}

void FrmVelorne::survolPanneau() {
    cadre_.masquer();
    typon_->masquerElastiques();
    // Set so the drawing window takes the focus back on its next pointer move.
    ctx_.edition.RendreFocus = 1;
}

void FrmVelorne::actualiserBarreMenus() {
    const bool typonMontre = !typon_->isHidden();
    typon_->barreMenus()->setVisible(typonMontre);
    // Exactly one bar is visible: the drawing window's while it is shown, the frame's otherwise.
    barreFrame_->setVisible(!typonMontre);
}

void FrmVelorne::ImgIcone_Click(int indice) {
    // The zoom icon is handled here. Any other index goes to the command set by brancherIcone, and
    // an unset or out-of-range index does nothing.
    if (indice == IconeZoom) {
        palette_->setTitre(QStringLiteral("Zoom + / Zoom -"));
        if (ctx_.reglages.SonActif) {
            jouerSon(Sons::Zoom);
        }
        ctx_.dessin.Outil = Outils::Zoom;
        typon_->surface().setMousePointer(PointeurPerso);
        return;
    }
    if (indice >= 0 && indice < IconesBarre::Nombre &&
        commandeIcone[static_cast<std::size_t>(indice)]) {
        commandeIcone[static_cast<std::size_t>(indice)]();
    }
}

void FrmVelorne::CmdUndo_Click() {
    typon_->annulerEtape();
    if (QWidget* apercu = palette_->PctDessin()) {
        apercu->setFocus();
    }
}

void FrmVelorne::CmdRedo_Click() {
    typon_->retablirEtape();
    if (QWidget* apercu = palette_->PctDessin()) {
        apercu->setFocus();
    }
}

void FrmVelorne::mnuExit_Click() {
    // Oui ends the program only if the notes window agrees to close. Non keeps the program
    // running, points to the drawing window and hides the notes. Any other answer does nothing.
    const Reponse reponse = ctx_.dialogues->message(
        QStringLiteral("Avez-vous pensé à enregistrer votre projet avant de Quitter\n"
                       "                  Velorne ?"),
        Boutons::OuiNonAnnuler, Icone::Aucune, TitreFinProgramme);
    if (reponse == Reponse::Oui) {
        if (preparerFin()) {
            terminer();
        }
    } else if (reponse == Reponse::Non) {
        ctx_.dialogues->message(
            QStringLiteral("Quittez l'application à partir de la fenêtre de dessin du typon ..."));
        if (masquerNotes) {
            masquerNotes();
        }
    }
}

void FrmVelorne::mnuTypon_Click() {
    typon_->show();
    if (masquerNotes) {
        masquerNotes();
    }
}

// ---------------------------------------------------------------------------------------
// What the commands ask of the frame.

void FrmVelorne::afficherNomTypon(const QString& nom) {
    lblTypon_->setText(nom);
}

void FrmVelorne::afficherDate(const QString& date) {
    lblDate_->setText(date);
}

void FrmVelorne::afficherCoordonnees(const QString& texte) {
    lblCoor_->setText(texte);
}

void FrmVelorne::activerUndo(bool actif) {
    cmdUndo_->setEnabled(actif);
}

void FrmVelorne::activerRetablir(bool actif) {
    cmdRedo_->setEnabled(actif);
}

void FrmVelorne::montrerIcone(IconeBarre icone, bool visible) {
    ImgIcone(static_cast<int>(icone))->setVisible(visible);
}

void FrmVelorne::activerIcone(IconeBarre icone, bool actif) {
    ImgIcone(static_cast<int>(icone))->setEnabled(actif);
}

void FrmVelorne::montrerBarreOutils(bool visible) {
    barreOutils_->setVisible(visible);
}

void FrmVelorne::montrerOutilsSerigraphie(bool visible) {
    outils_->setVisible(visible);
}

void FrmVelorne::masquerCadreSurvol() {
    cadre_.masquer();
}

void FrmVelorne::activerSuppressionFichier(bool actif) {
    // Kept as the inverse of actif so the drawing window's entry reads the same answer when
    // refreshed.
    ctx_.edition.SuppressionRefuseeNotes = !actif;
    if (auto* entree =
            findChild<QAction*>(QStringLiteral("mnuDelete"), Qt::FindDirectChildrenOnly)) {
        entree->setEnabled(actif);
    }
    // The drawing window's bar is the one on screen: its twin entry follows the notes too.
    typon_->commandes().actualiser({CommandeTypon::mnuDelete});
}

void FrmVelorne::afficherZoom(float facteur) {
    // palette_ is null until creerPalette runs and after the destructor deletes it, so each
    // forwarding method checks it.
    if (palette_ != nullptr) {
        // The first text depends only on whether the factor exceeds 1. The factor itself is
        // written with the user's decimal separator, as 1.5 or 1,5.
        palette_->afficherZoom(facteur > 1.0F ? QStringLiteral("100%") : QStringLiteral("200%"),
                               QLocale().toString(static_cast<double>(facteur)));
    }
}

void FrmVelorne::afficherTitre(const QString& titre) {
    if (palette_ != nullptr) {
        palette_->setTitre(titre);
    }
}

void FrmVelorne::accorderGrille(std::int16_t pas) {
    if (palette_ != nullptr) {
        palette_->accorderGrille(pas);
    }
}

void FrmVelorne::dessinerGrilleApercu() {
    if (palette_ != nullptr) {
        palette_->dessinerGrilleApercu();
    }
}

void FrmVelorne::montrerApercuOutil() {
    if (palette_ != nullptr && palette_->PctDessin() != nullptr) {
        palette_->PctDessin()->show();
    }
}

void FrmVelorne::masquerApercuOutil() {
    if (palette_ != nullptr && palette_->PctDessin() != nullptr) {
        palette_->PctDessin()->hide();
    }
}

void FrmVelorne::reglerBarreTaille(int valeur) {
    if (palette_ != nullptr) {
        palette_->HsbTaille()->setValue(valeur);
    }
}

void FrmVelorne::placerVue(int x, int y) {
    // QScrollBar clamps values outside its range.
    zone_->horizontalScrollBar()->setValue(x);
    zone_->verticalScrollBar()->setValue(y);
}

QSize FrmVelorne::tailleVue() const {
    // The visible part of the drawing area, without the scroll bars.
    return zone_->viewport()->size();
}

void FrmVelorne::brancherIcone(IconeBarre icone, std::function<void()> commande) {
    commandeIcone.at(static_cast<std::size_t>(icone)) = std::move(commande);
}

void FrmVelorne::brancher(CommandeCadre commande, std::function<void()> action) {
    // Assigning an empty action clears the command, and the menu relays and mnuExit_Click then
    // skip it.
    switch (commande) {
    case CommandeCadre::SupprimerFichier:
        mnuDelete_Click = std::move(action);
        break;
    case CommandeCadre::APropos:
        mnuAPropos_Click = std::move(action);
        break;
    case CommandeCadre::Statistiques:
        mnuStat_Click = std::move(action);
        break;
    case CommandeCadre::MasquerNotes:
        masquerNotes = std::move(action);
        break;
    }
}

void FrmVelorne::jouerSon(int numero) {
    // No sound plays unless the context holds a player.
    if (ctx_.JouerSon) {
        ctx_.JouerSon(numero);
    }
}

bool FrmVelorne::preparerFin() {
    // Only a FrmNotes that is a direct child of the frame is asked. Without one, quitting goes
    // ahead.
    auto* notes = findChild<FrmNotes*>(QString(), Qt::FindDirectChildrenOnly);
    return notes == nullptr || notes->fermerPourQuitter();
}

void FrmVelorne::terminerProgramme() {
    // Calls through the hook, so a replaced terminer is what runs.
    if (terminer) {
        terminer();
    }
}

} // namespace velorne
