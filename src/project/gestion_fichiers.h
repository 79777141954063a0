#pragma once

namespace velorne {

struct ContexteApplication;
struct ServicesDialoguesFichiers;

// Where the delete command was chosen: the drawing window offers typon files and names the
// file in its question; the main frame offers text files.
enum class OrigineSuppression { FenetreDessin, Cadre };

// Picks a file with the open dialog, relabelled, asks for confirmation and deletes it.
void SupprimerUnFichier(const ServicesDialoguesFichiers& s, OrigineSuppression origine);

// Picks a program with the open dialog, relabelled, and starts it without waiting for it.
void LancerUneApplication(const ServicesDialoguesFichiers& s);

// Connects the drawing window's "mnuDelete" and "mnuLance" entries and the frame's
// delete entry. ctx.frame and ctx.typon must exist.
void InstallerGestionFichiers(ContexteApplication& ctx);

} // namespace velorne
