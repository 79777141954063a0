#pragma once

#include <QString>
#include <optional>

namespace velorne {

// A number typed by the user, with a comma or a period as decimal separator, blanks around
// allowed; nothing when the text is not wholly one finite number.
std::optional<double> LireNombreSaisi(const QString& texte);

} // namespace velorne
