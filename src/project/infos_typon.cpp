/*
 * Builds and shows the Infos Typon box: file name, dates, file size on disk, the sheet's size in
 * centimetres, the counts of pistes, pastilles and sérigraphies, and the author. The file size
 * comes from measuring, when the box opens, the named typon's file or else the unnamed one's
 * working file. The sheet size comes from the drawing window when there is one, otherwise from the
 * document. InstallerInfosTypon ties the same box to the drawing window's and the frame's
 * statistics entries.
 */
#include "project/infos_typon.h"

#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QWidget>
#include <system_error>

namespace velorne {

namespace {

constexpr double CmParPouce = 2.54;
constexpr double TwipsParPouce = 1440.0;

QString Centimetres(int twips, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // 1440 twips make an inch of 2.54 cm, so 5670 twips give 5670 × 2.54 / 1440 = 10.00 cm. The
    // result has two decimals, uses the locale's decimal mark and has no grouping.
    return l.toString(twips * CmParPouce / TwipsParPouce, 'f', 2);
}

// Sums in 32 bits: two full 16-bit stores together exceed what a 16-bit count holds.
std::int32_t Somme(const Magasin& a, const Magasin& b) {
    return std::int32_t{a.Nb()} + std::int32_t{b.Nb()};
}

QString Texte(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

std::filesystem::path CheminTyponMesure(const Document& doc) {
    // Any nonzero ModeFichier uses the typon's own folder and name.
    if (doc.ModeFichier != 0) {
        return std::filesystem::path(doc.DossierTypon) / doc.NomTypon;
    }
    return doc.DossierProgramme / NomTyponSansNom;
}

std::optional<std::uintmax_t> TailleTyponMesure(const Document& doc) {
    std::error_code erreur;
    const std::filesystem::path chemin = CheminTyponMesure(doc);
    // A missing path, a folder, or an error while looking it up all give no size, which the text
    // shows as "inconnue".
    if (!std::filesystem::is_regular_file(chemin, erreur)) {
        return std::nullopt;
    }
    // Can still fail here, for instance if the file vanished after the check.
    const std::uintmax_t taille = std::filesystem::file_size(chemin, erreur);
    if (erreur) {
        return std::nullopt;
    }
    return taille;
}

QString NomCourtTypon(const std::string& nomTypon) {
    const QString nom = Texte(nomTypon);
    // Only the extension goes: a name saved without it stays whole.
    if (nom.endsWith(QStringLiteral(".tpn"), Qt::CaseInsensitive)) {
        // "carte.TPN" shows as "carte"; "carte.txt" stays whole.
        return nom.chopped(4);
    }
    return nom;
}

QString TexteInfosTypon(const Document& doc, int hauteurTwips, int largeurTwips,
                        std::optional<std::uintmax_t> tailleFichier, const QLocale& locale) {
    // The exact byte count, without grouping or a unit conversion.
    const QString taille = tailleFichier
                               ? QString::number(*tailleFichier) + QStringLiteral(" octets")
                               : QStringLiteral("inconnue");
    QString t;
    t += QStringLiteral("      Velorne\n\n");
    t += QStringLiteral("Nom du fichier : ") + NomCourtTypon(doc.NomTypon) + QStringLiteral("\n\n");
    t += QStringLiteral("Date de création : ") + Texte(doc.DateCreation.texte()) +
         QStringLiteral("\n");
    t += QStringLiteral("Dernière modification : ") + Texte(doc.DateModif.texte()) +
         QStringLiteral("\n");
    t += QStringLiteral("Taille du fichier : ") + taille + QStringLiteral("\n\n");
    t += QStringLiteral("Dimensions de la feuille de travail :\n");
    t += QStringLiteral("Hauteur :") + Centimetres(hauteurTwips, locale) + QStringLiteral(" cm\n");
    t +=
        QStringLiteral("Largeur :") + Centimetres(largeurTwips, locale) + QStringLiteral(" cm\n\n");
    t += QStringLiteral("Nombre de pistes = ") + QString::number(Somme(doc.Pistes1, doc.Pistes2)) +
         QStringLiteral("\n");
    t += QStringLiteral("Nombre de pastilles = ") +
         QString::number(Somme(doc.Pastilles1, doc.Pastilles2)) + QStringLiteral("\n");
    t += QStringLiteral("Nombre de sérigraphies = ") +
         QString::number(Somme(doc.Seri1, doc.Seri2)) + QStringLiteral("\n\n\n");
    t += QStringLiteral("Conception : ") + Texte(doc.Auteur);
    return t;
}

void AfficherInfosTypon(const ServicesInfos& ctx) {
    // The document's stored size is only the fallback; an existing drawing window's current outer
    // size takes precedence.
    int hauteur = ctx.doc.HauteurTypon;
    int largeur = ctx.doc.LargeurTypon;
    if (ctx.typon != nullptr) {
        hauteur = ctx.typon->hauteurTwips();
        largeur = ctx.typon->largeurTwips();
    }
    // Measured anew each time the box opens, so it reflects the file as it is on disk now, not the
    // unsaved drawing.
    const QString texte = TexteInfosTypon(ctx.doc, hauteur, largeur, TailleTyponMesure(ctx.doc));
    ctx.dialogues->message(texte, Boutons::OK, Icone::Information, TitreInfosTypon);
}

void InstallerInfosTypon(ContexteApplication& ctx) {
    const ServicesInfos infos(ctx);
    // The window and the frame are each connected only when present; each lambda holds its own
    // copy of the services.
    if (ctx.typon != nullptr) {
        const DeclarationCommande declarations[] = {
            {CommandeTypon::mnuStat, [infos] { AfficherInfosTypon(infos); }},
        };
        ctx.typon->commandes().enregistrer(declarations, ctx.typon->widget());
    }
    if (ctx.frame != nullptr) {
        ctx.frame->brancher(CommandeCadre::Statistiques, [infos] { AfficherInfosTypon(infos); });
    }
}

} // namespace velorne
