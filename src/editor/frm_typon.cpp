/*
 * Runs the drawing window. The constructor builds the menus, registers each command's action by
 * name, wires the popup twins and check marks, declares which entries are enabled or checked, and
 * hooks the window into the shared context; the destructor unhooks it. The widget and its raster
 * surface keep the same pixel size. Painting shows the surface picture, composed over the
 * background when that is shown, then the rubber-band lines and shapes. Pointer, key and wheel
 * events are turned into drawing units and passed to the std::function handlers that installed
 * modules set. The hidden list mirrors the document's undo steps.
 */
#include "editor/frm_typon.h"

#include "document/document.h"
#include "editor/commandes_echelle.h"
#include "editor/commandes_fond.h"
#include "editor/commandes_services.h"
#include "editor/commandes_typon.h"
#include "editor/commandes_vue.h"
#include "editor/curseurs.h"
#include "editor/enregistrement.h"
#include "editor/frm1.h"
#include "editor/menus_typon.h"
#include "editor/selection.h"
#include "editor/souris_typon.h"
#include "render/echelle.h"
#include "render/grilles.h"
#include "render/outils.h"
#include "render/qt_couleur.h"
#include "render/redessiner_typon.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

namespace velorne {

namespace {

// The code Form_KeyDown receives for the Delete key: keyPressEvent turns Qt::Key_Delete into it
// and Form_KeyDown compares against it, so both must keep using this constant.
constexpr int ToucheSuppr = 46;

// Popup entries that only run the bar entry of the same command.
constexpr std::pair<CommandeTypon, CommandeTypon> Jumeaux[] = {
    {CommandeTypon::mnutexteF, CommandeTypon::mnutexte},
    {CommandeTypon::mnuDeplaceF, CommandeTypon::mnuDeplace},
    {CommandeTypon::mnuselectpisteF, CommandeTypon::mnuselectpiste},
    {CommandeTypon::mnuselectpastilleF, CommandeTypon::mnuselectpastille},
    {CommandeTypon::mnuselectexteF, CommandeTypon::mnuSelectexte},
    {CommandeTypon::mnuOpenF, CommandeTypon::mnuOpen},
    {CommandeTypon::mnuCloseF, CommandeTypon::mnuClose},
    {CommandeTypon::mnuRegisterF, CommandeTypon::mnuRegister},
    {CommandeTypon::mnurefreschF, CommandeTypon::mnurefresch},
};

// The dots per inch are rounded before the lookup, so 95.6 and 96.4 both count as 96.
float TwipsParPixel(qreal dpi) {
    return TwipsParPixelEcran(static_cast<int>(std::lround(dpi)));
}

// Can be nullptr; the constructor tests for that and falls back to TwipsParPixelEcran(0).
QScreen* Ecran() {
    return QGuiApplication::primaryScreen();
}

} // namespace

// twipsX_ and twipsY_ are declared before surface_ in the class, so they are set before the
// surface size divides by them; with 15 twips per pixel the picture starts at 11520/15 = 768 by
// 8640/15 = 576 pixels.
FrmTypon::FrmTypon(ContexteApplication& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx),
      twipsX_(Ecran() ? TwipsParPixel(Ecran()->logicalDotsPerInchX()) : TwipsParPixelEcran(0)),
      twipsY_(Ecran() ? TwipsParPixel(Ecran()->logicalDotsPerInchY()) : TwipsParPixelEcran(0)),
      surface_(GenreSurface::FenetreDessin,
               static_cast<int>(std::lround(LargeurInitiale / twipsX_)),
               static_cast<int>(std::lround(HauteurInitiale / twipsY_))),
      barre_(new QMenuBar(this)), lst_(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmTypon"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The widget starts at the picture's size, so ajusterSurface finds nothing to change on the
    // first resize event.
    resize(surface_.image().size());

    barre_->setObjectName(QStringLiteral("BarreMenusTypon"));
    // The bar stays a widget inside this window instead of moving to a platform menu bar.
    barre_->setNativeMenuBar(false);
    ConstruireMenus(TableMenusTypon(), this, barre_);
    // Each command is registered with the direct child action of its name; a name ConstruireMenus
    // did not create gives nullptr.
    for (int i = 0; i < NombreCommandes; ++i) {
        const auto commande = static_cast<CommandeTypon>(i);
        commandes_.poser(commande, action(QString::fromUtf8(NomCommande(commande))));
    }
    // Runs after the loop, once every command is in the registry the shortcuts are set through.
    PoserRaccourcis(RaccourcisTypon(), commandes_);
    brancherMenus();
    declarerEtats();
    // After declarerEtats, since refreshing the marks reads the states it just declared.
    cocherEtatVue();

    lst_->setObjectName(QStringLiteral("Lst"));
    lst_->hide();

    // repaint, not update: the picture appears at once, even in the middle of a long drawing loop.
    surface_.setRafraichir([this] { repaint(); });
    surface_.setSurPointeur([this](int code) { setCursor(CurseurDuPointeur(code)); });
    ctx_.typon = this;
    ctx_.doc.SurUndoActif = [this](bool) { actualiserUndo(); };
    // The notice lives on the stack for the modal call only; Frm1 accepts itself at its second
    // timer tick, so the call returns on its own. Without a dialogue service nothing is shown.
    ctx_.dessin.AfficherAvisDessin = [this] {
        Frm1 avis(this);
        if (ctx_.dialogues != nullptr) {
            ctx_.dialogues->modal(avis);
        }
    };
}

// The context callbacks capture this and are cleared first. ctx_.typon is only reset while it
// still names this window, so a window registered later is kept.
FrmTypon::~FrmTypon() {
    ctx_.doc.SurUndoActif = nullptr;
    ctx_.dessin.AfficherAvisDessin = nullptr;
    if (ctx_.typon == this) {
        ctx_.typon = nullptr;
    }
}

// ConstruireMenus creates actions and menus as direct children of this window; anything deeper, or
// an unknown name, gives nullptr.
QAction* FrmTypon::action(const QString& nom) const {
    return findChild<QAction*>(nom, Qt::FindDirectChildrenOnly);
}

QMenu* FrmTypon::menu(const QString& nom) const {
    return findChild<QMenu*>(nom, Qt::FindDirectChildrenOnly);
}

QMenu* FrmTypon::menu(MenuTypon menu) const {
    switch (menu) {
    case MenuTypon::Fichier:
        return this->menu(QStringLiteral("mnuFile"));
    case MenuTypon::Flottant:
        return this->menu(QStringLiteral("mnuFlottant"));
    case MenuTypon::Dil:
        return this->menu(QStringLiteral("mnuDIL"));
    case MenuTypon::Texte:
        return this->menu(QStringLiteral("mnuTxt"));
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

void FrmTypon::brancherMenus() {
    for (const auto& [jumeau, commande] : Jumeaux) {
        QAction* barre = action(commande);
        // Triggering the bar entry runs whatever is connected to it, so each command needs only
        // one connection.
        connect(action(jumeau), &QAction::triggered, barre, [barre] { barre->trigger(); });
    }
    // What the entries show may have changed by other means than their commands.
    for (QMenu* m : findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        connect(m, &QMenu::aboutToShow, this, [this] { commandes_.actualiser(); });
    }
    for (const EntreeMenu& e : TableMenusTypon()) {
        if (e.genre == EntreeMenu::Commande && e.cochable) {
            // A click never moves a check mark by itself: connected first, this puts it back
            // before any command runs, so a command reads the mark as it was before the click
            // and sets the marks it changes.
            QAction* a = action(QString::fromUtf8(e.nom));
            connect(a, &QAction::triggered, a, [a](bool coche) { a->setChecked(!coche); });
        }
    }
    // Undo, redo and the screen-printing toggle belong to the window itself and are connected here
    // rather than by an installed module.
    connect(action(CommandeTypon::mnuUndo), &QAction::triggered, this, [this] { annulerEtape(); });
    connect(action(CommandeTypon::mnuRedo), &QAction::triggered, this, [this] { retablirEtape(); });
    connect(action(CommandeTypon::mnuMasquer), &QAction::triggered, this,
            [this] { mnuMasquer_Click(); });
}

void FrmTypon::declarerEtats() {
    const Document& doc = ctx_.doc;
    const EtatEdition& edition = ctx_.edition;
    const Reglages& reglages = ctx_.reglages;
    const EtatDessin& dessin = ctx_.dessin;
    const CalqueFond& fond = ctx_.fond.calque;
    // The lambdas capture references, not copies: each refresh of the registry reads the context
    // as it is then.
    const auto nomme = [&edition] { return edition.TyponNomme; };
    const auto sansNom = [&edition] { return !edition.TyponNomme; };
    const auto fondCharge = [&fond] { return fond.charge(); };
    const auto horsSelection = [&edition] { return !edition.SelectionEnCours; };
    // An entry is disabled while the zoom already equals its factor: at Zoom 2.0 only mnu200 of
    // the four is greyed.
    const auto zoom = [&doc](CommandeTypon commande, float facteur) {
        return EtatCommande{commande, [&doc, facteur] { return doc.Zoom != facteur; }};
    };
    // Each entry gives a command, an enabled condition and a check condition, where {} gives none.
    // mnuFace1, mnuFace2, mnuMiroirH and mnuMiroirV appear twice, once per kind of condition.
    const EtatCommande etats[] = {
        {CommandeTypon::mnuOpen, sansNom},
        {CommandeTypon::mnuOpenF, sansNom},
        {CommandeTypon::mnuClose, nomme},
        {CommandeTypon::mnuCloseF, nomme},
        {CommandeTypon::mnuDelete, [&edition] { return SuppressionPermise(edition); }},
        // The list of steps the window keeps, not the document's: it follows at each change.
        {CommandeTypon::mnuUndo, [this] { return lst_->count() > 0; }},
        {CommandeTypon::mnuRedo, [&doc] { return !doc.Retablir.empty(); }},
        zoom(CommandeTypon::mnu100, 1.0F),
        zoom(CommandeTypon::mnu200, 2.0F),
        zoom(CommandeTypon::mnu300, 3.0F),
        zoom(CommandeTypon::mnu400, 4.0F),
        {CommandeTypon::mnuFace1, horsSelection},
        {CommandeTypon::mnuFace2, horsSelection},
        {CommandeTypon::mnuMiroirH, horsSelection},
        {CommandeTypon::mnuMiroirV, horsSelection},
        {CommandeTypon::mnuAnnuleMiroir, horsSelection},
        {CommandeTypon::mnuFondCaler, fondCharge},
        {CommandeTypon::mnuFondTransparence, fondCharge},
        {CommandeTypon::mnuFondAfficher, fondCharge, [&fond] { return fond.montre(); }},
        {CommandeTypon::mnuFondRetirer, fondCharge},
        {CommandeTypon::mnuMotPasse, {}, [&reglages] { return reglages.EtatVerrou == 1; }},
        {CommandeTypon::mnuCode, [&reglages] { return reglages.EtatVerrou == 1; }},
        {CommandeTypon::mnu1, {}, [&reglages] { return reglages.Grossissement == 1.0F; }},
        {CommandeTypon::mnu2, {}, [&reglages] { return reglages.Grossissement == 2.0F; }},
        {CommandeTypon::mnuDrawGrille1,
         {},
         [&dessin] { return !dessin.mnuPoints && dessin.PasGrille == 254; }},
        {CommandeTypon::mnuDrawGrille2,
         {},
         [&dessin] { return !dessin.mnuPoints && dessin.PasGrille == 127; }},
        {CommandeTypon::mnuPoints, {}, [&dessin] { return dessin.mnuPoints; }},
        {CommandeTypon::mnuFace1, {}, [&doc] { return Face1Courante(doc); }},
        {CommandeTypon::mnuFace2, {}, [&doc] { return Face2Courante(doc); }},
        {CommandeTypon::mnulent, {}, [&dessin] { return !dessin.AffichageRapide; }},
        {CommandeTypon::mnuRapide, {}, [&dessin] { return dessin.AffichageRapide; }},
        {CommandeTypon::mnuEncadre, {}, [&dessin] { return dessin.mnuEncadre; }},
        {CommandeTypon::mnuCoord, {}, [&reglages] { return reglages.CoordMasquees == 0; }},
        {CommandeTypon::mnuPC, {}, [&edition] { return edition.DilPastilles; }},
        {CommandeTypon::mnuSans, {}, [&edition] { return !edition.DilPastilles; }},
        {CommandeTypon::mnuTxtH, {}, [&edition] { return !edition.TexteVertical; }},
        {CommandeTypon::mnuTxtV, {}, [&edition] { return edition.TexteVertical; }},
        {CommandeTypon::mnuGgras, {}, [&edition] { return edition.TexteGras; }},
        {CommandeTypon::mnuPistesContinues, {}, [&reglages] { return reglages.PistesContinues; }},
        {CommandeTypon::mnuEcranDemarrage, {}, [&reglages] { return reglages.EcranDemarrage; }},
        {CommandeTypon::mnuMiroirH,
         {},
         [&dessin] { return dessin.MiroirVue == Miroir::Horizontal; }},
        {CommandeTypon::mnuMiroirV, {}, [&dessin] { return dessin.MiroirVue == Miroir::Vertical; }},
    };
    commandes_.declarer(etats, this);
}

// Only these entries are refreshed: the ones whose marks follow the view state.
void FrmTypon::cocherEtatVue() {
    commandes_.actualiser({CommandeTypon::mnuFace1, CommandeTypon::mnuFace2,
                           CommandeTypon::mnuEncadre, CommandeTypon::mnuPoints,
                           CommandeTypon::mnuDrawGrille1, CommandeTypon::mnuDrawGrille2,
                           CommandeTypon::mnuMiroirH, CommandeTypon::mnuMiroirV});
}

// Pixels times twips per pixel: 768 pixels at 15 twips each give 11520.
int FrmTypon::largeurTwips() const {
    return static_cast<int>(std::lround(width() * twipsX_));
}

int FrmTypon::hauteurTwips() const {
    return static_cast<int>(std::lround(height() * twipsY_));
}

void FrmTypon::setTailleTwips(float largeur, float hauteur) {
    setTaillePixels(static_cast<int>(std::lround(largeur / twipsX_)),
                    static_cast<int>(std::lround(hauteur / twipsY_)));
}

void FrmTypon::setTaillePixels(int largeur, int hauteur) {
    // Never below one pixel, since ajusterSurface and versUnites divide by the picture's width and
    // height.
    largeur = std::max(1, largeur);
    hauteur = std::max(1, hauteur);
    // At once, not at the resize event: a hidden window gets that only when shown, and the
    // caller sets the scale right after.
    ajusterSurface(largeur, hauteur);
    resize(largeur, hauteur);
}

void FrmTypon::resizeEvent(QResizeEvent* event) {
    // After setTaillePixels this finds the picture already at the new size and changes nothing.
    QWidget::resizeEvent(event);
    ajusterSurface(width(), height());
}

// Keeps the origin and the units per pixel: a picture 800 pixels wide with ScaleWidth 4000 (5
// units a pixel) resized to 1000 pixels gets ScaleWidth 5000. A negative, mirrored extent keeps
// its sign.
void FrmTypon::ajusterSurface(int largeur, int hauteur) {
    const QImage& image = surface_.image();
    // Resize events repeat sizes already applied; returning here keeps the scale from being
    // recomputed needlessly.
    if (largeur == image.width() && hauteur == image.height()) {
        return;
    }
    // The drawing unit keeps its size in pixels, so the extents follow the picture.
    const float parPixelX = surface_.ScaleWidth() / static_cast<float>(image.width());
    const float parPixelY = surface_.ScaleHeight() / static_cast<float>(image.height());
    const float gauche = surface_.ScaleLeft();
    const float haut = surface_.ScaleTop();
    surface_.setTaille(largeur, hauteur);
    surface_.setScale(gauche, haut, parPixelX * static_cast<float>(largeur),
                      parPixelY * static_cast<float>(hauteur));
}

// Sets up a new, empty typon: background colour, grid step, scale, zoom from the settings, grid,
// emptied working file, no tool, fast display and fresh dates; the undo state is refreshed last.
void FrmTypon::Form_Load() {
    EtatDessin& dessin = ctx_.dessin;
    EtatEdition& edition = ctx_.edition;

    surface_.setBackColor(ctx_.reglages.Couleurs[CouleurFond]);
    edition.RendreFocus = 1;
    dessin.PasGrille = 254;
    CalculerEchelle(dessin, twipsX_, twipsY_);
    surface_.setScalePixels();

    // Before the grid is drawn, so the grid is drawn at the zoom the settings give.
    appliquerGrossissement();
    ContexteRendu rendu = ctx_.rendu();
    DessinerGrilleLignes(rendu, surface_);
    if (ctx_.frame != nullptr) {
        ctx_.frame->dessinerGrilleApercu();
    }

    viderFichierTravail();

    dessin.Outil = Outils::Aucun;
    dessin.AffichageRapide = true;
    commandes_.actualiser({CommandeTypon::mnulent, CommandeTypon::mnuRapide});

    Document& doc = ctx_.doc;
    doc.Auteur = doc.NomUtilisateur;
    doc.DateCreation = doc.Aujourdhui();
    doc.DateModif = doc.DateCreation;
    // The same value annulerEtape leaves after painting an undone step away.
    doc.EtapeAnnulee = EtapeEffacee;
    actualiserUndo();
}

void FrmTypon::appliquerGrossissement() {
    const float grossissement = ctx_.reglages.Grossissement;
    // Only a factor of 2 sets ZoomActif; any other value leaves it as it was.
    if (grossissement == 2.0F) {
        ctx_.edition.ZoomActif = 1;
    }
    // Set before the refresh, since the zoom entries' states read doc.Zoom and the settings.
    ctx_.doc.Zoom = grossissement;
    commandes_.actualiser({CommandeTypon::mnu1, CommandeTypon::mnu2, CommandeTypon::mnu100,
                           CommandeTypon::mnu200, CommandeTypon::mnu300, CommandeTypon::mnu400});
    if (ctx_.frame != nullptr) {
        ctx_.frame->afficherZoom(grossissement);
    }
}

void FrmTypon::viderFichierTravail() {
    // Truncated, not removed: the new document is read from this empty file.
    std::ofstream fichier(ctx_.doc.DossierProgramme / NomTyponSansNom,
                          std::ios::out | std::ios::trunc | std::ios::binary);
}

// Safe to call again while running: processEvents below may deliver another activation, which the
// flag turns away. The welcome window appears at most once per window; the toolbar is shown at
// each activation.
void FrmTypon::Form_Activate() {
    if (activationEnCours_) {
        return;
    }
    activationEnCours_ = true;
    QApplication::processEvents();
    if (!activee_) {
        // Marked first: the welcome window's own event loop may activate the window again.
        activee_ = true;
        if (ctx_.reglages.AfficherAccueil && afficherAccueil) {
            afficherAccueil();
        }
    }
    if (ctx_.frame != nullptr) {
        ctx_.frame->montrerBarreOutils(true);
    }
    activationEnCours_ = false;
}

void FrmTypon::paintEvent(QPaintEvent* event) {
    // The whole typon is drawn into the surface before the picture is copied, so this paint shows
    // the new drawing.
    if (ctx_.edition.RedessinAuPaint) {
        redessiner();
    }
    QPainter p(this);
    if (ctx_.fond.calque.montre()) {
        // With the background shown, only the exposed rectangle is composed, not the whole window.
        const QRect zone = event->rect();
        p.drawImage(zone.topLeft(), imageAffichee(zone));
    } else {
        p.drawImage(0, 0, surface_.image());
    }
    p.setBrush(Qt::NoBrush);
    // Absolute value because a mirrored scale has a negative width: 800 pixels over -4000 units
    // give 0.2 pixel a unit, so a track 10 units wide is drawn 2 pixels wide, and never under 1.
    const double pixelsParUnite = surface_.image().width() / std::abs(surface_.ScaleWidth());
    for (const LigneElastique& l : Line) {
        if (l.Visible) {
            const auto [x1, y1] = surface_.VersPixel(l.X1, l.Y1);
            const auto [x2, y2] = surface_.VersPixel(l.X2, l.Y2);
            // A zero-width scale gives an infinite ratio; such lines fall back to the thin black
            // pen.
            if (l.Epaisseur > 0 && std::isfinite(pixelsParUnite)) {
                p.setPen(QPen(VersQColor(l.Teinte), std::max(1.0, l.Epaisseur * pixelsParUnite),
                              Qt::SolidLine, Qt::RoundCap));
            } else {
                p.setPen(QPen(Qt::black, 1));
            }
            p.drawLine(x1, y1, x2, y2);
        }
    }
    // Shapes are outlines only: thin black pen, and the brush stays off from above.
    p.setPen(QPen(Qt::black, 1));
    for (const FormeElastique& f : Shape) {
        if (f.Visible) {
            const auto [x1, y1] = surface_.VersPixel(f.Left, f.Top);
            const auto [x2, y2] = surface_.VersPixel(f.Left + f.Width, f.Top + f.Height);
            // Normalized because a mirrored scale can put the second corner left of or above the
            // first.
            dessinerContour(p, QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), f.Forme);
        }
    }
}

QImage FrmTypon::imageAffichee(const QRect& zone) {
    return composeur_.composer(surface_.image(), VueDe(surface_),
                               ctx_.reglages.Couleurs[CouleurFond], ctx_.fond.calque, zone);
}

// Any value other than oval, circle or rounded gives a plain rectangle.
void FrmTypon::dessinerContour(QPainter& p, const QRect& cadre, int forme) {
    switch (forme) {
    case FormeOvale:
        p.drawEllipse(cadre);
        break;
    case FormeCercle: {
        // A circle stays round inside a frame that is not square.
        const int d = std::min(cadre.width(), cadre.height());
        p.drawEllipse(QRect(0, 0, d, d).translated(cadre.center() - QPoint(d / 2, d / 2)));
        break;
    }
    case FormeArrondie: {
        // Corners round by a quarter of the shorter side: a 40 by 20 frame gets radius 5.
        const int r = std::min(cadre.width(), cadre.height()) / 4;
        p.drawRoundedRect(cadre, r, r);
        break;
    }
    default:
        p.drawRect(cadre);
        break;
    }
}

void FrmTypon::masquerElastiques() {
    for (LigneElastique& l : Line) {
        l.Visible = false;
    }
    for (FormeElastique& f : Shape) {
        f.Visible = false;
    }
    // A single update for all the hidden items.
    update();
}

void FrmTypon::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        Form_KeyDown(ToucheSuppr, event->modifiers());
        return;
    }
    const QString texte = event->text();
    // Only a single character below 256 is handed on, as its code; other keys, or any key with no
    // handler set, go to QWidget.
    if (Form_KeyPress && texte.size() == 1 && texte.at(0).unicode() < 256) {
        Form_KeyPress(texte.at(0).unicode());
        return;
    }
    QWidget::keyPressEvent(event);
}

// A linear map of the current scale: with ScaleLeft 0, ScaleWidth 4000 and 800 pixels, pixel 100
// gives 500 units; a negative extent mirrors the axis.
QPointF FrmTypon::versUnites(QPointF pixel) const {
    const QImage& image = surface_.image();
    return {surface_.ScaleLeft() + pixel.x() * surface_.ScaleWidth() / image.width(),
            surface_.ScaleTop() + pixel.y() * surface_.ScaleHeight() / image.height()};
}

void FrmTypon::mousePressEvent(QMouseEvent* event) {
    if (Form_MouseDown) {
        const QPointF p = versUnites(event->position());
        Form_MouseDown(event->button(), event->modifiers(), static_cast<float>(p.x()),
                       static_cast<float>(p.y()));
    }
}

void FrmTypon::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's default runs the press handler again; the second click of a pair is no new press,
    // and its release is swallowed with it.
    event->accept();
    releaseIgnoree_ = true;
}

void FrmTypon::mouseMoveEvent(QMouseEvent* event) {
    if (Form_MouseMove) {
        const QPointF p = versUnites(event->position());
        // Qt reports no button on a move, so a held left button is passed explicitly; any other
        // held button arrives as NoButton.
        Form_MouseMove(event->buttons() & Qt::LeftButton ? Qt::LeftButton : event->button(),
                       event->modifiers(), static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

void FrmTypon::mouseReleaseEvent(QMouseEvent* event) {
    // std::exchange clears the flag as it tests it, so exactly one release after a double click is
    // dropped.
    if (std::exchange(releaseIgnoree_, false)) {
        return;
    }
    if (Form_MouseUp) {
        const QPointF p = versUnites(event->position());
        Form_MouseUp(event->button(), event->modifiers(), static_cast<float>(p.x()),
                     static_cast<float>(p.y()));
    }
}

void FrmTypon::wheelEvent(QWheelEvent* event) {
    // Ctrl+wheel zooms only when a handler is set; otherwise the turn goes to the scrolled view.
    if (!(event->modifiers() & Qt::ControlModifier) || !zoomMolette) {
        laisserMolette(event);
        return;
    }
    event->accept();
    // Fine-grained wheels send parts of a notch: they add up to one.
    constexpr int Cran = 120;
    resteMolette_ += event->angleDelta().y();
    // Integer division truncates toward zero and the remainder keeps its sign: three turns of 40
    // make one notch on the third, and -130 gives -1 notch with -10 kept.
    const int crans = resteMolette_ / Cran;
    resteMolette_ %= Cran;
    if (crans != 0) {
        zoomMolette(crans, event->position());
    }
}

void FrmTypon::laisserMolette(QWheelEvent* event) {
    // Handed on explicitly: Qt does not pass an ignored wheel turn up from every child.
    QWidget* vue = parentWidget();
    if (vue == nullptr) {
        event->ignore();
        return;
    }
    // The copy carries the position in the parent's coordinates; its accepted state is copied back
    // so Qt knows whether the turn was used.
    QWheelEvent copie(mapTo(vue, event->position()), event->globalPosition(), event->pixelDelta(),
                      event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                      event->inverted(), event->source(), event->pointingDevice());
    QCoreApplication::sendEvent(vue, &copie);
    event->setAccepted(copie.isAccepted());
}

void FrmTypon::Form_KeyDown(int codeTouche, Qt::KeyboardModifiers) {
    if (codeTouche == ToucheSuppr) {
        // Through the action, so the delete runs only as the entry's own command: QAction::trigger
        // does nothing while the entry is disabled.
        action(CommandeTypon::mnuselectClear)->trigger();
    }
}

void FrmTypon::redessiner() {
    ContexteRendu rendu = ctx_.rendu();
    // The typon is drawn into the surface picture; update then schedules showing it.
    RedessinerTypon(rendu, surface_);
    update();
}

void FrmTypon::annulerEtape() {
    Document& doc = ctx_.doc;
    // Nothing changes when the document has no step to undo.
    if (!AnnulerDerniereEtape(doc)) {
        return;
    }
    // The list is refreshed before the repaint, and EtapeAnnulee is reset only once
    // RepeindreEtapeAnnulee has run.
    actualiserUndo();
    RepeindreEtapeAnnulee(ctx_, surface_);
    doc.EtapeAnnulee = EtapeEffacee;
}

void FrmTypon::retablirEtape() {
    if (RetablirDerniereEtape(ctx_.doc)) {
        actualiserUndo();
        RepeindreEtapeRetablie(ctx_, surface_);
    }
}

void FrmTypon::actualiserUndo() {
    // Steps are only appended, removed from the end or all cleared: the list stays a prefix.
    const auto& etapes = ctx_.doc.Lst;
    const int voulu = static_cast<int>(etapes.size());
    while (lst_->count() > voulu) {
        delete lst_->takeItem(lst_->count() - 1);
    }
    const int communs = lst_->count();
    // Only the last shared item is compared, relying on the prefix rule above: a list A, B, D, E
    // against steps A, B, C is cut to A, B, D, the D differs from C, so it is cleared and rebuilt
    // as A, B, C.
    if (communs > 0 && lst_->item(communs - 1)->text() !=
                           QString::fromStdString(etapes[static_cast<size_t>(communs - 1)])) {
        lst_->clear();
    }
    for (int i = lst_->count(); i < voulu; ++i) {
        lst_->addItem(QString::fromStdString(etapes[static_cast<size_t>(i)]));
    }
    // The frame's buttons take the same conditions as the menu states declared for mnuUndo and
    // mnuRedo.
    const bool actif = lst_->count() > 0;
    const bool retablir = !ctx_.doc.Retablir.empty();
    commandes_.actualiser({CommandeTypon::mnuUndo, CommandeTypon::mnuRedo});
    if (ctx_.frame != nullptr) {
        ctx_.frame->activerUndo(actif);
        ctx_.frame->activerRetablir(retablir);
    }
}

void FrmTypon::mnuMasquer_Click() {
    QAction* entree = action(CommandeTypon::mnuMasquer);
    // Flips between 0 and 1; starting at 0, the first click gives 1, showing the screen-printing
    // tools with the entry offering to hide them.
    etatMasquer_ = etatMasquer_ == 1 ? 0 : 1;
    const bool montre = etatMasquer_ == 1;
    entree->setText(montre ? QStringLiteral("Masquer commandes de sérigraphie")
                           : QStringLiteral("Afficher commandes de sérigraphie"));
    if (ctx_.frame != nullptr) {
        ctx_.frame->montrerOutilsSerigraphie(montre);
    }
}

// The size is applied in pixels before the scale is reset to pixels, so the new scale covers the
// new picture.
void FrmTypon::dimensionnerTwips(float largeur, float hauteur) {
    setTailleTwips(largeur, hauteur);
    surface_.setScalePixels();
    // The scale runs forwards again: the mirror state and its marks say so.
    ctx_.dessin.MiroirVue = Miroir::Aucun;
    cocherEtatVue();
}

void FrmTypon::indicateurEnregistrement(int largeur) {
    constexpr float GaucheIndicateur = 70;
    constexpr int PasIndicateur = 10;
    FormeElastique& forme = Shape[0];
    // Shape[0] shrinks from the given width to near zero in steps of 10: a width of 35 draws
    // squares of 35, 25, 15 and 5, then stops once i reaches 40.
    for (int i = 0; i <= largeur; i += PasIndicateur) {
        forme.Visible = true;
        forme.Left = GaucheIndicateur;
        forme.Top = 0;
        forme.Width = forme.Height = static_cast<float>(largeur - i);
        update();
        // Paints only: a click now must not start another command in the middle of a save.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Hidden at the end, so no square stays on screen after the save.
    forme.Visible = false;
    update();
}

void FrmTypon::installerCommandes() {
    // One set of services is shared by the view, typon and selection modules; the mouse and
    // background modules take the context and the window directly.
    const ServicesCommandes s = services();
    InstallerCommandesVue(s);
    InstallerCommandesTypon(s);
    InstallerSouris(ctx_, *this);
    InstallerSelection(s);
    InstallerCommandesFond(ctx_, *this);
}

ServicesCommandes FrmTypon::services() {
    // The settings store is captured by reference, so it must outlive the returned services.
    ContexteApplication& ctx = ctx_;
    // A failed write keeps the values in memory for the next one.
    return {ctx.doc,     ctx.dessin,
            ctx.edition, ctx.reglages,
            *this,       ctx.dialogues,
            ctx.frame,   [&magasin = ctx.magasinReglages] { magasin.enregistrer(); }};
}

} // namespace velorne
