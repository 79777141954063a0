#pragma once

#include <QCursor>
#include <QPixmap>

namespace velorne {

// The zoom tool's cursor picture: a magnifying glass with a plus, drawn once.
const QPixmap& ImageCurseurZoom();
// The cursor shown for a surface's pointer code; the arrow for a code the program never sets.
QCursor CurseurDuPointeur(int code);

} // namespace velorne
