#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velorne {

inline constexpr int TransparenceParDefaut = 50;

// A transparency is a whole percentage, 0 to 100.
bool TransparenceValide(double valeur);

// Where a scanned layout lies under the drawing and how it shows. Drawing units: ten make
// 2.54 mm. Image pixel (i, j) covers the units from Decalage + (i, j) * Echelle onwards.
struct ReglagesFond {
    std::string Image; // as written in the file: relative to the typon's folder, or absolute
    double EchelleX = 1.0;
    double EchelleY = 1.0;
    double DecalageX = 0.0;
    double DecalageY = 0.0;
    int Transparence = TransparenceParDefaut; // percent of the background colour mixed in
    bool Visible = true;

    friend bool operator==(const ReglagesFond&, const ReglagesFond&) = default;
};

// Scales and offsets that the settings file can hold and give back.
bool PlacementFondValide(const ReglagesFond& reglages);

// Largest text the settings file may hold: a few lines.
inline constexpr std::size_t TailleFichierFondMaximum = 64 * 1024;

// Drawing units per image pixel at that resolution, at 1:1.
double EchelleDeResolution(double pointsParPouce);

// The settings file of a typon: its own name followed by ".fond", beside it.
std::filesystem::path FichierFond(const std::filesystem::path& typon);

// The image as the settings file names it: relative when it lies in the typon's folder or
// below, else absolute.
std::string NomImagePour(const std::filesystem::path& image, const std::filesystem::path& typon);
// The image's path from the name the settings file holds.
std::filesystem::path CheminImage(const std::string& nom, const std::filesystem::path& typon);

// The settings file beside a typon: none, one that cannot be read or is no settings file
// (present, without settings), or its settings.
struct FichierFondLu {
    bool present = false;
    std::optional<ReglagesFond> reglages;
};
FichierFondLu LireFichierFond(const std::filesystem::path& typon);

std::string EcrireReglagesFond(const ReglagesFond& reglages);
// Nothing when the text is not a whole, sound settings file (unknown keys are skipped).
std::optional<ReglagesFond> LireReglagesFond(std::string_view texte);

} // namespace velorne
