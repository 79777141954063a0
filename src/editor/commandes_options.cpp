/*
 * Popup-menu options that set EtatEdition fields for the next DIL outline or text. The two
 * preferences instead flip a Reglages flag and then call ecrireReglages so that the settings file
 * follows at once.
 */
#include "editor/commandes_options.h"

#include "editor/commandes_services.h"
#include "editor/saisie_nombre.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"

#include <QAction>
#include <cmath>

namespace velorne {

namespace {

void SansPastilles(const ServicesCommandes& s) {
    s.edition.DilPastilles = false;
}

} // namespace

void mnuPC_Click(const ServicesCommandes& s) {
    const std::optional<QString> reponse =
        s.dialogues->saisie(QStringLiteral("IMPORTANT : inscrire un nombre pair."),
                            QStringLiteral("Taille de la pastille"), QStringLiteral("6"));
    // Anything that is not a number counts as 0.
    const double valeur = reponse ? LireNombreSaisi(*reponse).value_or(0.0) : 0.0;
    const double demiTaille = valeur / 2;
    // The size bar holds the half size: a size it cannot hold changes nothing, as 0 does.
    if (valeur <= 0 || (s.frame != nullptr && demiTaille > TailleBarreMaxi)) {
        return;
    }
    // For example, 7 halves to 3.5, which is refused and turns pads off; 6 halves to 3, which is
    // stored and turns pads on.
    if (demiTaille != std::floor(demiTaille)) {
        s.dialogues->message(QStringLiteral("Il faut entrer un nombre pair !"));
        SansPastilles(s);
        return;
    }
    if (s.frame != nullptr) {
        // The size bar shows the half size.
        s.frame->reglerBarreTaille(static_cast<int>(demiTaille));
    }
    s.edition.TaillePastilleDil = static_cast<float>(demiTaille);
    s.edition.DilPastilles = true;
}

void mnuSans_Click(const ServicesCommandes& s) {
    SansPastilles(s);
}

void mnuTxtH_Click(const ServicesCommandes& s) {
    s.edition.TexteVertical = false;
}

void mnuTxtV_Click(const ServicesCommandes& s) {
    s.edition.TexteVertical = true;
}

void mnuGgras_Click(const ServicesCommandes& s) {
    s.edition.TexteGras = !s.edition.TexteGras;
}

void mnuPistesContinues_Click(const ServicesCommandes& s) {
    s.reglages.PistesContinues = !s.reglages.PistesContinues;
    s.ecrireReglages();
}

void mnuEcranDemarrage_Click(const ServicesCommandes& s) {
    s.reglages.EcranDemarrage = !s.reglages.EcranDemarrage;
    s.ecrireReglages();
}

} // namespace velorne
