/*
 * Installs this build once into a temporary prefix with `cmake --install` and checks what a user
 * would get there: the program answers `--help`, and the desktop entry, MIME definition, icons,
 * AppStream metadata and manual pages are in place with the expected contents. Executer runs a
 * child process with merged output, and Lire reads a UTF-8 file; on failure both return empty
 * values, so the checks fail instead of crashing. The tests that need desktop-file-validate,
 * xmllint, update-mime-database, appstreamcli or man look the tool up on PATH and skip when it is
 * absent. Every test reads the prefix and install result that SetUpTestSuite shares, so that setup
 * must run first.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace velorne {
namespace {

// Code stays -1 when the child timed out or did not exit normally, so an expectation of 0 fails.
struct Sortie {
    int code = -1;
    QString texte; // standard output and error together
};

Sortie Executer(const QString& programme, const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess processus;
    processus.setProcessEnvironment(env);
    // Merged channels let readAll return error output too, which the tests that expect empty text
    // depend on.
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.start(programme, args);
    // Waits at most 120000 ms, two minutes; on timeout the default Sortie comes back, code -1 and
    // empty text.
    if (!processus.waitForFinished(120000)) {
        return {};
    }
    // A crash reports -1 rather than an exit code that would mean nothing.
    return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
            QString::fromUtf8(processus.readAll())};
}

// A missing or unreadable file gives an empty string, so a later contains() check fails rather
// than erroring.
QString Lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
}

// This build installed once into a temporary prefix, as `cmake --install` does for a user.
class Installation : public ::testing::Test {
protected:
    // The prefix is allocated on the heap so it outlives each test and is removed only in
    // TearDownTestSuite; VELORNE_CMAKE and VELORNE_BUILD_DIR are definitions the build passes in.
    static void SetUpTestSuite() {
        prefixe_ = new QTemporaryDir();
        installation_ = Executer(QStringLiteral(VELORNE_CMAKE),
                                 {QStringLiteral("--install"), QStringLiteral(VELORNE_BUILD_DIR),
                                  QStringLiteral("--prefix"), prefixe_->path()});
    }
    static void TearDownTestSuite() {
        delete prefixe_;
        prefixe_ = nullptr;
    }
    // If the install failed, each test stops at once and shows cmake's output, instead of
    // reporting missing files one by one.
    void SetUp() override { ASSERT_EQ(installation_.code, 0) << installation_.texte.toStdString(); }

    // Resolves a path under the prefix, so it needs prefixe_ set by SetUpTestSuite.
    static QString chemin(const QString& relatif) {
        return QDir(prefixe_->path()).filePath(relatif);
    }
    // The tool's path, or a skip saying which package brings it.
    static QString outil(const char* nom) {
        // Gives an empty string when the tool is not on PATH; each caller turns that into a
        // GTEST_SKIP that names the package.
        return QStandardPaths::findExecutable(QString::fromUtf8(nom));
    }

    static QString entree() { return chemin(QStringLiteral("share/applications/velorne.desktop")); }
    static QString mime() { return chemin(QStringLiteral("share/mime/packages/velorne.xml")); }

private:
    // Static inline members, so one prefix and one install result serve every test of the suite.
    static inline QTemporaryDir* prefixe_ = nullptr;
    static inline Sortie installation_;
};

TEST_F(Installation, ProgramEntryMimeTypeAndIconsAreInPlace) {
    const QString programme = chemin(QStringLiteral("bin/velorne"));
    ASSERT_TRUE(QFileInfo(programme).isExecutable());
    // Running the installed copy, not the build's, shows that it starts from its installed place.
    const Sortie aide = Executer(programme, {QStringLiteral("--help")});
    EXPECT_EQ(aide.code, 0) << aide.texte.toStdString();

    const QString texte = Lire(entree());
    // Each expected line keeps its newline, so a key whose value goes on, such as
    // "Icon=velorne-x", does not match.
    for (const char* ligne :
         {"Name=Velorne\n", "Exec=velorne %f\n", "Icon=velorne\n",
          "MimeType=application/x-velorne-typon;\n",
          "Comment=Dessiner à la main le typon d'un circuit imprimé et l'imprimer à l'échelle 1\n",
          "Categories=Science;Electronics;Engineering;\n"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(ligne))) << ligne;
    }

    EXPECT_TRUE(Lire(chemin(QStringLiteral("share/icons/hicolor/scalable/apps/velorne.svg")))
                    .contains(QStringLiteral("<svg")));
    EXPECT_TRUE(QFile::exists(chemin(
        QStringLiteral("share/icons/hicolor/scalable/mimetypes/application-x-velorne-typon.svg"))));
    // The eight fixed sizes; an alpha above 200 at the centre pixel shows that the drawing is not
    // empty at that size.
    for (int taille : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString png =
            chemin(QStringLiteral("share/icons/hicolor/%1x%1/apps/velorne.png").arg(taille));
        const QImage image(png);
        EXPECT_EQ(image.size(), QSize(taille, taille)) << png.toStdString();
        EXPECT_GT(qAlpha(image.pixel(taille / 2, taille / 2)), 200) << png.toStdString();
    }
}

TEST_F(Installation, DesktopEntryPassesDesktopFileValidate) {
    const QString validateur = outil("desktop-file-validate");
    if (validateur.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate missing (Debian package desktop-file-utils)";
    }
    const Sortie r = Executer(validateur, {entree()});
    EXPECT_EQ(r.code, 0);
    // The validator can print hints while still exiting with 0, so an empty output is required as
    // well.
    EXPECT_EQ(r.texte, QString()) << r.texte.toStdString();
}

TEST_F(Installation, MimeDefinitionIsWellFormedAndNamesTyponFiles) {
    const QString xmllint = outil("xmllint");
    if (xmllint.isEmpty()) {
        GTEST_SKIP() << "xmllint missing (Debian package libxml2-utils)";
    }
    // With --noout, xmllint only checks that the file is well formed and prints nothing when it
    // is.
    const Sortie forme = Executer(xmllint, {QStringLiteral("--noout"), mime()});
    EXPECT_EQ(forme.code, 0);
    EXPECT_EQ(forme.texte, QString()) << forme.texte.toStdString();
    // local-name() matches the elements whatever namespace the file declares; string() gives the
    // first glob pattern of that type, or empty when there is none.
    const Sortie motif =
        Executer(xmllint, {QStringLiteral("--xpath"),
                           QStringLiteral("string(//*[local-name()='mime-type'][@type='application/"
                                          "x-velorne-typon']/*[local-name()='glob']/@pattern)"),
                           mime()});
    // Trimmed because xmllint may end its output with a newline.
    EXPECT_EQ(motif.texte.trimmed(), "*.tpn");
}

// With shared-mime-info, the install also updated the prefix's MIME database.
TEST_F(Installation, MimeDatabaseOfThePrefixKnowsTyponFiles) {
    // globs2 and the per-type XML are generated by update-mime-database, not shipped, so finding
    // them shows that it ran on the prefix.
    if (outil("update-mime-database").isEmpty()) {
        GTEST_SKIP() << "update-mime-database missing (Debian package shared-mime-info)";
    }
    EXPECT_TRUE(Lire(chemin(QStringLiteral("share/mime/globs2")))
                    .contains(QStringLiteral("application/x-velorne-typon:*.tpn")));
    EXPECT_TRUE(
        QFile::exists(chemin(QStringLiteral("share/mime/application/x-velorne-typon.xml"))));
}

// The one AppStream file, read into its elements: "name" or "name@lang" to their texts, in order.
struct Metainfo {
    // Empty when share/metainfo holds no metainfo file, or more than one.
    QString fichier;
    // A multimap, so repeated paragraphs are all kept and can be counted per language.
    std::multimap<QString, QString> elements;
    // Attribute names to values, taken from the image element met last.
    std::map<QString, QString> image; // the screenshot image's attributes
    // Returns a text stored under the key, or an empty string when the key is absent.
    QString premier(const char* nom) const {
        const auto it = elements.find(QString::fromUtf8(nom));
        return it == elements.end() ? QString() : it->second;
    }
};

Metainfo LireMetainfo(const QString& dossier) {
    Metainfo m;
    const QStringList noms =
        QDir(dossier).entryList({QStringLiteral("*.metainfo.xml")}, QDir::Files);
    // Zero or several candidates leave fichier empty, which the test reports as its first
    // assertion.
    if (noms.size() != 1) {
        return m;
    }
    m.fichier = QDir(dossier).filePath(noms.front());
    QFile fichier(m.fichier);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return m;
    }
    QXmlStreamReader xml(&fichier);
    while (!xml.atEnd()) {
        // Only start elements matter; text, end elements and the rest are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        QString nom = xml.name().toString();
        // A translated element is keyed with its language, e.g. summary in French becomes
        // "summary@fr".
        const QString langue = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        // The attributes are read before readElementText further down moves the reader past the
        // element.
        if (nom == QStringLiteral("image")) {
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                m.image[a.name().toString()] = a.value().toString();
            }
        }
        // The version is an attribute, so it is stored under "release@version"; the release's
        // children are still visited afterwards.
        if (nom == QStringLiteral("release")) {
            m.elements.emplace(QStringLiteral("release@version"),
                               xml.attributes().value(QStringLiteral("version")).toString());
        }
        if (!langue.isEmpty()) {
            nom += QLatin1Char('@') + langue;
        }
        // These are the leaf elements whose whole text is kept, trimmed.
        const std::set<QString> feuilles = {QStringLiteral("id"),
                                            QStringLiteral("summary"),
                                            QStringLiteral("launchable"),
                                            QStringLiteral("mediatype"),
                                            QStringLiteral("project_license"),
                                            QStringLiteral("metadata_license"),
                                            QStringLiteral("image"),
                                            QStringLiteral("binary")};
        // Tested on the bare element name, because nom may already carry the "@lang" suffix.
        if (feuilles.contains(xml.name().toString())) {
            m.elements.emplace(nom, xml.readElementText().trimmed());
        } else if (xml.name() == QStringLiteral("p")) {
            // simplified() joins the paragraph's wrapped lines, so the file's line breaks do not
            // matter.
            m.elements.emplace(nom, xml.readElementText().simplified());
        } else if (xml.name() == QStringLiteral("content_rating")) {
            // The rating is kept by its type attribute, e.g. "oars-1.1".
            m.elements.emplace(nom, xml.attributes().value(QStringLiteral("type")).toString());
        }
    }
    // After a parse error, elements is cleared so that the test's non-empty assertion fails.
    if (xml.hasError()) {
        m.elements.clear();
    }
    return m;
}

TEST_F(Installation, MetainfoPassesAppstreamValidateAndNamesTheDesktopEntryAndType) {
    const Metainfo m = LireMetainfo(chemin(QStringLiteral("share/metainfo")));
    ASSERT_FALSE(m.fichier.isEmpty()) << "one *.metainfo.xml in share/metainfo";
    ASSERT_FALSE(m.elements.empty()) << m.fichier.toStdString();
    // The file name must be the id plus ".metainfo.xml", e.g. id "a.b" gives "a.b.metainfo.xml".
    EXPECT_EQ(QFileInfo(m.fichier).fileName(), m.premier("id") + QStringLiteral(".metainfo.xml"));
    EXPECT_FALSE(m.premier("summary").isEmpty());
    EXPECT_FALSE(m.premier("summary@fr").isEmpty());
    // A French summary equal to the English one would be an untranslated copy.
    EXPECT_NE(m.premier("summary"), m.premier("summary@fr"));
    // Equal counts, and at least one, give every English paragraph a French counterpart.
    EXPECT_EQ(m.elements.count(QStringLiteral("p")), m.elements.count(QStringLiteral("p@fr")));
    EXPECT_GE(m.elements.count(QStringLiteral("p@fr")), 1U);
    EXPECT_FALSE(m.premier("project_license").isEmpty());
    EXPECT_EQ(m.premier("content_rating"), QStringLiteral("oars-1.1"));
    EXPECT_EQ(m.premier("release@version"), QStringLiteral(VELORNE_VERSION));
    EXPECT_EQ(m.premier("binary"), QStringLiteral("velorne"));
    // What it names is what the install holds.
    EXPECT_TRUE(
        QFile::exists(chemin(QStringLiteral("share/applications/")) + m.premier("launchable")));
    EXPECT_EQ(m.premier("mediatype"), QStringLiteral("application/x-velorne-typon"));
    // The media type must be declared as a type in the installed MIME definition.
    EXPECT_TRUE(Lire(mime()).contains(QStringLiteral("type=\"%1\"").arg(m.premier("mediatype"))));

    // The screenshot the build took of the editor, named and sized as the metadata says.
    const QString capture = QStringLiteral(VELORNE_BUILD_DIR "/bureau/captures/") +
                            m.premier("image").section(QLatin1Char('/'), -1);
    // Only the URL's last path segment is used, to find the same file among the build's captures.
    EXPECT_TRUE(m.premier("image").startsWith(QStringLiteral("https://")))
        << m.premier("image").toStdString();
    const QImage image(capture);
    ASSERT_FALSE(image.isNull()) << capture.toStdString();
    // at() throws if the width or height attribute is missing, which gtest reports as a failure.
    EXPECT_EQ(QString::number(image.width()), m.image.at(QStringLiteral("width")));
    EXPECT_EQ(QString::number(image.height()), m.image.at(QStringLiteral("height")));
    // Samples every seventh pixel in both directions, e.g. a 700 by 700 image gives 10000 samples.
    std::set<QRgb> couleurs;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            couleurs.insert(image.pixel(x, y));
        }
    }
    EXPECT_GE(couleurs.size(), 8U) << "a screenshot of a drawn board, not a blank window";

    // Validation comes last, so the checks above still run where appstreamcli is absent.
    const QString appstream = outil("appstreamcli");
    if (appstream.isEmpty()) {
        GTEST_SKIP() << "appstreamcli missing (Debian package appstream)";
    }
    // --no-net keeps validation offline, so the https URLs are not fetched.
    const Sortie r = Executer(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                          QStringLiteral("--explain"), m.fichier});
    EXPECT_EQ(r.code, 0) << r.texte.toStdString();
}

// The manual page as `man` shows it, without formatting, on one long line per paragraph.
Sortie PageRendue(const QString& page) {
    // The directory is removed only on return, after man has finished with it.
    const QTemporaryDir temporaire; // man leaves a file of its own there
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temporaire.path());
    // A width of 400 keeps each paragraph on one line, so a phrase is never split by wrapping; cat
    // as pager writes the page straight to the output.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("400"));
    env.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // -l reads the given file instead of searching the manual path; --warnings makes the formatter
    // report problems, which would then precede the page's header.
    return Executer(QStandardPaths::findExecutable(QStringLiteral("man")),
                    {QStringLiteral("--warnings"), QStringLiteral("-l"), page}, env);
}

TEST_F(Installation, ManualPageRendersWithEveryCommandAndOptionOfTheHelp) {
    const QString page = chemin(QStringLiteral("share/man/man1/velorne.1.gz"));
    const QString pageFr = chemin(QStringLiteral("share/man/fr/man1/velorne.1.gz"));
    ASSERT_TRUE(QFile::exists(page));
    ASSERT_TRUE(QFile::exists(pageFr));
    QFile a(page);
    QFile b(pageFr);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The English and French pages must be byte-identical.
    EXPECT_EQ(a.readAll(), b.readAll());
    if (outil("man").isEmpty()) {
        GTEST_SKIP() << "man missing (Debian packages man-db and groff-base)";
    }
    const Sortie rendue = PageRendue(page);
    ASSERT_EQ(rendue.code, 0) << rendue.texte.toStdString();
    // No warning from the formatter: the text is all there is.
    ASSERT_TRUE(rendue.texte.startsWith(QStringLiteral("VELORNE(1)")))
        << rendue.texte.toStdString();
    // Whitespace is collapsed, so phrases match whatever the spacing of the rendered page.
    const QString texte = rendue.texte.simplified();
    EXPECT_TRUE(texte.contains(QStringLiteral("Velorne " VELORNE_VERSION)));
    for (const char* titre : {"NOM", "SYNOPSIS", "DESCRIPTION", "COMMANDES", "OPTIONS",
                              "CODE DE RETOUR", "ENVIRONNEMENT", "FICHIERS"}) {
        // Headings are checked on the raw text, so each one must stand alone on its own line.
        EXPECT_TRUE(rendue.texte.contains(QStringLiteral("\n%1\n").arg(QString::fromUtf8(titre))))
            << titre;
    }

    // Every row of the installed program's help and of each command's help: its form and role.
    const QString programme = chemin(QStringLiteral("bin/velorne"));
    // The main help followed by the help of each of the three commands.
    QStringList aides = {Executer(programme, {QStringLiteral("--help")}).texte};
    for (const char* commande : {"info", "convert", "export"}) {
        aides << Executer(programme, {QString::fromUtf8(commande), QStringLiteral("--help")}).texte;
    }
    // A row starts with exactly two spaces; its first column is words joined by single spaces,
    // optionally followed by two or more spaces and the role. "  --format FORMAT  choisir"
    // captures "--format FORMAT"; deeper-indented continuation lines do not match.
    const QRegularExpression ligne(QStringLiteral("^  (\\S+(?: \\S+)*)(?:  +(.*))?$"),
                                   QRegularExpression::MultilineOption);
    int lignes = 0;
    for (const QString& aide : aides) {
        ASSERT_TRUE(aide.startsWith(QStringLiteral("Usage : velorne"))) << aide.toStdString();
        // lignes counts every matched row across all the helps, so a pattern that matched nothing
        // would be caught below.
        for (auto it = ligne.globalMatch(aide); it.hasNext(); ++lignes) {
            const QRegularExpressionMatch m = it.next();
            EXPECT_TRUE(texte.contains(m.captured(1))) << m.captured(1).toStdString();
        }
    }
    // At least 30 rows, so the loop above cannot pass by matching almost nothing.
    EXPECT_GE(lignes, 30);
    for (const char* usage :
         {"velorne export --format gerber [--percage MM] [--masque MM] ENTREE.tpn DOSSIER",
          "velorne info FICHIER.tpn", "velorne convert ENTREE.tpn SORTIE.tpn",
          "velorne [FICHIER.tpn]"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(usage))) << usage;
    }
}

} // namespace
} // namespace velorne
