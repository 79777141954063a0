#include "app/commandes.h"
#include "app/lancer_editeur.h"

#include <QString>
#include <QtGlobal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A command reports each failure itself, in French: the English notes that Qt and the image
// libraries print on the way (a damaged PNG's "libpng error: Read Error") are not shown.
void SansNotesDeQt(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "velorne : " << texte.toStdString() << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (velorne::EstSousCommande(args)) {
        qInstallMessageHandler(&SansNotesDeQt);
        return velorne::ExecuterCommande(args, std::cout, std::cerr);
    }
    std::optional<std::filesystem::path> fichier;
    if (!args.empty()) {
        fichier = args.front();
    }
    return velorne::LancerEditeur(argc, argv, fichier);
}
