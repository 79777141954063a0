/*
 * Snaps pointer positions to the grid step selected by PasGrille and formats positions as
 * millimetre text. Both are free functions that keep no state.
 */
#include "editor/souris_grille.h"

#include "render/echelle.h"
#include "ui/texte_nombre.h"

namespace velorne {

namespace {

float Aligner(float valeur, std::int16_t pas) {
    if (pas <= 0) {
        return valeur;
    }
    // Divides by the step, rounds to a whole count with ArrondiPair, then multiplies back. With a
    // value of 25 and a step of 10, 2.5 rounds to the even 2 and gives 20.
    return static_cast<float>(ArrondiPair(static_cast<double>(valeur) / pas)) * pas;
}

QString Millimetres(float unites) {
    return TexteNombre(static_cast<double>(unites) / 10 * 2.54);
}

} // namespace

void AlignerSurGrille(const EtatDessin& etat, float& X, float& Y) {
    if (etat.PasGrille == 254) {
        X = Aligner(X, etat.Pas254X);
        Y = Aligner(Y, etat.Pas254Y);
    } else if (etat.PasGrille == 127) {
        X = Aligner(X, etat.Pas127X);
        Y = Aligner(Y, etat.Pas127Y);
    }
}

QString TexteCoordonnees(float X, float Y) {
    return Millimetres(X) + QStringLiteral(" / ") + Millimetres(Y);
}

} // namespace velorne
