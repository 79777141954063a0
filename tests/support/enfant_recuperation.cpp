// A run of the editor for the recovery tests, in the program folder VELORNE_HOME: it records
// round pads, prints "copie" once its recovery copy is on disk, then waits. The test kills it,
// or writes "quitter" on its input to make it quit as the user does, answering Non to the
// question about saving.
// Arguments: the number of pads, then optionally a typon file opened first.

#include "app/installer_commandes.h"
#include "editor/enregistrement.h"
#include "frame/frm_velorne.h"
#include "project/commandes_projet.h"
#include "project/recuperation.h"
#include "settings/core/dossier_programme.h"
#include "support/dialogues_scriptes.h"
#include "ui/contexte_application.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace velorne;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ContexteApplication ctx;
    ctx.doc.DossierProgramme = DossierProgramme();
    DialoguesScriptes dialogues;
    ctx.dialogues = &dialogues;

    FrmVelorne frame(ctx);
    InstallerCommandes(ctx);
    InstallerRecuperation(ctx);
    frame.afficher();
    if (argc > 2) {
        OuvrirFichier(ctx, argv[2]);
    }
    const int pastilles = argc > 1 ? std::atoi(argv[1]) : 0;
    for (int i = 0; i < pastilles; ++i) {
        DessinPastRonde(ctx, ctx.typon->surface(), 5, 40.0F + 20.0F * i, 60, 0, 0, "");
    }

    const Recuperation* recuperation = RecuperationDu(ctx);
    if (recuperation == nullptr || !recuperation->active()) {
        std::cout << "sans-recuperation" << std::endl;
        return 2;
    }
    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, [&] {
        if (std::filesystem::exists(recuperation->fichiers().copie)) {
            attente.stop();
            std::cout << "copie" << std::endl;
        }
    });
    attente.start(20);

    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        std::string ligne;
        if (!std::getline(std::cin, ligne) || ligne == "quitter") {
            entree.setEnabled(false);
            dialogues.repondre(Reponse::Non);
            ctx.typon->action(CommandeTypon::mnuExit)->trigger();
        }
    });
    return QApplication::exec();
}
