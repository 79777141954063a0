#pragma once

class QCoreApplication;

namespace velorne {

// Qt's own windows (the printer's dialog, the standard buttons) speak French like the rest of
// the program. False when the translation files are missing: Qt then stays in English.
bool ChargerTraductionsQt(QCoreApplication& application);

} // namespace velorne
