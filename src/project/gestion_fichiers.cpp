/*
 * Deletes a file, or launches a program, picked in the typon open dialog borrowed and relabelled
 * for the occasion. ChoisirFichier sets the dialog's title, OK caption and file type, shows it
 * modally, puts the labels back and returns the full path. The two commands then check, ask or
 * act, and report through message boxes. InstallerGestionFichiers binds them to the drawing
 * window's commands and to the frame's delete entry.
 */
#include "project/gestion_fichiers.h"

#include "project/fichiers_lancement.h"
#include "project/projet_dialogues_fichiers.h"
#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <filesystem>

namespace velorne {

namespace {

const QString TitreRestaure = QStringLiteral("  Ouvrir un fichier");
const QString TitreErreurFichier = QStringLiteral("Erreur de Fichier");
// Positions in the open dialog's type list: the drawing window's delete picks typon files, the
// frame's delete text files.
constexpr int TypeTypon = 0;
constexpr int TypeTexte = 1;

// The path picked with the relabelled open dialog, or "" when none was. The folder and name
// the project commands read from it (DossierTypon, the returned name) are left as they were,
// so that picking a file to delete or launch never redirects the next save of the typon.
QString ChoisirFichier(const ServicesDialoguesFichiers& s, const QString& titre,
                       const QString& texteOK, int type) {
    FrmGetFileT& d = s.ouvrir();
    const GardeDialogueOuvrir garde(s.doc.DossierTypon, d);
    d.setWindowTitle(titre);
    d.cmdOK()->setText(texteOK);
    RemplirTypesOuvrir(d);
    d.choisirType(type);
    const int resultat = s.dialogues->modal(d);
    // The labels go back at once, since the same dialog serves the ordinary open command.
    d.setWindowTitle(TitreRestaure);
    d.cmdOK()->setText(FrmGetFileT::TexteOK);

    // A cancelled dialog or an empty name gives "", which both callers take as nothing chosen.
    const QString nom = resultat == QDialog::Accepted ? d.NomRetourne() : QString();
    return nom.isEmpty() ? QString() : QString::fromStdString(s.doc.DossierTypon) + nom;
}

} // namespace

void SupprimerUnFichier(const ServicesDialoguesFichiers& s, OrigineSuppression origine) {
    const bool dessin = origine == OrigineSuppression::FenetreDessin;
    const QString chemin =
        ChoisirFichier(s, QStringLiteral("  Supprimer un fichier"), QStringLiteral("Supprimer"),
                       dessin ? TypeTypon : TypeTexte);
    if (chemin.isEmpty()) {
        return;
    }
    const QString question =
        dessin ? QStringLiteral("Supprimer le fichier ") + chemin + QStringLiteral(" ?")
               : QStringLiteral("Supprimer ce fichier ?");
    if (s.dialogues->message(question, Boutons::OuiNon, Icone::Question,
                             QStringLiteral("Confirmation de suppression")) != Reponse::Oui) {
        return;
    }
    // The open typon's own file: once gone, the drawing is no longer saved anywhere.
    std::error_code ec;
    // Tested before the deletion because equivalent needs both files to exist. It compares the
    // files themselves, so another spelling of the same path still matches. An error is reported
    // through ec and counts as false. Only a named typon (ModeFichier 1) is tested.
    const bool fichierDuTypon =
        s.doc.ModeFichier == 1 &&
        std::filesystem::equivalent(chemin.toStdString(),
                                    std::filesystem::path(s.doc.DossierTypon) / s.doc.NomTypon, ec);
    const bool supprime = QFile::remove(chemin);
    // The lists are reread whether or not the deletion worked.
    RafraichirListesFichiers(s);
    if (supprime && fichierDuTypon) {
        // With its file gone, the drawing is marked as having changes not stored on disk.
        s.doc.Enregistre = false;
    }
    if (!supprime) {
        s.dialogues->message(QStringLiteral("Le fichier ") + chemin +
                                 QStringLiteral(" ne peut pas être supprimé !"),
                             Boutons::OK, Icone::Exclamation, TitreErreurFichier);
        return;
    }
    s.dialogues->message(QStringLiteral(" Fichier ") + chemin + QStringLiteral(" supprimé"),
                         Boutons::OK, Icone::Information, QStringLiteral("Pour info"));
}

void LancerUneApplication(const ServicesDialoguesFichiers& s) {
    const QString chemin = ChoisirFichier(s, QStringLiteral("  Lancer un programme"),
                                          QStringLiteral("Lancer"), TypeProgrammes);
    if (chemin.isEmpty()) {
        return;
    }
    // Tested first, so a plain document gets its own message rather than a failed start.
    if (!LancementAccepte(chemin)) {
        s.dialogues->message(QStringLiteral("Ce fichier ne lance aucun programme !"), Boutons::OK,
                             Icone::Exclamation, TitreErreurFichier);
        return;
    }
    if (!DemarrerProgramme(chemin)) {
        s.dialogues->message(QStringLiteral("Le programme ") + chemin +
                                 QStringLiteral(" ne peut pas être lancé !"),
                             Boutons::OK, Icone::Exclamation, TitreErreurFichier);
    }
}

void InstallerGestionFichiers(ContexteApplication& ctx) {
    // The lambdas capture ctx by reference, so the context must outlive the window's commands; ctx
    // is passed wherever services are expected.
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuDelete,
         [&ctx] { SupprimerUnFichier(ctx, OrigineSuppression::FenetreDessin); }},
        {CommandeTypon::mnuLance, [&ctx] { LancerUneApplication(ctx); }},
    };
    ctx.typon->commandes().enregistrer(declarations, ctx.typon->widget());
    ctx.frame->brancher(CommandeCadre::SupprimerFichier,
                        [&ctx] { SupprimerUnFichier(ctx, OrigineSuppression::Cadre); });
}

} // namespace velorne
