#pragma once

#include <QString>

namespace velorne {

// Why an image could not be read, in French: the image reader's own English reasons are
// translated, a reason already in French is kept.
QString RaisonImageEnFrancais(const QString& raison);

} // namespace velorne
