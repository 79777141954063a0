/*
 * Builds the About dialog: a drawn board image, the title, the version and a description, with an
 * OK button and a button that opens a system information tool. cmdSysInfo_Click walks a fixed list
 * of known tools and launches the first one found through the replaceable lancer function. When
 * none starts, it shows a message through the dialog service. AfficherAPropos parents the dialog
 * to the board window when there is one and runs it modally.
 */
#include "settings/frm_about.h"

#include "settings/frm_depart.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace velorne {

namespace {

// A small board: copper tracks between pads, as the program draws them.
QPixmap ImageCarte() {
    // Tracks are drawn before the pads, so the copper discs of radius 7 cover the track ends. A
    // green disc of radius 2 then pierces each pad.
    QPixmap image(96, 96);
    image.fill(QColor(250, 230, 150));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 60));
    p.drawRoundedRect(8, 8, 80, 80, 6, 6);
    p.setPen(QPen(QColor(230, 180, 90), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(24, 24, 24, 56);
    p.drawLine(24, 56, 48, 72);
    p.drawLine(48, 24, 72, 24);
    p.drawLine(72, 24, 72, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 180, 90));
    for (const QPoint centre : {QPoint(24, 24), QPoint(48, 72), QPoint(48, 24), QPoint(72, 72)}) {
        p.drawEllipse(centre, 7, 7);
    }
    p.setBrush(QColor(40, 120, 60));
    for (const QPoint centre : {QPoint(24, 24), QPoint(48, 72), QPoint(48, 24), QPoint(72, 72)}) {
        p.drawEllipse(centre, 2, 2);
    }
    return image;
}

QString Trouver(const char* nom, const QStringList& dossiers) {
    // An empty folder list searches the system PATH, and a non-empty one searches only those
    // folders.
    return dossiers.isEmpty() ? QStandardPaths::findExecutable(QString::fromUtf8(nom))
                              : QStandardPaths::findExecutable(QString::fromUtf8(nom), dossiers);
}

} // namespace

const std::vector<ProgrammeInfos>& ProgrammesInfosSysteme() {
    // Order matters: the first entry that is found and launched wins, so an earlier tool is
    // preferred when several are installed.
    static const std::vector<ProgrammeInfos> programmes{
        {"hardinfo2", {}},
        {"hardinfo", {}},
        {"kinfocenter", {}},
        {"gnome-control-center", {QStringLiteral("info-overview")}},
        {"xfce4-about", {QStringLiteral("--system")}},
    };
    return programmes;
}

const QString FrmAbout::TexteSansInfos =
    QStringLiteral("System Information Is Unavailable At This Time");

FrmAbout::FrmAbout(ContexteApplication& ctx, QWidget* parent)
    : FrmAbout(ServicesAPropos::De(ctx), parent) {}

FrmAbout::FrmAbout(ServicesAPropos services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("A propos de ") + TitreApplication);
    // The default launcher starts the tool detached from this process. lancer may be replaced, and
    // an empty one makes every tool count as failing to start.
    lancer = [](const QString& programme, const QStringList& arguments) {
        return QProcess::startDetached(programme, arguments);
    };

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("picIcon"));
    image->setPixmap(ImageCarte());
    auto* titre = new QLabel(QStringLiteral("<b>Velorne</b>"), this);
    titre->setObjectName(QStringLiteral("lblTitle"));
    lblVersion_ = new QLabel(FrmDepart::TexteVersion(QStringLiteral(VELORNE_VERSION)), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    auto* texte = new QLabel(
        QStringLiteral("Dessin à la main des typons de circuits imprimés : pistes, pastilles, "
                       "textes et sérigraphie sur deux faces, au pas de 2,54 ou 1,27 mm, "
                       "imprimés à l'échelle 1:1 pour l'insolation."),
        this);
    texte->setObjectName(QStringLiteral("lblDescription"));
    texte->setWordWrap(true);
    texte->setMinimumWidth(280);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdSysInfo_ = new QPushButton(QStringLiteral("Infos système"), this);
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    // Not auto-default, so Return in the dialog goes to OK rather than opening a tool.
    cmdSysInfo_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo_, &QPushButton::clicked, this, &FrmAbout::cmdSysInfo_Click);

    auto* grille = new QGridLayout(this);
    grille->addWidget(image, 0, 0, 3, 1, Qt::AlignTop);
    grille->addWidget(titre, 0, 1);
    grille->addWidget(lblVersion_, 1, 1);
    grille->addWidget(texte, 2, 1);
    grille->addWidget(cmdOK_, 0, 2);
    grille->addWidget(cmdSysInfo_, 1, 2);
}

void FrmAbout::cmdSysInfo_Click() {
    for (const ProgrammeInfos& p : ProgrammesInfosSysteme()) {
        const QString chemin = Trouver(p.nom, dossiersRecherche);
        // A tool that is found but fails to start falls through to the next entry.
        if (!chemin.isEmpty() && lancer && lancer(chemin, p.arguments)) {
            return;
        }
    }
    services_.dialogues->message(TexteSansInfos, Boutons::OK);
}

void AfficherAPropos(ContexteApplication& ctx) {
    // With no board window, the dialog has no parent.
    FrmAbout fenetre(ctx, ctx.typon != nullptr ? ctx.typon->widget() : nullptr);
    ctx.dialogues->modal(fenetre);
}

} // namespace velorne
