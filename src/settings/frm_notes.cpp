/*
 * Runs a notes window with two modes. With no file open, the editor holds the current notes, which
 * are written to a file in the program folder before another file is opened and read back
 * afterwards. With a file open, ouvert_ holds its path and formeOuvert_ the form it was read in;
 * Open and Save are disabled, and closing the file writes any edits back to it. Save passes the
 * editor text to AjouterTexteNotes for a name chosen in the save dialog. Showing the window hides
 * the main frame's toolbar, and masquer brings it back. Dialogs, the frame and the file choosers
 * are reached through ServicesNotes.
 */
#include "settings/frm_notes.h"

#include "settings/frm_notes_champ.h"
#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velorne {

const QString FrmNotes::TitreNotesCourantes = QStringLiteral("  Notes courantes");
const QString FrmNotes::ModeleTexte = QStringLiteral("***.txt");

namespace {

const QString MessageAnnule = QStringLiteral("Vous avez annulé la sauvegarde !");

FichierChoisiNotes ChoisirTexteOuvrir(ContexteApplication& ctx) {
    FrmGetFileT& dialogue = DialogueOuvrir(ctx);
    // The returned pair is built while the guard is still alive. It holds the name the dialog
    // returned and ctx.doc.DossierTypon as it stands at that moment.
    const GardeDialogueOuvrir garde(ctx.doc.DossierTypon, dialogue);
    RemplirTypesOuvrir(dialogue);
    dialogue.choisirType(FrmNotes::TypeTexte);
    ctx.dialogues->modal(dialogue);
    return {dialogue.NomRetourne(), ctx.doc.DossierTypon};
}

FichierChoisiNotes ChoisirTexteEnregistrer(ContexteApplication& ctx) {
    // The save dialog sets the typon's folder as well.
    const GardeDialogueOuvrir garde(ctx.doc.DossierTypon, DialogueOuvrir(ctx));
    FrmPutFileT& dialogue = DialogueEnregistrer(ctx);
    RemplirTypesEnregistrer(dialogue);
    dialogue.choisirType(FrmNotes::TypeTexte);
    // The name is pre-filled with wildcards. NomUtilisable later refuses it if it is left
    // unchanged.
    dialogue.setNomEntre(FrmNotes::ModeleTexte);
    ctx.dialogues->modal(dialogue);
    return {dialogue.NomEntre(), ctx.doc.DossierTypon};
}

// A name left with its wildcards names no file the user meant.
bool NomUtilisable(const QString& nom) {
    // For example, "***.txt" left as entered is refused, while "essai.txt" passes.
    return !nom.isEmpty() && !nom.contains(QLatin1Char('*')) && !nom.contains(QLatin1Char('?'));
}

void RafraichirDialogues(ContexteApplication& ctx) {
    // Either file dialog may not exist. Only the ones that exist reload their listing.
    if (ctx.getFile != nullptr) {
        ctx.getFile->rafraichir();
    }
    if (ctx.putFile != nullptr) {
        ctx.putFile->rafraichir();
    }
}

QString Chemin(const std::filesystem::path& chemin) {
    return QString::fromStdString(chemin.string());
}

} // namespace

// The lambdas capture ctx by reference, so a ServicesNotes must not outlive the context it was
// built from.
ServicesNotes::ServicesNotes(ContexteApplication& ctx)
    : dossierProgramme(ctx.doc.DossierProgramme), dialogues(ctx.dialogues), frame(ctx.frame),
      choisirOuvrir([&ctx] { return ChoisirTexteOuvrir(ctx); }),
      choisirEnregistrer([&ctx] { return ChoisirTexteEnregistrer(ctx); }),
      rafraichirDialogues([&ctx] { RafraichirDialogues(ctx); }) {}

// These flags give a title bar with minimise and maximise buttons but no close button. closeEvent
// also ignores close requests from the system.
FrmNotes::FrmNotes(const ServicesNotes& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      s_(services) {
    setObjectName(QStringLiteral("FrmNotes"));
    setWindowTitle(TitreNotesCourantes);
    construire();
    placer();
}

void FrmNotes::construire() {
    TxtNotes_ = new ChampNotes(this);
    TxtNotes_->setObjectName(QStringLiteral("TxtNotes"));
    TxtNotes_->setFont(QFont(QStringLiteral("Century Gothic")));

    const std::pair<QPushButton**, const char*> boutons[] = {
        {&CmdNew_, "CmdNew"},
        {&CmdOpen_, "CmdOpen"},
        {&CmdRegister_, "CmdRegister"},
        {&CmdCloseFC_, "CmdCloseFC"},
    };
    const QString textes[] = {QStringLiteral("Nouveau"), QStringLiteral("Ouvrir"),
                              QStringLiteral("Sauvegarder"), QStringLiteral("Fermer")};
    auto* rangee = new QHBoxLayout;
    for (std::size_t i = 0; i < std::size(boutons); ++i) {
        auto* bouton = new QPushButton(textes[i], this);
        bouton->setObjectName(QString::fromUtf8(boutons[i].second));
        *boutons[i].first = bouton;
        rangee->addWidget(bouton);
    }
    connect(CmdNew_, &QPushButton::clicked, this, &FrmNotes::CmdNew_Click);
    connect(CmdOpen_, &QPushButton::clicked, this, &FrmNotes::CmdOpen_Click);
    connect(CmdRegister_, &QPushButton::clicked, this, &FrmNotes::CmdRegister_Click);
    connect(CmdCloseFC_, &QPushButton::clicked, this, &FrmNotes::CmdCloseFC_Click);

    auto* pile = new QVBoxLayout(this);
    pile->addWidget(TxtNotes_, 1);
    pile->addLayout(rangee);
}

void FrmNotes::placer() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr) {
        return;
    }
    const QRect r = ecran->availableGeometry();
    // Places the window on the right of the primary screen, spanning 55% to 95% of the width and
    // 15% to 75% of the height. On a 1920x1040 area at the origin, that is position (1056, 156)
    // and size 768x624.
    setGeometry(r.x() + r.width() * 55 / 100, r.y() + r.height() * 15 / 100, r.width() * 40 / 100,
                r.height() * 60 / 100);
}

std::filesystem::path FrmNotes::cheminNotes() const {
    return s_.dossierProgramme / NomFichierNotes;
}

void FrmNotes::afficherTexte(const TexteNotes& texte) {
    TxtNotes_->setPlainText(texte.texte);
    // Clearing the flag makes freshly loaded text count as unmodified.
    TxtNotes_->document()->setModified(false);
}

void FrmNotes::mnuNotes_Click() {
    if (s_.frame != nullptr) {
        // The toolbar is hidden while the notes are shown; masquer shows it again.
        s_.frame->montrerBarreOutils(false);
    }
    // A shown window keeps its text, and so does an opened file: it is written back from it.
    if (isHidden() && !ouvert_) {
        TxtNotes_->clear();
    }
    show();
    raise();
    activateWindow();
}

void FrmNotes::CmdNew_Click() {
    if (s_.dialogues->message(QStringLiteral("Effacer vos notes courantes ?"), Boutons::OuiNon,
                              Icone::Question) == Reponse::Oui) {
        TxtNotes_->clear();
    }
}

void FrmNotes::CmdOpen_Click() {
    s_.dialogues->message(QStringLiteral("Toute modification d'un fichier ouvert\n"
                                         " est automatiquement enregistrée à la fermeture"),
                          Boutons::OK, Icone::Information, QStringLiteral("Pour info"));
    // If the current notes cannot be written, the editor is not cleared and no file is opened.
    if (!ecrireNotesCourantes()) {
        return;
    }
    // Taken before the clear, so montrerNotesCourantes can give the reloaded notes the same
    // unsaved state they had.
    courantesNonSauvees_ = notesNonSauvees();
    TxtNotes_->clear();
    const FichierChoisiNotes choix = s_.choisirOuvrir();
    // An empty name means the dialog was cancelled.
    if (choix.nom.isEmpty() || !ouvrirFichier(choix.chemin(), choix.nom)) {
        // Nothing opened: the current notes come back as they were written.
        montrerNotesCourantes();
    }
}

void FrmNotes::CmdRegister_Click() {
    enregistrerSous();
}

void FrmNotes::CmdCloseFC_Click() {
    if (ouvert_) {
        fermerFichier();
        return;
    }
    const Reponse reponse =
        s_.dialogues->message(QStringLiteral("Voulez-vous enregistrer vos notes ?"),
                              Boutons::OuiNon, Icone::Question, QStringLiteral("Sauvegarder ?"));
    // A box closed without a button cancels the Fermer: the notes stay on screen.
    if (reponse != Reponse::Oui && reponse != Reponse::Non) {
        return;
    }
    if (reponse == Reponse::Oui && !enregistrerSous()) {
        return; // the notes stay on screen rather than vanish unsaved
    }
    // After Oui, the saved text stays in the hidden editor. Only Non clears it.
    if (reponse == Reponse::Non) {
        TxtNotes_->clear();
    }
    masquer();
}

void FrmNotes::masquer() {
    hide();
    if (s_.frame != nullptr) {
        s_.frame->montrerBarreOutils(true);
    }
}

bool FrmNotes::notesNonSauvees() const {
    // An open file never counts here, since fermerFichier writes its edits. Empty text also counts
    // as saved.
    return !ouvert_ && TxtNotes_->document()->isModified() && !TxtNotes_->texte().isEmpty();
}

bool FrmNotes::fermerPourQuitter() {
    // An open file is closed first, which writes its edits. If the write fails and the user keeps
    // the edits, quitting is refused.
    if (ouvert_ && !fermerFichier()) {
        return false;
    }
    if (!notesNonSauvees()) {
        return true;
    }
    // The question is about what the window shows: a hidden window comes back first.
    if (isHidden()) {
        if (s_.frame != nullptr) {
            s_.frame->montrerBarreOutils(false);
        }
        show();
    }
    raise();
    const Reponse reponse = s_.dialogues->message(
        QStringLiteral("Voulez-vous enregistrer vos notes ?"), Boutons::OuiNonAnnuler,
        Icone::Question, QStringLiteral("Sauvegarder ?"));
    // Oui allows quitting only if the save succeeds. Non allows it. Annuler, or closing the box,
    // refuses.
    if (reponse == Reponse::Oui) {
        return enregistrerSous();
    }
    return reponse == Reponse::Non;
}

void FrmNotes::closeEvent(QCloseEvent* event) {
    // Spontaneous close requests, such as those from the window manager, are ignored. A close()
    // from code is not spontaneous and goes through.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool FrmNotes::ecrireNotesCourantes() {
    std::string erreur;
    // On failure, the error text is shown and false stops CmdOpen_Click before the editor is
    // cleared.
    if (EcrireTexteNotes(cheminNotes(), TexteNotes{TxtNotes_->texte(), true, true}, &erreur)) {
        return true;
    }
    s_.dialogues->message(QStringLiteral("Les notes courantes n'ont pas pu être enregistrées.\n") +
                              QString::fromStdString(erreur),
                          Boutons::OK, Icone::Exclamation);
    return false;
}

void FrmNotes::montrerNotesCourantes() {
    // A missing or unreadable notes file is shown as a default-constructed TexteNotes.
    afficherTexte(LireTexteNotes(cheminNotes()).value_or(TexteNotes{}));
    TxtNotes_->document()->setModified(courantesNonSauvees_);
    setWindowTitle(TitreNotesCourantes);
}

bool FrmNotes::ouvrirFichier(const std::filesystem::path& chemin, const QString& nom) {
    const std::optional<TexteNotes> lu = LireTexteNotes(chemin);
    if (!lu) {
        s_.dialogues->message(QStringLiteral("Le fichier ") + Chemin(chemin) +
                                  QStringLiteral(" n'a pas pu être lu."),
                              Boutons::OK, Icone::Exclamation);
        return false;
    }
    // The state changes only after a successful read, so a failed open leaves the window showing
    // the current notes.
    ouvert_ = chemin;
    // The form read is kept, so fermerFichier writes the edited text back with the file's other
    // fields unchanged.
    formeOuvert_ = *lu;
    setWindowTitle(nom);
    etatFichierOuvert(true);
    afficherTexte(*lu);
    return true;
}

bool FrmNotes::fermerFichier() {
    // An unmodified file is not rewritten. If the write fails, Oui drops the edits and closes the
    // file anyway; any other answer keeps it open and returns false.
    if (TxtNotes_->document()->isModified()) {
        TexteNotes texte = formeOuvert_;
        texte.texte = TxtNotes_->texte();
        std::string erreur;
        if (!EcrireTexteNotes(*ouvert_, texte, &erreur)) {
            const Reponse abandon = s_.dialogues->message(
                QString::fromStdString(erreur) +
                    QStringLiteral("\n\nAbandonner les modifications de ce fichier ?"),
                Boutons::OuiNon, Icone::Exclamation);
            if (abandon != Reponse::Oui) {
                return false;
            }
        }
    }
    ouvert_.reset();
    etatFichierOuvert(false);
    montrerNotesCourantes();
    return true;
}

bool FrmNotes::enregistrerSous() {
    const FichierChoisiNotes choix = s_.choisirEnregistrer();
    // A refused name and a failed write both give the cancelled-save message and leave the
    // modified flag set.
    if (!NomUtilisable(choix.nom) || !AjouterTexteNotes(choix.chemin(), TxtNotes_->texte())) {
        s_.dialogues->message(MessageAnnule);
        return false;
    }
    TxtNotes_->document()->setModified(false);
    // Refreshes the file dialogs so their listings include the file just written.
    s_.rafraichirDialogues();
    return true;
}

void FrmNotes::etatFichierOuvert(bool ouvert) {
    CmdOpen_->setEnabled(!ouvert);
    CmdRegister_->setEnabled(!ouvert);
    if (s_.frame != nullptr) {
        // The frame's file-deletion command is disabled while a file is open here.
        s_.frame->activerSuppressionFichier(!ouvert);
    }
}

void InstallerNotes(ContexteApplication& ctx) {
    // One window is created here and parented to the frame window. The QPointer lets the
    // MasquerNotes lambda skip the window once it has been deleted.
    QPointer<FrmNotes> notes =
        new FrmNotes(ctx, ctx.frame != nullptr ? ctx.frame->fenetre() : nullptr);
    if (ctx.typon != nullptr) {
        if (QAction* entree = ctx.typon->action(CommandeTypon::mnuNotes)) {
            // notes is the receiver, so the connection ends if the window is destroyed.
            QObject::connect(entree, &QAction::triggered, notes, &FrmNotes::mnuNotes_Click);
        }
    }
    if (ctx.frame != nullptr) {
        ctx.frame->brancher(CommandeCadre::MasquerNotes, [notes] {
            if (notes != nullptr) {
                notes->masquer();
            }
        });
    }
}

} // namespace velorne
