/*
 * Drives the board check and the connection tracing from the drawing window. A menu command runs
 * DlgVerification for the rules and keeps them for the next run. It passes them with the document
 * to VerifierTypon and lists the findings in one reused FenVerification. Choosing a line converts
 * the finding's millimetres to drawing units, then to a pixel with PixelDeUnites, scrolls the view
 * there and rings it with an AnneauDefaut. Tracing arms a one-shot click caught by the event
 * filter on the drawing widget, converts the pixel back with versUnites and sets Marque on every
 * element SuivreConnexion returns. Escape, the release-tool command or a new trace clears those
 * marks.
 */
#include "print/verification_editeur.h"

#include "ui/cadre_principal.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velorne {

namespace {

// Radius of the ring around a finding, in pixels of the drawing window.
constexpr int RayonAnneau = 18;

// Builds a millimetre field with French decimal commas, two decimals and steps of 0.01. The upper
// bound is fixed at 10 mm, so setValue clamps a larger rule to 10.
QDoubleSpinBox* ChampMm(const QString& nom, double minimum, QWidget* parent) {
    auto* champ = new QDoubleSpinBox(parent);
    champ->setObjectName(nom);
    champ->setLocale(QLocale(QLocale::French, QLocale::France));
    champ->setDecimals(2);
    champ->setRange(minimum, 10.0);
    champ->setSingleStep(0.01);
    champ->setSuffix(QStringLiteral(" mm"));
    return champ;
}

} // namespace

// The drill field starts at 0.1 mm, while the other three fields accept zero.
DlgVerification::DlgVerification(QWidget* parent)
    : QDialog(parent), ecart_(ChampMm(QStringLiteral("TxtEcart"), 0, this)),
      largeur_(ChampMm(QStringLiteral("TxtLargeur"), 0, this)),
      couronne_(ChampMm(QStringLiteral("TxtCouronne"), 0, this)),
      percage_(ChampMm(QStringLiteral("TxtPercage"), 0.1, this)),
      face1_(new QCheckBox(QStringLiteral("Face &1 (cuivre)"), this)),
      face2_(new QCheckBox(QStringLiteral("Face &2 (composants)"), this)) {
    setObjectName(QStringLiteral("DlgVerification"));
    setWindowTitle(QStringLiteral("Vérifier le typon"));
    face1_->setObjectName(QStringLiteral("ChkFace1"));
    face2_->setObjectName(QStringLiteral("ChkFace2"));
    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Écart minimal :"), ecart_);
    formulaire->addRow(QStringLiteral("Largeur minimale de piste :"), largeur_);
    formulaire->addRow(QStringLiteral("Couronne minimale :"), couronne_);
    formulaire->addRow(QStringLiteral("Diamètre de perçage :"), percage_);
    auto* faces = new QHBoxLayout;
    faces->addWidget(face1_);
    faces->addWidget(face2_);
    formulaire->addRow(QStringLiteral("Faces :"), faces);
    auto* boutons = new QDialogButtonBox(this);
    QPushButton* ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CmdOK"));
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CmdAnnuler"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing to check without a face.
    const auto accorder = [this, ok] {
        // Runs on every toggle of either box. Unchecking both disables OK and checking one again
        // enables it. regler below also fires it whenever it changes a box.
        ok->setEnabled(face1_->isChecked() || face2_->isChecked());
    };
    connect(face1_, &QCheckBox::toggled, this, accorder);
    connect(face2_, &QCheckBox::toggled, this, accorder);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addWidget(boutons);
    // Loads the default rules. Callers then overwrite them with regler, as mnuVerifier_Click does
    // with the rules of the previous run.
    regler(ReglesVerification{});
}

// Copies each rule into its field. The spin box clamps a value outside the field's range, so
// regles may not return exactly what was given.
void DlgVerification::regler(const ReglesVerification& r) {
    ecart_->setValue(r.ecart);
    largeur_->setValue(r.largeur);
    couronne_->setValue(r.couronne);
    percage_->setValue(r.percage);
    face1_->setChecked(r.faces[0]);
    face2_->setChecked(r.faces[1]);
}

// Reads the fields back into a fresh ReglesVerification, with values already rounded to the
// fields' two decimals.
ReglesVerification DlgVerification::regles() const {
    ReglesVerification r;
    r.ecart = ecart_->value();
    r.largeur = largeur_->value();
    r.couronne = couronne_->value();
    r.percage = percage_->value();
    r.faces = {face1_->isChecked(), face2_->isChecked()};
    return r;
}

AnneauDefaut::AnneauDefaut(QWidget* fenetreTypon) : QWidget(fenetreTypon) {
    setObjectName(QStringLiteral("AnneauDefaut"));
    // Clicks pass through to the drawing below, so the ring never takes the clicks meant for the
    // copper it marks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A 40-pixel square: the 36-pixel ring drawn in paintEvent plus two pixels of margin on each
    // side for the 3-pixel pen.
    resize(2 * RayonAnneau + 4, 2 * RayonAnneau + 4);
    hide();
}

void AnneauDefaut::entourer(QPoint pixel) {
    // Centres the widget on the pixel. With a 40-pixel square, pixel (300, 120) puts its top left
    // corner at (280, 100).
    move(pixel - QPoint(width() / 2, height() / 2));
    show();
    // Raised above the other children of the drawing window so the ring stays visible.
    raise();
}

void AnneauDefaut::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 255), 3));
    p.drawEllipse(rect().adjusted(2, 2, -2, -2));
}

FenVerification::FenVerification(const ServicesImpression& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool), ctx_(ctx), resume_(new QLabel(this)),
      liste_(new QListWidget(this)) {
    setObjectName(QStringLiteral("FenVerification"));
    setWindowTitle(QStringLiteral("Vérification du typon"));
    resume_->setObjectName(QStringLiteral("LblResume"));
    liste_->setObjectName(QStringLiteral("LstDefauts"));
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(resume_);
    colonne->addWidget(liste_);
    resize(560, 320);
    connect(liste_, &QListWidget::currentRowChanged, this, &FenVerification::choisir);
    // Without a drawing window there is no ring, and choisir returns at once. anneau_ is a
    // QPointer, so it turns null if the drawing window deletes the ring first.
    if (ctx_.typon != nullptr) {
        anneau_ = new AnneauDefaut(ctx_.typon->widget());
    }
}

void FenVerification::afficher(std::vector<Defaut> defauts) {
    defauts_ = std::move(defauts);
    // Blocking the list's signals keeps currentRowChanged from reaching choisir while the list is
    // rebuilt. The ring is hidden because it marked one of the previous findings.
    const QSignalBlocker blocage(liste_);
    liste_->clear();
    if (anneau_) {
        anneau_->hide();
    }
    if (defauts_.empty()) {
        resume_->setText(QStringLiteral("Aucun défaut trouvé."));
        return;
    }
    // Singular for exactly one finding, otherwise the count, e.g. "3 défauts trouvés :".
    resume_->setText(defauts_.size() == 1
                         ? QStringLiteral("1 défaut trouvé :")
                         : QStringLiteral("%1 défauts trouvés :").arg(defauts_.size()));
    for (const Defaut& d : defauts_) {
        liste_->addItem(QString::fromStdString(LigneDefaut(d)));
    }
}

void FenVerification::choisir(int ligne) {
    // A row of -1 arrives when the list is emptied. Rows past the findings and a missing drawing
    // window are ignored as well.
    if (ligne < 0 || static_cast<std::size_t>(ligne) >= defauts_.size() || ctx_.typon == nullptr) {
        return;
    }
    const Defaut& d = defauts_[static_cast<std::size_t>(ligne)];
    // Findings are in millimetres and PixelDeUnites takes drawing units: 2.54 mm becomes 10 units.
    const QPoint pixel = PixelDeUnites(ctx_, {d.x / MmParUnite, d.y / MmParUnite});
    if (ctx_.frame != nullptr) {
        const QSize vue = ctx_.frame->tailleVue();
        // Scrolls so the finding sits in the middle of the view, clamped at the top left. Pixel
        // (900, 300) in a 600 by 400 view gives (600, 100); pixel (100, 100) gives (0, 0).
        ctx_.frame->placerVue(std::max(0, pixel.x() - vue.width() / 2),
                              std::max(0, pixel.y() - vue.height() / 2));
    }
    if (anneau_) {
        anneau_->entourer(pixel);
    }
}

void FenVerification::hideEvent(QHideEvent* event) {
    // The ring is a child of the drawing window, not of this one, so it must be hidden explicitly
    // when the list closes.
    if (anneau_) {
        anneau_->hide();
    }
    QWidget::hideEvent(event);
}

// Maps the surface's scale rectangle linearly onto the window's pixels and rounds. With ScaleLeft
// 0, ScaleWidth 1000 and 2000 pixels of width, x = 10 units lands on pixel 20. ctx.typon must be
// set; versUnites is the inverse.
QPoint PixelDeUnites(const ServicesImpression& ctx, PointU point) {
    const Surface& s = ctx.typon->surface();
    const double x = (point.x - s.ScaleLeft()) * ctx.typon->largeurPixels() / s.ScaleWidth();
    const double y = (point.y - s.ScaleTop()) * ctx.typon->hauteurPixels() / s.ScaleHeight();
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

VerificationEditeur::VerificationEditeur(const ServicesImpression& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("VerificationEditeur"));
    // Filtering the drawing widget lets the trace see its clicks and keys before the drawing does.
    // ctx.typon must be set here.
    ctx_.typon->widget()->installEventFilter(this);
}

void VerificationEditeur::mnuVerifier_Click() {
    // The dialog and the findings window belong to the main frame when there is one, otherwise to
    // the drawing widget.
    QWidget* parent = ctx_.frame != nullptr ? ctx_.frame->fenetre() : ctx_.typon->widget();
    DlgVerification dialogue(parent);
    dialogue.regler(regles_);
    // The dialog opens on the rules of the previous accepted run. Cancelling leaves those rules
    // unchanged.
    if (ctx_.dialogues->modal(dialogue) != QDialog::Accepted) {
        return;
    }
    regles_ = dialogue.regles();
    // One findings window is reused across runs. The QPointer lets a new one be made if the old
    // one was deleted.
    if (!fenetre_) {
        fenetre_ = new FenVerification(ctx_, parent);
    }
    fenetre_->afficher(VerifierTypon(ctx_.doc, regles_));
    fenetre_->show();
    fenetre_->raise();
}

void VerificationEditeur::mnuSuivreConnexion_Click() {
    // Any connection still shown is cleared before arming, so at most one set of connection marks
    // exists.
    oterConnexion();
    attenteClic_ = true;
    ctx_.typon->widget()->setCursor(Qt::CrossCursor);
    if (ctx_.frame != nullptr) {
        ctx_.frame->afficherCoordonnees(QStringLiteral("Cliquez sur le cuivre à suivre."));
    }
}

bool VerificationEditeur::oterConnexion() {
    // Clears the flag and returns its old value in one step, so the redraw and the status reset
    // happen only when marks were shown.
    if (!std::exchange(connexionAffichee_, false)) {
        return false;
    }
    OterMarques(ctx_.doc);
    ctx_.typon->redessiner();
    if (ctx_.frame != nullptr) {
        ctx_.frame->afficherCoordonnees(QString());
    }
    return true;
}

QPointF VerificationEditeur::versUnites(QPointF pixel) const {
    const Surface& s = ctx_.typon->surface();
    // Inverse of PixelDeUnites, without rounding. Pixel 20, with 2000 pixels over a 1000-unit
    // width starting at 0, gives 10 units.
    return {s.ScaleLeft() + pixel.x() * s.ScaleWidth() / ctx_.typon->largeurPixels(),
            s.ScaleTop() + pixel.y() * s.ScaleHeight() / ctx_.typon->hauteurPixels()};
}

void VerificationEditeur::suivre(QPointF pixel) {
    // The click mode is one-shot: it is disarmed whether or not copper is found.
    attenteClic_ = false;
    ctx_.typon->widget()->unsetCursor();
    const QPointF p = versUnites(pixel);
    // Traces on the document's current face only.
    const Connexion connexion = SuivreConnexion(ctx_.doc, ctx_.doc.Face, {p.x(), p.y()});
    if (connexion.elements.empty()) {
        if (ctx_.frame != nullptr) {
            ctx_.frame->afficherCoordonnees(QStringLiteral("Aucun cuivre à cet endroit."));
        }
        return;
    }
    // Earlier marks are dropped before the new ones are set, so only this connection shows.
    OterMarques(ctx_.doc);
    const auto magasins = ctx_.doc.magasins();
    // The store index selects one of magasins(), and indice is the 1-based slot within that store.
    for (const RefElement& r : connexion.elements) {
        (*magasins[static_cast<std::size_t>(r.magasin)])[r.indice].Marque = true;
    }
    connexionAffichee_ = true;
    ctx_.typon->redessiner();
    if (ctx_.frame != nullptr) {
        // The plural suffix is added only above one: 1 gives "1 élément" and 3 gives "3 éléments".
        // Pads follow the same rule.
        const auto n = static_cast<int>(connexion.elements.size());
        ctx_.frame->afficherCoordonnees(
            QStringLiteral("Connexion : %1 élément%2, %3 pastille%4")
                .arg(n)
                .arg(n > 1 ? QStringLiteral("s") : QString())
                .arg(connexion.pastilles)
                .arg(connexion.pastilles > 1 ? QStringLiteral("s") : QString()));
    }
}

bool VerificationEditeur::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != ctx_.typon->widget()) {
        return false;
    }
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
        // While armed, every button press is consumed, so the drawing never receives it. Any
        // button other than the left one cancels the trace.
        if (attenteClic_) {
            const auto* souris = static_cast<QMouseEvent*>(evenement);
            if (souris->button() == Qt::LeftButton) {
                suivre(souris->position());
            } else {
                attenteClic_ = false;
                ctx_.typon->widget()->unsetCursor();
            }
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        // Escape disarms and clears the marks but returns false, so the drawing window still
        // handles its own Escape.
        if (touche == Qt::Key_Escape) {
            if (std::exchange(attenteClic_, false)) {
                ctx_.typon->widget()->unsetCursor();
            }
            oterConnexion();
            return false;
        }
        // The marks of a connection are not a selection to erase; a load may have dropped them.
        if (touche == Qt::Key_Delete && connexionAffichee_) {
            // A recount decides the outcome. With marks left, the key is eaten; with none, the
            // flag is reset and the drawing receives Delete as usual.
            connexionAffichee_ = NombreMarques(ctx_.doc) > 0;
            return connexionAffichee_;
        }
        return false;
    }
    default:
        return false;
    }
}

void InstallerVerification(ContexteApplication& ctx) {
    // Owned by the drawing widget and registered with it as the context of the three commands.
    auto* verification = new VerificationEditeur(ctx, ctx.typon->widget());
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuVerifier, [verification] { verification->mnuVerifier_Click(); }},
        {CommandeTypon::mnuSuivreConnexion,
         [verification] { verification->mnuSuivreConnexion_Click(); }},
        // The entry that shows Escape does what the key does.
        {CommandeTypon::mnuLacherOutil, [verification] { verification->oterConnexion(); }},
    };
    ctx.typon->commandes().enregistrer(declarations, verification);
}

} // namespace velorne
