#pragma once

#include "settings/frm_notes_fichier.h"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

class QAction;
class QPushButton;

namespace velorne {

struct ContexteApplication;
class CadrePrincipal;
class ChampNotes;
class Dialogues;

// A text file picked in a file dialog.
struct FichierChoisiNotes {
    QString nom; // "" when the dialog was not closed with its OK button
    std::filesystem::path dossier;

    std::filesystem::path chemin() const { return dossier / nom.toStdString(); }
};

// What the notes window uses: the folder of the current notes, its messages, the frame whose
// tool bar it hides, and the two file dialogs, shown on text files.
struct ServicesNotes {
    const std::filesystem::path& dossierProgramme;
    Dialogues* const& dialogues;
    CadrePrincipal* const& frame;
    std::function<FichierChoisiNotes()> choisirOuvrir;
    std::function<FichierChoisiNotes()> choisirEnregistrer;
    // The dialogs' lists show a file just written.
    std::function<void()> rafraichirDialogues;

    // Not explicit: a context gives its services.
    ServicesNotes(ContexteApplication& ctx);
};

// The notes window beside the drawing: the current notes, or a text file opened to read or
// edit it, which is written back when it is closed. It has no close button of its own and is
// left through "Fermer".
class FrmNotes : public QWidget {
    Q_OBJECT
public:
    static const QString TitreNotesCourantes;
    static constexpr const char* NomFichierNotes = "Notes.txt";
    static const QString ModeleTexte;   // preset of the save dialog's name field
    static constexpr int TypeTexte = 1; // "Fichiers Texte (*.txt)" in both type lists

    explicit FrmNotes(const ServicesNotes& services, QWidget* parent = nullptr);

    ChampNotes* TxtNotes() const { return TxtNotes_; }
    QPushButton* CmdNew() const { return CmdNew_; }
    QPushButton* CmdOpen() const { return CmdOpen_; }
    QPushButton* CmdRegister() const { return CmdRegister_; }
    QPushButton* CmdCloseFC() const { return CmdCloseFC_; }

    // The file shown instead of the current notes, if any.
    const std::optional<std::filesystem::path>& fichierOuvert() const { return ouvert_; }
    std::filesystem::path cheminNotes() const;

    // The drawing window's notes entry.
    void mnuNotes_Click();
    void CmdNew_Click();
    void CmdOpen_Click();
    void CmdRegister_Click();
    void CmdCloseFC_Click();
    // Hides the window and gives the frame its icon bar back. An opened file stays open and
    // is shown again with its text.
    void masquer();
    // The program is about to end: an opened file is written back as the window promised,
    // and unsaved current notes get the window's save question. False when the user
    // cancelled there, or the file could not be written and he kept it: the program stays.
    bool fermerPourQuitter();
    // Typed current notes that no "Sauvegarder" holds yet.
    bool notesNonSauvees() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void construire();
    void placer();
    void afficherTexte(const TexteNotes& texte);
    void montrerNotesCourantes();
    void etatFichierOuvert(bool ouvert);
    bool ecrireNotesCourantes();
    bool ouvrirFichier(const std::filesystem::path& chemin, const QString& nom);
    bool fermerFichier();
    bool enregistrerSous();
    ServicesNotes s_;
    ChampNotes* TxtNotes_ = nullptr;
    QPushButton* CmdNew_ = nullptr;
    QPushButton* CmdOpen_ = nullptr;
    QPushButton* CmdRegister_ = nullptr;
    QPushButton* CmdCloseFC_ = nullptr;
    std::optional<std::filesystem::path> ouvert_;
    TexteNotes formeOuvert_; // line ends of the opened file
    // Whether the current notes, set aside in Notes.txt while a file is open, were unsaved.
    bool courantesNonSauvees_ = false;
};

// Creates the notes window and connects the drawing window's notes entry and the frame's hook
// that hides it.
void InstallerNotes(ContexteApplication& ctx);

} // namespace velorne
