/*
 * Carries out the drawing window's three export commands. Each first drops the current tool and
 * refuses an empty typon. The Gerber export asks for drill and mask settings through
 * FrmFabrication, names the set through the shared save dialog, builds it with FichiersGerber,
 * checks every name the set may use against the open typon and against existing files, then hands
 * it to RemplacerJeu. SVG and PDF share exporterFichier, which names one file, renders it from the
 * print dialog's current options and writes it with EcrireFichierAtomique. Failures and successes
 * end in a message box; cancellations return silently.
 */
#include "print/exports_editeur.h"

#include "document/fichier_atomique.h"
#include "print/commande_impression.h"
#include "print/export_gerber.h"
#include "print/export_svg.h"
#include "print/frm_fabrication.h"
#include "print/frm_imprime.h"
#include "print/impression.h"
#include "render/outils.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"
#include "ui/fichiers_types.h"
#include "ui/frm_put_file_t.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velorne {

namespace {

namespace fs = std::filesystem;

// nommer always selects the first type, so the specific filter is the one offered.
constexpr std::array<TypeFichier, 2> TypesGerber{{
    {"Fichiers de fabrication (*.gtl, *.gbl, *.gts, *.gbs, *.gto, *.gko, *.drl, *.gbrjob, *.zip)",
     "*.gtl;*.gbl;*.gts;*.gbs;*.gto;*.gko;*.drl;*.gbrjob;*.zip"},
    {"Tous les fichiers (*.*)", "*.*"},
}};
constexpr std::array<TypeFichier, 2> TypesSvg{{
    {"Fichiers SVG (*.svg)", "*.svg"},
    {"Tous les fichiers (*.*)", "*.*"},
}};
constexpr std::array<TypeFichier, 2> TypesPdf{{
    {"Fichiers PDF (*.pdf)", "*.pdf"},
    {"Tous les fichiers (*.*)", "*.*"},
}};

QString Texte(const fs::path& chemin) {
    return QString::fromStdString(chemin.string());
}

// A typon may be saved under any name: an export over its own file would leave the document
// said saved with nothing of it on disk.
bool EstFichierDuTypon(const Document& doc, const fs::path& chemin) {
    // Any ModeFichier other than 1 never matches, whatever the path.
    if (doc.ModeFichier != 1) {
        return false;
    }
    std::error_code ec;
    // With an error_code, equivalent gives false when a path does not exist, so a new export name
    // passes.
    return fs::equivalent(chemin, fs::path(doc.DossierTypon) / doc.NomTypon, ec);
}

void RefuserFichierDuTypon(Dialogues& dialogues, const fs::path& chemin) {
    dialogues.message(QStringLiteral("« %1 » est le fichier du typon ouvert : choisissez un autre "
                                     "nom pour l'exportation.")
                          .arg(QString::fromStdString(chemin.string())),
                      Boutons::OK, Icone::Exclamation);
}

QString AvecExtension(QString nom, const QString& extension) {
    // Case-insensitive, so "Carte.SVG" keeps its own extension while "Carte" becomes "Carte.svg".
    if (!nom.endsWith(extension, Qt::CaseInsensitive)) {
        nom += extension;
    }
    return nom;
}

// The single-face SVG closest to the print dialog's choices; the silkscreen only where the
// print puts it, on an unmirrored face 1.
OptionsSvg OptionsSvgDe(const OptionsImpression& impression, const std::string& titre) {
    OptionsSvg svg;
    // Face 2 only when the component side alone is ticked; both ticked, or neither, give face 1.
    svg.face = !impression.faceCuivre && impression.faceComposants ? 2 : 1;
    svg.miroir = impression.miroir;
    svg.serigraphie =
        impression.serigraphie && svg.face == 1 && svg.miroir == MiroirImpression::Sans;
    svg.titre = titre;
    return svg;
}

} // namespace

std::span<const TypeFichier> TypesFabrication() {
    return TypesGerber;
}

ExportsEditeur::ExportsEditeur(const ServicesImpression& ctx, CommandeImpression& impression,
                               QObject* parent)
    : QObject(parent), ctx_(ctx), impression_(impression) {
    setObjectName(QStringLiteral("ExportsEditeur"));
}

bool ExportsEditeur::typonVide() {
    if (TotalElements(ctx_.doc) > 0) {
        return false;
    }
    ctx_.dialogues->message(QStringLiteral("Le typon ne contient aucun élément : rien à exporter."),
                            Boutons::OK, Icone::Exclamation);
    return true;
}

bool ExportsEditeur::confirmerRemplacement(const QString& question) {
    return ctx_.dialogues->message(question, Boutons::OuiNon, Icone::Question) == Reponse::Oui;
}

void ExportsEditeur::signalerEchec(const std::string& erreur) {
    ctx_.dialogues->message(
        QStringLiteral("Exportation impossible : %1").arg(QString::fromStdString(erreur)),
        Boutons::OK, Icone::Critique);
}

// The dialog changes the typon's folder on OK; an export must not move where it is saved.
ExportsEditeur::Choix ExportsEditeur::nommer(std::span<const TypeFichier> types,
                                             const QString& propose) {
    // Saved before the dialog, which may rewrite DossierTypon on OK, and put back once the chosen
    // folder has been read from it.
    const std::string dossierAvant = ctx_.doc.DossierTypon;
    FrmPutFileT& dialogue = ctx_.dialogueEnregistrer();
    dialogue.remplirTypes(types);
    dialogue.choisirType(0);
    dialogue.setNomEntre(propose);
    const bool accepte = ctx_.dialogues->modal(dialogue) == QDialog::Accepted;
    // Read even on cancel; the empty name then makes every caller drop the whole choice.
    const QString dossier = QDir::cleanPath(QString::fromStdString(ctx_.doc.DossierTypon));
    Choix choix{accepte ? dialogue.NomEntre().trimmed() : QString(), dossier.toStdString()};
    ctx_.doc.DossierTypon = dossierAvant;
    return choix;
}

fs::path ExportsEditeur::choisirSortie(Format format) {
    const bool svg = format == Format::Svg;
    const QString extension = svg ? QStringLiteral(".svg") : QStringLiteral(".pdf");
    const Choix choix = nommer(
        svg ? std::span<const TypeFichier>(TypesSvg) : std::span<const TypeFichier>(TypesPdf),
        QString::fromStdString(NomSansExtension(ctx_.doc.NomTypon)) + extension);
    if (choix.nom.isEmpty()) {
        return {};
    }
    const fs::path sortie = choix.dossier / AvecExtension(choix.nom, extension).toStdString();
    // Checked before existence, so the typon's own file is refused outright rather than offered
    // for replacement.
    if (EstFichierDuTypon(ctx_.doc, sortie)) {
        RefuserFichierDuTypon(*ctx_.dialogues, sortie);
        return {};
    }
    std::error_code ec;
    // An existence check that fails through its error_code counts as no file, so no question is
    // asked.
    if (fs::exists(sortie, ec) &&
        !confirmerRemplacement(
            QStringLiteral("« %1 » existe déjà. Voulez-vous le remplacer ?").arg(Texte(sortie)))) {
        return {};
    }
    return sortie;
}

void ExportsEditeur::mnuExportGerber_Click() {
    // Order matters: settings first, then the name, then the set, so FichiersGerber runs only once
    // a name is chosen and its error shows before any file is touched.
    ctx_.dessin.Outil = Outils::Aucun;
    if (typonVide()) {
        return;
    }
    FrmFabrication reglages(ctx_, ctx_.typon->widget());
    // Cancelling the settings dialog ends the export; nothing has been named or built yet.
    if (ctx_.dialogues->modal(reglages) != QDialog::Accepted) {
        return;
    }
    const Choix choix =
        nommer(TypesGerber, QString::fromStdString(NomSansExtension(ctx_.doc.NomTypon)));
    if (choix.nom.isEmpty()) {
        return;
    }
    const fs::path& dossier = choix.dossier;
    const std::string nom = choix.nom.toStdString();
    // The settings come from the dialog's last accepted OK, already within their ranges.
    const JeuGerber jeu = FichiersGerber(ctx_.doc, nom, reglages.percageMm(), reglages.masqueMm());
    if (!jeu.erreur.empty()) {
        signalerEchec(jeu.erreur);
        return;
    }
    QStringList existants;
    // Every name of the set, those it writes and those of an older set it removes.
    for (const std::string_view extension : ExtensionsDuJeu()) {
        const std::string n = nom + std::string(extension);
        // One name that is the open typon's file stops the whole export before anything is
        // written.
        if (EstFichierDuTypon(ctx_.doc, dossier / n)) {
            RefuserFichierDuTypon(*ctx_.dialogues, dossier / n);
            return;
        }
        std::error_code ec;
        if (fs::exists(dossier / n, ec)) {
            existants << QString::fromStdString(n);
        }
    }
    // One question covers every existing name; e.g. after an earlier export under the same name,
    // all of its files are listed together.
    if (!existants.isEmpty() &&
        !confirmerRemplacement(QStringLiteral("Ces fichiers existent déjà dans « %1 » :\n%2\n"
                                              "Voulez-vous les remplacer ?")
                                   .arg(Texte(dossier), existants.join(QLatin1Char('\n'))))) {
        return;
    }
    std::vector<std::string> retires;
    std::string erreur;
    // All or nothing: on failure the folder holds what it held before, and erreur says why.
    if (!RemplacerJeu(dossier, nom, jeu.fichiers, &retires, &erreur)) {
        signalerEchec(erreur);
        return;
    }
    QStringList ecrits;
    for (const FichierAEcrire& f : jeu.fichiers) {
        ecrits << QString::fromStdString(f.nom);
    }
    QString texte = QStringLiteral("Fichiers de fabrication écrits dans « %1 » :\n%2")
                        .arg(Texte(dossier), ecrits.join(QLatin1Char('\n')));
    if (!retires.empty()) {
        QStringList noms;
        for (const std::string& n : retires) {
            noms << QString::fromStdString(n);
        }
        texte += QStringLiteral("\nRetirés, ils ne font plus partie du jeu :\n%1")
                     .arg(noms.join(QLatin1Char('\n')));
    }
    // Each note is one sentence on its own line, with its closing full stop added here.
    for (const std::string& avis : AvisDuJeu(jeu)) {
        texte += QStringLiteral("\n%1.").arg(QString::fromStdString(avis));
    }
    ctx_.dialogues->message(texte, Boutons::OK, Icone::Information);
}

void ExportsEditeur::exporterFichier(Format format) {
    ctx_.dessin.Outil = Outils::Aucun;
    if (typonVide()) {
        return;
    }
    const fs::path sortie = choisirSortie(format);
    if (sortie.empty()) {
        return;
    }
    // The options are the print dialog's current ones, so the file matches what Imprimer would
    // print.
    const OptionsImpression& options = impression_.frmImprime().options();
    std::optional<std::string> contenu;
    if (format == Format::Svg) {
        contenu = DessinerSvg(ctx_.doc, OptionsSvgDe(options, NomSansExtension(ctx_.doc.NomTypon)));
    } else {
        PassageLecteur lecteur = ctx_.lecteur();
        const std::optional<QByteArray> pdf =
            ImprimerPdf(lecteur.rendu, options, ctx_.typon->surface());
        if (pdf) {
            // The PDF's bytes are copied into the string with their exact size, embedded zero
            // bytes included.
            contenu.emplace(pdf->constData(), static_cast<std::size_t>(pdf->size()));
        }
    }
    // Preset for a failed encoding; the same string goes to EcrireFichierAtomique for a failed
    // write.
    std::string erreur =
        format == Format::Svg ? "codage SVG impossible." : "codage PDF impossible.";
    if (!contenu || !EcrireFichierAtomique(sortie, *contenu, &erreur)) {
        signalerEchec(erreur);
        return;
    }
    ctx_.dialogues->message(QStringLiteral("« %1 » a été écrit.").arg(Texte(sortie)), Boutons::OK,
                            Icone::Information);
}

void ExportsEditeur::mnuExportSvg_Click() {
    exporterFichier(Format::Svg);
}

void ExportsEditeur::mnuExportPdf_Click() {
    exporterFichier(Format::Pdf);
}

void InstallerExports(ContexteApplication& ctx, CommandeImpression& impression) {
    // Parented to the drawing window's widget, which deletes it with itself; the three lambdas
    // call its handlers through that pointer.
    auto* exports = new ExportsEditeur(ctx, impression, ctx.typon->widget());
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuExportGerber, [exports] { exports->mnuExportGerber_Click(); }},
        {CommandeTypon::mnuExportSvg, [exports] { exports->mnuExportSvg_Click(); }},
        {CommandeTypon::mnuExportPdf, [exports] { exports->mnuExportPdf_Click(); }},
    };
    ctx.typon->commandes().enregistrer(declarations, exports);
}

} // namespace velorne
