/*
 * Shows the program's help file in a browser window and connects the help, welcome and about
 * commands. InstallerAideAccueil creates one FrmAide owned by the typon widget and registers a
 * lambda for each command with the typon's command registry. The help lambda holds the window
 * through a QPointer, so once the window is deleted the command does nothing. mnuAide_Click
 * reloads the file on every call, then shows the window, raises it and gives it the focus.
 */
#include "settings/frm_aide.h"

#include "settings/fichiers_programme.h"
#include "settings/frm_about.h"
#include "settings/frm_accueil.h"
#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velorne {

FrmAide::FrmAide(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmAide"));
    setWindowTitle(QStringLiteral("Aide de Velorne"));
    resize(760, 620);
    TxtAide_ = new QTextBrowser(this);
    TxtAide_->setObjectName(QStringLiteral("TxtAide"));
    // Clicked links are loaded by this browser itself instead of being handed to the desktop.
    TxtAide_->setOpenExternalLinks(false);
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->addWidget(TxtAide_);
}

void FrmAide::ouvrir(const std::filesystem::path& fichier) {
    const QString chemin = QFile::decodeName(fichier.string().c_str());
    // A missing file first clears the source, so the previous page is dropped before the message
    // is shown as plain text.
    if (!QFile::exists(chemin)) {
        TxtAide_->setSource(QUrl());
        TxtAide_->setPlainText(QStringLiteral("Le fichier d'aide est introuvable :\n") + chemin);
        return;
    }
    QUrl adresse = QUrl::fromLocalFile(chemin);
    // The fragment makes the browser scroll to the "sommaire" anchor once the file is loaded.
    adresse.setFragment(QString::fromUtf8(AncreSommaire));
    TxtAide_->setSource(adresse);
}

void mnuAide_Click(ContexteApplication& ctx, FrmAide& fenetre) {
    ctx.edition.RendreFocus = 0;
    fenetre.ouvrir(ctx.doc.DossierProgramme / NomFichierAide);
    fenetre.show();
    fenetre.raise();
    fenetre.activateWindow();
}

void InstallerAideAccueil(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    QWidget* proprietaire = ctx.typon->widget();
    QPointer<FrmAide> aide = new FrmAide(proprietaire);
    // Captures ctx and proprietaire by reference, which is safe because it is only called inside
    // this function. Each call registers one command, owned by the typon widget.
    auto brancher = [&](CommandeTypon commande, std::function<void()> action) {
        const DeclarationCommande declaration[] = {{commande, std::move(action)}};
        ctx.typon->commandes().enregistrer(declaration, proprietaire);
    };
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuAide)) {
        // Qt::ApplicationShortcut lets F1 fire from any window of the application, the help window
        // included.
        entree->setShortcut(QKeySequence(Qt::Key_F1));
        entree->setShortcutContext(Qt::ApplicationShortcut);
    }
    brancher(CommandeTypon::mnuAide, [&ctx, aide] {
        if (aide != nullptr) {
            mnuAide_Click(ctx, *aide);
        }
    });
    brancher(CommandeTypon::mnuMessage, [&ctx] { AfficherAccueil(ctx); });
    brancher(CommandeTypon::mnuAPropos, [&ctx] { AfficherAPropos(ctx); });
    // The main frame's about entry, when there is a frame, opens the same dialog.
    if (ctx.frame != nullptr) {
        ctx.frame->brancher(CommandeCadre::APropos, [&ctx] { AfficherAPropos(ctx); });
    }
}

} // namespace velorne
