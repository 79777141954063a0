/*
 * Runs a program to its end with a given environment and time limit, and collects its exit code
 * and both outputs decoded as UTF-8.
 */
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace velorne {

// What a finished program wrote and returned; code -1 when it crashed or overran its time.
struct SortieProgramme {
    int code = -1;
    QString out;
    QString err;
};

inline SortieProgramme
LancerProgramme(const QString& programme, const QStringList& args,
                const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment(),
                int delaiMs = 60000) {
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    processus.start(programme, args);
    // On timeout the process is killed and reaped, and the default result with code -1 and empty
    // outputs comes back; a program that fails to start also ends here.
    if (!processus.waitForFinished(delaiMs)) {
        processus.kill();
        processus.waitForFinished();
        return {};
    }
    // A crash gives a non-normal exit status, so -1 even if an exit code was set.
    return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
            QString::fromUtf8(processus.readAllStandardOutput()),
            QString::fromUtf8(processus.readAllStandardError())};
}

} // namespace velorne
