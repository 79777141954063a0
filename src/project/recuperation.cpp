#include "project/recuperation.h"

#include "document/empreinte.h"
#include "document/fichier_atomique.h"
#include "document/typon_io.h"
#include "project/commandes_projet.h"
#include "project/projet_fenetre.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <system_error>

namespace velorne {

namespace fs = std::filesystem;
namespace T = TextesRecuperation;

Recuperation::Recuperation(ContexteApplication& ctx, CommandesProjet& commandes)
    : QObject(&commandes), ctx_(ctx), commandes_(commandes), timer_(new QTimer(this)),
      base_(NouvelleBaseRecuperation()),
      fichiers_(FichiersRecuperation::pour(ctx.doc.DossierProgramme, base_)) {
    setObjectName(QStringLiteral("Recuperation"));
    timer_->setObjectName(QStringLiteral("TimerRecuperation"));
    if (!verrou_.prendre(fichiers_.verrou)) {
        return;
    }
    connect(timer_, &QTimer::timeout, this, &Recuperation::Timer_Timer);
    connect(&commandes_, &CommandesProjet::documentEnregistre, this, &Recuperation::effacerCopie);
    timer_->start(Intervalle);
}

IdentiteTypon Recuperation::identite() const {
    if (!commandes_.nomme()) {
        return {QString::fromUtf8(NomTyponSansNom), {}};
    }
    return {NomTyponAffiche(ctx_), commandes_.dossierDocument()};
}

std::uint64_t Recuperation::empreinte() const {
    return EmpreinteDocument(ctx_.doc) ^ std::hash<std::string>{}(FormaterIdentite(identite()));
}

void Recuperation::Timer_Timer() {
    if (ctx_.doc.Enregistre) {
        effacerCopie();
    } else {
        mettreAJour();
    }
}

bool Recuperation::mettreAJour() {
    if (!active() || ctx_.doc.Enregistre) {
        return false;
    }
    const std::uint64_t actuelle = empreinte();
    if (ecrite_ == actuelle) {
        return true;
    }
    const Document& doc = ctx_.doc;
    const Date aujourdhui = doc.Aujourdhui ? doc.Aujourdhui() : Date::aujourdhui();
    const std::vector<FichierAEcrire> fichiers = {
        {fichiers_.copie.filename().string(),
         FormaterTypon(doc, doc.Auteur, doc.DateCreation, aujourdhui)},
        {fichiers_.nom.filename().string(), FormaterIdentite(identite())},
    };
    // A failure is tried again at the next tick; a message every two seconds would stop the
    // user's work for a copy he never asked for.
    if (!EcrireFichiersAtomiques(doc.DossierProgramme, fichiers)) {
        ecrite_.reset();
        return false;
    }
    ecrite_ = actuelle;
    return true;
}

void Recuperation::effacerCopie() {
    if (ecrite_) {
        retirerCopie();
    }
}

void Recuperation::retirerCopie() {
    fichiers_.supprimerCopie();
    ecrite_.reset();
}

void Recuperation::terminer() {
    timer_->stop();
    if (active()) {
        retirerCopie();
        verrou_.supprimer();
    }
}

void InstallerRecuperation(ContexteApplication& ctx) {
    CommandesProjet* commandes = CommandesDuProjet(ctx);
    if (commandes == nullptr) {
        return;
    }
    auto* recuperation = new Recuperation(ctx, *commandes);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, recuperation,
                     &Recuperation::terminer);
}

Recuperation* RecuperationDu(ContexteApplication& ctx) {
    CommandesProjet* commandes = CommandesDuProjet(ctx);
    if (commandes == nullptr) {
        return nullptr;
    }
    return commandes->findChild<Recuperation*>(QStringLiteral("Recuperation"),
                                               Qt::FindDirectChildrenOnly);
}

namespace {

// A copy left by another run, claimed by holding its lock while it is offered.
struct CopieLaissee {
    FichiersRecuperation fichiers;
    VerrouFichier reprise;
    std::string contenu;
    IdentiteTypon identite;
    QDateTime date;
};

// False when the copy belongs to a running program, is gone or cannot be read: it stays.
bool Reprendre(CopieLaissee& copie) {
    if (!copie.reprise.prendre(copie.fichiers.verrou)) {
        return false;
    }
    Lecture lecture = LireFichierBorne(copie.fichiers.copie, TailleFichierMaximum);
    if (lecture.etat == EtatLecture::Absent) {
        copie.reprise.supprimer();
        return false;
    }
    if (lecture.etat != EtatLecture::Lu) {
        return false;
    }
    copie.contenu = std::move(lecture.contenu);
    copie.identite = LireIdentite(LireFichier(copie.fichiers.nom).value_or(std::string()));
    copie.date = QFileInfo(QString::fromStdString(copie.fichiers.copie.string())).lastModified();
    return true;
}

void Supprimer(CopieLaissee& copie) {
    copie.fichiers.supprimerCopie();
    copie.reprise.supprimer();
}

// The drawing comes back; the old copy goes only once this run's copy holds it.
void Restaurer(ContexteApplication& ctx, CopieLaissee& copie) {
    CommandesProjet* commandes = CommandesDuProjet(ctx);
    if (commandes == nullptr) {
        return;
    }
    commandes->restaurer(copie.contenu, copie.identite.nom, copie.identite.dossier);
    Recuperation* propre = RecuperationDu(ctx);
    if (propre != nullptr && propre->mettreAJour()) {
        Supprimer(copie);
    }
}

void MettreDeCote(ContexteApplication& ctx, CopieLaissee& copie) {
    const fs::path cible =
        NomDeCote(ctx.doc.DossierProgramme, copie.identite.nom,
                  copie.date.toString(QStringLiteral("yyyy-MM-dd 'à' HH'h'mm'm'ss")));
    std::error_code erreur;
    fs::rename(copie.fichiers.copie, cible, erreur);
    if (erreur) {
        ctx.dialogues->message(T::NonGarde + QString::fromStdString(copie.fichiers.copie.string()),
                               Boutons::OK, Icone::Exclamation, T::Titre);
        return;
    }
    Supprimer(copie);
    ctx.dialogues->message(T::GardeSous + QString::fromStdString(cible.filename().string()),
                           Boutons::OK, Icone::Information, T::Titre);
}

} // namespace

void ProposerRecuperations(ContexteApplication& ctx) {
    const fs::path& dossier = ctx.doc.DossierProgramme;
    const Recuperation* propre = RecuperationDu(ctx);
    for (const std::string& base : CopiesRecuperation(dossier)) {
        if (propre != nullptr && base == propre->base()) {
            continue;
        }
        CopieLaissee copie{FichiersRecuperation::pour(dossier, base), {}, {}, {}, {}};
        if (!Reprendre(copie)) {
            continue;
        }
        const QString question = T::Question.arg(
            copie.identite.nom, copie.date.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        const Reponse reponse =
            ctx.dialogues->message(question, Boutons::OuiNon, Icone::Question, T::Titre);
        if (reponse == Reponse::Oui) {
            Restaurer(ctx, copie);
            break;
        }
        if (reponse == Reponse::Non) {
            MettreDeCote(ctx, copie);
        }
    }
    NettoyerRecuperation(dossier);
}

} // namespace velorne
