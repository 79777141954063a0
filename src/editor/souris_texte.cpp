/*
 * Checks a typed text one character at a time and returns the reason for the first character that
 * cannot be stored. The reasons are built from one French message template, or nothing is returned
 * when every character passes.
 */
#include "editor/souris_texte.h"

#include "document/win1252.h"

namespace velorne {

namespace {

QString Refus(const QString& caractere) {
    return QStringLiteral("Le caractère %1 ne peut pas être enregistré dans un fichier typon.\n"
                          "Tapez le texte sans ce caractère.")
        .arg(caractere);
}

} // namespace

std::optional<QString> RefusTexte(const QString& texte) {
    for (qsizetype i = 0; i < texte.size();) {
        // Joins a surrogate pair into one code point so that a character beyond the basic plane is
        // tested as a whole. A high surrogate in the last position is tested alone.
        const char32_t code = texte.at(i).isHighSurrogate() && i + 1 < texte.size()
                                  ? QChar::surrogateToUcs4(texte.at(i), texte.at(i + 1))
                                  : texte.at(i).unicode();
        // The step follows the code point, so the loop moves two units past a pair and one unit
        // otherwise.
        const qsizetype longueur = code > 0xFFFF ? 2 : 1;
        const QString caractere = texte.mid(i, longueur);
        if (code == U'"') {
            return Refus(QStringLiteral("guillemet (\")"));
        }
        // Rejects tab, line feed and carriage return as well as DEL, since a record must stay on
        // one line.
        if (code < 0x20 || code == 0x7F) {
            return Refus(QStringLiteral("de contrôle (code %1)").arg(static_cast<uint>(code)));
        }
        if (!RepresentableEnWindows1252(caractere.toStdString())) {
            return Refus(QStringLiteral("« %1 »").arg(caractere));
        }
        i += longueur;
    }
    return std::nullopt;
}

} // namespace velorne
