#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

namespace velorne {

// A text file as the notes window shows it: the text with "\n" line ends, and how its lines
// ended on disk, so that writing it back changes only what was edited.
struct TexteNotes {
    QString texte;
    bool crlf = true;      // lines end with CR LF, else LF
    bool finFinale = true; // the last line ends with a line end too
};

// The file decoded from Windows-1252; nothing when it cannot be read.
std::optional<TexteNotes> LireTexteNotes(const std::filesystem::path& chemin);

// The bytes written for that text; nothing when a character has no Windows-1252 byte.
std::optional<std::string> OctetsTexteNotes(const TexteNotes& texte);

// Replaces the file with the text, atomically. On failure the file is untouched and *erreur
// says why.
bool EcrireTexteNotes(const std::filesystem::path& chemin, const TexteNotes& texte,
                      std::string* erreur = nullptr);

// Adds the text and one CR LF at the end of the file, which is created when missing. The old
// content is kept whole, also when the write fails.
bool AjouterTexteNotes(const std::filesystem::path& chemin, const QString& texte,
                       std::string* erreur = nullptr);

} // namespace velorne
