/*
 * Holds the fixed French texts of the project commands as inline QString constants, so each one is
 * built once and shared by every file that includes it. They fall into groups by command: new,
 * open, close and save-as, automatic save, and quit. Several end with a space, a colon or a line
 * break so that a file name, a path or a count can follow.
 */
#pragma once

#include <QString>

namespace velorne::TextesProjet {

// Captions and messages of the project commands, kept byte for byte (typos included).
inline const QString SansNom = QStringLiteral("Typon (sans_nom).tpn");

// Question and title asked before a new project replaces the current one.
inline const QString QuestionNouveau = QStringLiteral("Voulez-vous enregistrer votre projet ?");
inline const QString TitreNouveau = QStringLiteral("Nouveau projet");
inline const QString TitreOuverture = QStringLiteral("Ouverture d'un projet");
// The next two texts both report a cancelled save in different wording; each is kept as written.
inline const QString SauvegardeAnnullee = QStringLiteral("Sauvegarde annullée !");
inline const QString SauvegardeAnnulee = QStringLiteral("Vous avez annulé la sauvegarde !");
// Ends with ": " so the saved path can follow on the same line.
inline const QString ModificationsEnregistrees =
    QStringLiteral("Les modifications du typon sont enregistrées sous : ");
inline const QString TyponEnregistre = QStringLiteral("Votre typon est enregistré sous : ");
inline const QString Conception = QStringLiteral("Conception : ");

inline const QString PasUnTypon = QStringLiteral("Ce n'est pas un fichier de typon !");
inline const QString FichierIntrouvable = QStringLiteral("Fichier introuvable !");
inline const QString TitreOuvertureImpossible = QStringLiteral("Ouverture impossible");
// The refusal shown when the chosen file is one of the program's own files.
inline const QString FichierDuProgramme =
    QStringLiteral("Ce fichier sert au programme lui-même : il ne peut pas être ouvert comme un "
                   "projet.");
// Ends with a line break so the reason or the path can follow on its own line.
inline const QString MiseDeCoteImpossible =
    QStringLiteral("Le typon sans nom n'a pas pu être mis de côté, l'ouverture est annulée :\n");

// Ends with a space so the document name can follow.
inline const QString QuestionFermer = QStringLiteral("Enregistrer les modifications sous ");
inline const QString TitreFermer = QStringLiteral("Enregistrer ?");

inline const QString DejaEnregistre =
    QStringLiteral("Le fichier est déjà enregistré sous ce nom !");
// The refusal that goes with CheminReserve when a save targets the working file.
inline const QString NomReserve = QStringLiteral(
    "Ce nom est celui du fichier de travail du typon sans nom : choisissez un autre nom ou un "
    "autre dossier.");

// The embedded line breaks split the notice into three short lines in the message box.
inline const QString AvisAuto = QStringLiteral("Si vous activez cette commande, \n"
                                               "l'enregistrement du fichier se fera régulièrement\n"
                                               "avec l'intervalle de temps choisi.");
// The prompt asks for 1 to 15, with 0 to give up. ValeurEnTete itself reads any leading number, so
// this range is only what the user is told.
inline const QString InviteAuto =
    QStringLiteral("Choisissez un nombre entier entre 1 et 15\n"
                   "correspondant au nombre de minutes entre chaque enregistrement.\n"
                   "Inscrire '0' (zéro) pour abandonner cette option.");
inline const QString TitreAuto = QStringLiteral("Intervalle entre chaque enregistrement...");
// AutoToutesLes and AutoMinutes frame the chosen interval: the prefix, then the number, then "
// minute(s)".
inline const QString AutoToutesLes = QStringLiteral("Enregistrement automatique toutes les ");
inline const QString AutoMinutes = QStringLiteral(" minute(s)");
inline const QString AutoTermine = QStringLiteral("Enregistrement automatique terminé !");

// The leading spaces on the second line push the program name under the middle of the first line.
inline const QString QuestionQuitter =
    QStringLiteral("Désirez-vous enregistrer votre projet avant de Quitter\n"
                   "                  Velorne ?");
inline const QString TitreQuitter = QStringLiteral("Fin de programme ....");

} // namespace velorne::TextesProjet
