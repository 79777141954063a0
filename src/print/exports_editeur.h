#pragma once

#include "ui/fichiers_types.h"
#include "ui/services_modules.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <span>

namespace velorne {

class CommandeImpression;

// The drawing window's "Exporter ..." entries of the Fichier menu: the board files, the SVG
// and the PDF of the typon in memory, named through the program's save dialog. SVG and PDF
// follow the print dialog's current choices, so that they match what would be printed.
class ExportsEditeur : public QObject {
    Q_OBJECT
public:
    ExportsEditeur(const ServicesImpression& ctx, CommandeImpression& impression, QObject* parent);

    void mnuExportGerber_Click();
    void mnuExportSvg_Click();
    void mnuExportPdf_Click();

private:
    enum class Format { Svg, Pdf };

    // What the save dialog gave: the name ("" when cancelled) and its folder.
    struct Choix {
        QString nom;
        std::filesystem::path dossier;
    };

    bool typonVide();
    Choix nommer(std::span<const TypeFichier> types, const QString& propose);
    // The file the save dialog names, with the extension added when missing; empty when
    // cancelled or when the user does not want to replace an existing file.
    std::filesystem::path choisirSortie(Format format);
    bool confirmerRemplacement(const QString& question);
    void exporterFichier(Format format);
    void signalerEchec(const std::string& erreur);

    ServicesImpression ctx_;
    CommandeImpression& impression_;
};

// The save dialog's types for the fabrication set.
std::span<const TypeFichier> TypesFabrication();

// Connects "mnuExportGerber", "mnuExportSvg" and "mnuExportPdf" of the drawing window.
void InstallerExports(ContexteApplication& ctx, CommandeImpression& impression);

} // namespace velorne
