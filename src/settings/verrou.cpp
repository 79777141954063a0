#include "settings/verrou.h"

#include "settings/core/fichier_reglages.h"
#include "ui/contexte_application.h"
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

bool FichierReglagesExiste(const ContexteApplication& ctx) {
    std::error_code erreur;
    return std::filesystem::exists(ctx.doc.DossierProgramme / NomFichierReglages, erreur);
}

void RestockerHache(ContexteApplication& ctx, const CoutHachage& coutHachage) {
    if (CodeEstHache(ctx.reglages.CodeAccesStocke) || !FichierReglagesExiste(ctx)) {
        return;
    }
    // A failure keeps the plain code; the next write of a preference tries again.
    Reglages copie = ctx.reglages;
    if (HacherCodeStocke(copie, coutHachage)) {
        ctx.magasinReglages.remplacer(copie);
    }
}

} // namespace

bool VerifierCodeAcces(ContexteApplication& ctx, const CoutHachage& coutHachage) {
    for (const Essai& essai : Essais) {
        const auto reponse =
            ctx.dialogues->saisie(essai.invite, TitreAcces, QString::fromUtf8(CodeAccesParDefaut));
        if (!reponse || reponse->isEmpty()) {
            return false;
        }
        if (CodeAccesValide(ctx.reglages, reponse->toStdString())) {
            RestockerHache(ctx, coutHachage);
            return true;
        }
        ctx.dialogues->message(essai.refus, Boutons::OK, Icone::Exclamation, TitreRefus);
    }
    return false;
}

void AfficherVerrou(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    const bool verrou = ctx.reglages.EtatVerrou == 1;
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuMotPasse)) {
        entree->setChecked(verrou);
    }
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuCode)) {
        entree->setEnabled(verrou);
    }
}

void mnuMotPasse_Click(ContexteApplication& ctx, const CoutHachage& coutHachage) {
    ctx.magasinReglages.modifier([&coutHachage](Reglages& r) {
        r.EtatVerrou = r.EtatVerrou == 1 ? 2 : 1;
        // A plain code is hashed before the record is written; a failure leaves it to the writer.
        HacherCodeStocke(r, coutHachage);
    });
    AfficherVerrou(ctx);
}

void mnuCode_Click(ContexteApplication& ctx, const CoutHachage& coutHachage) {
    // Only the hash of the current code is kept: there is no current code to offer.
    const auto reponse = ctx.dialogues->saisie(QStringLiteral("Entrez votre nouveau code"),
                                               QStringLiteral("Modification de code"));
    if (!reponse || reponse->isEmpty()) {
        return;
    }
    Reglages nouveaux = ctx.reglages;
    std::string erreur;
    if (ChangerCodeAcces(nouveaux, reponse->toStdString(), coutHachage) &&
        ctx.magasinReglages.remplacer(nouveaux, &erreur)) {
        return;
    }
    if (erreur.empty()) {
        erreur = "le code d'accès n'a pas pu être chiffré";
    }
    ctx.dialogues->message(QString::fromUtf8(TexteCodeNonEnregistre) +
                               QString::fromStdString(erreur),
                           Boutons::OK, Icone::Exclamation, QStringLiteral("Modification de code"));
}

void InstallerVerrou(ContexteApplication& ctx, const CoutHachage& coutHachage) {
    if (ctx.typon == nullptr) {
        return;
    }
    QObject* proprietaire = ctx.typon->widget();
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuMotPasse)) {
        QObject::connect(entree, &QAction::triggered, proprietaire,
                         [&ctx, coutHachage] { mnuMotPasse_Click(ctx, coutHachage); });
    }
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuCode)) {
        QObject::connect(entree, &QAction::triggered, proprietaire,
                         [&ctx, coutHachage] { mnuCode_Click(ctx, coutHachage); });
    }
}

} // namespace velorne
