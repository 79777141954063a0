#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velorne {

// A calendar day, written in files as exactly ten characters "dd/mm/yyyy".
struct Date {
    int jour = 1;
    int mois = 1;
    int annee = 2000;

    friend bool operator==(const Date&, const Date&) = default;

    // "dd/mm/yyyy"; always ten characters, the reader splits the author line by length.
    std::string texte() const;
    // Parses exactly "dd/mm/yyyy" naming a real day; anything else gives nothing.
    static std::optional<Date> lire(std::string_view texte);
    // Today in local time.
    static Date aujourdhui();
};

} // namespace velorne
