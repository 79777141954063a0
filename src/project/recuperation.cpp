/*
 * Keeps a recovery copy of this run's unsaved typon and, at start, offers the copies left by other
 * runs. A Recuperation, a child of the project commands, ticks every Intervalle ms. When the
 * document is saved it erases the copy. Otherwise it writes the typon text, its identity and any
 * background settings atomically, and skips the write when a digest shows nothing changed. A lock
 * file marks the copy as this run's. ProposerRecuperations walks the other runs' copies, claims
 * each through its lock, and then restores it, sets it aside under a dated name, or leaves it.
 */
#include "project/recuperation.h"

#include "document/empreinte.h"
#include "document/fichier_atomique.h"
#include "document/fond_calque.h"
#include "document/typon_io.h"
#include "project/commandes_projet.h"
#include "project/projet_fenetre.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"
#include "ui/fond_typon.h"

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

// The object is a child of the commands, so Qt deletes it with them and RecuperationDu can find it
// by its object name.
Recuperation::Recuperation(const ServicesFond& ctx, CommandesProjet& commandes)
    : QObject(&commandes), doc_(ctx.doc), fond_(ctx.fond), commandes_(commandes),
      timer_(new QTimer(this)), base_(NouvelleBaseRecuperation()),
      fichiers_(FichiersRecuperation::pour(ctx.doc.DossierProgramme, base_)) {
    setObjectName(QStringLiteral("Recuperation"));
    timer_->setObjectName(QStringLiteral("TimerRecuperation"));
    // Without the lock neither the timer nor the save signal is connected, so the object stays
    // idle and active() is false.
    if (!verrou_.prendre(fichiers_.verrou)) {
        return;
    }
    connect(timer_, &QTimer::timeout, this, &Recuperation::Timer_Timer);
    // A save made by a command erases the copy at once instead of waiting for the next tick.
    connect(&commandes_, &CommandesProjet::documentEnregistre, this, &Recuperation::effacerCopie);
    timer_->start(Intervalle);
}

IdentiteTypon Recuperation::identite() const {
    if (!commandes_.nomme()) {
        // An unnamed typon records only the working-file name, with no folder, digest or
        // background flag.
        return {QString::fromUtf8(NomTyponSansNom), {}};
    }
    return {NomTyponAffiche(doc_), commandes_.dossierDocument(), commandes_.empreinteFichier(),
            fond_.retire && !fond_.calque.charge()};
}

std::optional<std::string> Recuperation::fond() const {
    const CalqueFond& calque = fond_.calque;
    if (!calque.charge()) {
        return std::nullopt;
    }
    ReglagesFond reglages = calque.reglages;
    // The settings written for the copy point at the loaded layer's image path.
    reglages.Image = calque.chemin.toStdString();
    return EcrireReglagesFond(reglages);
}

std::uint64_t Recuperation::empreinte() const {
    const std::hash<std::string> h;
    // Mixes the document digest with hashes of the identity text and the background settings, so a
    // rename or a background change also forces a rewrite. The factor 31 keeps two equal hashes
    // from cancelling out in the XOR. No background hashes as an empty string.
    return EmpreinteDocument(doc_) ^ h(FormaterIdentite(identite())) ^
           (h(fond().value_or(std::string())) * 31);
}

void Recuperation::Timer_Timer() {
    if (doc_.Enregistre) {
        effacerCopie();
    } else {
        mettreAJour();
    }
}

bool Recuperation::mettreAJour() {
    if (!active() || doc_.Enregistre) {
        return false;
    }
    const std::uint64_t actuelle = empreinte();
    // Nothing changed since the last write, so the copy on disk already holds the document and
    // this reports success without touching the disk.
    if (ecrite_ == actuelle) {
        return true;
    }
    const Document& doc = doc_;
    // A date function set on the document takes precedence over the system date.
    const Date aujourdhui = doc.Aujourdhui ? doc.Aujourdhui() : Date::aujourdhui();
    // Only file names are given here; the writer places them in the program folder.
    std::vector<FichierAEcrire> fichiers = {
        {fichiers_.copie.filename().string(),
         FormaterTypon(doc, doc.Auteur, doc.DateCreation, aujourdhui)},
        {fichiers_.nom.filename().string(), FormaterIdentite(identite())},
    };
    std::optional<std::string> reglagesFond = fond();
    if (reglagesFond) {
        fichiers.push_back({fichiers_.fond.filename().string(), std::move(*reglagesFond)});
    }
    // A failure is tried again at the next tick; a message every two seconds would stop the
    // user's work for a copy he never asked for.
    if (!EcrireFichiersAtomiques(doc.DossierProgramme, fichiers)) {
        // Forgetting the digest makes the next tick write again even when the document has not
        // changed.
        ecrite_.reset();
        return false;
    }
    // The old background file is removed only after the new copy is written, so a typon that
    // dropped its background does not keep a stale one beside its copy.
    if (!reglagesFond) {
        std::error_code erreur;
        fs::remove(fichiers_.fond, erreur);
    }
    ecrite_ = actuelle;
    return true;
}

void Recuperation::effacerCopie() {
    // Only a run that wrote a copy removes one; otherwise the folder is left alone.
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
    // Files are removed only by a run that held the lock; an idle keeper never wrote any.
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
    // The commands, as QObject parent, own this object; no other pointer keeps it.
    auto* recuperation = new Recuperation(ctx, *commandes);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, recuperation,
                     &Recuperation::terminer);
}

Recuperation* RecuperationDu(ContexteApplication& ctx) {
    CommandesProjet* commandes = CommandesDuProjet(ctx);
    if (commandes == nullptr) {
        return nullptr;
    }
    // Searches direct children only, by the object name set in the constructor.
    return commandes->findChild<Recuperation*>(QStringLiteral("Recuperation"),
                                               Qt::FindDirectChildrenOnly);
}

namespace {

// A copy left by another run, claimed by holding its lock while it is offered.
struct CopieLaissee {
    // The files of the other run's base.
    FichiersRecuperation fichiers;
    // The lock taken on that run's lock file; taking it fails while that run still holds it.
    VerrouFichier reprise;
    // The copy's typon text, filled by Reprendre.
    std::string contenu;
    IdentiteTypon identite;
    // The copy's modification time.
    QDateTime date;
};

// False when the copy belongs to a running program, is gone or cannot be read: it stays.
bool Reprendre(CopieLaissee& copie) {
    // Another program still holds this copy, so it is not offered.
    if (!copie.reprise.prendre(copie.fichiers.verrou)) {
        return false;
    }
    Lecture lecture = LireFichierBorne(copie.fichiers.copie, TailleFichierMaximum);
    if (lecture.etat == EtatLecture::Absent) {
        // The copy is gone, so the lock file is deleted because nothing remains to guard.
        copie.reprise.supprimer();
        return false;
    }
    // A copy that is too large or cannot be read stays on disk for a later start.
    if (lecture.etat != EtatLecture::Lu) {
        return false;
    }
    copie.contenu = std::move(lecture.contenu);
    // A missing or malformed name file gives the unnamed identity.
    copie.identite = LireIdentite(LireFichier(copie.fichiers.nom).value_or(std::string()));
    copie.date = QFileInfo(QString::fromStdString(copie.fichiers.copie.string())).lastModified();
    return true;
}

void Supprimer(CopieLaissee& copie) {
    copie.fichiers.supprimerCopie();
    copie.reprise.supprimer();
}

QString DateDeCote(const QDateTime& date) {
    // The result goes into file names, so it uses no slash or colon, unlike DateAffichee.
    return date.toString(QStringLiteral("yyyy-MM-dd 'à' HH'h'mm'm'ss"));
}

QString DateAffichee(const QDateTime& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

fs::path CheminTypon(const IdentiteTypon& identite) {
    return fs::path(identite.dossier) / identite.nom.toStdString();
}

// The typon's file since the copy started from it: its modification time when it is newer
// than the copy, or when its bytes are not those the copy started from (or cannot be read to
// tell); nothing while it is as it was, or gone.
std::optional<QDateTime> FichierModifieDepuis(const CopieLaissee& copie) {
    if (!copie.identite.nomme()) {
        return std::nullopt;
    }
    const fs::path chemin = CheminTypon(copie.identite);
    const Lecture lecture = LireFichierBorne(chemin, TailleFichierMaximum);
    if (lecture.etat == EtatLecture::Absent) {
        return std::nullopt;
    }
    const QDateTime date = QFileInfo(QString::fromStdString(chemin.string())).lastModified();
    const std::optional<std::uint64_t>& depart = copie.identite.empreinteFichier;
    // An unreadable file counts as changed. So does a file with a recorded starting digest whose
    // bytes now differ, even when it is older than the copy. Without a recorded digest only a
    // newer time counts.
    if (lecture.etat != EtatLecture::Lu || date > copie.date ||
        (depart && *depart != EmpreinteFichier(lecture.contenu))) {
        return date;
    }
    return std::nullopt;
}

// The background the copy carries, or else what the typon's own settings say.
void RestaurerFond(const ServicesFond& ctx, const CopieLaissee& copie, const fs::path& typon) {
    std::error_code erreur;
    // The copy's own background file takes precedence over the typon's settings.
    if (fs::exists(copie.fichiers.fond, erreur)) {
        // The reader takes the settings file beside the typon it is given: the copy's.
        ChargerFondDuTypon(ctx, copie.fichiers.copie);
        // The background is then tied to the given typon path, which is empty for a restore under
        // a dated name.
        ctx.fond.typon = typon;
    } else if (!typon.empty() && copie.identite.fondRetire) {
        // Resets to the default state with only the removed flag, so the typon's own settings file
        // is not loaded.
        ctx.fond = EtatFond{};
        ctx.fond.typon = typon;
        ctx.fond.retire = true;
        ActualiserMenusFond(ctx);
    } else if (!typon.empty()) {
        ChargerFondDuTypon(ctx, typon);
    }
}

// The drawing comes back; the old copy goes only once this run's copy holds it.
void Restaurer(ContexteApplication& ctx, CopieLaissee& copie, bool fichierModifie) {
    CommandesProjet* commandes = CommandesDuProjet(ctx);
    if (commandes == nullptr) {
        return;
    }
    const IdentiteTypon& identite = copie.identite;
    // The file changed after the copy started from it. The drawing comes back unnamed under a
    // dated name in the typon's folder, and the background is tied to no typon.
    if (fichierModifie) {
        const fs::path nom = NomDeCote(identite.dossier, identite.nom, DateDeCote(copie.date));
        commandes->restaurerSansNom(copie.contenu, QString::fromStdString(nom.filename().string()),
                                    identite.dossier);
        RestaurerFond(ctx, copie, {});
    } else {
        commandes->restaurer(copie.contenu, identite.nom, identite.dossier,
                             identite.empreinteFichier);
        RestaurerFond(ctx, copie, identite.nomme() ? CheminTypon(identite) : fs::path());
    }
    Recuperation* propre = RecuperationDu(ctx);
    // mettreAJour writes this run's copy of the restored drawing. The old copy is deleted only
    // when it reports that the copy on disk holds the document, so a failed write leaves one copy
    // on disk.
    if (propre != nullptr && propre->mettreAJour()) {
        Supprimer(copie);
    }
}

void MettreDeCote(const ServicesFond& ctx, CopieLaissee& copie) {
    // The dated name goes in the program folder, not the typon's folder.
    const fs::path cible =
        NomDeCote(ctx.doc.DossierProgramme, copie.identite.nom, DateDeCote(copie.date));
    std::error_code erreur;
    fs::rename(copie.fichiers.copie, cible, erreur);
    // On failure nothing is deleted, and the lock taken in Reprendre is not removed here.
    if (erreur) {
        ctx.dialogues->message(T::NonGarde + QString::fromStdString(copie.fichiers.copie.string()),
                               Boutons::OK, Icone::Exclamation, T::Titre);
        return;
    }
    // Its background goes with it, beside it as beside any typon.
    std::error_code sansFond;
    // The error is ignored because a copy may have no background file.
    fs::rename(copie.fichiers.fond, FichierFond(cible), sansFond);
    // Deletes the name file, any background file still there and the lock; the copy has already
    // moved.
    Supprimer(copie);
    ctx.dialogues->message(T::GardeSous + QString::fromStdString(cible.filename().string()),
                           Boutons::OK, Icone::Information, T::Titre);
}

} // namespace

void ProposerRecuperations(ContexteApplication& ctx) {
    const fs::path& dossier = ctx.doc.DossierProgramme;
    const Recuperation* propre = RecuperationDu(ctx);
    for (const std::string& base : CopiesRecuperation(dossier)) {
        // This run's own copy is never offered.
        if (propre != nullptr && base == propre->base()) {
            continue;
        }
        CopieLaissee copie{FichiersRecuperation::pour(dossier, base), {}, {}, {}, {}};
        if (!Reprendre(copie)) {
            continue;
        }
        const std::optional<QDateTime> modifie = FichierModifieDepuis(copie);
        QString question = T::Retrouve.arg(copie.identite.nom, DateAffichee(copie.date));
        if (modifie) {
            question += QStringLiteral(" ") +
                        T::FichierModifie.arg(copie.identite.nom, DateAffichee(*modifie));
        }
        question += QStringLiteral(" ") + T::Recuperer;
        const Reponse reponse =
            ctx.dialogues->message(question, Boutons::OuiNon, Icone::Question, T::Titre);
        if (reponse == Reponse::Oui) {
            Restaurer(ctx, copie, modifie.has_value());
            // Only one copy is restored per start, because it replaces the current document.
            break;
        }
        // A box closed without Oui or Non leaves the copy where it is.
        if (reponse == Reponse::Non) {
            MettreDeCote(ctx, copie);
        }
    }
    // The cleanup runs after the offers and removes leftovers that no longer have a copy.
    NettoyerRecuperation(dossier);
}

} // namespace velorne
