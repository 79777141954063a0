// The Debian package made by CPack from this build, as a user would install it.
#include "support/lancer_programme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace velorne {
namespace {

using Sortie = SortieProgramme;

// Making and checking a package takes minutes on a loaded machine.
Sortie
Executer(const QString& programme, const QStringList& args,
         const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment()) {
    // 300000 ms is five minutes.
    return LancerProgramme(programme, args, environnement, 300000);
}

// Empty when the tool is not on PATH.
QString Outil(const char* nom) {
    return QStandardPaths::findExecutable(QString::fromUtf8(nom));
}

// Every file and folder under a root with its size and time: what a run may not change.
std::map<QString, QString> Etat(const QString& racine) {
    std::map<QString, QString> etat;
    // Hidden and system entries are included; each path maps to "size mtime-in-ms", so comparing
    // two maps reveals any entry added, removed, resized or touched.
    QDirIterator it(racine, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        etat[info.filePath()] =
            QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    return etat;
}

// The package is built once, from this build's install, in a temporary folder; gzip instead of
// xz only to be quick.
class Paquet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The first missing tool is recorded and setup returns before creating the folder, so
        // dossier_ stays null and SetUp skips each test before deb() could use it.
        for (const char* outil : {"dpkg-deb", "dpkg-shlibdeps", "dpkg"}) {
            if (Outil(outil).isEmpty()) {
                absent_ = QStringLiteral("%1 missing (Debian package dpkg-dev)")
                              .arg(QString::fromUtf8(outil));
                return;
            }
        }
        dossier_ = new QTemporaryDir();
        // cpack is taken from the same folder as the cmake that configured the build.
        const QString cpack =
            QFileInfo(QStringLiteral(VELORNE_CMAKE)).dir().filePath(QStringLiteral("cpack"));
        // -B writes the package into the temporary folder; -D overrides the compression the
        // configuration sets.
        fabrication_ = Executer(
            cpack, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                    QStringLiteral(VELORNE_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                    dossier_->path(), QStringLiteral("-D"),
                    QStringLiteral("CPACK_DEBIAN_COMPRESSION_TYPE=gzip")});
        // The architecture makes up the package's file name in deb().
        architecture_ =
            Executer(Outil("dpkg"), {QStringLiteral("--print-architecture")}).out.trimmed();
    }
    static void TearDownTestSuite() {
        delete dossier_;
        dossier_ = nullptr;
    }
    void SetUp() override {
        // The skip comes first, because nothing was built when a tool is missing.
        if (!absent_.isEmpty()) {
            GTEST_SKIP() << absent_.toStdString();
        }
        ASSERT_EQ(fabrication_.code, 0)
            << fabrication_.out.toStdString() << fabrication_.err.toStdString();
        // The package must carry exactly the name deb() computes, e.g. velorne_VERSION_ARCH.deb.
        ASSERT_TRUE(QFile::exists(deb())) << fabrication_.out.toStdString();
    }

    static QString deb() {
        return QDir(dossier_->path())
            .filePath(QStringLiteral("velorne_%1_%2.deb")
                          .arg(QStringLiteral(VELORNE_VERSION), architecture_));
    }
    // dpkg-deb -f prints the value of one control field; multi-line values keep their inner
    // newlines after trimming.
    static QString champ(const char* nom) {
        return Executer(Outil("dpkg-deb"), {QStringLiteral("-f"), deb(), QString::fromUtf8(nom)})
            .out.trimmed();
    }

private:
    // Null until SetUpTestSuite has found all the tools.
    static inline QTemporaryDir* dossier_ = nullptr;
    static inline QString absent_;
    static inline Sortie fabrication_;
    static inline QString architecture_;
};

TEST_F(Paquet, HoldsTheProgramAndEverythingItInstallsUnderUsr) {
    const Sortie liste = Executer(Outil("dpkg-deb"), {QStringLiteral("-c"), deb()});
    ASSERT_EQ(liste.code, 0) << liste.err.toStdString();
    QStringList fichiers;
    for (const QString& ligne : liste.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each line of dpkg-deb -c ends with the path, so its last space-separated piece is taken
        // as the path.
        const QString chemin = ligne.section(QLatin1Char(' '), -1);
        EXPECT_TRUE(chemin.startsWith(QStringLiteral("./usr/"))) << ligne.toStdString();
        // Folders end with '/' and are left out; mid(2) drops the leading "./".
        if (!chemin.endsWith(QLatin1Char('/'))) {
            fichiers << chemin.mid(2);
        }
        if (chemin == QStringLiteral("./usr/bin/velorne")) {
            EXPECT_TRUE(ligne.startsWith(QStringLiteral("-rwxr-xr-x root/root")))
                << ligne.toStdString();
        }
        // The program's parts are loaded, never run.
        if (chemin.startsWith(QStringLiteral("./usr/libexec/velorne/")) &&
            !chemin.endsWith(QLatin1Char('/'))) {
            EXPECT_TRUE(ligne.startsWith(QStringLiteral("-rw-r--r-- root/root")))
                << ligne.toStdString();
        }
    }
    // The files the package must hold; equality below means none is missing and none is extra.
    QStringList attendus = {
        QStringLiteral("usr/bin/velorne"),
        QStringLiteral("usr/libexec/velorne/velorne_complet.so"),
        QStringLiteral("usr/libexec/velorne/velorne_image.so"),
        QStringLiteral("usr/share/applications/velorne.desktop"),
        QStringLiteral("usr/share/mime/packages/velorne.xml"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/velorne.svg"),
        QStringLiteral(
            "usr/share/icons/hicolor/scalable/mimetypes/application-x-velorne-typon.svg"),
        QStringLiteral("usr/share/man/man1/velorne.1.gz"),
        QStringLiteral("usr/share/man/fr/man1/velorne.1.gz"),
        QStringLiteral("usr/share/doc/velorne/copyright"),
        QStringLiteral("usr/share/doc/velorne/changelog.gz"),
        QStringLiteral("usr/share/doc/velorne/aide.html"),
    };
    for (int taille : {16, 22, 24, 32, 48, 64, 128, 256}) {
        attendus << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/velorne.png").arg(taille);
    }
    // The metainfo's name is not fixed here, so exactly one is accepted and added to the expected
    // list.
    const QStringList metainfo = fichiers.filter(QStringLiteral("usr/share/metainfo/"));
    ASSERT_EQ(metainfo.size(), 1) << fichiers.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(metainfo.front().endsWith(QStringLiteral(".metainfo.xml")));
    attendus << metainfo.front();
    // Sorting both lists makes the comparison independent of the archive's order.
    attendus.sort();
    fichiers.sort();
    EXPECT_EQ(fichiers, attendus);
}

TEST_F(Paquet, ControlFieldsNameVersionSectionAndRunTimeDependencies) {
    EXPECT_EQ(champ("Package"), QStringLiteral("velorne"));
    EXPECT_EQ(champ("Version"), QStringLiteral(VELORNE_VERSION));
    EXPECT_EQ(champ("Section"), QStringLiteral("electronics"));
    EXPECT_FALSE(champ("Maintainer").isEmpty());
    EXPECT_TRUE(champ("Description")
                    .startsWith(QStringLiteral(
                        "éditeur de typons de circuits imprimés dessinés à la main\n Velorne ")))
        << champ("Description").toStdString();
    // Depends is a list of entries separated by ", ", each possibly followed by a version
    // condition.
    const QStringList dependances =
        champ("Depends").split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (const char* paquet :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "libqt6printsupport6",
          "libsodium23", "libasound2", "fonts-liberation", "qt6-translations-l10n"}) {
        // ^name followed by a space or the end matches "libqt6gui6 (>= …)" but no longer package
        // name starting the same way; each package must appear exactly once.
        EXPECT_EQ(dependances
                      .filter(QRegularExpression(
                          QStringLiteral("^%1( |$)").arg(QString::fromUtf8(paquet))))
                      .size(),
                  1)
            << paquet << " in " << champ("Depends").toStdString();
    }
}

TEST_F(Paquet, LintianFindsNoErrorAndNoWarning) {
    const QString lintian = Outil("lintian");
    if (lintian.isEmpty()) {
        GTEST_SKIP() << "lintian missing (Debian package lintian)";
    }
    const QTemporaryDir temporaire; // the manual pages it renders leave a file there
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temporaire.path());
    // --tag-display-limit 0 lifts the limit on how many times each tag is shown.
    const Sortie r =
        Executer(lintian, {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb()}, env);
    const QStringList lignes = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines starting "E: " or "W: " are errors and warnings; other tag levels are allowed.
    EXPECT_EQ(lignes.filter(QRegularExpression(QStringLiteral("^[EW]: "))), QStringList())
        << r.out.toStdString();
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// Unpacked into a root of its own and started from there, with every user folder in a temporary
// home: the program writes only in those folders, never beside itself.
TEST_F(Paquet, InstalledProgramWritesOnlyInTheUserFolders) {
    const QTemporaryDir espace;
    const QDir d(espace.path());
    const QString racine = d.filePath(QStringLiteral("racine"));
    // dpkg-deb -x only unpacks the files, without dpkg's database or maintainer scripts.
    ASSERT_EQ(Executer(Outil("dpkg-deb"), {QStringLiteral("-x"), deb(), racine}).code, 0);
    const QString maison = d.filePath(QStringLiteral("maison"));
    const QString travail = d.filePath(QStringLiteral("travail"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without VELORNE_HOME the program picks its default folders; XDG_RUNTIME_DIR is removed so
    // the host's runtime folder is not offered to it.
    env.remove(QStringLiteral("VELORNE_HOME"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("HOME"), maison);
    env.insert(QStringLiteral("TMPDIR"), d.filePath(QStringLiteral("tmp")));
    // The folders the program may write in: temporary files, the working folder, and the four XDG
    // folders added below under the temporary home.
    QStringList permis = {d.filePath(QStringLiteral("tmp")), travail};
    for (const auto& [variable, dossier] :
         {std::pair{"XDG_DATA_HOME", ".local/share"}, std::pair{"XDG_CONFIG_HOME", ".config"},
          std::pair{"XDG_CACHE_HOME", ".cache"}, std::pair{"XDG_STATE_HOME", ".local/state"}}) {
        const QString chemin = QDir(maison).filePath(QString::fromUtf8(dossier));
        env.insert(QString::fromUtf8(variable), chemin);
        permis << chemin;
    }
    // Created beforehand so the program finds them in place.
    for (const QString& dossier : permis) {
        ASSERT_TRUE(QDir().mkpath(dossier));
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELORNE_TEST_DATA "/carte_fabrication.tpn"),
                            QDir(travail).filePath(QStringLiteral("carte.tpn"))));
    // A snapshot of the unpacked tree taken before any run, compared after all of them.
    const std::map<QString, QString> avant = Etat(racine);
    const QString programme = QDir(racine).filePath(QStringLiteral("usr/bin/velorne"));

    const Sortie version = Executer(programme, {QStringLiteral("--version")}, env);
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("velorne " VELORNE_VERSION "\n"));
    const Sortie info = Executer(
        programme, {QStringLiteral("info"), QDir(travail).filePath(QStringLiteral("carte.tpn"))},
        env);
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    // The info output begins with the "Seri1" field and holds a "LargeurTypon" line further on.
    EXPECT_TRUE(info.out.startsWith(QStringLiteral("Seri1 "))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("\nLargeurTypon "))) << info.out.toStdString();
    // The PNG export runs in a part of its own, installed beside the whole program's.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const Sortie image =
        Executer(programme,
                 {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("png"),
                  QDir(travail).filePath(QStringLiteral("carte.tpn")),
                  QDir(travail).filePath(QStringLiteral("carte.png"))},
                 env);
    env.remove(QStringLiteral("LD_DEBUG"));
    EXPECT_EQ(image.code, 0) << image.err.toStdString();
    EXPECT_TRUE(image.err.contains(QStringLiteral("/libexec/velorne/velorne_image.so")))
        << image.err.toStdString();
    // The PNG export must not load the whole program's part.
    EXPECT_FALSE(image.err.contains(QStringLiteral("velorne_complet.so")));
    EXPECT_TRUE(QFile::exists(QDir(travail).filePath(QStringLiteral("carte.png"))));

    // The editor itself fills its program folder at start: the per-user data folder.
    QProcess editeur;
    // The offscreen platform lets the editor start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editeur.setProcessEnvironment(env);
    editeur.setWorkingDirectory(travail);
    editeur.start(programme, {QDir(travail).filePath(QStringLiteral("carte.tpn"))});
    const QString dossierProgramme = QDir(maison).filePath(QStringLiteral(".local/share/Velorne"));
    const QString accueil = QDir(dossierProgramme).filePath(QStringLiteral("accueil.txt"));
    // Polls every 100 ms, up to 600 times or one minute, and stops early if the file appears or
    // the editor exits.
    for (int i = 0; i < 600 && !QFile::exists(accueil) && editeur.state() != QProcess::NotRunning;
         ++i) {
        QThread::msleep(100);
    }
    EXPECT_TRUE(QFile::exists(accueil)) << editeur.readAllStandardError().toStdString();
    // Asks the editor to stop, and kills it if it has not finished within 30 s.
    editeur.terminate();
    if (!editeur.waitForFinished(30000)) {
        editeur.kill();
        editeur.waitForFinished();
    }

    EXPECT_EQ(Etat(racine), avant);
    // Anything else lies in a user folder, or is one of the folders that hold them.
    const auto permisOuParent = [&](const QString& chemin) {
        return chemin == racine || chemin.startsWith(racine + QLatin1Char('/')) ||
               std::any_of(permis.begin(), permis.end(), [&](const QString& p) {
                   return chemin == p || chemin.startsWith(p + QLatin1Char('/')) ||
                          p.startsWith(chemin + QLatin1Char('/'));
               });
    };
    // Scans the whole temporary space, so a file written anywhere outside the allowed folders
    // fails.
    for (const auto& [chemin, etat] : Etat(d.path())) {
        EXPECT_TRUE(permisOuParent(chemin)) << chemin.toStdString();
    }
}

} // namespace
} // namespace velorne
