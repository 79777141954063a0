/*
 * Writes the velorne(1) roff page by walking the command table twice. Ordinary commands become
 * subsections under COMMANDES, each with its argument list, and entries whose name starts with
 * "--" go under OPTIONS instead. Texte escapes backslashes and guards a leading period or
 * apostrophe so that roff never reads a line as a request. Code does the same and also escapes
 * hyphens, so that typed options are not taken as hyphenation points. The synopsis gives the
 * editor's own syntax, then one line per form of every command, options included. Exit codes and
 * fixed sections on the environment and the files close the page.
 */
#include "app/page_manuel.h"

#include "app/commandes.h"

#include <string>

namespace velorne {

namespace {

// Plain text for roff: backslashes shown as such, and no line taken for a request.
std::string Texte(std::string_view texte) {
    std::string sortie;
    for (const char c : texte) {
        if (c == '\\') {
            // \e is roff's printable backslash; a raw one would begin an escape sequence.
            sortie += "\\e";
        } else {
            sortie += c;
        }
    }
    // Only the start of the text matters, since roff reads a line that opens with '.' or an
    // apostrophe as a request; the zero-width \& in front makes it text, so ".ini" becomes
    // "\&.ini".
    if (sortie.starts_with('.') || sortie.starts_with('\'')) {
        sortie.insert(0, "\\&");
    }
    return sortie;
}

// A command line's words: its hyphens are the ones typed, not hyphenation points.
std::string Code(std::string_view texte) {
    std::string sortie;
    // Texte runs first, so the backslash added here for a hyphen is not itself turned into \e; the
    // other order would make "-" into "\e-".
    for (const char c : Texte(texte)) {
        sortie += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return sortie;
}

bool EstOptionProgramme(const Commande& commande) {
    return commande.nom.starts_with("--");
}

void EcrireSynopsis(std::ostream& flux) {
    flux << ".SH SYNOPSIS\n"
         << ".B velorne\n"
         << Code(SyntaxeEditeur) << '\n';
    for (const Commande& commande : Commandes()) {
        // A command with no listed forms still gets one synopsis line, built from its single
        // syntax; an empty form prints the name alone.
        std::vector<std::string_view> formes = commande.formes;
        if (formes.empty()) {
            formes.push_back(commande.syntaxe);
        }
        for (std::string_view forme : formes) {
            // .br breaks the line, so each form starts its own line after the bold program name.
            flux << ".br\n.B velorne " << Code(commande.nom) << '\n';
            if (!forme.empty()) {
                flux << Code(forme) << '\n';
            }
        }
    }
}

void EcrireLignes(std::ostream& flux, const std::vector<LigneAide>& lignes) {
    for (const LigneAide& ligne : lignes) {
        flux << ".TP\n.B " << Code(ligne.forme) << '\n' << Texte(ligne.role) << '\n';
    }
}

} // namespace

void EcrirePageManuel(std::ostream& flux, std::string_view date) {
    // The first line is a roff comment that tells man the page's encoding; .nh turns hyphenation
    // off and .ad l sets left alignment.
    flux << ".\\\" -*- coding: UTF-8 -*-\n"
         << ".TH VELORNE 1 " << date << " \"Velorne " << VELORNE_VERSION
         << "\" \"Commandes de l'utilisateur\"\n"
         << ".nh\n.ad l\n"
         << ".SH NOM\n"
         << "velorne \\- dessiner à la main le typon d'un circuit imprimé\n";
    EcrireSynopsis(flux);
    flux << ".SH DESCRIPTION\n"
         << "Velorne est un éditeur de typons : pistes, pastilles, textes et sérigraphie sur "
            "deux faces, au pas de 2,54 ou 1,27 mm, imprimés à l'échelle 1:1 pour "
            "l'insolation.\n"
         << ".PP\n"
         << Texte(RoleEditeur) << '\n'
         << ".SH COMMANDES\n";
    for (const Commande& commande : Commandes()) {
        if (EstOptionProgramme(commande)) {
            continue;
        }
        flux << ".SS " << Code(commande.nom) << '\n' << Texte(commande.description) << '\n';
        if (!commande.options.empty()) {
            flux << ".PP\nArguments et options :\n.RS\n";
            EcrireLignes(flux, commande.options);
            flux << ".RE\n";
        }
    }
    flux << ".SH OPTIONS\n";
    for (const Commande& commande : Commandes()) {
        if (EstOptionProgramme(commande)) {
            flux << ".TP\n.B " << Code(commande.nom) << '\n' << Texte(commande.description) << '\n';
        }
    }
    flux << ".SH \"CODE DE RETOUR\"\n";
    for (const CodeSortie& code : CodesSortie()) {
        flux << ".TP\n.B " << code.code << '\n' << Texte(code.sens) << '\n';
    }
    flux << ".SH ENVIRONNEMENT\n"
         << ".TP\n.B VELORNE_HOME\n"
            "Le dossier du programme, quand elle est définie.\n"
         << ".TP\n.B XDG_DATA_HOME\n"
            "Sans VELORNE_HOME, le dossier du programme est \\fI$XDG_DATA_HOME/Velorne\\fR "
            "(\\fI~/.local/share/Velorne\\fR par défaut).\n"
         << ".SH FICHIERS\n"
            "Le dossier du programme contient les réglages \\fIVelorne.ini\\fR, les notes "
            "\\fINotes.txt\\fR, le texte d'accueil \\fIaccueil.txt\\fR, l'aide "
            "\\fIAide Velorne.html\\fR et les copies de récupération de l'éditeur. "
            "Le programme n'écrit que dans ce dossier, dans le dossier temporaire du système et "
            "dans les fichiers que l'utilisateur désigne.\n"
         << ".SH \"VOIR AUSSI\"\n"
         << Code("velorne --help") << ", " << Code("velorne COMMANDE --help") << '\n';
}

} // namespace velorne
