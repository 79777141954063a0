/*
 * Implements the file commands of the drawing window (new, open, close, save, save as, timed save
 * and quit) and restores recovered drawings. CommandesProjet holds the state these commands share:
 * the named document's folder, its file fingerprint, whether the last load read every line, a name
 * proposed for an unnamed drawing, and a busy flag held by Occupation. Opening first offers to
 * save, then stashes the unnamed drawing in the working file, which Close reads back. Saving
 * rewrites the file and rereads it so memory matches disk. A timer calls Timer_Timer, which saves
 * only when no command or modal window is active.
 */
#include "project/commandes_projet.h"

#include "document/fichier_atomique.h"
#include "project/fichiers_recents.h"
#include "project/projet_fenetre.h"
#include "project/projet_fichiers.h"
#include "project/projet_textes.h"
#include "project/recuperation_fichiers.h"
#include "render/outils.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"
#include "ui/fond_typon.h"
#include "ui/frm_put_file_t.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <future>
#include <system_error>

namespace velorne {

namespace T = TextesProjet;

namespace {

// Marks a command as running for its whole length, so that the timer does not start a save
// in the middle of it.
class Occupation {
public:
    // Saves the flag's previous value and restores that value, not false, on destruction, so
    // nested holders keep it set. restaurer holds it while restaurerSansNom takes and releases it,
    // and the flag stays true until the outer holder ends.
    explicit Occupation(bool& drapeau) : drapeau_(drapeau), avant_(drapeau) { drapeau_ = true; }
    ~Occupation() { drapeau_ = avant_; }
    Occupation(const Occupation&) = delete;
    Occupation& operator=(const Occupation&) = delete;

private:
    bool& drapeau_;
    bool avant_;
};

bool EstTypon(const QString& nom) {
    // Compares the last three characters exactly: "plan.tpn" passes and "plan.TPN" does not.
    return nom.right(3) == QStringLiteral("tpn");
}

std::string AvecSeparateur(std::string dossier) {
    // Folders are kept with a trailing slash: "/w/plans" becomes "/w/plans/", and "/w/plans/" is
    // left as is.
    if (dossier.empty() || dossier.back() != '/') {
        dossier += '/';
    }
    return dossier;
}

FichierChoisi ChoixDuChemin(const std::filesystem::path& chemin) {
    std::error_code erreur;
    // Falls back to the path as given when it cannot be made absolute. A relative "plans/a.tpn"
    // under /w gives the name "a.tpn" and the folder "/w/plans/".
    std::filesystem::path absolu = std::filesystem::absolute(chemin, erreur);
    if (erreur) {
        absolu = chemin;
    }
    return {QString::fromStdString(absolu.filename().string()),
            AvecSeparateur(absolu.parent_path().string())};
}

} // namespace

CommandesProjet::CommandesProjet(ContexteApplication& ctx, QTimer& timer)
    : QObject(ctx.typon->widget()), ctx_(ctx), timer_(timer) {
    setObjectName(QStringLiteral("CommandesProjet"));
}

QString CommandesProjet::conception() const {
    return T::Conception + QString::fromStdString(ctx_.doc.Auteur);
}

// Returns whether the calling command may go on. It is true at once for a saved document or a No
// answer, and false on Cancel or a failed save.
bool CommandesProjet::proposerEnregistrement(const QString& titre) {
    Document& doc = ctx_.doc;
    if (doc.Enregistre) {
        return true;
    }
    const Reponse reponse =
        ctx_.dialogues->message(T::QuestionNouveau, Boutons::OuiNonAnnuler, Icone::Aucune, titre);
    if (reponse == Reponse::Annuler) {
        return false;
    }
    if (reponse == Reponse::Oui) {
        // A named document is written to its own folder. An unnamed one is written under a chosen
        // file without becoming named; only its DossierTypon is updated.
        if (nomme()) {
            if (!ecrireNomme().ok) {
                ctx_.dialogues->message(T::SauvegardeAnnullee);
                return false;
            }
            ctx_.dialogues->message(T::ModificationsEnregistrees + NomTyponAffiche(ctx_.doc));
        } else {
            const FichierChoisi choix = ChoisirFichierEnregistrer(ctx_, NomTyponAffiche(ctx_.doc));
            if (!ecrireChoix(choix, T::SauvegardeAnnullee)) {
                return false;
            }
            doc.DossierTypon = choix.dossier;
            ctx_.dialogues->message(T::TyponEnregistre + choix.nom);
            RafraichirListesFichiers(ctx_);
        }
    }
    // Saved only once the command goes through: a cancelled Open keeps the drawing unsaved.
    return true;
}

ResultatEcriture CommandesProjet::ecrireNomme() {
    Document& doc = ctx_.doc;
    // The delete and launch commands move DossierTypon: the document keeps its own folder.
    doc.DossierTypon = dossierDocument_;
    const std::filesystem::path chemin = std::filesystem::path(dossierDocument_) / doc.NomTypon;
    ResultatEcriture resultat = EcrireTypon(doc, chemin, DemandeAuteur(*ctx_.dialogues));
    // The background is saved beside the file only when the typon itself was written.
    if (resultat.ok) {
        EnregistrerFondDuTypon(ctx_, chemin);
    }
    return resultat;
}

// An empty name means the file dialog was cancelled and is reported with the caller's message. A
// reserved path is refused before anything is written.
bool CommandesProjet::ecrireChoix(const FichierChoisi& choix, const QString& messageEchec) {
    if (choix.nom.isEmpty()) {
        ctx_.dialogues->message(messageEchec);
        return false;
    }
    if (CheminReserve(ctx_.doc, choix.chemin())) {
        ctx_.dialogues->message(T::NomReserve, Boutons::OK, Icone::Exclamation);
        return false;
    }
    if (!EcrireTypon(ctx_.doc, choix.chemin(), DemandeAuteur(*ctx_.dialogues)).ok) {
        ctx_.dialogues->message(messageEchec);
        return false;
    }
    EnregistrerFondDuTypon(ctx_, choix.chemin());
    return true;
}

void CommandesProjet::devenirNomme(const FichierChoisi& choix, bool desactiverSuppression) {
    // Becoming named drops the name proposed for an unnamed drawing. The folder is recorded twice:
    // in dossierDocument_ for this class and in DossierTypon, which other commands move.
    nomSansFichier_.clear();
    MenusEtatNomme(ctx_, desactiverSuppression);
    AfficherNomTypon(ctx_, choix.nom);
    dossierDocument_ = choix.dossier;
    ctx_.doc.DossierTypon = choix.dossier;
    FixerNomRetourne(ctx_, choix.nom);
    // ModeFichier 1 is the mode writes use for named documents, which mettreDeCote also relies on.
    ctx_.doc.ModeFichier = 1;
}

// Rereads the file just written so that memory, fingerprint and load completeness all match what
// is on disk.
void CommandesProjet::relire() {
    Document& doc = ctx_.doc;
    const auto contenu = LireFichier(std::filesystem::path(dossierDocument_) / doc.NomTypon);
    // Gone again already: the document in memory is what was just written.
    if (!contenu) {
        return;
    }
    empreinteFichier_ = EmpreinteFichier(*contenu);
    chargementComplet_ = ChargerTypon(doc, *contenu, ctx_.reglages.Couleurs);
    RedessinerFenetre(ctx_);
}

bool CommandesProjet::mettreDeCote() {
    Document& doc = ctx_.doc;
    // Written as a named document would be: the stash asks for no author.
    const std::int16_t mode = doc.ModeFichier;
    doc.ModeFichier = 1;
    const ResultatEcriture resultat = EcrireTypon(doc, FichierTravail(doc), {});
    doc.ModeFichier = mode;
    // An empty drawing counts as stashed even when the write failed, since there is nothing to
    // lose. Otherwise the error is shown and the caller stops before replacing the drawing.
    if (resultat.ok || TotalElements(doc) == 0) {
        return true;
    }
    ctx_.dialogues->message(T::MiseDeCoteImpossible + QString::fromStdString(resultat.erreur),
                            Boutons::OK, Icone::Exclamation);
    return false;
}

// Resets every piece of shared state to a new unnamed typon. The zoom is set to 1 before
// DimensionnerTypon sizes the window to the sheet, and marking saved last emits
// documentEnregistre.
void CommandesProjet::viderVersSansNom() {
    Document& doc = ctx_.doc;
    MenusEtatSansNom(ctx_);
    doc.ModeFichier = 0;
    dossierDocument_.clear();
    empreinteFichier_.reset();
    nomSansFichier_.clear();
    chargementComplet_ = true;
    ViderDocument(doc);
    OublierFond(ctx_);
    EtatZoom100(ctx_);
    DimensionnerTypon(ctx_, doc.LargeurFeuille, doc.HauteurFeuille, true);
    RedessinerFenetre(ctx_);
    AfficherNomTypon(ctx_, T::SansNom);
    doc.DateCreation = doc.Aujourdhui();
    marquerEnregistre();
}

void CommandesProjet::marquerEnregistre() {
    ctx_.doc.Enregistre = true;
    emit documentEnregistre();
}

void CommandesProjet::restaurer(std::string_view contenu, const QString& nom,
                                const std::string& dossier,
                                std::optional<std::uint64_t> empreinteFichier) {
    Occupation occupation(occupe_);
    // At zoom 1 before reading, as Open: the reader takes the sheet size only then.
    EtatZoom100(ctx_);
    // Without a folder, the drawing is restored unnamed under the generic name, whatever nom
    // holds.
    if (dossier.empty()) {
        restaurerSansNom(contenu, T::SansNom, {});
        return;
    }
    // With a folder, the drawing becomes named with deletion disabled, takes the given fingerprint
    // and is loaded, then left unsaved.
    devenirNomme({nom, AvecSeparateur(dossier)}, true);
    empreinteFichier_ = empreinteFichier;
    chargerRestauration(contenu);
}

void CommandesProjet::restaurerSansNom(std::string_view contenu, const QString& nomPropose,
                                       const std::string& dossier) {
    Occupation occupation(occupe_);
    EtatZoom100(ctx_);
    MenusEtatSansNom(ctx_);
    ctx_.doc.ModeFichier = 0;
    dossierDocument_.clear();
    empreinteFichier_.reset();
    // The generic name is not kept as a proposal, so nomPropose falls back to it; any other name
    // is offered again by Save.
    nomSansFichier_ = nomPropose == T::SansNom ? QString() : nomPropose;
    AfficherNomTypon(ctx_, nomPropose);
    if (!dossier.empty()) {
        DialogueEnregistrer(ctx_).setDossier(QString::fromStdString(dossier));
    }
    chargerRestauration(contenu);
}

void CommandesProjet::chargerRestauration(std::string_view contenu) {
    Document& doc = ctx_.doc;
    chargementComplet_ = ChargerTypon(doc, contenu, ctx_.reglages.Couleurs);
    DimensionnerTypon(ctx_, doc.LargeurTypon, doc.HauteurTypon, false);
    RedessinerFenetre(ctx_);
    // A restored drawing counts as unsaved, so proposerEnregistrement and Close will offer to
    // write it.
    doc.Enregistre = false;
}

void CommandesProjet::noterFichier() {
    // The fingerprint is reset first, so an unreadable file leaves no fingerprint rather than a
    // stale one.
    empreinteFichier_.reset();
    if (const auto contenu =
            LireFichier(std::filesystem::path(dossierDocument_) / ctx_.doc.NomTypon)) {
        empreinteFichier_ = EmpreinteFichier(*contenu);
    }
}

QString CommandesProjet::nomPropose() const {
    return nomSansFichier_.isEmpty() ? T::SansNom : nomSansFichier_;
}

void CommandesProjet::mnuTypon_Click() {
    Occupation occupation(occupe_);
    if (proposerEnregistrement(T::TitreNouveau)) {
        viderVersSansNom();
    }
}

void CommandesProjet::mnuOpen_Click() {
    // Open is refused while a document is named; Close has to come first.
    if (nomme()) {
        return;
    }
    Occupation occupation(occupe_);
    if (!proposerEnregistrement(T::TitreOuverture)) {
        return;
    }
    ctx_.doc.EtapeAnnulee = EtapeEffacee;
    // The unnamed drawing is stashed before the file dialog, so it is already in the working file
    // for Close to bring back. A cancelled dialog leaves the drawing in memory as it was.
    if (!mettreDeCote()) {
        return;
    }
    const FichierChoisi choix = ChoisirFichierOuvrir(ctx_);
    if (choix.nom.isEmpty()) {
        return;
    }
    if (!EstTypon(choix.nom)) {
        ctx_.dialogues->message(T::PasUnTypon, Boutons::OK, Icone::Exclamation);
        return;
    }
    ouvrirChoix(choix);
}

bool CommandesProjet::ouvrirFichier(const std::filesystem::path& chemin) {
    if (nomme()) {
        return false;
    }
    Occupation occupation(occupe_);
    const FichierChoisi choix = ChoixDuChemin(chemin);
    // The type is checked before offering to save, so a wrong file never prompts. The save offer
    // and the stash then follow in the same order as mnuOpen_Click.
    if (!EstTypon(choix.nom)) {
        ctx_.dialogues->message(T::PasUnTypon, Boutons::OK, Icone::Exclamation);
        return false;
    }
    if (!proposerEnregistrement(T::TitreOuverture) || !mettreDeCote()) {
        return false;
    }
    return ouvrirChoix(choix);
}

bool CommandesProjet::ouvrirChoix(const FichierChoisi& choix) {
    Document& doc = ctx_.doc;
    // The working file is emptied at every start: a document kept there would be lost.
    if (CheminReserve(doc, choix.chemin())) {
        ctx_.dialogues->message(T::FichierDuProgramme, Boutons::OK, Icone::Exclamation);
        return false;
    }
    const auto contenu = LireFichier(choix.chemin());
    // On a failed read, the menus and ModeFichier return to the unnamed state and the drawing in
    // memory is kept.
    if (!contenu) {
        doc.ModeFichier = 0;
        MenusEtatSansNom(ctx_);
        ctx_.dialogues->message(T::FichierIntrouvable, Boutons::OK, Icone::Critique,
                                T::TitreOuvertureImpossible);
        return false;
    }
    // At zoom 1 before reading: the reader takes the file's sheet size only then.
    EtatZoom100(ctx_);
    // The document becomes named, with deletion disabled, before the load.
    devenirNomme(choix, true);
    // The fingerprint of a large file takes as long as a good part of its reading: on the
    // second core meanwhile.
    std::future<std::uint64_t> empreinte;
    try {
        // The task reads contenu by reference. A future from std::async waits for its task before
        // it is destroyed, so contenu outlives the task.
        empreinte =
            std::async(std::launch::async, [&contenu] { return EmpreinteFichier(*contenu); });
    } catch (const std::system_error&) {
        // No thread to be had: taken below, in turn.
    }
    chargementComplet_ = ChargerTypon(doc, *contenu, ctx_.reglages.Couleurs);
    // An invalid future means no thread could start, so the fingerprint is computed here, after
    // the load.
    empreinteFichier_ = empreinte.valid() ? empreinte.get() : EmpreinteFichier(*contenu);
    DimensionnerTypon(ctx_, doc.LargeurTypon, doc.HauteurTypon, false);
    // AvisDessin is raised only for this redraw of the freshly opened file.
    ctx_.dessin.AvisDessin = true;
    RedessinerFenetre(ctx_);
    ctx_.dessin.AvisDessin = false;
    marquerEnregistre();
    ChargerFondDuTypon(ctx_, choix.chemin());
    NoterFichierRecent(ctx_, choix.chemin());
    return true;
}

void CommandesProjet::mnuClose_Click() {
    // Close applies only to a named document.
    if (!nomme()) {
        return;
    }
    Occupation occupation(occupe_);
    Document& doc = ctx_.doc;
    if (!doc.Enregistre) {
        const QString nom = NomTyponAffiche(ctx_.doc);
        const Reponse reponse = ctx_.dialogues->message(
            T::QuestionFermer + QStringLiteral("\n") + nom + QStringLiteral("?"),
            Boutons::OuiNonAnnuler, Icone::Aucune, T::TitreFermer);
        if (reponse == Reponse::Annuler) {
            return;
        }
        // No skips the write; in both cases the document is then dropped.
        if (reponse == Reponse::Oui) {
            if (!ecrireNomme().ok) {
                ctx_.dialogues->message(T::SauvegardeAnnulee);
                return;
            }
            ctx_.dialogues->message(T::ModificationsEnregistrees + nom + QStringLiteral("\n") +
                                    conception());
        }
    }
    // Marked saved first, so the working-file drawing read below counts as saved.
    marquerEnregistre();
    // Timed saving stops together with the document it was saving; arreterAuto also shows its
    // message.
    if (auto_.actif()) {
        arreterAuto();
    }
    MenusEtatSansNom(ctx_);
    doc.ModeFichier = 0;
    AfficherNomTypon(ctx_, T::SansNom);
    dossierDocument_.clear();
    empreinteFichier_.reset();
    chargementComplet_ = true;
    EtatZoom100(ctx_);
    OublierFond(ctx_);
    // Brings back the unnamed drawing that Open stashed in the working file, at zoom 1 like any
    // load.
    LireTyponDepuis(doc, FichierTravail(doc), ctx_.reglages.Couleurs);
    DimensionnerTypon(ctx_, doc.LargeurTypon, doc.HauteurTypon, false);
    RedessinerFenetre(ctx_);
    // The restored drawing gets today's creation date and the user's name as author.
    doc.DateCreation = doc.Aujourdhui();
    doc.Auteur = doc.NomUtilisateur;
}

bool CommandesProjet::mnuRegister_Click() {
    Occupation occupation(occupe_);
    if (!nomme()) {
        // An unnamed document goes through the Save dialog with the proposed name. With sauverSous
        // false, a cancelled dialog is reported as a cancelled save.
        return enregistrerSous(nomPropose(), false);
    }
    if (!ecrireNomme().ok) {
        ctx_.dialogues->message(T::SauvegardeAnnulee);
        return false;
    }
    IndicateurEnregistrement(ctx_);
    // Rereading refreshes the fingerprint and chargementComplet_ before the document is marked
    // saved.
    relire();
    marquerEnregistre();
    return true;
}

void CommandesProjet::mnuRegisterSous_Click() {
    Occupation occupation(occupe_);
    enregistrerSous(NomTyponAffiche(ctx_.doc), true);
}

// sauverSous set means Save As, which treats a cancelled dialog silently and refuses the name
// already shown. Unset means Save of an unnamed document.
bool CommandesProjet::enregistrerSous(const QString& nomPropose, bool sauverSous) {
    const FichierChoisi choix = ChoisirFichierEnregistrer(ctx_, nomPropose);
    if (sauverSous) {
        if (choix.nom.isEmpty()) {
            return false;
        }
        // A recovered drawing shown under a name it was never saved under is not saved yet.
        if (choix.nom == NomTyponAffiche(ctx_.doc) && nomSansFichier_.isEmpty()) {
            ctx_.dialogues->message(T::DejaEnregistre);
            return false;
        }
    }
    // Captured before devenirNomme makes the document named.
    const bool etaitNomme = nomme();
    if (!ecrireChoix(choix, T::SauvegardeAnnulee)) {
        return false;
    }
    devenirNomme(choix, false);
    NoterFichierRecent(ctx_, choix.chemin());
    ctx_.dialogues->message(T::TyponEnregistre + choix.nom + QStringLiteral("\n") + conception());
    RafraichirListesFichiers(ctx_);
    // The working file keeps the unnamed typon set aside by Open until Close brings it back.
    if (!etaitNomme) {
        ReinitialiserFichierTravail(ctx_.doc);
    }
    if (sauverSous) {
        // The save indicator is shown for Save As only.
        IndicateurEnregistrement(ctx_);
    }
    relire();
    marquerEnregistre();
    return true;
}

void CommandesProjet::mnuRegisterAuto_Click() {
    Occupation occupation(occupe_);
    if (auto_.actif()) {
        arreterAuto();
        return;
    }
    ctx_.dialogues->message(T::AvisAuto, Boutons::OK, Icone::Information);
    // A cancelled prompt counts as an empty answer. Both an empty answer and "0" leave timed
    // saving off.
    const QString reponse = ctx_.dialogues->saisie(T::InviteAuto, T::TitreAuto, QStringLiteral("0"))
                                .value_or(QString());
    if (reponse.isEmpty() || reponse == QStringLiteral("0")) {
        return;
    }
    // The answer is passed to auto_ as typed. The entry's state is then refreshed and the timer
    // starts at IntervalleTimer.
    auto_.demarrer(reponse.toStdString());
    ctx_.typon->commandes().actualiser({CommandeTypon::mnuRegisterAuto});
    timer_.start(IntervalleTimer);
    ctx_.dialogues->message(T::AutoToutesLes + reponse + T::AutoMinutes);
}

void CommandesProjet::arreterAuto() {
    auto_.arreter();
    // Also stopped by closing or by a new typon, outside the entry.
    ctx_.typon->commandes().actualiser({CommandeTypon::mnuRegisterAuto});
    timer_.stop();
    ctx_.dialogues->message(T::AutoTermine);
}

void CommandesProjet::Timer_Timer() {
    // auto_.tic() reports whether a save is due on this tick.
    if (!auto_.tic()) {
        return;
    }
    // A command or a modal window is on screen: the save waits for the next minute.
    if (occupe_ || QApplication::activeModalWidget() != nullptr) {
        auto_.reporter();
        return;
    }
    // Lines of the file that could not be read would be lost by a save nobody asked for.
    if (nomme() && !chargementComplet_) {
        return;
    }
    // For an unnamed document, mnuRegister_Click opens the Save dialog.
    mnuRegister_Click();
}

void CommandesProjet::mnuExit_Click() {
    Occupation occupation(occupe_);
    Document& doc = ctx_.doc;
    if (!doc.Enregistre) {
        const Reponse reponse = ctx_.dialogues->message(T::QuestionQuitter, Boutons::OuiNonAnnuler,
                                                        Icone::Aucune, T::TitreQuitter);
        if (reponse == Reponse::Annuler) {
            return;
        }
        // Saved as a save command leaves it: the end may still be cancelled by the notes.
        if (reponse == Reponse::Oui && nomme()) {
            if (!ecrireNomme().ok) {
                ctx_.dialogues->message(T::SauvegardeAnnulee);
                return;
            }
            ctx_.dialogues->message(T::ModificationsEnregistrees + NomTyponAffiche(ctx_.doc) +
                                    QStringLiteral("\n") + conception());
            // noterFichier refreshes the fingerprint without reloading the drawing, unlike the
            // relire of mnuRegister_Click.
            noterFichier();
            marquerEnregistre();
        } else if (reponse == Reponse::Oui && !enregistrerSous(NomTyponAffiche(ctx_.doc), false)) {
            return;
        }
    }
    // The frame may still refuse to end, and then nothing below runs.
    if (ctx_.frame != nullptr && !ctx_.frame->preparerFin()) {
        return;
    }
    // Pending events are processed before the end sound and the program's termination.
    QApplication::processEvents();
    jouerFin();
    timer_.stop();
    if (ctx_.frame != nullptr) {
        ctx_.frame->terminerProgramme();
    }
}

void CommandesProjet::jouerFin() {
    if (!ctx_.reglages.SonActif) {
        return;
    }
    // An injected sound player takes precedence over the frame's player.
    if (ctx_.JouerSon) {
        ctx_.JouerSon(SonFin);
    } else if (ctx_.frame != nullptr) {
        ctx_.frame->jouerSon(SonFin);
    }
}

bool CommandesProjet::eventFilter(QObject* objet, QEvent* evenement) {
    // The frame never closes by itself: the quit sequence decides.
    if (ctx_.frame != nullptr && objet == ctx_.frame->fenetre() &&
        evenement->type() == QEvent::Close) {
        evenement->ignore();
        // The close event is ignored and the quit sequence runs instead, so the frame ends only
        // through terminerProgramme.
        mnuExit_Click();
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

namespace {

void Brancher(FenetreTypon& typon, CommandesProjet* commandes) {
    // The mnuRegisterAuto entry also carries a callable reporting whether timed saving is running.
    // actualiser refreshes that entry whenever the state changes.
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuTypon, [commandes] { commandes->mnuTypon_Click(); }},
        {CommandeTypon::mnuOpen, [commandes] { commandes->mnuOpen_Click(); }},
        {CommandeTypon::mnuClose, [commandes] { commandes->mnuClose_Click(); }},
        {CommandeTypon::mnuRegisterSous, [commandes] { commandes->mnuRegisterSous_Click(); }},
        {CommandeTypon::mnuRegisterAuto,
         [commandes] { commandes->mnuRegisterAuto_Click(); },
         {},
         [commandes] { return commandes->automatique().actif(); }},
        {CommandeTypon::mnuExit, [commandes] { commandes->mnuExit_Click(); }},
        {CommandeTypon::mnuRegister, [commandes] { commandes->mnuRegister_Click(); }},
    };
    typon.commandes().enregistrer(declarations, commandes);
}

void BrancherIcones(ContexteApplication& ctx, CommandesProjet* commandes) {
    CadrePrincipal& cadre = *ctx.frame;
    // New, Open and Quit from the toolbar first drop the current drawing tool; Save leaves the
    // tool as it is.
    auto outilAucun = [&ctx] { ctx.dessin.Outil = Outils::Aucun; };
    cadre.brancherIcone(IconeBarre::Nouveau, [outilAucun, commandes] {
        outilAucun();
        commandes->mnuTypon_Click();
    });
    cadre.brancherIcone(IconeBarre::Ouvrir, [outilAucun, commandes] {
        outilAucun();
        commandes->mnuOpen_Click();
    });
    cadre.brancherIcone(IconeBarre::Enregistrer, [commandes] { commandes->mnuRegister_Click(); });
    cadre.brancherIcone(IconeBarre::Quitter, [outilAucun, commandes] {
        outilAucun();
        commandes->mnuExit_Click();
    });
}

} // namespace

void InstallerCommandesProjet(ContexteApplication& ctx) {
    FenetreTypon& typon = *ctx.typon;
    // An existing direct child named Timer is reused, otherwise one is created. Either way it is
    // stopped and set to IntervalleTimer before being connected.
    auto* timer =
        typon.widget()->findChild<QTimer*>(QStringLiteral("Timer"), Qt::FindDirectChildrenOnly);
    if (timer == nullptr) {
        timer = new QTimer(typon.widget());
        timer->setObjectName(QStringLiteral("Timer"));
    }
    timer->stop();
    timer->setInterval(CommandesProjet::IntervalleTimer);

    auto* commandes = new CommandesProjet(ctx, *timer);
    QObject::connect(timer, &QTimer::timeout, commandes, &CommandesProjet::Timer_Timer);
    Brancher(typon, commandes);
    if (ctx.frame != nullptr) {
        BrancherIcones(ctx, commandes);
        // The close event of the main window is routed to mnuExit_Click.
        ctx.frame->fenetre()->installEventFilter(commandes);
    }
    // The program starts in the unnamed state.
    MenusEtatSansNom(ctx);
    InstallerFichiersRecents(ctx, *commandes);
}

CommandesProjet* CommandesDuProjet(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return nullptr;
    }
    // Null when there is no drawing window or InstallerCommandesProjet has not run. Only direct
    // children are searched.
    return ctx.typon->widget()->findChild<CommandesProjet*>(QStringLiteral("CommandesProjet"),
                                                            Qt::FindDirectChildrenOnly);
}

bool OuvrirFichier(ContexteApplication& ctx, const std::filesystem::path& chemin) {
    CommandesProjet* commandes = CommandesDuProjet(ctx);
    // False both when the commands are not installed and when ouvrirFichier refuses the file.
    return commandes != nullptr && commandes->ouvrirFichier(chemin);
}

} // namespace velorne
