#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace velorne::test {

// A small tmpfs mounted on a folder of its own for the life of the object, to fill a disk or
// make a folder read-only for real. Mounting needs root: raison() tells why it is not there.
class TmpfsMonte {
public:
    TmpfsMonte(const std::filesystem::path& dossier, const std::string& options)
        : dossier_(dossier) {
        if (::geteuid() != 0) {
            raison_ = "les tests ne tournent pas en root : pas de montage possible";
            return;
        }
        std::filesystem::create_directories(dossier_);
        if (::mount("tmpfs", dossier_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
            0) {
            raison_ = std::string("montage d'un tmpfs refusé : ") + std::strerror(errno);
            return;
        }
        monte_ = true;
    }
    ~TmpfsMonte() {
        if (monte_) {
            ::umount2(dossier_.c_str(), MNT_DETACH);
        }
        std::error_code erreur;
        std::filesystem::remove_all(dossier_, erreur);
    }
    TmpfsMonte(const TmpfsMonte&) = delete;
    TmpfsMonte& operator=(const TmpfsMonte&) = delete;

    bool monte() const { return monte_; }
    const std::string& raison() const { return raison_; }

    // Makes the mounted folder read-only, as a write-protected medium is.
    bool lectureSeule() const {
        return monte_ && ::mount(nullptr, dossier_.c_str(), nullptr,
                                 MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    std::filesystem::path dossier_;
    bool monte_ = false;
    std::string raison_;
};

} // namespace velorne::test
