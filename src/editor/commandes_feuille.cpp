/*
 * Sheet size commands; both are refused unless the zoom is exactly 1. They end in
 * AppliquerFeuille, which sizes the window in twips and copies back the sizes the window actually
 * got, rounded by ArrondiPair, into the document's typon and drawing sizes. The custom size asks
 * for the height, then the width, in centimetres, and applies them only when both convert.
 */
#include "editor/commandes_feuille.h"

#include "editor/commandes_echelle.h"
#include "editor/commandes_services.h"
#include "editor/frm_typon.h"
#include "editor/saisie_nombre.h"
#include "render/echelle.h"
#include "ui/dialogues.h"

#include <QLocale>
#include <limits>

namespace velorne {

namespace {

// 1440 twips per inch over 2.54 cm per inch gives about 566.93 twips per centimetre.
constexpr double TwipsParCm = 1440.0 / 2.54;

// Returns true when the command must stop, after telling the user why.
bool RefuserHorsZoomUn(const ServicesCommandes& s) {
    if (s.doc.Zoom == 1.0F) {
        return false;
    }
    s.dialogues->message(QStringLiteral("Revenez au grossissement 100%\n"
                                        "pour modifier la taille de la feuille de travail."));
    return true;
}

// The window at this outer size and zoom 1, one drawing unit per pixel; the typon and
// drawing sizes follow what the window actually got.
void AppliquerFeuille(const ServicesCommandes& s, float largeurTwips, float hauteurTwips) {
    FrmTypon& typon = s.typon;
    Document& doc = s.doc;
    typon.surface().setScalePixels();
    typon.setTailleTwips(largeurTwips, hauteurTwips);
    // The document keeps what the window got, which can differ from what was asked.
    doc.HauteurTypon = ArrondiPair(typon.hauteurTwips());
    doc.HauteurDessin = ArrondiPair(typon.height());
    doc.LargeurTypon = ArrondiPair(typon.largeurTwips());
    doc.LargeurDessin = ArrondiPair(typon.width());
    // The check marks keep saying what the view shows.
    if (const Miroir miroir = s.dessin.MiroirVue; miroir != Miroir::Aucun) {
        // setScalePixels dropped the reversed axis, so a mirrored view gets its scale back at zoom
        // 1.
        MettreAEchelle(s, 1.0F, miroir);
    }
    typon.redessiner();
}

QString Centimetres(int twips) {
    // For example, 1440 twips gives 2.54, written with the current locale's decimal separator.
    return QLocale().toString(twips / TwipsParCm, 'f', 2);
}

} // namespace

std::optional<float> TwipsDeCentimetres(const std::optional<QString>& saisie) {
    if (!saisie) {
        return std::nullopt;
    }
    const std::optional<double> cm = LireNombreSaisi(*saisie);
    // A cancelled, non-numeric, zero or negative answer gives nothing.
    if (!cm || *cm <= 0) {
        return std::nullopt;
    }
    const double twips = *cm * TwipsParCm;
    // The largest side is 32767 twips, about 57.8 cm; 10 cm gives about 5669 twips.
    if (twips > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(twips);
}

void mnuDefault_Click(const ServicesCommandes& s) {
    if (RefuserHorsZoomUn(s)) {
        return;
    }
    AppliquerFeuille(s, s.doc.LargeurFeuille, s.doc.HauteurFeuille);
}

void mnuTaillePerso_Click(const ServicesCommandes& s) {
    if (RefuserHorsZoomUn(s)) {
        return;
    }
    const FrmTypon& typon = s.typon;
    const std::optional<QString> hauteur = s.dialogues->saisie(
        QStringLiteral("Inscrivez la hauteur (en cm) de la feuille qui contient le typon"),
        QStringLiteral("Hauteur"),
        QStringLiteral("Hauteur actuelle : %1 cm").arg(Centimetres(typon.hauteurTwips())));
    // The width is asked even when the height was cancelled; both answers are checked only
    // afterwards.
    const std::optional<QString> largeur = s.dialogues->saisie(
        QStringLiteral("Inscrivez la largeur (en cm) de la feuille qui contient le typon"),
        QStringLiteral("Largeur"),
        QStringLiteral("Largeur actuelle : %1 cm").arg(Centimetres(typon.largeurTwips())));
    const std::optional<float> hauteurTwips = TwipsDeCentimetres(hauteur);
    const std::optional<float> largeurTwips = TwipsDeCentimetres(largeur);
    if (hauteurTwips && largeurTwips) {
        AppliquerFeuille(s, *largeurTwips, *hauteurTwips);
        return;
    }
    // If either answer is unusable, the sheet stays as it is, the window is redrawn and an error
    // is shown.
    s.typon.redessiner();
    s.dialogues->message(QStringLiteral("Mauvaises coordonnées !"), Boutons::OK, Icone::Critique);
}

} // namespace velorne
