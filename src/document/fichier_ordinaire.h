#pragma once

#include <cstdint>
#include <filesystem>

namespace velorne {

// A file opened for reading only when it is a regular file: a named pipe, a device or a folder
// is refused before it is opened, and one put in the file's place meanwhile before anything is
// read from it, the open never waiting.
class FichierOrdinaire {
public:
    enum class Etat { Ouvert, Absent, PasOrdinaire, Illisible };

    explicit FichierOrdinaire(const std::filesystem::path& chemin);
    ~FichierOrdinaire();
    FichierOrdinaire(const FichierOrdinaire&) = delete;
    FichierOrdinaire& operator=(const FichierOrdinaire&) = delete;

    Etat etat() const { return etat_; }
    bool ouvert() const { return etat_ == Etat::Ouvert; }
    // The descriptor, blocking reads as usual; closed with this object. -1 unless open.
    int descripteur() const { return fd_; }
    std::uint64_t taille() const { return taille_; }

private:
    int fd_ = -1;
    Etat etat_ = Etat::Illisible;
    std::uint64_t taille_ = 0;
};

} // namespace velorne
