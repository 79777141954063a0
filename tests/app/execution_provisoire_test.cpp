#include "app/execution_provisoire.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;

// An environment variable set or unset for the life of the object.
class Variable {
public:
    Variable(const char* nom, const char* valeur) : nom_(nom) {
        if (const char* avant = std::getenv(nom)) {
            avant_ = avant;
        }
        if (valeur != nullptr) {
            ::setenv(nom, valeur, 1);
        } else {
            ::unsetenv(nom);
        }
    }
    ~Variable() {
        if (avant_) {
            ::setenv(nom_, avant_->c_str(), 1);
        } else {
            ::unsetenv(nom_);
        }
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* nom_;
    std::optional<std::string> avant_;
};

// The id of a process that has ended.
pid_t ProcessusTermine() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

std::set<std::string> Noms(const fs::path& d) {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(d)) {
        noms.insert(e.path().filename().string());
    }
    return noms;
}

// What a run killed with kill -9 leaves: its runtime folder, which the next run removes; the
// folders of live runs and anything else stay.
TEST(ExecutionProvisoire, NextRunRemovesTheFoldersOfKilledRunsOnly) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path d = tmp.path().toStdString();
    const std::string mort = std::to_string(ProcessusTermine());
    const std::string vivant = std::to_string(::getppid());
    const std::set<std::string> gardes = {
        "velorne-" + vivant + "-aB3xY9", // a run still going
        "velorne-" + mort + "-Verrou",   // its lock held: a run of another namespace
        "velorne-aB3xY9",                // no process id: not ours to judge
        "velorne-" + mort + "-aB3xY",    // not the shape of a runtime folder
        "autre-" + mort + "-aB3xY9",
    };
    for (const std::string& nom : gardes) {
        fs::create_directory(d / nom);
    }
    const int verrou = ::open((d / ("velorne-" + mort + "-Verrou")).c_str(), O_RDONLY);
    ASSERT_GE(verrou, 0);
    ASSERT_EQ(::flock(verrou, LOCK_SH), 0);
    fs::create_directory(d / ("velorne-" + mort + "-aB3xY9"));
    fs::create_directories(d / ("velorne-" + mort + "-Qw12Er") / "plein");
    const Variable tmpdir("TMPDIR", tmp.path().toUtf8().constData());
    const Variable runtime("XDG_RUNTIME_DIR", nullptr);

    {
        const ExecutionProvisoire execution;
        const char* propre = std::getenv("XDG_RUNTIME_DIR");
        ASSERT_NE(propre, nullptr);
        const std::string nom = fs::path(propre).filename().string();
        EXPECT_EQ(fs::path(propre).parent_path(), d);
        EXPECT_EQ(nom.rfind("velorne-" + std::to_string(::getpid()) + "-", 0), 0u) << nom;
        std::set<std::string> attendus = gardes;
        attendus.insert(nom);
        EXPECT_EQ(Noms(d), attendus);
        EXPECT_EQ(fs::status(propre).permissions() & fs::perms::all, fs::perms::owner_all);
    }

    EXPECT_EQ(Noms(d), gardes);
    ::close(verrou);
}

} // namespace
} // namespace velorne
