#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorne {
namespace {

struct Sortie {
    int code = -1;
    QString texte; // standard output and error together
};

Sortie Executer(const QString& programme, const QStringList& args) {
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.start(programme, args);
    if (!processus.waitForFinished(120000)) {
        return {};
    }
    return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
            QString::fromUtf8(processus.readAll())};
}

QString Lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
}

// This build installed once into a temporary prefix, as `cmake --install` does for a user.
class Installation : public ::testing::Test {
protected:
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
    void SetUp() override { ASSERT_EQ(installation_.code, 0) << installation_.texte.toStdString(); }

    static QString chemin(const QString& relatif) {
        return QDir(prefixe_->path()).filePath(relatif);
    }
    // The tool's path, or a skip saying which package brings it.
    static QString outil(const char* nom) {
        return QStandardPaths::findExecutable(QString::fromUtf8(nom));
    }

    static QString entree() { return chemin(QStringLiteral("share/applications/velorne.desktop")); }
    static QString mime() { return chemin(QStringLiteral("share/mime/packages/velorne.xml")); }

private:
    static inline QTemporaryDir* prefixe_ = nullptr;
    static inline Sortie installation_;
};

TEST_F(Installation, ProgramEntryMimeTypeAndIconsAreInPlace) {
    const QString programme = chemin(QStringLiteral("bin/velorne"));
    ASSERT_TRUE(QFileInfo(programme).isExecutable());
    const Sortie aide = Executer(programme, {QStringLiteral("--help")});
    EXPECT_EQ(aide.code, 0) << aide.texte.toStdString();

    const QString texte = Lire(entree());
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
    EXPECT_EQ(r.texte, QString()) << r.texte.toStdString();
}

TEST_F(Installation, MimeDefinitionIsWellFormedAndNamesTyponFiles) {
    const QString xmllint = outil("xmllint");
    if (xmllint.isEmpty()) {
        GTEST_SKIP() << "xmllint missing (Debian package libxml2-utils)";
    }
    const Sortie forme = Executer(xmllint, {QStringLiteral("--noout"), mime()});
    EXPECT_EQ(forme.code, 0);
    EXPECT_EQ(forme.texte, QString()) << forme.texte.toStdString();
    const Sortie motif =
        Executer(xmllint, {QStringLiteral("--xpath"),
                           QStringLiteral("string(//*[local-name()='mime-type'][@type='application/"
                                          "x-velorne-typon']/*[local-name()='glob']/@pattern)"),
                           mime()});
    EXPECT_EQ(motif.texte.trimmed(), "*.tpn");
}

// With shared-mime-info, the install also updated the prefix's MIME database.
TEST_F(Installation, MimeDatabaseOfThePrefixKnowsTyponFiles) {
    if (outil("update-mime-database").isEmpty()) {
        GTEST_SKIP() << "update-mime-database missing (Debian package shared-mime-info)";
    }
    EXPECT_TRUE(Lire(chemin(QStringLiteral("share/mime/globs2")))
                    .contains(QStringLiteral("application/x-velorne-typon:*.tpn")));
    EXPECT_TRUE(
        QFile::exists(chemin(QStringLiteral("share/mime/application/x-velorne-typon.xml"))));
}

} // namespace
} // namespace velorne
