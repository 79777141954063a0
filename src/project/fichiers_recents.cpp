/*
 * Keeps the recent typon paths in the settings' FichiersRecents list, newest first, and mirrors
 * the first four slots into the Fichier menu's recent entries. NoterFichierRecent moves a path to
 * the front, saves the settings and redraws the entries. A click runs OuvrirRecent, which either
 * hands the path to the project commands or, when the file has vanished, removes it the same way
 * and then warns. Empty slots are packed at the end of the list and hide their entry.
 */
#include "project/fichiers_recents.h"

#include "document/win1252.h"
#include "project/commandes_projet.h"
#include "settings/core/fichier_reglages.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <array>
#include <system_error>

namespace velorne {

namespace {

// Menu entry i shows FichiersRecents[i]; the loops below index the settings list with these same
// positions, so that list must hold at least this many slots.
constexpr std::array<CommandeTypon, 4> Entrees{CommandeTypon::mnuRecent0, CommandeTypon::mnuRecent1,
                                               CommandeTypon::mnuRecent2,
                                               CommandeTypon::mnuRecent3};

QAction* Entree(const ServicesRecents& ctx, std::size_t i) {
    return ctx.typon != nullptr ? ctx.typon->action(Entrees[i]) : nullptr;
}

void Ecrire(const ServicesRecents& ctx) {
    ctx.magasin.enregistrer();
}

// The settings file is in Windows-1252: a name it cannot carry would come back as another one.
bool Representable(const std::string& texte) {
    bool perte = false;
    Utf8VersWindows1252(texte, &perte);
    // Quotes and line breaks are refused as well as any character lost in the conversion.
    return !perte && texte.find_first_of("\"\r\n") == std::string::npos;
}

void Retirer(const ServicesRecents& ctx, const std::string& chemin) {
    auto& recents = ctx.reglages.FichiersRecents;
    // std::remove drops every copy of the path and packs the rest toward the front; the freed tail
    // becomes empty strings, so the list keeps its length and empty slots stay last.
    const auto fin = std::remove(recents.begin(), recents.end(), chemin);
    std::fill(fin, recents.end(), std::string());
}

void OuvrirRecent(const ServicesRecents& ctx, CommandesProjet& commandes, std::size_t i) {
    // Copied, not referenced: Retirer below rewrites the very slot this path came from, and the
    // message still needs it.
    const std::string chemin = ctx.reglages.FichiersRecents[i];
    if (chemin.empty()) {
        return;
    }
    std::error_code erreur;
    // A lookup error counts as a missing file too, so the path is dropped from the list.
    if (!std::filesystem::is_regular_file(chemin, erreur)) {
        Retirer(ctx, chemin);
        Ecrire(ctx);
        // Settings are saved and the entries redrawn before the message, so the dropped entry is
        // already gone while the box is up.
        AfficherFichiersRecents(ctx);
        if (ctx.dialogues != nullptr) {
            ctx.dialogues->message(
                QString::fromUtf8(MessageRecentAbsent).arg(QString::fromStdString(chemin)),
                Boutons::OK, Icone::Exclamation);
        }
        return;
    }
    commandes.ouvrirFichier(chemin);
}

} // namespace

void NoterFichierRecent(const ServicesRecents& ctx, const std::filesystem::path& chemin) {
    std::error_code erreur;
    // A path that cannot be made absolute is not noted at all, and neither is one the settings
    // file could not store back.
    std::filesystem::path absolu = std::filesystem::absolute(chemin, erreur);
    if (erreur) {
        return;
    }
    // Folding "." and ".." parts lets the same file reached two ways match one entry in Retirer;
    // links are not resolved.
    absolu = absolu.lexically_normal();
    const std::string texte = absolu.string();
    const std::string dossier = absolu.parent_path().string();
    if (!Representable(texte)) {
        return;
    }
    Retirer(ctx, texte);
    auto& recents = ctx.reglages.FichiersRecents;
    // Noting C in [A, B, C, D]: Retirer gives [A, B, D, ""], the rotation ["", A, B, D], and the
    // front takes C: [C, A, B, D]. Noting a new E in a full [A, B, C, D] rotates D to the front,
    // where E overwrites it, so the oldest drops out.
    std::rotate(recents.begin(), recents.end() - 1, recents.end());
    recents.front() = texte;
    // The folder is stored only when it too survives Windows-1252; otherwise the last folder stays
    // as it was.
    if (Representable(dossier)) {
        ctx.reglages.DernierDossier = dossier;
    }
    Ecrire(ctx);
    AfficherFichiersRecents(ctx);
}

void AfficherFichiersRecents(const ServicesRecents& ctx) {
    const QAction* ouvrir =
        ctx.typon != nullptr ? ctx.typon->action(CommandeTypon::mnuOpen) : nullptr;
    // With no open action the entries stay enabled; otherwise they follow its state.
    const bool actif = ouvrir == nullptr || ouvrir->isEnabled();
    for (std::size_t i = 0; i < Entrees.size(); ++i) {
        QAction* entree = Entree(ctx, i);
        if (entree == nullptr) {
            continue;
        }
        const std::string& chemin = ctx.reglages.FichiersRecents[i];
        const std::filesystem::path p(chemin);
        entree->setVisible(!chemin.empty());
        entree->setEnabled(actif);
        // The folder in the tooltip, the name alone in the menu.
        entree->setText(chemin.empty() ? QString()
                                       : QStringLiteral("&%1 %2").arg(i + 1).arg(
                                             QString::fromStdString(p.filename().string())));
        entree->setToolTip(QString::fromStdString(chemin));
    }
}

void InstallerFichiersRecents(ContexteApplication& ctx, CommandesProjet& commandes) {
    const ServicesRecents recents(ctx);
    for (std::size_t i = 0; i < Entrees.size(); ++i) {
        // Entries the window lacks are simply left unconnected.
        if (QAction* entree = Entree(ctx, i)) {
            QObject::connect(entree, &QAction::triggered, &commandes,
                             [recents, &commandes, i] { OuvrirRecent(recents, commandes, i); });
        }
    }
    if (ctx.typon != nullptr) {
        if (QMenu* fichier = ctx.typon->menu(MenuTypon::Fichier)) {
            // Needed for the menu to show the full-path tooltips set on the entries.
            fichier->setToolTipsVisible(true);
        }
    }
    AfficherFichiersRecents(ctx);
}

} // namespace velorne
