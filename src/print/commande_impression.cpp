/*
 * Runs the printing of the drawing: a command object shows the print dialog, then the default
 * printer's own dialog, plays a sound and draws the drawing onto the printer. The print dialog is
 * built at first use and reused afterwards. InstallerImpression creates one command, owned by the
 * drawing window's widget, and connects it to the menu entry, the export commands and, when a main
 * frame exists, the icon bar. Tests can replace the functions that supply the default printer and
 * paper.
 */
#include "print/commande_impression.h"

#include "print/exports_editeur.h"
#include "print/frm_imprime.h"
#include "print/impression.h"
#include "render/outils.h"
#include "render/printer_surface.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace velorne {

// A null printer info means there is no default printer; the default-constructed QPageSize
// returned then is invalid.
QPageSize PapierImprimanteParDefaut() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QPageSize() : info.defaultPageSize();
}

CommandeImpression::CommandeImpression(const ServicesImpression& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("CommandeImpression"));
}

// Dialogs are parented to the main frame's window when there is one, otherwise to the drawing
// window's widget, otherwise to nothing.
QWidget* CommandeImpression::parentFenetres() const {
    if (ctx_.frame != nullptr) {
        return ctx_.frame->fenetre();
    }
    return ctx_.typon != nullptr ? ctx_.typon->widget() : nullptr;
}

// The dialog is deleted together with its Qt parent, and the choices made in it carry over from
// one print to the next.
FrmImprime& CommandeImpression::frmImprime() {
    if (frmImprime_ == nullptr) {
        frmImprime_ = new FrmImprime(ctx_, parentFenetres());
    }
    return *frmImprime_;
}

void CommandeImpression::jouerSon() {
    if (!ctx_.reglages.SonActif) {
        return;
    }
    // A sound callback in the services is used instead of the frame's sound.
    if (ctx_.jouerSon) {
        ctx_.jouerSon(SonImpression);
    } else if (ctx_.frame != nullptr) {
        ctx_.frame->jouerSon(SonImpression);
    }
}

// A Cancel in either dialog prints nothing: the user who cancels expects no paper.
void CommandeImpression::mnuPrintForm_Click() {
    ctx_.dessin.Outil = Outils::Aucun;
    QApplication::processEvents();
    FrmImprime& dialogue = frmImprime();
    // The dialog's paper is reset to the default printer's each time it opens.
    dialogue.choisirPapier(papierParDefaut());
    if (ctx_.dialogues->modal(dialogue) != QDialog::Accepted) {
        return;
    }
    const QPrinterInfo info = imprimanteParDefaut();
    if (info.isNull()) {
        ctx_.dialogues->message(QString::fromUtf8(MessageSansImprimante));
        return;
    }
    QPrinter imprimante(info, QPrinter::HighResolution);
    bool ouverte = imprimante.isValid();
    // An invalid printer is reported, but printing still goes on: its own dialog is skipped and
    // the printer surface check below decides.
    if (!ouverte) {
        ctx_.dialogues->message(QString::fromUtf8(MessageImprimanteFermee));
    } else {
        QPrintDialog proprietes(&imprimante, parentFenetres());
        proprietes.setObjectName(QStringLiteral("QPrintDialog"));
        if (ctx_.dialogues->modal(proprietes) != QDialog::Accepted) {
            return;
        }
    }
    jouerSon();
    // The paper as the printer's own dialog left it.
    OptionsImpression options = dialogue.options();
    // The dialog's paper is replaced only by a valid page size from a printer that opened.
    if (ouverte && imprimante.pageLayout().pageSize().isValid()) {
        options.papier = imprimante.pageLayout().pageSize();
    }
    imprimante.setDocName(QString::fromStdString(NomSansExtension(ctx_.doc.NomTypon)));
    PreparerPapier(imprimante, options);
    QWidget* fenetre = ctx_.typon != nullptr ? ctx_.typon->widget() : nullptr;
    if (fenetre != nullptr) {
        fenetre->setCursor(Qt::WaitCursor);
    }
    PrinterSurface papier(imprimante);
    if (papier.actif()) {
        PassageLecteur lecteur = ctx_.lecteur();
        ImprimerTypon(lecteur.rendu, papier, options, ctx_.typon->surface());
    } else if (ouverte) {
        ctx_.dialogues->message(QString::fromUtf8(MessageImprimanteFermee));
    }
    if (fenetre != nullptr) {
        fenetre->unsetCursor();
    }
}

void InstallerImpression(ContexteApplication& ctx) {
    // The widget is the command's Qt parent and therefore owns it.
    auto* commande = new CommandeImpression(ctx, ctx.typon->widget());
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuPrintForm, [commande] { commande->mnuPrintForm_Click(); }},
    };
    ctx.typon->commandes().enregistrer(declarations, commande);
    InstallerExports(ctx, *commande);
    if (ctx.frame != nullptr) {
        ctx.frame->brancherIcone(IconeBarre::Imprimer,
                                 [commande] { commande->mnuPrintForm_Click(); });
    }
}

} // namespace velorne
