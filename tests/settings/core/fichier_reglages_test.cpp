/*
 * Checks the settings file Velorne.ini. It holds one comma-separated record ending in CRLF: the
 * quoted code, the lock state, flags written as #TRUE# or #FALSE#, the colour parts, print
 * corrections, quoted file names and the fabrication values. LireReglages reads field by field and
 * keeps the default for any field that is missing, malformed or out of range; it ignores fields
 * past the last known one and any later line. EcrireReglages writes the whole record, hashes a
 * plain code first and stores the hash back in the settings passed in. The fixture writes and
 * reads raw bytes, so CRLF and quoting are compared exactly.
 */
#include "settings/core/fichier_reglages.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace velorne {
namespace {

// The record as files were written before continuous tracks, the start-up window option, the
// recent files and the last folder were added at its end.
const std::string AnciensChampsApresCode =
    ",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255,1,#FALSE#,"
    "#TRUE#\r\n";
// A default Reglages gives this after its code: fields 2 to 4, 21 colour parts, zoom 1, sound off,
// AfficherAccueil on, corrections 100 and 100, PistesContinues off, EcranDemarrage on, five empty
// quoted names, then the drill 0.8 and the mask 0.05.
const std::string ChampsParDefautApresCode =
    ",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255,1,#FALSE#,"
    "#TRUE#,100,100,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"\",0.8,0.05\r\n";

class FichierReglagesTest : public ::testing::Test {
protected:
    std::filesystem::path dossier() const { return dossierTemp_.path().toStdString(); }
    std::filesystem::path fichier() const { return dossier() / "Velorne.ini"; }

    // Binary mode keeps the CRLF line ends byte for byte, whatever the platform.
    void ecrire(const std::string& contenu) const {
        std::ofstream(fichier(), std::ios::binary) << contenu;
    }
    std::string lire() const {
        std::ifstream entree(fichier(), std::ios::binary);
        std::ostringstream contenu;
        contenu << entree.rdbuf();
        return contenu.str();
    }
    // Field 1 (the quoted code) and the rest of the line after its closing quote.
    std::pair<std::string, std::string> couperCode() const {
        const std::string contenu = lire();
        // The search starts after the opening quote and stops at the next quote. It is used only
        // after a write, when field 1 holds a hash.
        const auto fin = contenu.find('"', 1);
        EXPECT_EQ(contenu.front(), '"');
        EXPECT_NE(fin, std::string::npos);
        return {contenu.substr(1, fin - 1), contenu.substr(fin + 1)};
    }

private:
    QTemporaryDir dossierTemp_;
};

// Reading never creates the file. An absent file gives a default Reglages, and some of its values
// are pinned here, including the default code %%%%%%.
TEST_F(FichierReglagesTest, MissingFileGivesDefaultsAndCreatesNothing) {
    const Reglages reglages = LireReglages(dossier());

    EXPECT_EQ(reglages, Reglages{});
    EXPECT_EQ(reglages.EtatVerrou, 1);
    EXPECT_FALSE(reglages.SonActif);
    EXPECT_TRUE(reglages.AfficherAccueil);
    EXPECT_EQ(reglages.CoordMasquees, 0);
    EXPECT_EQ(reglages.Grossissement, 1.0F);
    EXPECT_TRUE(CodeAccesValide(reglages, "%%%%%%"));
    EXPECT_FALSE(std::filesystem::exists(fichier()));
}

TEST_F(FichierReglagesTest, AllDefaultRecordIsWrittenExactlyWithTheCodeHashed) {
    Reglages reglages;
    // The default cost is used here. The settings are passed by reference, so the hash that is
    // written also replaces the plain code in memory, which is checked below.
    ASSERT_TRUE(EcrireReglages(dossier(), reglages));

    const auto [code, reste] = couperCode();
    EXPECT_EQ(reste, ChampsParDefautApresCode);
    EXPECT_TRUE(CodeEstHache(code));
    EXPECT_EQ(code.find("%%%%%%"), std::string::npos);
    // The editor's own writes use the interactive cost.
    EXPECT_NE(code.find("m=65536,t=2,p=1"), std::string::npos);
    EXPECT_EQ(reglages.CodeAccesStocke, code);

    // Read back, the hash still accepts the default code and refuses the same code one character
    // shorter.
    const Reglages relu = LireReglages(dossier());
    EXPECT_TRUE(CodeAccesValide(relu, "%%%%%%"));
    EXPECT_FALSE(CodeAccesValide(relu, "%%%%%"));
}

// One malformed file: a name for the trace, its raw bytes, and the settings it must read as.
struct CasFichier {
    const char* nom;
    std::string contenu;
    Reglages attendu;
};

// A captureless lambda converts to this function pointer. Each case therefore states only the
// fields that differ from the defaults.
Reglages Avec(void (*modifier)(Reglages&)) {
    Reglages reglages;
    modifier(reglages);
    return reglages;
}

std::vector<CasFichier> CasFichiersAbimes() {
    // Fields 26 to 28 (zoom 1, sound off, AfficherAccueil on) and the CRLF. substr(2) drops ",1"
    // so a different zoom can take its place; substr(0, size - 2) drops the line end so more
    // fields can follow.
    const std::string fin28 = ",1,#FALSE#,#TRUE#\r\n";
    return {
        {"empty", "", Reglages{}},
        {"blank lines", "\r\n  \r\n", Reglages{}},
        {"binary junk", std::string("\0\xff\x01\"\x80,,,#", 9), Reglages{}},
        {"two fields", "\"abc\",2\r\n", Avec([](Reglages& r) {
             r.CodeAccesStocke = "abc";
             r.EtatVerrou = 2;
         })},
        {"unquoted code", "abc,2,#FALSE#", Avec([](Reglages& r) {
             // An unquoted abc is not taken as the code, so the default code stays, yet fields 2
             // and 3 are still read.
             r.EtatVerrou = 2;
             r.ChoixDirect = false;
         })},
        {"empty code keeps the default", "\"\",2", Avec([](Reglages& r) { r.EtatVerrou = 2; })},
        {"lock state out of range", "\"a\",3,#FALSE#,1", Avec([](Reglages& r) {
             // The lock state 3 falls back to 1, but reading goes on: field 3 and CoordMasquees 1
             // are still taken.
             r.CodeAccesStocke = "a";
             r.ChoixDirect = false;
             r.CoordMasquees = 1;
         })},
        {"text where numbers are expected", "\"a\",x,maybe,y,red",
         Avec([](Reglages& r) { r.CodeAccesStocke = "a"; })},
        {"colour parts clamped, bad ones default",
         "\"a\",1,#TRUE#,0,300,-4,\"9\",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,2,#TRUE#,#"
         "FALSE#",
         Avec([](Reglages& r) {
             r.CodeAccesStocke = "a";
             // Colour parts are stored as seven reds, then seven greens, then seven blues. 300
             // clamps to 255, -4 clamps to 0, and the quoted "9" keeps entry 2's default red of
             // 255; the values 1 to 18 fill the rest in that order.
             r.Couleurs = {{{255, 5, 12},
                            {0, 6, 13},
                            {255, 7, 14},
                            {1, 8, 15},
                            {2, 9, 16},
                            {3, 10, 17},
                            {4, 11, 18}}};
             // Zoom 2 is accepted, #TRUE# turns the sound on and #FALSE# turns AfficherAccueil
             // off.
             r.Grossissement = 2.0F;
             r.SonActif = true;
             r.AfficherAccueil = false;
         })},
        {"zoom other than 1 or 2",
         "\"a\",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255,3" +
             fin28.substr(2),
         Avec([](Reglages& r) { r.CodeAccesStocke = "a"; })},
        {"later fields read when present, a number is no file name",
         "\"a\",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255" +
             fin28.substr(0, fin28.size() - 2) + ",99.5,101,#TRUE#,#FALSE#,\"/x.tpn\",7\r\n",
         Avec([](Reglages& r) {
             // 99.5 and 101 are accepted as corrections. The unquoted 7 in the second name field
             // is not a file name, so that name stays empty.
             r.CodeAccesStocke = "a";
             r.CorrectionX = 99.5F;
             r.CorrectionY = 101.0F;
             r.PistesContinues = true;
             r.EcranDemarrage = false;
             r.FichiersRecents[0] = "/x.tpn";
         })},
        {"extra fields and lines ignored",
         "\"a\",2,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255" +
             fin28.substr(0, fin28.size() - 2) +
             ",99.5,101,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"\",99,\"x\"\r\n\"b\",1\r\n",
         Avec([](Reglages& r) {
             // The 99 in the drill field and the quoted x in the mask field keep their defaults,
             // and the second line is never read.
             r.CodeAccesStocke = "a";
             r.EtatVerrou = 2;
             r.CorrectionX = 99.5F;
             r.CorrectionY = 101.0F;
         })},
        {"fabrication drill and mask read at the end, older files keep the defaults",
         "\"a\",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255" +
             fin28.substr(0, fin28.size() - 2) +
             ",100,100,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"\",1.2,0\r\n",
         Avec([](Reglages& r) {
             // 1.2 and 0 are accepted. A file that stops before these two fields keeps 0.8 and
             // 0.05.
             r.CodeAccesStocke = "a";
             r.PercageFabrication = 1.2F;
             r.MasqueFabrication = 0.0F;
         })},
        {"fabrication values beyond their ranges keep the defaults",
         "\"a\",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255" +
             fin28.substr(0, fin28.size() - 2) +
             ",100,100,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"\",0.09,0.51\r\n",
         Avec([](Reglages& r) { r.CodeAccesStocke = "a"; })},
        {"print calibration out of its range or not a number keeps 100",
         "\"a\",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,255" +
             fin28.substr(0, fin28.size() - 2) + ",94.9,\"100\"\r\n",
         Avec([](Reglages& r) { r.CodeAccesStocke = "a"; })},
    };
}

TEST_F(FichierReglagesTest, ShortOrMalformedFilesFallBackFieldByField) {
    // Every case overwrites the same file, so each read sees only that case's bytes.
    for (const CasFichier& cas : CasFichiersAbimes()) {
        SCOPED_TRACE(cas.nom);
        ecrire(cas.contenu);
        EXPECT_EQ(LireReglages(dossier()), cas.attendu);
    }
}

TEST_F(FichierReglagesTest, OneChangeRewritesTheWholeRecordKeepingTheOtherFields) {
    // Every field differs from its default, so a rewrite that dropped or reordered a field would
    // show. The quoted code keeps its comma inside field 1.
    const std::string apresCode =
        ",2,#FALSE#,1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,"
        "2,#FALSE#,#FALSE#,98,102,#TRUE#,#FALSE#,\"/a/b.tpn\",\"/c.tpn\",\"\",\"\",\"/"
        "a\",1.5,0.2\r\n";
    ecrire("\"abc,def\"" + apresCode);
    Reglages reglages = LireReglages(dossier());

    reglages.SonActif = true;
    ASSERT_TRUE(EcrireReglages(dossier(), reglages, nullptr, CoutHachageMinimal));

    std::string attendu = apresCode;
    // The first "#FALSE#,#FALSE#" is fields 27 and 28; only field 27, the sound flag, becomes
    // #TRUE#. 15 is the length of the text replaced.
    attendu.replace(attendu.find("#FALSE#,#FALSE#"), 15, "#TRUE#,#FALSE#");
    EXPECT_EQ(couperCode().second, attendu);
    const Reglages relu = LireReglages(dossier());
    EXPECT_EQ(relu, reglages);
    // The plain code read from the file was hashed by the write and still opens with the same
    // text.
    EXPECT_TRUE(CodeAccesValide(relu, "abc,def"));
}

TEST_F(FichierReglagesTest, LegacyPlainCodeIsAcceptedThenStoredHashed) {
    // Windows-1252 "abc,dé" from a file written before codes were hashed.
    ecrire("\"abc,d\xe9\"" + AnciensChampsApresCode);
    // The file stops at field 28, so the later fields take their defaults, and the rewrite below
    // adds them.
    Reglages reglages = LireReglages(dossier());
    EXPECT_FALSE(CodeEstHache(reglages.CodeAccesStocke));
    // The Windows-1252 byte E9 is read as the UTF-8 bytes C3 A9, so the code typed in UTF-8
    // matches.
    EXPECT_TRUE(CodeAccesValide(reglages, "abc,d\xc3\xa9"));

    ASSERT_TRUE(EcrireReglages(dossier(), reglages, nullptr, CoutHachageMinimal));

    const auto [code, reste] = couperCode();
    EXPECT_TRUE(CodeEstHache(code));
    EXPECT_EQ(code.find("abc"), std::string::npos);
    EXPECT_EQ(reste, ChampsParDefautApresCode);
    const Reglages relu = LireReglages(dossier());
    EXPECT_TRUE(CodeAccesValide(relu, "abc,d\xc3\xa9"));
    // Matching stays exact after hashing: a change of case or a prefix is refused.
    EXPECT_FALSE(CodeAccesValide(relu, "abc,D\xc3\xa9"));
    EXPECT_FALSE(CodeAccesValide(relu, "abc"));
}

TEST_F(FichierReglagesTest, ChangedCodeWithCommaReadsBackWhole) {
    Reglages reglages;
    // The new code holds a comma and a quote. Once hashed, field 1 holds neither, and the rest of
    // the record reads back as the defaults.
    ASSERT_TRUE(ChangerCodeAcces(reglages, "1,2\"3", CoutHachageMinimal));
    ASSERT_TRUE(EcrireReglages(dossier(), reglages, nullptr, CoutHachageMinimal));

    EXPECT_EQ(couperCode().second, ChampsParDefautApresCode);
    const Reglages relu = LireReglages(dossier());
    EXPECT_TRUE(CodeAccesValide(relu, "1,2\"3"));
    for (const char* faux : {"1", "1,2", "%%%%%%", ""}) {
        EXPECT_FALSE(CodeAccesValide(relu, faux)) << faux;
    }
}

TEST_F(FichierReglagesTest, UnwritableFolderReportsAndCreatesNothing) {
    Reglages reglages;
    const std::filesystem::path absent = dossier() / "absent";
    std::string erreur;

    // The folder is missing. The write fails, fills the error text and does not create the folder.
    EXPECT_FALSE(EcrireReglages(absent, reglages, &erreur, CoutHachageMinimal));

    EXPECT_FALSE(erreur.empty());
    EXPECT_FALSE(std::filesystem::exists(absent));
}

} // namespace
} // namespace velorne
