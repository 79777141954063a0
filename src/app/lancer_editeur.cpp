#include "app/lancer_editeur.h"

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
#include <memory>

namespace velorne {

int LancerEditeur(int& argc, char** argv, const std::optional<std::filesystem::path>& fichier) {
    QApplication application(argc, argv);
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
    auto* depart = new FrmDepart(ctx.reglages, ctx.doc.DossierProgramme, [&] {
        frame = std::make_unique<FrmVelorne>(ctx);
        dialogues.setParent(frame.get());
        InstallerCommandes(ctx);
        InstallerRecuperation(ctx);
        frame->verifierCodeAcces = [&ctx] { return VerifierCodeAcces(ctx); };
        frame->frmTypon()->afficherAccueil = [&ctx] { AfficherAccueil(ctx); };
        frame->afficher();
        if (!frame->isVisible()) {
            return;
        }
        ProposerRecuperations(ctx);
        if (fichier) {
            OuvrirFichier(ctx, *fichier);
        }
    });
    depart->setAttribute(Qt::WA_DeleteOnClose);
    depart->show();

    const int code = QApplication::exec();
    frame.reset();
    return code;
}

} // namespace velorne
