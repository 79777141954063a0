/*
 * Converts between the notes text in memory and Windows-1252 files. Reading decodes the bytes and
 * records whether lines ended in CR LF and whether the last line ended, so that writing can
 * restore both. Writing and appending encode back, refuse text with a character that has no byte,
 * and replace the file atomically.
 */
#include "settings/frm_notes_fichier.h"

#include "document/fichier_atomique.h"
#include "document/win1252.h"

#include <system_error>

namespace velorne {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Lf = QStringLiteral("\n");

const char* const MessageCaracteres =
    "Le texte contient des caractères qu'un fichier texte ne peut pas contenir.";

// Fills *erreur only when the caller gave one and always returns false, so callers can return its
// result directly.
bool Echec(std::string* erreur, const std::string& texte) {
    if (erreur != nullptr) {
        *erreur = texte;
    }
    return false;
}

} // namespace

std::optional<TexteNotes> LireTexteNotes(const std::filesystem::path& chemin) {
    const std::optional<std::string> octets = LireFichier(chemin);
    if (!octets) {
        return std::nullopt;
    }
    TexteNotes lu;
    lu.texte = QString::fromStdString(Windows1252VersUtf8(*octets));
    // One CR LF anywhere makes the file CR LF, and a file with no LF at all (empty or one line)
    // counts as CR LF too; "a\r\nb\r\n" gives crlf and finFinale true and the text "a\nb".
    lu.crlf = lu.texte.contains(CrLf) || !lu.texte.contains(Lf);
    const QString& fin = lu.crlf ? CrLf : Lf;
    lu.finFinale = lu.texte.endsWith(fin);
    if (lu.finFinale) {
        lu.texte.chop(fin.size());
    }
    if (lu.crlf) {
        lu.texte.replace(CrLf, Lf);
    }
    return lu;
}

std::optional<std::string> OctetsTexteNotes(const TexteNotes& texte) {
    QString disque = texte.texte;
    if (texte.finFinale) {
        disque += Lf;
    }
    if (texte.crlf) {
        // The final line end is added before the swap so that it becomes CR LF too.
        disque.replace(Lf, CrLf);
    }
    bool perte = false;
    std::string octets = Utf8VersWindows1252(disque.toStdString(), &perte);
    if (perte) {
        return std::nullopt;
    }
    return octets;
}

bool EcrireTexteNotes(const std::filesystem::path& chemin, const TexteNotes& texte,
                      std::string* erreur) {
    const std::optional<std::string> octets = OctetsTexteNotes(texte);
    if (!octets) {
        return Echec(erreur, MessageCaracteres);
    }
    return EcrireFichierAtomique(chemin, *octets, erreur);
}

bool AjouterTexteNotes(const std::filesystem::path& chemin, const QString& texte,
                       std::string* erreur) {
    // crlf and finFinale true: inner "\n" become CR LF and the added text ends with one CR LF.
    const std::optional<std::string> ajout = OctetsTexteNotes(TexteNotes{texte, true, true});
    if (!ajout) {
        return Echec(erreur, MessageCaracteres);
    }
    std::string contenu;
    std::error_code code;
    // exists() returns false on error, so a missing or unreachable file starts empty; an existing
    // file that cannot be read stops the append instead of being overwritten.
    if (std::filesystem::exists(chemin, code)) {
        const std::optional<std::string> ancien = LireFichier(chemin);
        if (!ancien) {
            return Echec(erreur, "Impossible de lire « " + chemin.string() + " ».");
        }
        contenu = *ancien;
    }
    // The whole file is rewritten, old bytes then new ones, so a failed write leaves the old
    // content in place.
    contenu += *ajout;
    return EcrireFichierAtomique(chemin, contenu, erreur);
}

} // namespace velorne
