/*
 * Reads and writes the settings file that places a scanned image under a typon, one "key=value"
 * line per setting. EcrireReglagesFond writes all five keys, with numbers in shortest round-trip
 * form and the image name escaped. LireReglagesFond splits the text into lines and hands each one
 * to LireLigne, which marks the three required keys in the bit set vus. It then refuses the whole
 * text unless all three were seen and Sense accepts the values. LireFichierFond bounds the read
 * and tells an absent file from a bad one.
 */
#include "document/fond_calque.h"

#include "document/fichier_atomique.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace velorne {

namespace {

namespace fs = std::filesystem;

// A scale outside this range is no scan of a board at any sensible resolution.
constexpr double EchelleMinimum = 1e-4;
constexpr double EchelleMaximum = 1e4;
// Offsets stay far inside what a sheet can show.
constexpr double DecalageMaximum = 1e6;

std::string Nombre(double valeur) {
    std::array<char, 64> tampon{};
    // Without a precision, to_chars gives the shortest text that reads back to the same double, so
    // writing then reading gives equal settings; on error the number becomes "0".
    const auto [fin, ec] = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur);
    return ec == std::errc() ? std::string(tampon.data(), fin) : std::string("0");
}

std::optional<double> LireNombre(std::string_view texte) {
    double valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // The whole text must be consumed, so "1.5x" or " 2" fails; inf and nan, which from_chars
    // parses, are refused too.
    if (ec != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(valeur)) {
        return std::nullopt;
    }
    return valeur;
}

// Two numbers separated by one space.
bool LirePaire(std::string_view texte, double& a, double& b) {
    // Only the first space splits, so "1 2 3" fails because "2 3" is not wholly a number.
    const std::size_t espace = texte.find(' ');
    if (espace == std::string_view::npos) {
        return false;
    }
    const auto premier = LireNombre(texte.substr(0, espace));
    const auto second = LireNombre(texte.substr(espace + 1));
    if (!premier || !second) {
        return false;
    }
    a = *premier;
    b = *second;
    return true;
}

// Backslash and line ends escaped, so that any file name fits on its line.
std::string Echapper(std::string_view texte) {
    std::string sortie;
    for (const char c : texte) {
        if (c == '\\') {
            sortie += "\\\\";
        } else if (c == '\n') {
            sortie += "\\n";
        } else if (c == '\r') {
            sortie += "\\r";
        } else {
            sortie += c;
        }
    }
    return sortie;
}

// Reverses Echapper: "a\\b" gives "a\b", while a trailing lone backslash or an unknown escape such
// as "\t" refuses the whole name.
std::optional<std::string> Desechapper(std::string_view texte) {
    std::string sortie;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\\') {
            sortie += texte[i];
            continue;
        }
        if (++i == texte.size()) {
            return std::nullopt;
        }
        switch (texte[i]) {
        case '\\':
            sortie += '\\';
            break;
        case 'n':
            sortie += '\n';
            break;
        case 'r':
            sortie += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return sortie;
}

bool Sense(const ReglagesFond& r) {
    return !r.Image.empty() && r.Image.find('\0') == std::string::npos && PlacementFondValide(r) &&
           TransparenceValide(r.Transparence);
}

// One "key=value" line into the settings; false when the value is bad.
bool LireLigne(std::string_view cle, std::string_view valeur, ReglagesFond& r, int& vus) {
    // Bits of vus: 1 image, 2 echelle, 4 decalage. A repeated key overwrites the earlier value and
    // the last one wins.
    if (cle == "image") {
        const auto nom = Desechapper(valeur);
        r.Image = nom.value_or(std::string());
        vus |= 1;
        return nom.has_value();
    }
    if (cle == "echelle") {
        vus |= 2;
        return LirePaire(valeur, r.EchelleX, r.EchelleY);
    }
    if (cle == "decalage") {
        vus |= 4;
        return LirePaire(valeur, r.DecalageX, r.DecalageY);
    }
    if (cle == "transparence") {
        const auto t = LireNombre(valeur);
        if (!t || !TransparenceValide(*t)) {
            return false;
        }
        // TransparenceValide has ensured a whole number from 0 to 100, so "50.0" becomes exactly
        // 50. This key sets no bit and keeps its default when absent.
        r.Transparence = static_cast<int>(*t);
        return true;
    }
    if (cle == "visible") {
        // Visible is set before the check, but any value other than "0" or "1" refuses the whole
        // text anyway.
        r.Visible = valeur != "0";
        return valeur == "0" || valeur == "1";
    }
    // Unknown keys are skipped rather than refused.
    return true;
}

} // namespace

bool PlacementFondValide(const ReglagesFond& r) {
    auto echelle = [](double e) { return e >= EchelleMinimum && e <= EchelleMaximum; };
    // A zero, negative or NaN scale fails the range checks, as does any NaN offset.
    auto decalage = [](double d) { return std::fabs(d) <= DecalageMaximum; };
    return echelle(r.EchelleX) && echelle(r.EchelleY) && decalage(r.DecalageX) &&
           decalage(r.DecalageY);
}

bool TransparenceValide(double valeur) {
    // NaN fails the floor equality, and 50.5 fails too.
    return valeur == std::floor(valeur) && valeur >= 0 && valeur <= 100;
}

double EchelleDeResolution(double pointsParPouce) {
    // An inch is 25.4 mm and a drawing unit 0.254 mm.
    return 100.0 / pointsParPouce;
}

fs::path FichierFond(const fs::path& typon) {
    fs::path fond = typon;
    fond += ".fond";
    return fond;
}

std::string NomImagePour(const fs::path& image, const fs::path& typon) {
    std::error_code ec;
    const fs::path absolue = fs::weakly_canonical(fs::absolute(image, ec), ec);
    const fs::path dossier = fs::weakly_canonical(fs::absolute(typon, ec).parent_path(), ec);
    const fs::path relative = absolue.lexically_relative(dossier);
    // With typon /p/a.typ, image /p/scans/b.png gives "scans/b.png", written with forward slashes.
    // Image /q/b.png gives "../q/b.png", which starts with "..", so the absolute path is stored.
    if (!ec && !relative.empty() && *relative.begin() != ".." && relative.is_relative()) {
        return relative.generic_string();
    }
    return absolue.string();
}

fs::path CheminImage(const std::string& nom, const fs::path& typon) {
    const fs::path chemin(nom);
    // A relative name is resolved against the typon's folder, as NomImagePour produced it.
    return chemin.is_absolute() ? chemin : typon.parent_path() / chemin;
}

FichierFondLu LireFichierFond(const fs::path& typon) {
    const Lecture lecture = LireFichierBorne(FichierFond(typon), TailleFichierFondMaximum);
    // Only a missing file means no settings file; a pipe, an oversized or an unreadable file
    // counts as present but unreadable.
    if (lecture.etat == EtatLecture::Absent) {
        return {};
    }
    if (lecture.etat != EtatLecture::Lu) {
        return {true, std::nullopt};
    }
    return {true, LireReglagesFond(lecture.contenu)};
}

std::string EcrireReglagesFond(const ReglagesFond& r) {
    return "image=" + Echapper(r.Image) + "\n" + "echelle=" + Nombre(r.EchelleX) + " " +
           Nombre(r.EchelleY) + "\n" + "decalage=" + Nombre(r.DecalageX) + " " +
           Nombre(r.DecalageY) + "\n" + "transparence=" + std::to_string(r.Transparence) + "\n" +
           "visible=" + (r.Visible ? "1" : "0") + "\n";
}

std::optional<ReglagesFond> LireReglagesFond(std::string_view texte) {
    if (texte.size() > TailleFichierFondMaximum) {
        return std::nullopt;
    }
    ReglagesFond r;
    int vus = 0;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        // The last line may lack its newline.
        texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
        // Lines ending in CRLF are accepted.
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.remove_suffix(1);
        }
        if (ligne.empty()) {
            continue;
        }
        const std::size_t egal = ligne.find('=');
        // The first '=' splits the line, so a value may itself hold '='; a non-blank line without
        // '=' refuses the whole text.
        if (egal == std::string_view::npos ||
            !LireLigne(ligne.substr(0, egal), ligne.substr(egal + 1), r, vus)) {
            return std::nullopt;
        }
    }
    // The image, its scale and its place are needed; the rest has defaults.
    if (vus != 7 || !Sense(r)) {
        return std::nullopt;
    }
    return r;
}

} // namespace velorne
