/*
 * Starts the editor's GUI. It opens the Qt application while Qt's messages are held back, so that
 * a missing display ends with a French reason. It then sets the names, translations and icon and
 * builds the application context. The main frame, its commands and the opening of the file are all
 * made inside the start-up window's callback, and the event loop then runs until the program ends.
 */
#include "app/lancer_editeur.h"

#include "app/commandes.h"
#include "app/icone_application.h"
#include "app/installer_commandes.h"
#include "app/traductions_qt.h"
#include "document/compte_utilisateur.h"
#include "editor/frm_typon.h"
#include "frame/frm_velorne.h"
#include "project/commandes_projet.h"
#include "project/recuperation.h"
#include "settings/core/dossier_programme.h"
#include "settings/fichiers_programme.h"
#include "settings/frm_accueil.h"
#include "settings/frm_depart.h"
#include "settings/lecteur_alsa.h"
#include "settings/verrou.h"
#include "ui/contexte_application.h"
#include "ui/dialogues_qt.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velorne {

namespace {

// Picks the most specific reason: a forced QT_QPA_PLATFORM first, then no display variable at all,
// else the display that was set, DISPLAY before WAYLAND_DISPLAY.
std::string RaisonSansAffichage() {
    const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!plateforme.isEmpty()) {
        return "la plateforme d'affichage « " + plateforme.toStdString() +
               " » (QT_QPA_PLATFORM) est indisponible";
    }
    if (x11.isEmpty() && wayland.isEmpty()) {
        return "aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)";
    }
    return "l'affichage « " + (x11.isEmpty() ? wayland : x11).toStdString() + " » ne répond pas";
}

// While the application looks for its display, Qt's messages are held back: without a display
// Qt would abort with its English text, so the program ends with a French one instead.
struct RechercheAffichage {
    // Static because Recevoir is handed to Qt as a plain function pointer and cannot reach an
    // instance.
    static inline std::vector<std::pair<QtMsgType, std::string>> retenus;
    QtMessageHandler precedent;

    static void Recevoir(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
        if (type == QtFatalMsg) {
            const std::string message =
                "velorne : l'éditeur ne peut pas s'ouvrir : " + RaisonSansAffichage() +
                ".\nLes commandes info, convert et export s'en "
                "passent : velorne --help.\n";
            std::fputs(message.c_str(), stderr);
            std::fflush(stderr);
            // Ends at once without running destructors or atexit handlers, so Qt never gets to
            // abort with its own message.
            std::_Exit(SortieEchec);
        }
        std::string ligne = texte.toStdString();
        // Messages outside the default category keep their category as a prefix.
        if (contexte.category != nullptr && std::string_view(contexte.category) != "default") {
            ligne = std::string(contexte.category) + ": " + ligne;
        }
        retenus.emplace_back(type, std::move(ligne));
    }

    RechercheAffichage() : precedent(qInstallMessageHandler(&Recevoir)) {}
    // Puts back the previous handler, then replays the held messages to stderr in arrival order,
    // debug ones dropped.
    ~RechercheAffichage() {
        qInstallMessageHandler(precedent);
        for (const auto& [type, ligne] : retenus) {
            if (type != QtDebugMsg) {
                std::fprintf(stderr, "%s\n", ligne.c_str());
            }
        }
        retenus.clear();
    }
};

std::unique_ptr<QApplication> OuvrirApplication(int& argc, char** argv) {
    // The guard lives only through the QApplication constructor, where the display is sought.
    const RechercheAffichage recherche;
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int LancerEditeur(int& argc, char** argv, const std::optional<std::filesystem::path>& fichier,
                  const SurCadreCree& surCadre) {
    const std::unique_ptr<QApplication> proprietaire = OuvrirApplication(argc, argv);
    QApplication& application = *proprietaire;
    QApplication::setApplicationName(QStringLiteral("Velorne"));
    ChargerTraductionsQt(application);
    QApplication::setWindowIcon(IconeApplication());
    // The desktop entry's name, so that the window manager ties the windows to it.
    QApplication::setDesktopFileName(QStringLiteral("velorne"));

    ContexteApplication ctx;
    ctx.doc.DossierProgramme = DossierProgramme();
    CopierFichiersProgramme(ctx.doc.DossierProgramme);
    ctx.doc.NomUtilisateur = NomAuteurParDefaut();
    DialoguesQt dialogues;
    ctx.dialogues = &dialogues;
    LecteurAlsa lecteur;
    BrancherLecteurSons(ctx, lecteur);

    std::unique_ptr<FrmVelorne> frame;
    FrmDepart* depart = nullptr;
    // The callback captures by reference locals that outlive the event loop; frame stays null
    // until the callback runs.
    depart = new FrmDepart(ctx.reglages, ctx.doc.DossierProgramme, [&] {
        frame = std::make_unique<FrmVelorne>(ctx);
        dialogues.setParent(frame.get());
        InstallerCommandes(ctx);
        InstallerRecuperation(ctx);
        frame->verifierCodeAcces = [&ctx] { return VerifierCodeAcces(ctx); };
        frame->frmTypon()->afficherAccueil = [&ctx] { AfficherAccueil(ctx); };
        if (surCadre) {
            surCadre(ctx, *frame);
        }
        frame->afficher();
        // If showing the frame left it hidden, the callback stops there: no recovery offer and no
        // file opened.
        if (!frame->isVisible()) {
            return;
        }
        // The frame is ready: the start-up window must not cover the recovery question, the
        // drawing notice or the drawing while the file opens.
        depart->hide();
        ProposerRecuperations(ctx);
        if (fichier) {
            OuvrirFichier(ctx, *fichier);
        }
    });
    // Closing the start-up window deletes it, as nothing else owns it.
    depart->setAttribute(Qt::WA_DeleteOnClose);
    if (ctx.reglages.EcranDemarrage) {
        depart->show();
    }
    // A file to open, or no start-up window wanted: the frame comes as soon as the loop runs.
    if (fichier || !ctx.reglages.EcranDemarrage) {
        // Deferred to the loop's first pass, with depart as context, so the call is dropped if the
        // window is deleted first.
        QTimer::singleShot(0, depart, &FrmDepart::terminer);
    }

    const int code = QApplication::exec();
    // The frame is destroyed while the QApplication still exists, before proprietaire goes out of
    // scope.
    frame.reset();
    return code;
}

} // namespace velorne
