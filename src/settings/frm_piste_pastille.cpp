/*
 * The size dialog for tracks and pads. It places up to ten preset samples for the current tool,
 * lets the user click one or type a custom size, turns a pad's shown size (twice the stored one)
 * into stored units and writes it to the shared edition state. showEvent saves the previous size
 * and clears the field; a click, the field's focus or OK then set retenue_, and done() puts either
 * that size or the previous tool size back into TxtTaille, whose every change is copied to
 * edition.TexteTaille. Callbacks tell the frame to refresh its read-out or rewrite the settings.
 */
#include "settings/frm_piste_pastille.h"

#include "render/etat_dessin.h"
#include "settings/core/reglages.h"
#include "settings/frm_piste_pastille_apercu.h"
#include "ui/dialogues.h"
#include "ui/etat_edition.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <span>

namespace velorne {

namespace {

const QString Titre = QStringLiteral("     Taille de Piste ou Pastille....");
const QString TexteNonNombre =
    QStringLiteral("La taille doit être un nombre positif, par exemple 1,5.");
// The largest size asked for: the largest sheet side a typon file records.
constexpr float TailleSaisieMaxi = 32767;
const QString TexteHorsBornes =
    QStringLiteral("La taille doit être plus grande que 0 et au plus 32767 (de 0 à 8322,8 mm).");
const QColor FondCommandes(220, 180, 120);
const QColor FondChoisi(255, 255, 0);
const QColor FondLibre(255, 255, 255);

// Positions are given in twips, as the palette lays the samples out.
constexpr int TwipsParPixel = 15;
// Vertical twip positions of the sample boxes and of their captions above them; pixels() turns
// them into 120 and 104.
constexpr int HautEchantillon = 1800;
constexpr int HautLegende = 1560;
constexpr int CoteEchantillon = 30; // drawable pixels inside the one-pixel border
constexpr int CoteApercu = 82;

// Left edges of the samples shown for each kind of tool, from sample 2 on.
constexpr std::array<int, 8> GauchesPiste{300, 800, 1300, 1800, 2300, 2800, 3300, 3800};
constexpr std::array<int, 6> GauchesPastille{800, 1300, 1800, 2300, 2800, 3300};
constexpr std::array<int, 3> GauchesCI{1550, 2050, 2550};
// Entry i of a tool's list places sample PremierEchantillonVisible + i, so samples 0 and 1 are
// never shown: a track shows samples 2 to 9, tools 1 and 2 samples 2 to 7, tools 3 and 4 samples 2
// to 4.
constexpr int PremierEchantillonVisible = 2;

// Any other tool gives an empty list, which leaves every sample hidden.
std::span<const int> gauchesPour(std::int16_t outil) {
    switch (outil) {
    case 0:
        return GauchesPiste;
    case 1:
    case 2:
        return GauchesPastille;
    case 3:
    case 4:
        return GauchesCI;
    default:
        return {};
    }
}

// Rounds to the nearest pixel: 1550 twips gives (1550 + 7) / 15 = 103.
int pixels(int twips) {
    return (twips + TwipsParPixel / 2) / TwipsParPixel;
}

void colorerFond(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Group separators are neither written nor accepted, so a grouped number fails the locale read.
QLocale localeSansSeparateur() {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

// Typed periods become commas whatever the locale, so a comma is accepted as the decimal
// separator even where the locale uses a period.
std::optional<float> lireTaille(const QString& texte) {
    bool ok = false;
    float v = localeSansSeparateur().toFloat(texte, &ok);
    // Fallback: with commas turned into periods, "1,5" reads as 1.5 even where the locale's
    // decimal separator is a period.
    if (!ok) {
        QString c = texte;
        v = QLocale::c().toFloat(c.replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    }
    // NaN, infinities and negatives are refused here; zero passes and is refused by the range
    // check in CmdExit_Click.
    if (!ok || !std::isfinite(v) || v < 0) {
        return std::nullopt;
    }
    return v;
}

QString texteTaille(float v) {
    // Written in the current locale, so 1.5 shows as "1,5" in a French locale.
    return localeSansSeparateur().toString(static_cast<double>(v));
}

QPixmap image(int cote, const QColor& fond, std::int16_t outil, float taille) {
    QImage img(cote, cote, QImage::Format_RGB32);
    img.fill(fond);
    DessinerApercuOutil(img, outil, taille);
    return QPixmap::fromImage(img);
}

QLabel* cadreImage(const QString& nom, int cote, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    // The two extra pixels hold the one-pixel frame on each side, leaving cote drawable pixels
    // inside.
    l->resize(cote + 2, cote + 2);
    return l;
}

} // namespace

FrmPistePastille::FrmPistePastille(const ServicesPistePastille& services, QWidget* parent)
    : QDialog(parent), s_(services) {
    setObjectName(QStringLiteral("FrmPistePastille"));
    setWindowTitle(Titre);
    colorerFond(this, FondCommandes);
    setFixedSize(300, 290);
    construireSaisie();
    construireEchantillons();
    construireConfirmation();
    // Samples are placed once, for the tool current at construction; showEvent does not place them
    // again.
    disposerEchantillons(s_.dessin.Outil);
    afficherChoixDirect();
}

void FrmPistePastille::construireSaisie() {
    PctPistePastille_ = cadreImage(QStringLiteral("PctPistePastille"), CoteApercu, this);
    PctPistePastille_->move(10, 8);
    auto* invite = new QLabel(
        QStringLiteral("Taille personnalisée : clicker dans la fenêtre et inscrire la taille."),
        this);
    invite->setObjectName(QStringLiteral("Label1"));
    invite->setWordWrap(true);
    invite->setGeometry(106, 8, 184, 48);
    colorerFond(invite, FondCommandes);
    TxtTaille_ = new QLineEdit(this);
    TxtTaille_->setObjectName(QStringLiteral("TxtTaille"));
    TxtTaille_->setGeometry(106, 62, 80, 24);
    // The filter catches the field's focus-in, which starts a custom size, and clicks on the
    // samples.
    TxtTaille_->installEventFilter(this);
    // textEdited fires only for the user's typing, so the setText inside TxtTaille_Change does not
    // call it again.
    connect(TxtTaille_, &QLineEdit::textEdited, this, &FrmPistePastille::TxtTaille_Change);
    // Every change of the box, typed or set, is the size the drawing tools use.
    connect(TxtTaille_, &QLineEdit::textChanged, this,
            [this](const QString& texte) { s_.edition.TexteTaille = texte; });
}

void FrmPistePastille::construireEchantillons() {
    for (int k = 0; k < NbEchantillons; ++k) {
        PctD_[k] = cadreImage(QStringLiteral("PctD_%1").arg(k), CoteEchantillon, this);
        // ClickFocus lets a click on a sample take the focus off the size field, so going back to
        // the field is a new focus-in.
        PctD_[k]->setFocusPolicy(Qt::ClickFocus);
        PctD_[k]->installEventFilter(this);
        lbl_[k] = new QLabel(this);
        lbl_[k]->setObjectName(QStringLiteral("lbl_%1").arg(k));
        lbl_[k]->setAlignment(Qt::AlignCenter);
        lbl_[k]->resize(CoteEchantillon + 2, 16);
        colorerFond(lbl_[k], FondCommandes);
    }
}

void FrmPistePastille::construireConfirmation() {
    Frame1_ = new QGroupBox(QStringLiteral("Demande de confirmation du choix ?"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setGeometry(10, 166, 280, 70);
    colorerFond(Frame1_, FondCommandes);
    Opt1_ = new QRadioButton(QStringLiteral("OK_oui"), Frame1_);
    Opt1_->setObjectName(QStringLiteral("Opt1"));
    Opt1_->setGeometry(20, 30, 110, 24);
    Opt2_ = new QRadioButton(QStringLiteral("OK_non"), Frame1_);
    Opt2_->setObjectName(QStringLiteral("Opt2"));
    Opt2_->setGeometry(150, 30, 110, 24);
    for (QRadioButton* o : {Opt1_, Opt2_}) {
        colorerFond(o, FondCommandes);
    }
    connect(Opt1_, &QRadioButton::clicked, this, &FrmPistePastille::Opt1_Click);
    connect(Opt2_, &QRadioButton::clicked, this, &FrmPistePastille::Opt2_Click);

    CmdExit_ = new QPushButton(QStringLiteral("OK"), this);
    CmdExit_->setObjectName(QStringLiteral("CmdExit"));
    CmdExit_->setGeometry(110, 248, 80, 30);
    // Default button: Enter in the size field runs CmdExit_Click.
    CmdExit_->setDefault(true);
    connect(CmdExit_, &QPushButton::clicked, this, &FrmPistePastille::CmdExit_Click);
}

bool FrmPistePastille::outilPiste() const {
    return s_.dessin.Outil == 0;
}

void FrmPistePastille::disposerEchantillons(std::int16_t outil) {
    for (int k = 0; k < NbEchantillons; ++k) {
        PctD_[k]->hide();
        lbl_[k]->hide();
        // Every sample is hidden and recaptioned first, so those the tool does not use stay
        // hidden; captions show the user's size, sample 2 reading 3 for a track and 6 for a pad.
        PctD_[k]->move(PctD_[k]->x(), pixels(HautEchantillon));
        lbl_[k]->move(lbl_[k]->x(), pixels(HautLegende));
        lbl_[k]->setText(QString::number(outil == 0 ? k + 1 : (k + 1) * 2));
    }
    const auto gauches = gauchesPour(outil);
    for (std::size_t i = 0; i < gauches.size(); ++i) {
        const int k = PremierEchantillonVisible + static_cast<int>(i);
        PctD_[k]->move(pixels(gauches[i]), PctD_[k]->y());
        lbl_[k]->move(pixels(gauches[i]), lbl_[k]->y());
        PctD_[k]->show();
        lbl_[k]->show();
    }
}

void FrmPistePastille::dessinerEchantillons(int choisi) {
    choisi_ = choisi;
    for (int k = 0; k < NbEchantillons; ++k) {
        const QColor fond = k == choisi ? FondChoisi : FondLibre;
        // Sample k is drawn at stored size k + 1 for every tool, the stored size a click on it
        // sets.
        PctD_[k]->setPixmap(image(CoteEchantillon, fond, s_.dessin.Outil, k + 1.0F));
    }
}

void FrmPistePastille::dessinerApercu() {
    PctPistePastille_->setPixmap(
        image(CoteApercu, FondLibre, s_.dessin.Outil, s_.edition.TailleCourante));
}

void FrmPistePastille::effacerApercu() {
    PctPistePastille_->setPixmap(image(CoteApercu, FondLibre, -1, 0));
}

void FrmPistePastille::showEvent(QShowEvent* event) {
    // What done() restores when no size is chosen: TailleCourante and the field's text as the last
    // close left it.
    tailleAvant_ = s_.edition.TailleCourante;
    texteAvant_ = TxtTaille_->text();
    retenue_.reset();
    lectureTouchee_ = false;
    // This clear is not a user edit, but textChanged still copies the empty text to
    // edition.TexteTaille.
    TxtTaille_->clear();
    afficherChoixDirect();
    dessinerEchantillons();
    effacerApercu();
    // The field must not start with the focus: taking it is what starts a custom size.
    CmdExit_->setFocus();
    QDialog::showEvent(event);
}

bool FrmPistePastille::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < NbEchantillons; ++k) {
            if (objet == PctD_[k]) {
                // Returning true ends the press here, once it is taken as a choice.
                PctD_MouseDown(k);
                return true;
            }
        }
    }
    if (objet == TxtTaille_ && evenement->type() == QEvent::FocusIn) {
        const auto raison = static_cast<QFocusEvent*>(evenement)->reason();
        // Coming back to the window or closing a popup does not start a new custom size.
        if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason) {
            TxtTaille_GotFocus();
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void FrmPistePastille::PctD_MouseDown(int k) {
    dessinerEchantillons(k);
    // Sample 4 shows 5 for a track and 10 for a pad; both store 5.
    const int montre = outilPiste() ? k + 1 : 2 * (k + 1);
    TxtTaille_->setText(QString::number(montre));
    s_.edition.TailleCourante = outilPiste() ? montre : montre / 2.0F;
    // retenue_ marks that a size was chosen, so done() keeps it; lectureTouchee_ marks that the
    // frame's read-out was changed.
    retenue_ = s_.edition.TailleCourante;
    lectureTouchee_ = true;
    signaler(surTailleChoisie);
    // With ChoixDirect a click closes at once; CmdExit_Click reads the shown number back through
    // lireTaille and halves it for a pad, giving the same stored size.
    if (s_.reglages.ChoixDirect) {
        CmdExit_Click();
    }
}

// Entering the field drops any clicked choice (highlight, text and retenue_), so closing without
// typing falls back to the previous size.
void FrmPistePastille::TxtTaille_GotFocus() {
    dessinerEchantillons();
    TxtTaille_->clear();
    retenue_.reset();
    lectureTouchee_ = true;
    signaler(surTailleEffacee);
}

void FrmPistePastille::TxtTaille_Change(const QString& texte) {
    // Only edits with a period are rewritten, "1.5" becoming "1,5"; the cursor is put back because
    // setText moves it to the end.
    if (!texte.contains(QLatin1Char('.'))) {
        return;
    }
    const int curseur = TxtTaille_->cursorPosition();
    QString virgules = texte;
    TxtTaille_->setText(virgules.replace(QLatin1Char('.'), QLatin1Char(',')));
    TxtTaille_->setCursorPosition(curseur);
}

void FrmPistePastille::CmdExit_Click() {
    // An empty field closes the dialog with whatever retenue_ holds, from a sample click or
    // nothing.
    const QString texte = TxtTaille_->text().trimmed();
    if (!texte.isEmpty()) {
        const auto valeur = lireTaille(texte);
        if (!valeur) {
            // The window stays open with the text, so that it can be corrected.
            if (s_.dialogues != nullptr) {
                s_.dialogues->message(TexteNonNombre, Boutons::OK, Icone::Exclamation);
            }
            return;
        }
        // Written as !(v > 0) so that zero is refused; the bound applies to the shown size, so a
        // pad stores at most 16383.5.
        if (!(*valeur > 0) || *valeur > TailleSaisieMaxi) {
            if (s_.dialogues != nullptr) {
                s_.dialogues->message(TexteHorsBornes, Boutons::OK, Icone::Exclamation);
            }
            return;
        }
        // A typed pad size is halved: "3" stores 1.5.
        s_.edition.TailleCourante = outilPiste() ? *valeur : *valeur / 2;
        retenue_ = s_.edition.TailleCourante;
        lectureTouchee_ = true;
        dessinerApercu();
        signaler(surTailleChoisie);
    }
    accept();
}

void FrmPistePastille::done(int resultat) {
    // The field outlives the window as the size the drawing window and the palette read, in
    // stored units; a pad's shown size is only meant for the user.
    if (retenue_) {
        // The field gets stored units, so a pad typed as 3 leaves "1,5" there in a French locale.
        TxtTaille_->setText(texteTaille(*retenue_));
    } else {
        s_.edition.TailleCourante = tailleAvant_;
        const auto outil = s_.edition.OutilTaille;
        // TailleCourante is restored, and the field shows the stored size of edition.OutilTaille
        // when it indexes one of the five tools, else the text from before the dialog opened.
        TxtTaille_->setText(outil >= 0 && outil < 5 ? texteTaille(s_.edition.TaillesOutils[outil])
                                                    : texteAvant_);
        // The frame is refreshed only when a click or the field's focus changed its read-out
        // earlier.
        if (lectureTouchee_) {
            signaler(surTailleChoisie);
        }
    }
    QDialog::done(resultat);
}

void FrmPistePastille::Opt1_Click() {
    // Opt1 ("OK_oui") asks for confirmation: a sample click only selects and OK closes.
    s_.reglages.ChoixDirect = false;
    signaler(ecrireReglages);
}

void FrmPistePastille::Opt2_Click() {
    s_.reglages.ChoixDirect = true;
    signaler(ecrireReglages);
}

void FrmPistePastille::afficherChoixDirect() {
    Opt1_->setChecked(!s_.reglages.ChoixDirect);
    Opt2_->setChecked(s_.reglages.ChoixDirect);
}

// Callbacks left unset are skipped.
void FrmPistePastille::signaler(const std::function<void()>& rappel) const {
    if (rappel) {
        rappel();
    }
}

} // namespace velorne
