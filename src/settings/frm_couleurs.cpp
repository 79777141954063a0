/*
 * Edits the seven-entry table of screen colours held in the settings. A click on a swatch on the
 * left, caught by eventFilter, loads that entry into three 0..255 scrollbars. Each slider change
 * repaints the channel swatches, the mixed swatch, its RGB text and a small example drawing. cmdOK
 * writes the mixed colour into services_.couleurs at once unless it is one of the forbidden
 * colours. CmdChange redraws the typon, saves the store and accepts. reject, reached by Annuler,
 * Escape or the close box, copies back the table saved in ouverture_ at construction.
 */
#include "settings/frm_couleurs.h"

#include "settings/core/magasin_reglages.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace velorne {

namespace {

const QColor FondCadres(220, 180, 120);

// Grid row k shows LibellesEntrees[k] beside swatch k, and swatch k paints services_.couleurs[k].
const char* const LibellesEntrees[FrmCouleurs::NbEntrees] = {
    "Grille",
    "Séparateur de grille",
    "Fond du dessin",
    "Dessin face principale",
    "Dessin seconde face",
    "Dessin face princ. en mode seconde face",
    "Dessin seconde face en mode face princ.",
};

// Object names and caption for one slider row: the scrollbar, its value label, its swatch and the
// channel label.
struct Canal {
    const char* curseur;
    const char* valeur;
    const char* pastille;
    const char* libelle;
};

// Rows are in red, green, blue order, the same order in which couleurMelangee reads Hsb_.
const Canal Canaux[3] = {
    {"HsbR", "LabelR", "PctR", "Rouge"},
    {"HsbV", "LabelV", "PctV", "Vert"},
    {"HsbB", "LabelB", "PctB", "Bleu"},
};

// Colours that cmdOK_Click refuses. They are compared with == against the whole mixed colour.
constexpr Couleur Interdites[] = {Jaune, Cyan, Magenta};

QColor EnQColor(Couleur c) {
    return QColor(c.r, c.g, c.b);
}

// Sets only the Window role. The colour shows because Pastille turns on autoFillBackground.
void Peindre(QLabel* pastille, QColor couleur) {
    QPalette p = pastille->palette();
    p.setColor(QPalette::Window, couleur);
    pastille->setPalette(p);
}

QLabel* Pastille(const QString& nom, QSize taille, QWidget* parent) {
    auto* pastille = new QLabel(parent);
    pastille->setObjectName(nom);
    pastille->setFixedSize(taille);
    pastille->setAutoFillBackground(true);
    pastille->setFrameStyle(QFrame::Box | QFrame::Plain);
    return pastille;
}

QString TexteRgb(Couleur c) {
    return QStringLiteral("RGB = %1, %2, %3").arg(c.r).arg(c.g).arg(c.b);
}

} // namespace

const QString FrmCouleurs::TexteInterdit =
    QStringLiteral("Trois couleurs sont interdites pour ne pas perturber la fonction "
                   "d'effacement :\n\no  RGB(255,255,0) = Jaune\no  RGB(0,255,255) = Cyan\n"
                   "o  RGB(255,0,255) = Magenta\n\nDésolé, vous devez faire un autre choix.");

FrmCouleurs::FrmCouleurs(ContexteApplication& ctx, QWidget* parent)
    : FrmCouleurs(ServicesCouleurs::De(ctx), parent) {}

FrmCouleurs::FrmCouleurs(ServicesCouleurs services, QWidget* parent)
    : QDialog(parent), services_(services), ouverture_(services.couleurs) {
    setObjectName(QStringLiteral("frmCouleurs"));
    setWindowTitle(QStringLiteral("   Choix de Couleurs ...."));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, FondCadres);
    setPalette(fond);
    setAutoFillBackground(true);
    construire();
    // Colours all seven swatches from the current table before the first entry is loaded.
    for (int k = 0; k < NbEntrees; ++k) {
        Peindre(PctC(k), EnQColor(services_.couleurs[static_cast<std::size_t>(k)]));
    }
    // Loading entry 0 also paints the mixed swatch, the RGB text and the example through
    // Hsb_Change.
    montrerEntree(0);
    // Sized before it is shown, so that it opens centred on its parent at its final size.
    adjustSize();
}

void FrmCouleurs::construire() {
    auto* entrees = new QGridLayout;
    for (int k = 0; k < NbEntrees; ++k) {
        auto* pastille = Pastille(QStringLiteral("PctC_%1").arg(k), QSize(40, 20), this);
        pastille->setCursor(Qt::PointingHandCursor);
        // Mouse presses on the swatch go to eventFilter, which maps the label back to its index.
        pastille->installEventFilter(this);
        PctC_[static_cast<std::size_t>(k)] = pastille;
        entrees->addWidget(pastille, k, 0);
        entrees->addWidget(new QLabel(QString::fromUtf8(LibellesEntrees[k]), this), k, 1);
    }
    PctCoul_ = Pastille(QStringLiteral("PctCoul"), QSize(60, 30), this);
    lblRgbEntree_ = new QLabel(this);
    lblRgbEntree_->setObjectName(QStringLiteral("LblRgbCoul"));
    pctEx_ = new QLabel(this);
    pctEx_->setObjectName(QStringLiteral("pctEx"));
    pctEx_->setFixedSize(150, 100);

    auto* choisie = new QHBoxLayout;
    choisie->addWidget(PctCoul_);
    choisie->addWidget(lblRgbEntree_, 1);

    auto* gauche = new QVBoxLayout;
    gauche->addLayout(entrees);
    gauche->addLayout(choisie);
    gauche->addWidget(pctEx_, 0, Qt::AlignHCenter);

    cmdOK_ = new QPushButton(QStringLiteral("OK pour la couleur sélectionnée"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    CmdChange_ = new QPushButton(QStringLiteral("&Confirme"), this);
    CmdChange_->setObjectName(QStringLiteral("CmdChange"));
    // Confirme stays hidden until a colour has been accepted with cmdOK.
    CmdChange_->hide();
    CmdAnnulle_ = new QPushButton(QStringLiteral("Annuler"), this);
    CmdAnnulle_->setObjectName(QStringLiteral("CmdAnnulle"));
    // With auto-default off, Enter does not click whichever of the three buttons has the focus.
    for (QPushButton* b : {cmdOK_, CmdChange_, CmdAnnulle_}) {
        b->setAutoDefault(false);
    }
    connect(cmdOK_, &QPushButton::clicked, this, &FrmCouleurs::cmdOK_Click);
    connect(CmdChange_, &QPushButton::clicked, this, &FrmCouleurs::CmdChange_Click);
    connect(CmdAnnulle_, &QPushButton::clicked, this, &FrmCouleurs::CmdAnnulle_Click);

    auto* droite = new QVBoxLayout;
    droite->addWidget(construireMelange());
    droite->addWidget(cmdOK_);
    droite->addStretch(1);
    droite->addWidget(CmdChange_);
    droite->addWidget(CmdAnnulle_);

    auto* tout = new QHBoxLayout(this);
    tout->addLayout(gauche);
    tout->addLayout(droite);
}

QWidget* FrmCouleurs::construireMelange() {
    auto* cadre = new QGroupBox(QStringLiteral("Mélange des couleurs"), this);
    cadre->setObjectName(QStringLiteral("FrameMelange"));
    cadre->setAutoFillBackground(true);
    auto* grille = new QGridLayout(cadre);
    for (int i = 0; i < 3; ++i) {
        const Canal& c = Canaux[i];
        auto* curseur = new QScrollBar(Qt::Horizontal, cadre);
        curseur->setObjectName(QString::fromUtf8(c.curseur));
        // The 0..255 range fits one byte per channel, so the uint8_t cast in couleurMelangee keeps
        // every value whole.
        curseur->setRange(0, 255);
        curseur->setMinimumWidth(200);
        auto* valeur = new QLabel(QStringLiteral("0"), cadre);
        valeur->setObjectName(QString::fromUtf8(c.valeur));
        valeur->setMinimumWidth(30);
        Hsb_[static_cast<std::size_t>(i)] = curseur;
        LabelCanal_[static_cast<std::size_t>(i)] = valeur;
        PctCanal_[static_cast<std::size_t>(i)] =
            Pastille(QString::fromUtf8(c.pastille), QSize(30, 20), cadre);
        grille->addWidget(new QLabel(QString::fromUtf8(c.libelle), cadre), i, 0);
        grille->addWidget(curseur, i, 1);
        grille->addWidget(valeur, i, 2);
        grille->addWidget(PctCanal_[static_cast<std::size_t>(i)], i, 3);
        // All three sliders call the same handler, which repaints from all three current values.
        connect(curseur, &QScrollBar::valueChanged, this, &FrmCouleurs::Hsb_Change);
    }
    PctCouleurs_ = Pastille(QStringLiteral("PctCouleurs"), QSize(60, 30), cadre);
    lblRgbMelange_ = new QLabel(cadre);
    lblRgbMelange_->setObjectName(QStringLiteral("LblRgb"));
    grille->addWidget(PctCouleurs_, 3, 0);
    grille->addWidget(lblRgbMelange_, 3, 1, 1, 3);
    return cadre;
}

Couleur FrmCouleurs::couleurMelangee() const {
    // The range set in construireMelange keeps each value in 0..255, so the cast loses nothing.
    auto part = [](const QScrollBar* s) { return static_cast<std::uint8_t>(s->value()); };
    return Couleur{part(Hsb_[0]), part(Hsb_[1]), part(Hsb_[2])};
}

void FrmCouleurs::montrerEntree(std::int16_t k) {
    // Set first because cmdOK_Click writes to this entry, and the forbidden-colour path reloads
    // it.
    entreeChoisie_ = k;
    const Couleur c = services_.couleurs[static_cast<std::size_t>(k)];
    // Each setValue can emit valueChanged and run Hsb_Change while the other sliders still hold
    // the previous entry. The final Hsb_Change repaints with all three values set. It also covers
    // the case where no value changed and no signal was sent.
    Hsb_[0]->setValue(c.r);
    Hsb_[1]->setValue(c.g);
    Hsb_[2]->setValue(c.b);
    Peindre(PctCoul_, EnQColor(c));
    lblRgbEntree_->setText(TexteRgb(c));
    Hsb_Change();
}

void FrmCouleurs::PctC_MouseDown(int k) {
    // Indices outside 0..6 are ignored.
    if (k >= 0 && k < NbEntrees) {
        montrerEntree(static_cast<std::int16_t>(k));
    }
}

void FrmCouleurs::Hsb_Change() {
    for (std::size_t i = 0; i < 3; ++i) {
        const int v = Hsb_[i]->value();
        LabelCanal_[i]->setText(QString::number(v));
        // Each channel swatch shows only its own component. For example, a green value of 128
        // paints (0,128,0).
        Peindre(PctCanal_[i], QColor(i == 0 ? v : 0, i == 1 ? v : 0, i == 2 ? v : 0));
    }
    const Couleur m = couleurMelangee();
    Peindre(PctCouleurs_, EnQColor(m));
    lblRgbMelange_->setText(TexteRgb(m));
    peindreExemple();
}

// A small typon: background, grid and separator lines, a pad of each face and a track in the
// colour being mixed.
void FrmCouleurs::peindreExemple() {
    const TableCouleurs& t = services_.couleurs;
    QPixmap image(pctEx_->size());
    image.fill(EnQColor(t[CouleurFond]));
    QPainter p(&image);
    for (int x = 0; x < image.width(); x += 10) {
        // Lines fall every 10 pixels, and every fifth one, where x % 50 == 0, takes the separator
        // colour. On the 150-pixel-wide image, x = 0, 50 and 100 are separators and x = 10 to 40
        // are grid lines. The rows below work the same way.
        p.setPen(EnQColor(t[x % 50 == 0 ? CouleurSeparateur : CouleurGrille]));
        p.drawLine(x, 0, x, image.height());
    }
    for (int y = 0; y < image.height(); y += 10) {
        p.setPen(EnQColor(t[y % 50 == 0 ? CouleurSeparateur : CouleurGrille]));
        p.drawLine(0, y, image.width(), y);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(EnQColor(t[CouleurFace1]));
    // A face-one pad sits at (30,30) and a face-two square spans (112,62) to (128,78). The track
    // runs from the pad to (80,30), then to (120,70), the centre of the square.
    p.drawEllipse(QPoint(30, 30), 8, 8);
    p.setBrush(EnQColor(t[CouleurFace2]));
    p.drawRect(112, 62, 16, 16);
    p.setPen(QPen(EnQColor(couleurMelangee()), 5));
    p.drawLine(30, 30, 80, 30);
    p.drawLine(80, 30, 120, 70);
    p.end();
    pctEx_->setPixmap(image);
}

void FrmCouleurs::cmdOK_Click() {
    const Couleur m = couleurMelangee();
    // A forbidden colour shows the message and then reloads the entry's stored colour into the
    // sliders, so the table is left unchanged.
    if (std::find(std::begin(Interdites), std::end(Interdites), m) != std::end(Interdites)) {
        services_.dialogues->message(TexteInterdit, Boutons::OK, Icone::Information);
        montrerEntree(entreeChoisie_);
        return;
    }
    CmdChange_->show();
    // Written into the shared table at once. Only reject, by copying ouverture_ back, undoes it.
    services_.couleurs[static_cast<std::size_t>(entreeChoisie_)] = m;
    Peindre(PctC(entreeChoisie_), EnQColor(m));
    Peindre(PctCoul_, EnQColor(m));
    lblRgbEntree_->setText(TexteRgb(m));
    peindreExemple();
}

void FrmCouleurs::CmdChange_Click() {
    if (services_.typon != nullptr) {
        services_.typon->redessiner();
    }
    // The colours were changed live for the example; they are kept now.
    services_.magasin.enregistrer();
    // Moves the restore point to the confirmed colours, so any later reject keeps them.
    ouverture_ = services_.couleurs;
    accept();
}

void FrmCouleurs::CmdAnnulle_Click() {
    reject();
}

// "Annuler", Escape and the close box: the colours the dialog opened with come back.
void FrmCouleurs::reject() {
    // Restores the table and repaints the seven swatches before closing. The sliders are not
    // reset.
    services_.couleurs = ouverture_;
    for (int k = 0; k < NbEntrees; ++k) {
        Peindre(PctC(k), EnQColor(ouverture_[static_cast<std::size_t>(k)]));
    }
    QDialog::reject();
}

bool FrmCouleurs::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonPress) {
        // Only presses on one of the seven swatches are consumed. Every other object and event
        // goes on to QDialog.
        const auto it = std::find(PctC_.begin(), PctC_.end(), objet);
        if (it != PctC_.end()) {
            PctC_MouseDown(static_cast<int>(it - PctC_.begin()));
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void mnuCouleurs_Click(ContexteApplication& ctx) {
    ctx.edition.RendreFocus = 0;
    // Parented to the typon widget when there is one, otherwise to no widget.
    FrmCouleurs fenetre(ctx, ctx.typon != nullptr ? ctx.typon->widget() : nullptr);
    ctx.dialogues->modal(fenetre);
}

void InstallerCouleurs(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuCouleurs)) {
        // The connection's context object is the typon widget, so the connection ends when that
        // widget is destroyed.
        QObject::connect(entree, &QAction::triggered, ctx.typon->widget(),
                         [&ctx] { mnuCouleurs_Click(ctx); });
    }
}

} // namespace velorne
