/*
 * Handles the access lock: the start-up code check, the entry that turns the lock on and off, and
 * the entry that changes the code. Answers are checked against the stored settings, a plain stored
 * code is replaced by its hash where possible, and every change goes through the settings store.
 * Each function takes what it needs from a ServicesVerrou, and InstallerVerrou binds the two menu
 * handlers to the drawing window's entries.
 */
#include "settings/verrou.h"

#include "settings/core/fichier_reglages.h"
#include "settings/core/magasin_reglages.h"
#include "settings/core/reglages.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QWidget>
#include <filesystem>
#include <string>
#include <system_error>

namespace velorne {

namespace {

const QString TitreAcces = QStringLiteral("Accès au Velorne");
const QString TitreRefus = QStringLiteral("Accès impossible");

struct Essai {
    QString invite;
    QString refus;
};

// The two tries; the default answer is always the default code, whatever the current one.
const Essai Essais[] = {
    {QStringLiteral("Entrez votre code (%%%%%% par défaut)"), QStringLiteral("Code incorrect !")},
    {QStringLiteral("Dernier essai pour entrer votre code"),
     QStringLiteral("Code incorrect ! Terminé")},
};

// An error from exists counts as absent.
bool FichierReglagesExiste(const ServicesVerrou& s) {
    std::error_code erreur;
    return std::filesystem::exists(s.dossierProgramme / NomFichierReglages, erreur);
}

void RestockerHache(const ServicesVerrou& s, const CoutHachage& coutHachage) {
    // Nothing is rewritten when the code is already hashed or no settings file exists yet.
    if (CodeEstHache(s.reglages.CodeAccesStocke) || !FichierReglagesExiste(s)) {
        return;
    }
    // A failure keeps the plain code; the next write of a preference tries again.
    Reglages copie = s.reglages;
    if (HacherCodeStocke(copie, coutHachage)) {
        s.magasin.remplacer(copie);
    }
}

} // namespace

bool VerifierCodeAcces(const ServicesVerrou& s, const CoutHachage& coutHachage) {
    // Essais has two entries, so there are two tries; the second refusal message is shown before
    // false is returned.
    for (const Essai& essai : Essais) {
        const auto reponse =
            s.dialogues->saisie(essai.invite, TitreAcces, QString::fromUtf8(CodeAccesParDefaut));
        // A cancel or an empty answer ends the check at once, with no refusal message.
        if (!reponse || reponse->isEmpty()) {
            return false;
        }
        if (CodeAccesValide(s.reglages, reponse->toStdString())) {
            RestockerHache(s, coutHachage);
            return true;
        }
        s.dialogues->message(essai.refus, Boutons::OK, Icone::Exclamation, TitreRefus);
    }
    return false;
}

void AfficherVerrou(const ServicesVerrou& s) {
    if (s.typon == nullptr) {
        return;
    }
    s.typon->commandes().actualiser({CommandeTypon::mnuMotPasse, CommandeTypon::mnuCode});
}

void mnuMotPasse_Click(const ServicesVerrou& s, const CoutHachage& coutHachage) {
    s.magasin.modifier([&coutHachage](Reglages& r) {
        // Toggles between 1 and 2; any other value becomes 1.
        r.EtatVerrou = r.EtatVerrou == 1 ? 2 : 1;
        // A plain code is hashed before the record is written; a failure leaves it to the writer.
        HacherCodeStocke(r, coutHachage);
    });
    AfficherVerrou(s);
}

void mnuCode_Click(const ServicesVerrou& s, const CoutHachage& coutHachage) {
    // Only the hash of the current code is kept: there is no current code to offer.
    const auto reponse = s.dialogues->saisie(QStringLiteral("Entrez votre nouveau code"),
                                             QStringLiteral("Modification de code"));
    if (!reponse || reponse->isEmpty()) {
        return;
    }
    Reglages nouveaux = s.reglages;
    std::string erreur;
    // The change is made on a copy. Because of the short-circuit, remplacer runs only when
    // ChangerCodeAcces succeeds, so on failure the old settings stay.
    if (ChangerCodeAcces(nouveaux, reponse->toStdString(), coutHachage) &&
        s.magasin.remplacer(nouveaux, &erreur)) {
        return;
    }
    // erreur is still empty when ChangerCodeAcces failed, since remplacer was never called; it
    // then gets the hashing message.
    if (erreur.empty()) {
        erreur = "le code d'accès n'a pas pu être chiffré";
    }
    s.dialogues->message(QString::fromUtf8(TexteCodeNonEnregistre) + QString::fromStdString(erreur),
                         Boutons::OK, Icone::Exclamation, QStringLiteral("Modification de code"));
}

void InstallerVerrou(const ServicesVerrou& s, const CoutHachage& coutHachage) {
    if (s.typon == nullptr) {
        return;
    }
    // The connections belong to the drawing window's widget and end with it; s and coutHachage are
    // copied into each lambda.
    QObject* proprietaire = s.typon->widget();
    if (QAction* entree = s.typon->action(CommandeTypon::mnuMotPasse)) {
        QObject::connect(entree, &QAction::triggered, proprietaire,
                         [s, coutHachage] { mnuMotPasse_Click(s, coutHachage); });
    }
    if (QAction* entree = s.typon->action(CommandeTypon::mnuCode)) {
        QObject::connect(entree, &QAction::triggered, proprietaire,
                         [s, coutHachage] { mnuCode_Click(s, coutHachage); });
    }
}

} // namespace velorne
