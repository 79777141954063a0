/*
 * Installs a Qt message handler that drops every message except critical and fatal ones, which go
 * to standard error behind the program's prefix.
 */
#include "app/notes_qt.h"

#include <QString>
#include <QtGlobal>
#include <iostream>

namespace velorne {

namespace {

void SansNotesDeQt(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "velorne : " << texte.toStdString() << '\n';
    }
}

} // namespace

void TaireNotesDeQt() {
    qInstallMessageHandler(&SansNotesDeQt);
}

} // namespace velorne
