// Takes the screenshot the software centres show: the real editor's frame with a board open,
// drawn under the offscreen platform at build time.
// Usage: capture TYPON.tpn OUT.png WIDTH HEIGHT ; VELORNE_HOME should name a scratch folder.

#include "app/installer_commandes.h"
#include "frame/frm_velorne.h"
#include "project/commandes_projet.h"
#include "settings/core/dossier_programme.h"
#include "ui/contexte_application.h"
#include "ui/dialogues_qt.h"

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <filesystem>

using namespace velorne;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: capture TYPON.tpn OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    const int largeur = QString::fromLocal8Bit(argv[3]).toInt();
    const int hauteur = QString::fromLocal8Bit(argv[4]).toInt();
    if (largeur <= 0 || hauteur <= 0) {
        std::fprintf(stderr, "capture: bad size %s x %s\n", argv[3], argv[4]);
        return 2;
    }
    // A question nobody can answer here must not hang the build.
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "capture: the editor did not come up within 60 s\n");
        QApplication::exit(1);
    });

    ContexteApplication ctx;
    ctx.doc.DossierProgramme = DossierProgramme();
    DialoguesQt dialogues;
    ctx.dialogues = &dialogues;
    FrmVelorne frame(ctx);
    dialogues.setParent(&frame);
    InstallerCommandes(ctx);
    frame.resize(largeur, hauteur);
    frame.afficher();
    int code = 0;
    QTimer::singleShot(0, [&] {
        if (!OuvrirFichier(ctx, std::filesystem::path(argv[1]))) {
            std::fprintf(stderr, "capture: cannot open %s\n", argv[1]);
            code = 1;
            QApplication::exit(1);
            return;
        }
        frame.resize(largeur, hauteur);
        QTimer::singleShot(500, [&] {
            const QPixmap image = frame.grab();
            if (image.size() != QSize(largeur, hauteur) ||
                !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
                std::fprintf(stderr, "capture: cannot write %s (%d x %d)\n", argv[2], image.width(),
                             image.height());
                code = 1;
            }
            QApplication::exit(code);
        });
    });
    const int sortie = QApplication::exec();
    return sortie != 0 ? sortie : code;
}
