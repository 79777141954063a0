/*
 * Tests that the launcher loads only the part a command needs and falls back or fails cleanly when
 * parts are absent or damaged. The fixture writes a small typon into a temporary folder.
 * `installer` builds a separate folder holding a copy of the launcher plus the chosen shared
 * parts. `lancer` runs a program with the fixture's environment, and each test checks the exit
 * code, stderr, stdout and any written PNG. Setting LD_DEBUG before a launch makes the loader
 * report the libraries it opens, which `Charge` then searches.
 */
#include "support/lancer_programme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program is a launcher that loads the part its command needs: the PNG export's alone, or
// the whole program's.

namespace velorne {
namespace {

using Sortie = SortieProgramme;

class Parties : public ::testing::Test {
protected:
    Parties() {
        // Every launch inherits this, since `lancer` hands `environnement_` to each process.
        environnement_.insert(QStringLiteral("VELORNE_HOME"), chemin(QStringLiteral("programme")));
        QFile typon(chemin(QStringLiteral("carte.tpn")));
        EXPECT_TRUE(typon.open(QIODevice::WriteOnly));
        // One track record followed by the sheet-size record, each ended by CRLF, as the typon
        // reader expects.
        typon.write("\"Pist\",\"N\",6,100,100,220,100,1\r\n"
                    "\"Taille\",\"N\",0,3000,4500,0,0,0\r\n");
    }

    QString chemin(const QString& nom) const { return QDir(temp_.path()).filePath(nom); }

    Sortie lancer(const QString& programme, const QStringList& args) const {
        return LancerProgramme(programme, args, environnement_);
    }

    QStringList exportPng(const QString& sortie) const {
        return {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("png"),
                chemin(QStringLiteral("carte.tpn")), chemin(sortie)};
    }

    // The launcher copied into a folder of its own, with the parts named (a part given as
    // empty bytes is a damaged one).
    QString installer(const QString& dossier, const QStringList& parties,
                      const QStringList& abimees = {}) const {
        // The parts are copied from beside the built launcher, so a part name must match a file
        // there.
        const QDir construit = QFileInfo(QStringLiteral(VELORNE_BINARY)).dir();
        EXPECT_TRUE(QDir().mkpath(chemin(dossier)));
        const QString programme = QDir(chemin(dossier)).filePath(QStringLiteral("velorne"));
        // QFile::copy does not overwrite, so each test must give each folder name only once.
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELORNE_BINARY), programme));
        for (const QString& partie : parties) {
            EXPECT_TRUE(
                QFile::copy(construit.filePath(partie), QDir(chemin(dossier)).filePath(partie)));
        }
        for (const QString& partie : abimees) {
            // Opening for writing creates a zero-byte file, which stands for a damaged part.
            QFile vide(QDir(chemin(dossier)).filePath(partie));
            EXPECT_TRUE(vide.open(QIODevice::WriteOnly));
        }
        return programme;
    }

    QTemporaryDir temp_;
    QProcessEnvironment environnement_ = QProcessEnvironment::systemEnvironment();
};

// What the loader opened, as it tells it.
bool Charge(const Sortie& s, const char* bibliotheque) {
    // With LD_DEBUG=files, the glibc loader writes a "file=<name>" line to stderr for each library
    // it opens.
    return s.err.contains(QStringLiteral("file=%1").arg(QString::fromUtf8(bibliotheque)));
}

TEST_F(Parties, PngExportLoadsNoneOfTheEditorsLibraries) {
    // Must be set before `lancer`, which copies the environment into the child.
    environnement_.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const Sortie image = lancer(QStringLiteral(VELORNE_BINARY), exportPng("carte.png"));
    EXPECT_EQ(image.code, 0);
    EXPECT_FALSE(QImage(chemin(QStringLiteral("carte.png"))).isNull());
    // Seeing Gui proves the trace works, so the absences checked next mean something.
    EXPECT_TRUE(Charge(image, "libQt6Gui.so.6"));
    for (const char* editeur : {"libQt6Widgets.so.6", "libQt6PrintSupport.so.6", "libQt6Svg.so.6",
                                "libasound.so.2", "libzip.so.4"}) {
        EXPECT_FALSE(Charge(image, editeur)) << editeur;
    }
    // The same check sees them where the whole program is loaded.
    const Sortie info =
        lancer(QStringLiteral(VELORNE_BINARY), {"info", chemin(QStringLiteral("carte.tpn"))});
    EXPECT_EQ(info.code, 0);
    EXPECT_TRUE(Charge(info, "libQt6Widgets.so.6"));
}

// A usage error of the PNG export is written by the whole program, with the command's usage.
TEST_F(Parties, PngExportUsageErrorsComeWithTheUsage) {
    const Sortie s = lancer(QStringLiteral(VELORNE_BINARY),
                            {"export", "--format", "png", chemin(QStringLiteral("carte.tpn"))});
    EXPECT_EQ(s.code, 2);
    EXPECT_TRUE(s.err.startsWith(
        QStringLiteral("velorne : il faut deux fichiers, ENTREE.tpn et SORTIE.png (1 donné).\n"
                       "Usage : velorne export --format png ")))
        << s.err.toStdString();
}

TEST_F(Parties, WithoutItsOwnPartThePngExportIsMadeByTheWholeProgram) {
    struct Cas {
        const char* dossier;
        QStringList abimees;
    };
    // The image part is either missing or present as empty bytes, and both must fall back to the
    // whole program.
    for (const Cas& c : {Cas{"sans_image", {}}, Cas{"image_abimee", {"velorne_image.so"}}}) {
        const QString programme =
            installer(QString::fromUtf8(c.dossier), {"velorne_complet.so"}, c.abimees);
        const QString png = QString::fromUtf8(c.dossier) + ".png";
        const Sortie s = lancer(programme, exportPng(png));
        EXPECT_EQ(s.code, 0) << c.dossier << s.err.toStdString();
        // The fallback must be silent: no warning about the damaged part.
        EXPECT_EQ(s.err, QString()) << c.dossier;
        EXPECT_FALSE(QImage(chemin(png)).isNull()) << c.dossier;
    }
}

TEST_F(Parties, WithoutTheWholeProgramItSaysWhatIsMissingAndWritesNothing) {
    const QString absent = installer(QStringLiteral("seul"), {"velorne_image.so"});
    const QString dossier = QFileInfo(absent).absolutePath();
    // `mid(0, 4)` keeps "export --format png ENTREE" without the output path, yet the exit code is
    // still 1, not 2, because the missing whole program is reported before any argument is
    // checked.
    for (const QStringList& args : {QStringList{"--version"}, exportPng("carte.png").mid(0, 4)}) {
        const Sortie s = lancer(absent, args);
        EXPECT_EQ(s.code, 1) << args.join(' ').toStdString();
        // `dossier` is the absolute folder of the copied launcher, which is where the message says
        // it searched.
        EXPECT_EQ(s.err, QStringLiteral("velorne : programme incomplet (velorne_complet.so "
                                        "introuvable près de %1).\n")
                             .arg(dossier));
        EXPECT_EQ(s.out, QString());
    }
    // Only the whole program is present here, and it is damaged; its message ends differently, so
    // only its start and the part name are checked.
    const QString abime = installer(QStringLiteral("abime"), {}, {"velorne_complet.so"});
    const Sortie s = lancer(abime, {QStringLiteral("--version")});
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("velorne : programme incomplet (")) &&
                s.err.contains(QStringLiteral("velorne_complet.so")))
        << s.err.toStdString();
    // No run in this test may have written the PNG.
    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("carte.png"))));
}

} // namespace
} // namespace velorne
