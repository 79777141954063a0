#pragma once

#include <QString>
#include <optional>

namespace velorne {

// Why a typed text cannot be kept in a typon file, or nothing when it can. Texts are written
// between double quotes without escapes, one record a line, in Windows-1252: a double quote,
// a line or control character, or a character outside that code page would corrupt or lose
// the text.
std::optional<QString> RefusTexte(const QString& texte);

} // namespace velorne
