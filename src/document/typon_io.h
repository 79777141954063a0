#pragma once

#include "couleur.h"
#include "document.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velorne {

// Asks the user for a text (prompt, title, default answer); nothing on Cancel.
using DemandeTexte = std::function<std::optional<std::string>(
    const std::string& invite, const std::string& titre, const std::string& defaut)>;

inline constexpr const char* NomFichierTemporaire = "Tmp.tpn "; // the trailing blank belongs to it

// The file LireTypon reads for doc.ModeFichier: 0 the working file of the unnamed typon,
// 1 the named file, 2 the temporary file of the erase; an empty path for any other mode.
std::filesystem::path CheminLecture(const Document& doc);

// Replaces the elements, sheet and header of the document with the typon file chosen by
// ModeFichier; the current face stays. Never stops on bad content: a line it cannot use is skipped; a
// missing or unreadable file leaves the document empty.
void LireTypon(Document& doc, const TableCouleurs& couleurs);
void LireTyponDepuis(Document& doc, const std::filesystem::path& chemin,
                     const TableCouleurs& couleurs);
// Same, from the bytes of a file already in memory. Returns the number of element lines met,
// used or not (every line but the sheet size and the header), so that a caller can tell a whole
// load from a partial one without reading the bytes again.
int LireTyponTexte(Document& doc, std::string_view contenuWindows1252,
                   const TableCouleurs& couleurs);

struct ResultatEcriture {
    bool ok = false;
    std::string erreur;
};

// Writes the whole document, replacing the file only once the new content is safely on disk.
// A never-saved document (ModeFichier 0) asks for its author; without a demander the default
// user name is taken. On failure the old file and the document are both left as they were.
ResultatEcriture EcrireTypon(Document& doc, const std::filesystem::path& chemin,
                             const DemandeTexte& demander);

// The whole content EcrireTypon writes, with that author and those dates, leaving the
// document untouched.
std::string FormaterTypon(const Document& doc, const std::string& auteur, const Date& creation,
                          const Date& modif);

// One element record line, CR LF included.
std::string FormaterLigneElement(const ElementTypon& element);
// The element lines of every live element, in walk order, without the closing lines.
std::string FormaterLignesElements(const Document& doc);

// The login name of the user, or "" when none is known.
std::string NomUtilisateurParDefaut();

} // namespace velorne
