#pragma once

#include "render/fond_image.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace velorne {

// The background image of a PNG export, from the command line.
struct OptionsFondExport {
    std::filesystem::path image; // --fond; empty: the typon's own settings file, if any
    std::string dpi;             // --fond-dpi as typed, checked by LireResolutionFond; empty
                                 // when not given
};

// A resolution typed in dots per inch, within the bounds a typed one has; nothing otherwise.
std::optional<double> LireResolutionFond(const std::string& texte);

// What the export draws under the typon. With --fond: that image at 1:1, its top-left corner
// on the drawing's origin, at the given resolution or else the one the file stores; an
// unreadable image or one without a resolution fails (nothing, message on err, *echec set).
// The options were checked when read: --fond-dpi only with --fond, and a valid value.
// Without it: the settings file beside the typon when there is one; a missing or unreadable
// image there is only reported and the typon is drawn without it.
std::optional<CalqueFond> FondDeLExport(const OptionsFondExport& options,
                                        const std::filesystem::path& typon, std::ostream& err,
                                        bool& echec);

} // namespace velorne
