// What the program says when it cannot do what it is asked: French reasons, and exit codes that
// tell a usage error (2) from a failure (1).
#include "app/commandes.h"
#include "app/raison_image.h"
#include "support/lancer_programme.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace velorne {
namespace {

// The words of the image reader's English reasons and of Qt's notes.
const QRegularExpression Anglais(QStringLiteral("\\b(Unable|Unsupported|image data|not found|"
                                                "Invalid|Unknown|error|QImage\\w*)\\b"));

// Each English reason maps to a fixed French one; the empty reason and "Unknown error" both give
// "erreur inconnue", and text the reader does not know passes through unchanged.
TEST(RaisonImage, ReaderReasonsComeOutInFrench) {
    struct Cas {
        const char* raison;
        const char* attendue;
    };
    for (const Cas& c :
         {Cas{"File not found", "fichier introuvable"},
          Cas{"Invalid device", "fichier impossible à ouvrir"},
          Cas{"Unsupported image format", "format d'image non reconnu"},
          Cas{"Unable to read image data", "données de l'image illisibles ou incomplètes"},
          Cas{"Unknown error", "erreur inconnue"}, Cas{"", "erreur inconnue"},
          // A reason the program wrote itself stays as it is.
          Cas{"image trop grande (30000 x 30000 points)",
              "image trop grande (30000 x 30000 points)"}}) {
        EXPECT_EQ(RaisonImageEnFrancais(QString::fromUtf8(c.raison)), QString::fromUtf8(c.attendue))
            << c.raison;
    }
}

using Sortie = SortieProgramme;

Sortie Lancer(const QStringList& args, const QProcessEnvironment& environnement) {
    // VELORNE_BINARY is the path of the built program, passed in by the build.
    return LancerProgramme(QStringLiteral(VELORNE_BINARY), args, environnement);
}

class Messages : public ::testing::Test {
protected:
    Messages() {
        // VELORNE_HOME names a folder that is never created, so a test can check that a run did
        // not create it.
        environnement_.insert(QStringLiteral("VELORNE_HOME"), chemin("programme"));
        // Two comma-separated records with CRLF line ends, used as the input file of the commands.
        ecrire("carte.tpn", "\"Plin\",\"N\",0,100,100,120,110,1\r\n"
                            "\"Taille\",\"N\",0,3000,4500,0,0,0\r\n");
    }
    QString chemin(const QString& nom) const { return QDir(temp_.path()).filePath(nom); }
    void ecrire(const QString& nom, const QByteArray& contenu) const {
        QFile fichier(chemin(nom));
        // An ASSERT in a void helper returns from the helper only; the failure is still recorded
        // for the test.
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
    }
    // Every entry of the temporary folder, so that a run can be shown to have added nothing.
    QStringList entrees() const {
        // Hidden entries are included, and QDir sorts by name by default, so two listings of an
        // unchanged folder compare equal.
        return QDir(temp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir temp_;
    QProcessEnvironment environnement_ = QProcessEnvironment::systemEnvironment();
};

// A small valid PNG built in memory; its first 60 bytes make a file whose header reads but whose
// data is cut short.
QByteArray Png() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

TEST_F(Messages, UnreadableBackgroundImagesAreExplainedInFrenchOnly) {
    struct Cas {
        const char* nom;
        QByteArray contenu;
        const char* raison;
    };
    // Plain text, an empty file, a truncated PNG, and a path that is never written.
    for (const Cas& c : {Cas{"texte.png", "pas une image\n", "format d'image non reconnu"},
                         Cas{"vide.png", "", "format d'image non reconnu"},
                         Cas{"tronquee.png", Png().left(60), "données d'image invalides"},
                         Cas{"absente.png", {}, "fichier introuvable"}}) {
        SCOPED_TRACE(c.nom);
        const QString image = chemin(QString::fromUtf8(c.nom));
        // The missing-file case is recognised by its expected reason, and its file is not written.
        if (c.raison != std::string_view("fichier introuvable")) {
            ecrire(QString::fromUtf8(c.nom), c.contenu);
        }
        const Sortie r =
            Lancer({QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("png"),
                    QStringLiteral("--fond"), image, QStringLiteral("--fond-dpi"),
                    QStringLiteral("300"), chemin("carte.tpn"), chemin("carte.png")},
                   environnement_);
        // SortieEchec is the failure code, 1, not the usage code.
        EXPECT_EQ(r.code, SortieEchec);
        // The PNG library writes its own note straight to the error stream, past the program.
        QString err = r.err;
        // Without the multiline option, ^ matches only at the start, so only a leading libpng line
        // is removed.
        err.remove(QRegularExpression(QStringLiteral("^libpng error: [^\n]*\n")));
        // The whole error stream must be this one line: the path, the French reason, then a
        // period.
        EXPECT_EQ(err, QStringLiteral("velorne : image de fond illisible « %1 » : %2.\n")
                           .arg(image, QString::fromUtf8(c.raison)));
        EXPECT_FALSE(err.contains(Anglais)) << r.err.toStdString();
        // A failed export must not leave an output file behind.
        EXPECT_FALSE(QFile::exists(chemin("carte.png")));
    }
}

// Each command's usage errors: code 2, the reason, then that command's usage line.
TEST_F(Messages, UsageErrorsOfEveryCommandExitTwoWithTheUsageLine) {
    struct Cas {
        QStringList args;
        const char* usage;
    };
    const QString tpn = chemin("carte.tpn");
    // Missing and extra arguments, an option foreign to the chosen format, a repeated option, and
    // --version given twice; for png, pdf and svg only the start of the usage line is checked,
    // while gerber's usage wraps onto a second line.
    for (const Cas& c : {
             Cas{{QStringLiteral("info")}, "Usage : velorne info FICHIER.tpn\n"},
             Cas{{QStringLiteral("info"), tpn, tpn}, "Usage : velorne info FICHIER.tpn\n"},
             Cas{{QStringLiteral("convert"), tpn},
                 "Usage : velorne convert ENTREE.tpn SORTIE.tpn\n"},
             Cas{{QStringLiteral("export"), tpn, chemin("a.png")},
                 "Usage : velorne export --format FORMAT [OPTIONS] ENTREE.tpn SORTIE\n"},
             Cas{{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("png"),
                  QStringLiteral("--pas"), QStringLiteral("100"), tpn, chemin("a.png")},
                 "Usage : velorne export --format png "},
             Cas{{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("gerber"),
                  QStringLiteral("--format"), QStringLiteral("png"), tpn, chemin("d")},
                 "Usage : velorne export --format gerber [--percage MM] [--masque MM] ENTREE.tpn\n"
                 "        DOSSIER\n"},
             Cas{{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("pdf"),
                  QStringLiteral("--paysage"), QStringLiteral("--paysage"), tpn, chemin("a.pdf")},
                 "Usage : velorne export --format pdf "},
             Cas{{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("svg"),
                  QStringLiteral("--retourne"), tpn, chemin("a.svg")},
                 "Usage : velorne export --format svg "},
             Cas{{QStringLiteral("--version"), QStringLiteral("--version")},
                 "Usage : velorne [FICHIER.tpn]\n"},
         }) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const QStringList avant = entrees();
        const Sortie r = Lancer(c.args, environnement_);
        EXPECT_EQ(r.code, SortieUsage);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("velorne : "))) << r.err.toStdString();
        // The reason ends with ".\n" and is followed directly by the usage line.
        EXPECT_TRUE(r.err.contains(QStringLiteral(".\n") + QString::fromUtf8(c.usage)))
            << r.err.toStdString();
        // Comparing the listings shows that a usage error creates nothing in the folder.
        EXPECT_EQ(entrees(), avant);
    }
}

// Without a display the editor cannot open: a French message and code 1 instead of Qt's abort,
// and nothing created in the program folder.
TEST_F(Messages, EditorWithoutDisplaySaysSoInFrench) {
    struct Cas {
        const char* nom;
        const char* plateforme; // QT_QPA_PLATFORM, none when empty
        const char* affichage;  // DISPLAY, none when empty
        const char* raison;
    };
    for (const Cas& c : {Cas{"no display at all", "", "",
                             "aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n'est "
                             "défini)"},
                         Cas{"a display nobody serves", "xcb", ":97",
                             "la plateforme d'affichage « xcb » "
                             "(QT_QPA_PLATFORM) est indisponible"},
                         Cas{"a display nobody serves, default platform", "", ":97",
                             "l'affichage « :97 » ne répond pas"},
                         Cas{"an unknown platform", "inexistante", "",
                             "la plateforme d'affichage « inexistante "
                             "» (QT_QPA_PLATFORM) est indisponible"}}) {
        SCOPED_TRACE(c.nom);
        // Starts from the fixture's environment, keeping VELORNE_HOME, then removes the host's
        // display variables so they cannot leak into the case.
        QProcessEnvironment environnement = environnement_;
        for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environnement.remove(QString::fromUtf8(nom));
        }
        // An empty string in a case means the variable stays unset.
        if (*c.plateforme != '\0') {
            environnement.insert(QStringLiteral("QT_QPA_PLATFORM"),
                                 QString::fromUtf8(c.plateforme));
        }
        if (*c.affichage != '\0') {
            environnement.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(c.affichage));
        }
        // Given only a file, the program opens the editor, which is what needs a display.
        const Sortie r = Lancer({chemin("carte.tpn")}, environnement);
        EXPECT_EQ(r.code, SortieEchec);
        EXPECT_EQ(r.err, QStringLiteral("velorne : l'éditeur ne peut pas s'ouvrir : %1.\n"
                                        "Les commandes info, convert et export s'en passent : "
                                        "velorne --help.\n")
                             .arg(QString::fromUtf8(c.raison)));
        // The folder named by VELORNE_HOME must not have been created.
        EXPECT_FALSE(QFile::exists(chemin("programme")));
    }
}

} // namespace
} // namespace velorne
