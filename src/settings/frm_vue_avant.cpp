/*
 * Builds and runs the full-screen front view: a picture, three white labels and four colour
 * swatches laid out at a 640×480 design size, then stretched to the screen. A CommandeVueAvant
 * opens at most one such window at a time, and hides the main frame's window while the view is
 * shown; the view's closeEvent shows that window again. Presses on the child widgets reach the
 * window through its event filter, which either picks a background and redraws, or closes the
 * view. The chosen background lives in the command's FondVue, which the window holds by reference,
 * so it carries over from one opening to the next.
 */
#include "settings/frm_vue_avant.h"

#include "render/outils.h"
#include "render/qt_couleur.h"
#include "render/redessiner_typon.h"
#include "ui/cadre_principal.h"
#include "ui/fenetre_typon.h"
#include "ui/image_surface.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace velorne {

namespace {

// The window as designed, before it is scaled to the screen.
constexpr int LargeurDessin = 640;
constexpr int HauteurDessin = 480;
constexpr QRect PlaceVue{20, 40, 600, 400};
constexpr QRect PlaceLabel2{20, 8, 400, 24};
constexpr QRect PlaceLabel1{20, 448, 300, 20};
constexpr QRect PlaceLabel3{400, 448, 40, 20};
constexpr int GaucheSwatches = 445;
constexpr int PasSwatches = 42;
constexpr QSize TailleSwatch{36, 20};
// Outil while the front view is shown: no tool, as after a cancelled text.
constexpr std::int16_t OutilVueAvant = Outils::TexteAnnule;

// Each label is a child of parent, so Qt deletes it with the window; its white text stands on the
// window's black palette.
QLabel* Etiquette(const char* nom, const QString& texte, QRect place, QWidget* parent) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromUtf8(nom));
    l->setGeometry(place);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

// The title is built from doc.NomTypon passed through NomSansExtension, upper-cased and put after
// the "Projet : " prefix.
QString TitreProjet(const Document& doc) {
    return QStringLiteral("Projet : ") +
           QString::fromStdString(NomSansExtension(doc.NomTypon)).toUpper();
}

} // namespace

// Takes the services from the context, then delegates to the other constructor.
FrmVueAvant::FrmVueAvant(ContexteApplication& ctx, Couleur& fondVue)
    : FrmVueAvant(ServicesVueAvant::De(ctx), fondVue) {}

FrmVueAvant::FrmVueAvant(ServicesVueAvant services, Couleur& fondVue)
    : QWidget(nullptr), services_(services), fondVue_(fondVue) {
    setObjectName(QStringLiteral("FrmVueAvant"));
    // Closing the window deletes it. That is why the command keeps it in a QPointer, which then
    // reads nullptr.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette noir = palette();
    noir.setColor(QPalette::Window, Qt::black);
    setPalette(noir);
    setAutoFillBackground(true);
    // The window starts at its design size, which Form_Load then records as the old size before
    // scaling.
    resize(LargeurDessin, HauteurDessin);

    PctVue_ = new ImageSurface(GenreSurface::VueAvant, this);
    PctVue_->setObjectName(QStringLiteral("PctVue"));
    PctVue_->setGeometry(PlaceVue);
    Label2_ = Etiquette("Label2", TitreProjet(services_.doc), PlaceLabel2, this);
    Label1_ = Etiquette("Label1", QStringLiteral("Un click n'importe où pour quitter ..."),
                        PlaceLabel1, this);
    Label3_ = Etiquette("Label3", QStringLiteral("Fond"), PlaceLabel3, this);
    // The swatches sit in one row at Label3's height, 42 pixels apart from x = 445: P1 is at 445
    // and P4 at 571.
    for (std::size_t k = 0; k < P_.size(); ++k) {
        auto* p = new QWidget(this);
        p->setObjectName(QStringLiteral("P%1").arg(k + 1));
        p->setGeometry(
            QRect(QPoint(GaucheSwatches + PasSwatches * static_cast<int>(k), PlaceLabel3.y()),
                  TailleSwatch));
        QPalette couleur = p->palette();
        couleur.setColor(QPalette::Window, VersQColor(FondsVue[k]));
        p->setPalette(couleur);
        p->setAutoFillBackground(true);
        // The program has no cursor of its own: the pointing hand says "pick me".
        p->setCursor(Qt::PointingHandCursor);
        P_[k] = p;
    }
    // Each of these children's presses passes through eventFilter first, which decides per widget
    // whether to pick, ignore or close.
    for (QObject* o : {static_cast<QObject*>(PctVue_), static_cast<QObject*>(Label1_),
                       static_cast<QObject*>(Label2_), static_cast<QObject*>(Label3_)}) {
        o->installEventFilter(this);
    }
    for (QWidget* p : P_) {
        p->installEventFilter(this);
    }
    // Called last because it rescales the controls, so all of them must already exist.
    Form_Load();
}

void FrmVueAvant::Form_Load() {
    PctVue_->surface().setBackColor(fondVue_);
    taille_.AncienneLargeur = width();
    taille_.AncienneHauteur = height();
    // AjusterControles gets the design size as the old pair and the screen size as the new pair.
    const QSize ecran = screen()->geometry().size();
    taille_.NouvelleLargeur = ecran.width();
    taille_.NouvelleHauteur = ecran.height();
    resize(ecran);
    AjusterControles(*this, taille_);
    // Called once the picture widget has its final, scaled geometry.
    PctVue_->ajusterImage();
}

void FrmVueAvant::redessiner() {
    RasterSurface& vue = PctVue_->surface();
    // The background is set again before Cls, so a swatch pick shows at once.
    vue.setBackColor(fondVue_);
    vue.Cls();
    PassageLecteur lecteur(services_.doc, services_.dessin, services_.couleurs);
    // One pixel per drawing unit here, whatever the editor's zoom: texts follow the view.
    lecteur.rendu.ZoomImpose = 1.0F;
    RedessinerTypon(lecteur.rendu, vue);
    // update() schedules a repaint, so the new pixels appear on screen.
    PctVue_->update();
}

void FrmVueAvant::P_Click(std::size_t k) {
    // Writes through the reference, so the command's FondVue keeps this choice for the next
    // opening.
    fondVue_ = FondsVue[k];
    redessiner();
}

void FrmVueAvant::closeEvent(QCloseEvent* evenement) {
    // The frame can be null; the view then just closes.
    if (services_.frame != nullptr) {
        services_.frame->fenetre()->show();
    }
    QWidget::closeEvent(evenement);
}

// Reached by presses on the window itself, the black border around the picture; these close the
// view.
void FrmVueAvant::mousePressEvent(QMouseEvent* /*evenement*/) {
    close();
}

// Presses on the picture and the first two labels close; on a swatch it picks the
// background; on the swatches' caption nothing happens.
bool FrmVueAvant::eventFilter(QObject* objet, QEvent* evenement) {
    // Other events keep their normal handling; only presses are consumed here.
    if (evenement->type() != QEvent::MouseButtonPress) {
        return QWidget::eventFilter(objet, evenement);
    }
    for (std::size_t k = 0; k < P_.size(); ++k) {
        if (objet == P_[k]) {
            P_Click(k);
            return true;
        }
    }
    // Returning true without closing keeps the caption inert.
    if (objet == Label3_) {
        return true;
    }
    // Whatever else is filtered lands here: the picture, Label1 or Label2.
    close();
    return true;
}

CommandeVueAvant::CommandeVueAvant(const ServicesVueAvant& services, EtatDessin& dessin,
                                   QObject* parent)
    : QObject(parent), services_(services), dessin_(dessin) {
    setObjectName(QStringLiteral("CommandeVueAvant"));
}

// A view still open when the program ends goes with it.
CommandeVueAvant::~CommandeVueAvant() {
    // The delete goes through a QPointer. A view already closed has deleted itself, so fenetre_ is
    // nullptr and the delete does nothing.
    delete fenetre_;
}

void CommandeVueAvant::mnuVue_Click() {
    // A second request while the view is open just brings it forward.
    if (fenetre_ != nullptr) {
        fenetre_->raise();
        return;
    }
    // The tool is dropped before the window appears.
    dessin_.Outil = OutilVueAvant;
    fenetre_ = new FrmVueAvant(services_, FondVue);
    fenetre_->showFullScreen();
    // The picture is cleared before the frame hides and events run, so the first paint shows the
    // bare background.
    fenetre_->PctVue().surface().Cls();
    if (services_.frame != nullptr) {
        services_.frame->fenetre()->hide();
    }
    // This lets the full-screen window show and the frame hide before the redraw starts.
    QApplication::processEvents();
    // processEvents can deliver a close, which deletes the window and nulls the QPointer, so
    // fenetre_ is tested again.
    if (fenetre_ != nullptr) {
        fenetre_->redessiner();
    }
}

void InstallerVueAvant(ContexteApplication& ctx) {
    // Its parent is the drawing window's widget, so the command, and through its destructor any
    // open view, goes when that widget does.
    auto* commande =
        new CommandeVueAvant(ServicesVueAvant::De(ctx), ctx.dessin, ctx.typon->widget());
    QObject::connect(ctx.typon->action(CommandeTypon::mnuVue), &QAction::triggered, commande,
                     [commande] { commande->mnuVue_Click(); });
    // Without a frame, only the menu entry is connected.
    if (ctx.frame != nullptr) {
        ctx.frame->brancherIcone(IconeBarre::VueAvant, [commande] { commande->mnuVue_Click(); });
    }
}

} // namespace velorne
