/*
 * Chooses the background image drawn under a PNG export: an image given on the command line, or
 * else the one named in the settings file beside the typon. A given image must be readable and
 * have a resolution, typed or stored, or the export fails with echec set. The typon's own image is
 * optional, so its problems are only reported, and nothing is returned with echec false.
 */
#include "app/commande_export_fond.h"

#include "app/raison_image.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace velorne {

namespace {

namespace fs = std::filesystem;

std::optional<CalqueFond> ImageDonnee(const OptionsFondExport& options, std::ostream& err,
                                      bool& echec) {
    // echec starts true so that every early return reports a failure; only the full path clears
    // it.
    echec = true;
    // An empty --fond-dpi gives nothing here, so the resolution stored in the image is used
    // instead.
    const std::optional<double> donnee = LireResolutionFond(options.dpi);
    std::error_code ec;
    const QString chemin = QString::fromStdString(fs::absolute(options.image, ec).string());
    ImageFondLue lue = LireImageFond(chemin);
    if (lue.image.isNull()) {
        err << "velorne : image de fond illisible « " << options.image.string()
            << " » : " << RaisonImageEnFrancais(lue.raison).toStdString() << ".\n";
        return std::nullopt;
    }
    // A typed value sets both axes: 300 gives 300 by 300.
    const std::optional<Resolution> dpi = donnee ? Resolution{*donnee, *donnee} : lue.resolution;
    if (!dpi) {
        err << "velorne : l'image de fond « " << options.image.string()
            << " » n'indique pas sa résolution : donnez-la avec --fond-dpi N.\n";
        return std::nullopt;
    }
    echec = false;
    return CalqueFond{ReglagesAResolution(*dpi), chemin, std::move(lue.image)};
}

std::optional<CalqueFond> ImageDuTypon(const fs::path& typon, std::ostream& err) {
    const FichierFondLu lu = LireFichierFond(typon);
    if (!lu.present) {
        return std::nullopt;
    }
    const std::optional<ReglagesFond>& reglages = lu.reglages;
    if (!reglages) {
        err << "velorne : « " << FichierFond(typon).string()
            << " » ne décrit pas une image de fond : le typon est dessiné sans elle.\n";
        return std::nullopt;
    }
    if (!reglages->Visible) {
        return std::nullopt;
    }
    const fs::path image = CheminImage(reglages->Image, typon);
    ImageFondLue lue = LireImageFond(QString::fromStdString(image.string()));
    if (lue.image.isNull()) {
        err << "velorne : image de fond introuvable ou illisible « " << image.string() << " » ("
            << lue.raison.toStdString() << ") : le typon est dessiné sans elle.\n";
        return std::nullopt;
    }
    return CalqueFond{*reglages, QString::fromStdString(image.string()), std::move(lue.image)};
}

} // namespace

std::optional<double> LireResolutionFond(const std::string& texte) {
    double valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // isfinite refuses NaN and infinities before the bounds are checked.
    if (ec != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(valeur) ||
        valeur < ResolutionMinimum || valeur > ResolutionMaximum) {
        return std::nullopt;
    }
    return valeur;
}

std::optional<CalqueFond> FondDeLExport(const OptionsFondExport& options, const fs::path& typon,
                                        std::ostream& err, bool& echec) {
    echec = false;
    if (options.image.empty()) {
        return ImageDuTypon(typon, err);
    }
    return ImageDonnee(options, err, echec);
}

} // namespace velorne
