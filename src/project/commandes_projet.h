#pragma once

#include "document/typon_io.h"
#include "project/projet_dialogues_fichiers.h"
#include "project/projet_enregistrement_auto.h"
#include "ui/contexte_application.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QTimer;

namespace velorne {

// New, open, close, save, save as, automatic save and quit of the one typon. Lives as a
// child of the drawing window; the installer connects it to the menus, the icon bar, the
// frame's closing and the drawing window's one-minute Timer.
class CommandesProjet : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalleTimer = 60000;
    static constexpr int SonFin = 21;

    CommandesProjet(ContexteApplication& ctx, QTimer& timer);

    void mnuTypon_Click();
    void mnuOpen_Click();
    void mnuClose_Click();
    // True when the document was written.
    bool mnuRegister_Click();
    void mnuRegisterSous_Click();
    void mnuRegisterAuto_Click();
    void Timer_Timer();
    // Quit from the drawing window, the quit icon or the frame's closing.
    void mnuExit_Click();

    // Opens that typon file as the open command would once its dialog has given it.
    bool ouvrirFichier(const std::filesystem::path& chemin);
    // A recovered drawing becomes the document, unsaved: named nom in dossier, its file as the
    // drawing started from it being empreinteFichier (when known), or the unnamed typon when
    // dossier is empty.
    void restaurer(std::string_view contenu, const QString& nom, const std::string& dossier,
                   std::optional<std::uint64_t> empreinteFichier = {});
    // A recovered drawing becomes the unnamed document, unsaved, shown as nomPropose: the save
    // dialog proposes that name in dossier, so that no save replaces a file silently.
    void restaurerSansNom(std::string_view contenu, const QString& nomPropose,
                          const std::string& dossier);

    bool nomme() const { return ctx_.doc.ModeFichier == 1; }
    // Folder of the named document, ending with the separator; empty while unnamed.
    const std::string& dossierDocument() const { return dossierDocument_; }
    // False while the named document lacks lines of its file that could not be read: the
    // automatic save then leaves the file alone.
    bool chargementComplet() const { return chargementComplet_; }
    const EnregistrementAuto& automatique() const { return auto_; }
    // The named document's file as this run last read or wrote it.
    const std::optional<std::uint64_t>& empreinteFichier() const { return empreinteFichier_; }
    QTimer& Timer() { return timer_; }

signals:
    // A command left the document saved: written, or its changes dropped by the user.
    void documentEnregistre();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Offers to save an unnamed or named document with unsaved changes before it is
    // replaced; false when the command must stop.
    bool proposerEnregistrement(const QString& titre);
    // Writes the named document over its file; a failure leaves file and memory as they were.
    ResultatEcriture ecrireNomme();
    // Save under a name chosen in the save dialog (unnamed Save and Save as).
    bool enregistrerSous(const QString& nomPropose, bool sauverSous);
    // Writes the document to the chosen file, refusing the program's own files.
    bool ecrireChoix(const FichierChoisi& choix, const QString& messageEchec);
    void devenirNomme(const FichierChoisi& choix, bool desactiverSuppression);
    // The document read back from its file after a save (compacts it, clears the undo steps).
    void relire();
    // The chosen typon file becomes the named document; false (document untouched) when it
    // cannot be read.
    bool ouvrirChoix(const FichierChoisi& choix);
    // The unnamed document written to the working file, for Close to bring it back.
    bool mettreDeCote();
    void viderVersSansNom();
    void arreterAuto();
    QString conception() const;
    void jouerFin();
    void marquerEnregistre();
    void chargerRestauration(std::string_view contenu);
    // Notes the named document's file as it is on disk now.
    void noterFichier();
    // The name the save dialog proposes for the unnamed document.
    QString nomPropose() const;

    ContexteApplication& ctx_;
    QTimer& timer_;
    EnregistrementAuto auto_;
    std::string dossierDocument_;
    bool chargementComplet_ = true;
    bool occupe_ = false;
    std::optional<std::uint64_t> empreinteFichier_;
    // The unnamed document's name when it is not the unnamed typon's: a recovered drawing
    // whose file changed meanwhile.
    QString nomSansFichier_;
};

// Connects the project commands to the drawing window's menus and Timer (created when
// missing), the frame's icon bar and its closing. Needs ctx.frame and ctx.typon.
void InstallerCommandesProjet(ContexteApplication& ctx);

// The installed commands of that context; nullptr before the installer ran.
CommandesProjet* CommandesDuProjet(ContexteApplication& ctx);

// Opens a typon file given by path (the command line), with the open command's checks and
// messages. False when it was not opened.
bool OuvrirFichier(ContexteApplication& ctx, const std::filesystem::path& chemin);

} // namespace velorne
