#include "document/fichier_atomique.h"
#include "document/typon_io.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;

using Comptes = std::array<int, 6>;

// Gives the element count of each store, in the order doc.magasins() returns them. Going by the
// expectations below, indexes 2 and 3 hold face-1 and face-2 tracks, and indexes 4 and 5 hold
// face-1 and face-2 pads.
Comptes ComptesDe(const Document& doc) {
    Comptes comptes{};
    for (std::size_t i = 0; i < 6; ++i) {
        comptes[i] = doc.magasins()[i]->Nb();
    }
    return comptes;
}

// The last initialiser sets the member that the read test checks as Etape to zero.
ElementTypon Element(const char* genre, const char* texte, float taille, float x1, float y1,
                     float x2, float y2, std::int16_t face) {
    return {genre, texte, taille, x1, y1, x2, y2, face, 0};
}

// Compares only the eight fields a file line carries, so members a read sets on its own, such as
// Etape, do not affect equality.
bool MemesElements(const ElementTypon& a, const ElementTypon& b) {
    return a.Genre == b.Genre && a.Texte == b.Texte && a.TailleElem == b.TailleElem &&
           a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Face == b.Face;
}

class TyponIo : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so concurrent test processes get
    // separate folders. Removing it first clears anything left from an earlier run with the same
    // id.
    void SetUp() override {
        // A parameterised test's name holds a '/': keep the folder one level deep.
        std::string nom = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(nom.begin(), nom.end(), '/', '_');
        dossier =
            fs::temp_directory_path() / ("velorne_typon_" + std::to_string(::getpid()) + "_" + nom);
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        doc.DossierProgramme = dossier;
        // The lambda reads the member through this, so a test can change aujourdhui between two
        // writes and the second write sees the new day.
        doc.Aujourdhui = [this] { return aujourdhui; };
    }
    void TearDown() override { fs::remove_all(dossier); }

    // Each call of the returned callback logs "invite|titre|defaut" in questions and returns the
    // same answer. std::nullopt stands for a cancelled dialog.
    DemandeTexte Repondre(std::optional<std::string> reponse) {
        return [this, reponse](const std::string& invite, const std::string& titre,
                               const std::string& defaut) {
            questions.push_back(invite + "|" + titre + "|" + defaut);
            return reponse;
        };
    }

    // An ASSERT inside a void helper only leaves this helper, so the calling test keeps running
    // after a failed add.
    void Ajouter(const ElementTypon& element) { ASSERT_TRUE(AjouterElement(doc, element)); }

    void Lire(std::string_view contenu) { LireTyponTexte(doc, contenu, CouleursParDefaut); }

    // An empty callback suits documents that are never asked for an author. The "<absent>"
    // fallback turns an unreadable output into a plain mismatch instead of a thrown exception.
    std::string Ecrire(const DemandeTexte& demander = {}) {
        const fs::path chemin = dossier / "sortie.tpn";
        const ResultatEcriture resultat = EcrireTypon(doc, chemin, demander);
        EXPECT_TRUE(resultat.ok) << resultat.erreur;
        return LireFichier(chemin).value_or("<absent>");
    }

    fs::path dossier;
    Document doc;
    Date aujourdhui{5, 12, 2026};
    std::vector<std::string> questions;
};

// ModeFichier 1 marks a document saved before, so no author question is expected, and the save
// stamps DateModif with the fixture's today.
TEST_F(TyponIo, WorkedExampleIsWrittenByteForByte) {
    Ajouter(Element("Cerc", "N", 8, 100, 100, 0, 0, 1));
    Ajouter(Element("Pist", "N", 6, 100, 100, 220, 100, 1));
    Ajouter(Element("Lig", "N", 0, 40, 40, 160, 40, 1));
    doc.HauteurTypon = 8640;
    doc.LargeurTypon = 11520;
    doc.ModeFichier = 1;
    doc.Auteur = "Razezod E";
    doc.DateCreation = {3, 12, 2026};

    const std::string attendu =
        LireFichier(fs::path(VELORNE_TEST_DATA) / "typon_exemple.tpn").value();
    EXPECT_EQ(Ecrire(Repondre("jamais")), attendu);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(doc.DateModif, (Date{5, 12, 2026}));
}

// Face 2 is set before the read to show that reading keeps the face being edited.
TEST_F(TyponIo, WorkedExampleIsReadIntoItsStores) {
    doc.Face = 2;
    TableCouleurs couleurs = CouleursParDefaut;
    couleurs[CouleurFace2] = {1, 2, 3};
    LireTyponDepuis(doc, fs::path(VELORNE_TEST_DATA) / "typon_exemple.tpn", couleurs);

    EXPECT_EQ(ComptesDe(doc), (Comptes{1, 0, 1, 0, 1, 0}));
    EXPECT_TRUE(MemesElements(doc.Seri1[1], Element("Lig", "N", 0, 40, 40, 160, 40, 1)));
    EXPECT_TRUE(MemesElements(doc.Pistes1[1], Element("Pist", "N", 6, 100, 100, 220, 100, 1)));
    EXPECT_TRUE(MemesElements(doc.Pastilles1[1], Element("Cerc", "N", 8, 100, 100, 0, 0, 1)));
    EXPECT_EQ(doc.Pastilles1[1].Etape, 0);
    EXPECT_EQ(doc.HauteurTypon, 8640);
    EXPECT_EQ(doc.LargeurTypon, 11520);
    EXPECT_EQ(doc.Auteur, "Razezod E");
    EXPECT_EQ(doc.DateCreation, (Date{3, 12, 2026}));
    EXPECT_EQ(doc.DateModif, (Date{5, 12, 2026}));
    EXPECT_EQ(doc.Face, 2) << "the face being edited stays";
}

// The values include extreme floats, an empty text, a text with a comma and accents, and the
// unknown code "Xyz", and all of them must survive. Zoom 1 on the reader lets the size line be
// taken, so the second write can match the first byte for byte.
TEST_F(TyponIo, RoundTripKeepsEveryElementAndGivesTheSameBytes) {
    const ElementTypon elements[] = {
        Element("Rond", "N", 12.5F, 0.1F, -3, 1e20F, 1.5e-7F, 2),
        Element("Pist", "N", 4, 10, 20, 30, 40, 2),
        Element("Txt", "Entrée, 5 €", 0, 120, 80, 1, 0, 1),
        Element("Txt", "", 0, 3.4028235e38F, -0.001F, 0, 1, 2),
        Element("Xyz", "N", 3, 1234567, 32767, 0, 0, 1),
        Element("Dil2", "N", 80, 200, 200, 5, 0, 1),
    };
    for (const ElementTypon& element : elements) {
        Ajouter(element);
    }
    doc.ModeFichier = 1;
    doc.Auteur = "Zoé, l'auteure";
    const std::string premier = Ecrire();

    Document relu;
    relu.Zoom = 1.0F;
    LireTyponTexte(relu, premier, CouleursParDefaut);
    ASSERT_EQ(ComptesDe(relu), ComptesDe(doc));
    for (std::size_t m = 0; m < 6; ++m) {
        for (int i = 1; i <= doc.magasins()[m]->Nb(); ++i) {
            EXPECT_TRUE(MemesElements((*relu.magasins()[m])[i], (*doc.magasins()[m])[i]))
                << "store " << m << " element " << i;
        }
    }
    EXPECT_EQ(relu.Auteur, "Zoé, l'auteure");

    doc = std::move(relu);
    doc.ModeFichier = 1;
    // relu never had Aujourdhui set, so after the move doc has none. It is set again so the second
    // save stamps the same day as the first.
    doc.Aujourdhui = [this] { return aujourdhui; };
    EXPECT_EQ(Ecrire(), premier);
}

TEST_F(TyponIo, NeverSavedDocumentAsksForItsAuthorOnce) {
    doc.NomUtilisateur = "razezod";
    doc.ModeFichier = 0;
    const std::string texte = Ecrire(Repondre("Razezod E"));
    ASSERT_EQ(questions,
              (std::vector<std::string>{"Nom de l'auteur du projet :|Enregistrement|razezod"}));
    EXPECT_EQ(doc.Auteur, "Razezod E");
    EXPECT_EQ(doc.DateCreation, aujourdhui);
    EXPECT_EQ(texte, "\"Taille\",\"N\",0,8640,11520,0,0,0\r\n"
                     "\"Copyright\",\"Razezod E05/12/202605/12/2026\"\r\n");

    // Once saved, the document is not asked again; the creation date stays and only the
    // modification date moves to the new today.
    doc.ModeFichier = 1;
    aujourdhui = {6, 12, 2026};
    const std::string suivant = Ecrire(Repondre("autre"));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_NE(suivant.find("\"Razezod E05/12/202606/12/2026\""), std::string::npos) << suivant;
}

TEST_F(TyponIo, CancelledAuthorGivesExactlyTheTwentyDateCharacters) {
    doc.Auteur = "ancien";
    const std::string texte = Ecrire(Repondre(std::nullopt));
    EXPECT_EQ(doc.Auteur, "");
    EXPECT_NE(texte.find("\"Copyright\",\"05/12/202605/12/2026\"\r\n"), std::string::npos);
    doc.Auteur = "autre";
    Lire(texte);
    EXPECT_EQ(doc.Auteur, "");
    EXPECT_EQ(doc.DateCreation, aujourdhui);
}

// An element marked EtapeEffacee is skipped on write, and the remaining elements keep their order.
TEST_F(TyponIo, ErasedElementIsNotWritten) {
    Ajouter(Element("Cerc", "N", 8, 1, 1, 0, 0, 1));
    Ajouter(Element("Car", "N", 5, 2, 2, 0, 0, 1));
    Ajouter(Element("Civ", "N", 5, 3, 3, 0, 0, 1));
    doc.Pastilles1[2].Etape = EtapeEffacee;
    doc.ModeFichier = 1;
    const std::string texte = Ecrire();
    EXPECT_EQ(texte.find("\"Car\""), std::string::npos);
    EXPECT_LT(texte.find("\"Cerc\""), texte.find("\"Civ\""));
    EXPECT_EQ(FormaterLignesElements(doc),
              "\"Cerc\",\"N\",8,1,1,0,0,1\r\n\"Civ\",\"N\",5,3,3,0,0,1\r\n");
}

// At Zoom 2 the size line is ignored and the default 8640 by 11520 stays. At Zoom 1 the same line
// sets 4000 by 5000.
TEST_F(TyponIo, SheetSizeIsTakenOnlyAtZoomOne) {
    const std::string texte = "\"Taille\",\"N\",0,4000,5000,0,0,0\r\n";
    doc.Zoom = 2.0F;
    Lire(texte);
    EXPECT_EQ(doc.HauteurTypon, 8640);
    EXPECT_EQ(doc.LargeurTypon, 11520);
    doc.Zoom = 1.0F;
    Lire(texte);
    EXPECT_EQ(doc.HauteurTypon, 4000);
    EXPECT_EQ(doc.LargeurTypon, 5000);
}

// The Cerc added before the read is gone afterwards, so a load empties the stores first. It also
// resets NumEtape to 0, empties Lst and reports undo as off through SurUndoActif.
TEST_F(TyponIo, LoadingRestartsTheStepsAndDisablesUndo) {
    bool undo = true;
    doc.SurUndoActif = [&](bool actif) { undo = actif; };
    NouvelleEtape(doc);
    Ajouter(Element("Cerc", "N", 8, 1, 1, 0, 0, 1));
    Lire("\"Pist\",\"N\",6,1,2,3,4,2\r\n");
    EXPECT_EQ(ComptesDe(doc), (Comptes{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(doc.NumEtape, 0);
    EXPECT_TRUE(doc.Lst.empty());
    EXPECT_FALSE(undo);
    EXPECT_EQ(doc.Face, 1) << "restored from the face menu";
}

// Covers face 0 as well as 1 and 2. A face-2 track line lands in Pistes2 whichever face is being
// edited.
TEST_F(TyponIo, ReadingNeverChangesTheFaceBeingEdited) {
    for (const std::int16_t face : {0, 1, 2}) {
        doc.Face = face;
        Lire("\"Pist\",\"N\",6,1,2,3,4,2\r\n\"Copyright\",\"05/12/202605/12/2026\"\r\n");
        EXPECT_EQ(doc.Face, face);
        EXPECT_EQ(doc.Pistes2.Nb(), 1);
    }
}

// The defaults equal the state the test sets before reading, so each case lists only what its
// content changes.
struct CasLecture {
    const char* nom;
    std::string contenu;
    Comptes comptes;
    std::int16_t hauteur = 8640;
    const char* auteur = "avant";
    Date creation{1, 2, 2003};
    Date modif{4, 5, 2006};
};

// Builds 4096 bytes from a fixed formula, so the case is the same on every run.
std::string Binaire() {
    std::string octets;
    for (int i = 0; i < 4096; ++i) {
        octets += static_cast<char>((i * 7919 + 13) % 251 + (i % 3 == 0 ? 5 : 0));
    }
    return octets;
}

class LectureMalformee : public TyponIo, public ::testing::WithParamInterface<CasLecture> {};

// The Lig element added first never appears in the expected counts, so every read, even of empty
// content, clears the stores. The final loop checks that each stored element sits in the store
// MagasinPour picks for its code and face.
TEST_P(LectureMalformee, LoadsWhatItCanAndSkipsTheRest) {
    const CasLecture& cas = GetParam();
    doc.Auteur = "avant";
    doc.DateCreation = {1, 2, 2003};
    doc.DateModif = {4, 5, 2006};
    Ajouter(Element("Lig", "N", 0, 1, 1, 2, 2, 1));
    Lire(cas.contenu);
    EXPECT_EQ(ComptesDe(doc), cas.comptes);
    EXPECT_EQ(doc.HauteurTypon, cas.hauteur);
    EXPECT_EQ(doc.Auteur, cas.auteur);
    EXPECT_EQ(doc.DateCreation, cas.creation);
    EXPECT_EQ(doc.DateModif, cas.modif);
    for (const Magasin* magasin : doc.magasins()) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            EXPECT_EQ(MagasinPour(doc, (*magasin)[i].Genre, (*magasin)[i].Face), magasin);
        }
    }
}

// Appended after a bad line to show that reading carries on past it.
const std::string Valide = "\"Cerc\",\"N\",8,100,100,0,0,1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Typon, LectureMalformee,
    ::testing::Values(
        CasLecture{"fin_de_ligne_LF",
                   "\"Lig\",\"N\",0,1,2,3,4,1\n\"Pist\",\"N\",6,1,2,3,4,2",
                   {1, 0, 0, 1, 0, 0}},
        CasLecture{
            "champs_manquants", "\"Cerc\",\"N\",8,100,100,0\r\n" + Valide, {0, 0, 0, 0, 1, 0}},
        CasLecture{
            "champs_en_trop", "\"Cerc\",\"N\",8,100,100,0,0,1,99,\"x\"\r\n", {0, 0, 0, 0, 1, 0}},
        CasLecture{"texte_pour_nombre",
                   "\"Cerc\",\"N\",huit,100,100,0,0,1\r\n" + Valide,
                   {0, 0, 0, 0, 1, 0}},
        CasLecture{"face_hors_16_bits", "\"Cerc\",\"N\",8,1,1,0,0,65537\r\n", {0, 0, 0, 0, 0, 0}},
        CasLecture{"face_arrondie", "\"Cerc\",\"N\",8,1,1,0,0,1.5\r\n", {0, 0, 0, 0, 0, 1}},
        CasLecture{
            "taille_hors_16_bits", "\"Taille\",\"N\",0,73176,11520,0,0,0\r\n", {0, 0, 0, 0, 0, 0}},
        CasLecture{
            "taille_negative", "\"Taille\",\"N\",0,-8640,11520,0,0,0\r\n", {0, 0, 0, 0, 0, 0}},
        CasLecture{
            "taille_valide", "\"Taille\",\"N\",0,4320.4,11520,0,0,0\r\n", {0, 0, 0, 0, 0, 0}, 4320},
        CasLecture{"code_inconnu",
                   "\"Zut\",\"N\",3,1,1,0,0,1\r\n\"Zut\",\"N\",3,1,1,0,0,2\r\n",
                   {0, 0, 0, 0, 1, 1}},
        CasLecture{"faces_0_et_3",
                   "\"Lig\",\"N\",0,1,1,2,2,0\r\n\"Pist\",\"N\",4,1,1,2,2,3\r\n" + Valide,
                   {0, 0, 0, 0, 1, 0}},
        CasLecture{"copyright_court",
                   "\"Copyright\",\"abc06/07/2008\"\r\n",
                   {0, 0, 0, 0, 0, 0},
                   8640,
                   "avant",
                   {1, 2, 2003},
                   {6, 7, 2008}},
        CasLecture{"copyright_dates_fausses",
                   "\"Copyright\",\"Moi32/01/200806/07/2008\"\r\n",
                   {0, 0, 0, 0, 0, 0},
                   8640,
                   "Moi",
                   {1, 2, 2003},
                   {6, 7, 2008}},
        CasLecture{"copyright_seul_champ", "\"Copyright\"\r\n", {0, 0, 0, 0, 0, 0}},
        CasLecture{"copyright_accents",
                   "\"Copyright\",\"\xC9lo\xEFse01/01/202002/02/2020\"\r\n",
                   {0, 0, 0, 0, 0, 0},
                   8640,
                   "Éloïse",
                   {1, 1, 2020},
                   {2, 2, 2020}},
        CasLecture{
            "guillemet_ouvert", "\"Txt\",\"abc,1,2,3,4,5,1\r\n" + Valide, {0, 0, 0, 0, 1, 0}},
        CasLecture{"lignes_vides", "\r\n\r\n\n   \r\n" + Valide + "\r\n", {0, 0, 0, 0, 1, 0}},
        CasLecture{"binaire", Binaire(), {0, 0, 0, 0, 0, 0}},
        CasLecture{"octets_nuls", std::string(100, '\0') + "\r\n" + Valide, {0, 0, 0, 0, 1, 0}},
        CasLecture{"vide", "", {0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<CasLecture>& info) { return info.param.nom; });

// Covers a missing file, a folder and an empty path; in each case the Cerc added just before is
// cleared and nothing is loaded.
TEST_F(TyponIo, MissingOrUnreadableFileLeavesAnEmptyDocument) {
    for (const fs::path& chemin : {dossier / "absent.tpn", dossier, fs::path()}) {
        Ajouter(Element("Cerc", "N", 8, 1, 1, 0, 0, 1));
        LireTyponDepuis(doc, chemin, CouleursParDefaut);
        EXPECT_EQ(TotalElements(doc), 0) << chemin;
    }
}

TEST_F(TyponIo, UnknownCodeIsWrittenBackInThePadSection) {
    Lire("\"Xyz\",\"N\",3,7,8,0,0,1\r\n\"Lig\",\"N\",0,1,1,2,2,1\r\n");
    doc.ModeFichier = 1;
    EXPECT_EQ(FormaterLignesElements(doc),
              "\"Lig\",\"N\",0,1,1,2,2,1\r\n\"Xyz\",\"N\",3,7,8,0,0,1\r\n");
}

// Writes Capacite + 1 pad lines with X1 running from 0 upward. The store keeps the first 32767,
// the last kept having X1 32766, so the extra line is dropped rather than an earlier one. The
// track line after the overflow is still read.
TEST_F(TyponIo, StoreBeyondItsCapacityKeepsTheFirstElementsOnly) {
    std::string contenu;
    for (int i = 0; i <= Magasin::Capacite; ++i) {
        contenu += "\"Cerc\",\"N\",3," + std::to_string(i) + ",0,0,0,1\r\n";
    }
    contenu += "\"Pist\",\"N\",4,1,1,2,2,1\r\n";
    Lire(contenu);
    EXPECT_EQ(ComptesDe(doc), (Comptes{0, 0, 1, 0, 32767, 0}));
    EXPECT_EQ(doc.Pastilles1[32767].X1, 32766.0F);
}

// On the way through the file, double quotes become single quotes and a character Windows-1252
// lacks becomes '?', so the text keeps its length instead of vanishing.
TEST_F(TyponIo, TextThatTheFormatCannotCarryIsReplacedNotLost) {
    Ajouter(Element("Txt", "dit \"oui\" \xE4\xB8\xAD", 0, 1, 1, 0, 0, 1));
    doc.ModeFichier = 1;
    const std::string texte = Ecrire();
    Lire(texte);
    ASSERT_EQ(doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(doc.Pastilles1[1].Texte, "dit 'oui' ?");
}

// Mode 2 reads "Tmp.tpn " with its trailing space in the program folder, and mode 3 gives an empty
// path. The file is written under that exact name so LireTypon can find it.
TEST_F(TyponIo, ReadingPathFollowsTheFileMode) {
    doc.DossierTypon = (dossier / "projets").string() + "/";
    doc.NomTypon = "carte.tpn";
    const struct {
        std::int16_t mode;
        fs::path chemin;
    } cas[] = {
        {0, dossier / "Typon (sans_nom).tpn"},
        {1, dossier / "projets" / "carte.tpn"},
        {2, dossier / "Tmp.tpn "},
        {3, fs::path()},
    };
    for (const auto& c : cas) {
        doc.ModeFichier = c.mode;
        EXPECT_EQ(CheminLecture(doc), c.chemin) << c.mode;
    }
    ASSERT_TRUE(EcrireFichierAtomique(dossier / "Tmp.tpn ", Valide));
    doc.ModeFichier = 2;
    LireTypon(doc, CouleursParDefaut);
    EXPECT_EQ(doc.Pastilles1.Nb(), 1);
}

// Each target fails for a different reason: a name too long for a temporary file beside it, an
// existing folder, a missing parent folder, and a parent that is a regular file. Even though the
// author question was answered, the author, the dates and the elements stay as they were.
TEST_F(TyponIo, FailedSaveKeepsTheOldFileAndTheDocument) {
    Ajouter(Element("Cerc", "N", 8, 1, 1, 0, 0, 1));
    doc.Auteur = "avant";
    doc.DateCreation = {1, 2, 2003};
    doc.DateModif = {4, 5, 2006};
    // The longest name a folder allows: no temporary name fits beside it.
    const fs::path ancien = dossier / (std::string(250, 'a') + ".tpn");
    std::ofstream(ancien) << "ancien contenu";
    fs::create_directories(dossier / "dossier.tpn" / "dedans");
    std::ofstream(dossier / "fichier") << "x";
    const fs::path cibles[] = {ancien, dossier / "dossier.tpn", dossier / "absent" / "a.tpn",
                               dossier / "fichier" / "a.tpn"};
    for (const fs::path& cible : cibles) {
        doc.ModeFichier = 0;
        const ResultatEcriture resultat = EcrireTypon(doc, cible, Repondre("nouveau"));
        EXPECT_FALSE(resultat.ok) << cible;
        EXPECT_NE(resultat.erreur.find("Impossible"), std::string::npos) << resultat.erreur;
        EXPECT_EQ(doc.Auteur, "avant");
        EXPECT_EQ(doc.DateCreation, (Date{1, 2, 2003}));
        EXPECT_EQ(doc.DateModif, (Date{4, 5, 2006}));
        EXPECT_EQ(doc.Pastilles1.Nb(), 1);
    }
    EXPECT_EQ(LireFichier(ancien), "ancien contenu");
    EXPECT_TRUE(fs::is_directory(dossier / "dossier.tpn" / "dedans"));
    // Only the three entries made here remain in the folder, so a failed save leaves no temporary
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 3);
}

// With USER unset a non-empty name still comes back. The old value is restored afterwards so later
// tests see the environment unchanged.
TEST(NomUtilisateur, ComesFromTheLoginName) {
    const char* avant = std::getenv("USER");
    const std::string sauvegarde = avant ? avant : "";
    ::setenv("USER", "razezod", 1);
    EXPECT_EQ(NomUtilisateurParDefaut(), "razezod");
    ::unsetenv("USER");
    EXPECT_FALSE(NomUtilisateurParDefaut().empty());
    if (avant != nullptr) {
        ::setenv("USER", sauvegarde.c_str(), 1);
    }
}

} // namespace
} // namespace velorne
