// The settings file of the background image: written, read back, refused when broken.
#include "document/fond_calque.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;

// The example uses a name with a space and an accented letter, a negative offset with many
// decimals, and non-default transparency and visibility, so the round trip exercises every field.
ReglagesFond Exemple() {
    ReglagesFond r;
    r.Image = "scans/carte été.png";
    r.EchelleX = 100.0 / 300.0;
    r.EchelleY = 0.3333333333333333;
    r.DecalageX = -6.623621;
    r.DecalageY = 12.5;
    r.Transparence = 35;
    r.Visible = false;
    return r;
}

TEST(FondCalque, WrittenSettingsReadBackExactly) {
    const ReglagesFond r = Exemple();
    const std::string texte = EcrireReglagesFond(r);
    EXPECT_NE(texte.find("image=scans/carte été.png\n"), std::string::npos);
    EXPECT_NE(texte.find("transparence=35\n"), std::string::npos);
    const auto lu = LireReglagesFond(texte);
    ASSERT_TRUE(lu);
    // The comparison needs exact equality of the doubles, so the written text must carry enough
    // digits to read back the same values.
    EXPECT_EQ(*lu, r);
}

TEST(FondCalque, AnyFileNameSurvivesItsLine) {
    ReglagesFond r = Exemple();
    // A backslash, a line feed and a carriage return in the name must be escaped by the writer so
    // the setting stays on one line, and the reader must undo the escapes.
    r.Image = "/tmp/a\\b\nc\rd.png";
    const auto lu = LireReglagesFond(EcrireReglagesFond(r));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->Image, r.Image);
}

TEST(FondCalque, DefaultsAndWindowsLineEnds) {
    // The key "echeelle" is unknown and is ignored, not refused. CRLF endings are accepted.
    // Missing transparence and visible take TransparenceParDefaut and true.
    const auto lu = LireReglagesFond("image=a.png\r\necheelle=3\r\nechelle=0.5 0.25\r\n"
                                     "decalage=0 0\r\n");
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->Image, "a.png");
    EXPECT_EQ(lu->EchelleY, 0.25);
    EXPECT_EQ(lu->Transparence, TransparenceParDefaut);
    EXPECT_TRUE(lu->Visible);
}

TEST(FondCalque, BrokenFilesAreRefused) {
    const std::string bon = "image=a.png\nechelle=0.5 0.5\ndecalage=1 2\n";
    ASSERT_TRUE(LireReglagesFond(bon));
    // Each entry breaks one rule of the valid text "bon". The unlabelled ones are: trailing junk
    // after a number, an offset of 1e300, transparence above 100, a non-integer transparence,
    // visible=oui, and a line with no equals sign.
    const char* cas[] = {
        "",
        "echelle=0.5 0.5\ndecalage=1 2\n",              // no image
        "image=a.png\ndecalage=1 2\n",                  // no scale
        "image=a.png\nechelle=0.5 0.5\n",               // no offset
        "image=\nechelle=0.5 0.5\ndecalage=1 2\n",      // empty name
        "image=a.png\nechelle=0 0.5\ndecalage=1 2\n",   // zero scale
        "image=a.png\nechelle=-1 0.5\ndecalage=1 2\n",  // negative scale
        "image=a.png\nechelle=nan 0.5\ndecalage=1 2\n", // not a number
        "image=a.png\nechelle=0.5\ndecalage=1 2\n",     // one number
        "image=a.png\nechelle=0.5 0.5x\ndecalage=1 2\n",
        "image=a.png\nechelle=0.5 0.5\ndecalage=1e300 2\n",
        "image=a.png\nechelle=0.5 0.5\ndecalage=1 2\ntransparence=101\n",
        "image=a.png\nechelle=0.5 0.5\ndecalage=1 2\ntransparence=2.5\n",
        "image=a.png\nechelle=0.5 0.5\ndecalage=1 2\nvisible=oui\n",
        "image=a\\q.png\nechelle=0.5 0.5\ndecalage=1 2\n", // unknown escape
        "image=a.png\nechelle=0.5 0.5\ndecalage=1 2\nligne sans signe\n",
    };
    for (const char* texte : cas) {
        EXPECT_FALSE(LireReglagesFond(texte)) << texte;
    }
    // Adding TailleFichierFondMaximum empty lines pushes the text past the size limit, which is
    // refused even though every extra line is blank.
    EXPECT_FALSE(LireReglagesFond(bon + std::string(TailleFichierFondMaximum, '\n')));
}

TEST(FondCalque, ImageNamedRelativeOnlyInTheTyponsFolder) {
    const fs::path typon = "/dossier/projets/carte.tpn";
    // FichierFond appends ".fond" to the full typon name, extension included. NomImagePour gives a
    // relative name only for images in the typon's folder or below it, and an absolute name
    // otherwise. CheminImage resolves a relative name against the typon's folder.
    EXPECT_EQ(FichierFond(typon), fs::path("/dossier/projets/carte.tpn.fond"));
    EXPECT_EQ(NomImagePour("/dossier/projets/scan.png", typon), "scan.png");
    EXPECT_EQ(NomImagePour("/dossier/projets/scans/a.png", typon), "scans/a.png");
    EXPECT_EQ(NomImagePour("/dossier/autre/scan.png", typon), "/dossier/autre/scan.png");
    EXPECT_EQ(CheminImage("scan.png", typon), fs::path("/dossier/projets/scan.png"));
    EXPECT_EQ(CheminImage("/ailleurs/scan.png", typon), fs::path("/ailleurs/scan.png"));
    // In both cases EchelleDeResolution returns 100 divided by its argument: 100 gives 1.0, and
    // 254 gives 100/254.
    EXPECT_DOUBLE_EQ(EchelleDeResolution(100), 1.0);
    EXPECT_DOUBLE_EQ(EchelleDeResolution(254), 100.0 / 254.0);
}

} // namespace
} // namespace velorne
