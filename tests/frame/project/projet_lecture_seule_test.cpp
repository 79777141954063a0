/*
 * Checks what happens when the folder of an opened typon becomes unwritable or disappears: Save
 * fails with the cancelled-save message, and the drawing, its name, its undo and its unsaved state
 * all stay, while Save As to another folder still works. DossierLectureSeule closes a folder to
 * writing for as long as it lives and reopens it in its destructor. The test is parametrized over
 * the two ways of losing the folder, and NomDossier names the instances.
 */
#include "frame/project/projet_fixture.h"

#include <sys/mount.h>
#include <unistd.h>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;

// A folder nobody can write into: its permissions for a user, a read-only bind mount of
// itself for root (who writes through permissions).
class DossierLectureSeule {
public:
    // Ordinary users lose write permission on the folder. Root ignores permission bits, so the
    // folder is bind-mounted onto itself and that bind is then remounted read-only; if either
    // mount fails, actif_ stays false and the test skips.
    explicit DossierLectureSeule(const fs::path& dossier) : dossier_(dossier) {
        if (::geteuid() != 0) {
            fs::permissions(dossier_, fs::perms::owner_read | fs::perms::owner_exec);
            actif_ = true;
            return;
        }
        const char* d = dossier_.c_str();
        if (::mount(d, d, nullptr, MS_BIND, nullptr) != 0) {
            return;
        }
        monte_ = true;
        actif_ = ::mount(nullptr, d, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    // A bind that exists is detached even if the read-only remount failed; otherwise the
    // permissions are restored only when they were changed.
    ~DossierLectureSeule() {
        if (monte_) {
            ::umount2(dossier_.c_str(), MNT_DETACH);
        } else if (actif_) {
            fs::permissions(dossier_, fs::perms::owner_all);
        }
    }
    // Copies are deleted so that the mount or the permissions are never undone twice.
    DossierLectureSeule(const DossierLectureSeule&) = delete;
    DossierLectureSeule& operator=(const DossierLectureSeule&) = delete;
    bool actif() const { return actif_; }

private:
    fs::path dossier_;
    // True once the bind mount exists, whether or not it became read-only.
    bool monte_ = false;
    // True only when the folder really refuses writes.
    bool actif_ = false;
};

enum class Dossier { LectureSeule, Disparu };

class ProjetDossierPerdu : public FixtureProjet, public ::testing::WithParamInterface<Dossier> {
protected:
    fs::path sousDossier() const { return chemin("sous"); }
};

TEST_P(ProjetDossierPerdu, SaveFailsKeepsTheDrawingAndSaveAsStillWorks) {
    fs::create_directory(sousDossier());
    ecrire(sousDossier() / "b.tpn", TyponDeuxPastilles);
    repondreOuvrir(QString::fromStdString(sousDossier().string()), "b.tpn");
    laisserAvis();
    entree("mnuOpen").trigger();
    ASSERT_EQ(label(), "b.tpn");
    dessiner(400);

    // Held in an optional so the folder stays closed until the end of the test, and it is opened
    // again on every exit path, including the skip.
    std::optional<DossierLectureSeule> lectureSeule;
    if (GetParam() == Dossier::LectureSeule) {
        lectureSeule.emplace(sousDossier());
        if (!lectureSeule->actif()) {
            GTEST_SKIP() << "ni les droits ni un montage en lecture seule ne ferment ce dossier";
        }
    } else {
        // The Disparu case removes the folder together with the typon inside it.
        fs::remove_all(sousDossier());
    }

    dialogues.repondre(Reponse::OK);
    entree("mnuRegister").trigger();
    EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
    EXPECT_EQ(label(), "b.tpn");
    // The two elements from the file plus the drawn one, whose X1 of 400 is checked next.
    EXPECT_EQ(elements(), 3);
    EXPECT_EQ(ctx.doc.Pastilles1[2].X1, 400);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_TRUE(entree("mnuUndo").isEnabled());
    // Only the read-only folder still has a file to compare, and its content is unchanged.
    if (GetParam() == Dossier::LectureSeule) {
        EXPECT_EQ(lire(sousDossier() / "b.tpn"), TyponDeuxPastilles);
    }

    // Save As writes into the documents folder, and the drawn element shows up there at 400,100.
    repondreEnregistrer("c.tpn");
    dialogues.repondre(Reponse::OK);
    entree("mnuRegisterSous").trigger();
    EXPECT_EQ(dernierMessage().texte,
              "Votre typon est enregistré sous : c.tpn\nConception : Jean D");
    EXPECT_EQ(label(), "c.tpn");
    EXPECT_NE(lire(chemin("c.tpn")).find("\"Cerc\",\"N\",8,400,100,0,0,1"), std::string::npos);
    EXPECT_EQ(elements(), 3);
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_TRUE(dialogues.toutConsomme());
}

std::string NomDossier(const ::testing::TestParamInfo<Dossier>& info) {
    return info.param == Dossier::LectureSeule ? "LectureSeule" : "Disparu";
}

INSTANTIATE_TEST_SUITE_P(Dossiers, ProjetDossierPerdu,
                         ::testing::Values(Dossier::LectureSeule, Dossier::Disparu), NomDossier);

} // namespace
} // namespace velorne::test
