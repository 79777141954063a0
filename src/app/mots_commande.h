#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// An option of a command line as its command knows it: a flag, or an option followed by its
// value, and how it is applied (false: the value is refused, and `bornes` tells what is allowed).
struct OptionLue {
    bool aValeur;
    std::function<bool(std::string_view valeur)> appliquer;
    std::string_view bornes = {};
};

// The words of a command line: each option once, applied as it comes, and the files in order
// into `fichiers`. `trouver` gives a word's option, nothing for a file. The usage error met
// first, or nothing.
template <typename Trouver>
std::optional<std::string> LireMots(const std::vector<std::string>& args, Trouver&& trouver,
                                    std::vector<std::string>& fichiers) {
    std::vector<std::string_view> vues;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& mot = args[i];
        const std::optional<OptionLue> option = trouver(mot);
        if (!option) {
            if (mot.size() > 1 && mot.front() == '-') {
                return "option inconnue « " + mot + " »";
            }
            fichiers.push_back(mot);
            continue;
        }
        if (std::find(vues.begin(), vues.end(), mot) != vues.end()) {
            return "option répétée « " + mot + " »";
        }
        vues.push_back(mot);
        if (!option->aValeur) {
            option->appliquer({});
        } else if (i + 1 == args.size()) {
            return "valeur manquante pour " + mot;
        } else if (const std::string& valeur = args[++i]; !option->appliquer(valeur)) {
            return "valeur invalide pour " + mot + " « " + valeur + " »" +
                   std::string(option->bornes);
        }
    }
    return std::nullopt;
}

} // namespace velorne
