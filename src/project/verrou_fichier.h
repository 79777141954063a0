#pragma once

#include <filesystem>

namespace velorne {

// A lock file that holds the id of the process that owns it. The owner keeps an open-file lock
// on it for as long as it runs; the system drops that lock when the process dies, so the lock
// of a run that did not end normally is free again. Where the file system has no such locks,
// the process id decides: the lock of a process that no longer exists is stale.
class VerrouFichier {
public:
    VerrouFichier() = default;
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

    // Takes the lock of chemin (the file is created when missing) without waiting, and writes
    // this process's id in it. False while another live process holds it.
    bool prendre(const std::filesystem::path& chemin);
    // Lets the lock go; the file stays.
    void liberer();
    // Removes the file, then lets the lock go.
    void supprimer();

    bool tenu() const { return fd_ >= 0; }
    const std::filesystem::path& chemin() const { return chemin_; }

private:
    int fd_ = -1;
    std::filesystem::path chemin_;
};

} // namespace velorne
