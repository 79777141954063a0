#pragma once

#include "print/miroir.h"
#include "render/etat_dessin.h"
#include "render/printer_surface.h"
#include "render/surface.h"

#include <QByteArray>
#include <QPageSize>
#include <QSizeF>
#include <optional>
#include <string>
#include <string_view>

class QPagedPaintDevice;

namespace velorne {

// Limits of the print scale in percent and of the shifts, in tens of twips.
inline constexpr double EchelleMinimum = 10;
inline constexpr double EchelleMaximum = 400;
inline constexpr double DecalageMaximum = 1000;
// Twips of paper per shift step, as the printout moves.
inline constexpr float TwipsParDecalage = 10;

// Printer scale calibration in percent, across and down the sheet: printers and paper shrink
// by a few tenths of a percent.
struct CorrectionImpression {
    float x = 100;
    float y = 100;
    friend bool operator==(const CorrectionImpression&, const CorrectionImpression&) = default;
};
inline constexpr float CorrectionMinimum = 95;
inline constexpr float CorrectionMaximum = 105;

bool CorrectionValide(float pourcent);
// "X,Y" with a period for decimals, each from 95 to 105; nothing otherwise.
std::optional<CorrectionImpression> LireCorrection(std::string_view texte);

// What to print and how: the print dialog's choices, also given on the command line.
struct OptionsImpression {
    bool faceCuivre = true;      // "Imprimer face cuivre": face 1 copper
    bool faceComposants = false; // "Imprimer face composants": face 2 copper
    bool serigraphie = false;    // "Imprimer sérigraphie": face-1 silkscreen on the face-1 page
    bool titre = false;          // "Imprimer titre"
    MiroirImpression miroir = MiroirImpression::Sans;
    bool paysage = false;
    float echelle = 1.0F; // EchelleImpression: the dialog's zoom / 100
    float decalageX = 0;  // DecalageX, DecalageY: the dialog's shifts, in tens of twips
    float decalageY = 0;
    CorrectionImpression correction;
    int copies = 1; // "Copies sur la feuille"
    // The sheet: the chosen printer's paper, or the PDF's page.
    QPageSize papier{QPageSize::A4};
};

// The options' sheet in their orientation, whole, in twips; A4 when the paper is unknown.
QSizeF FeuilleEnTwips(const OptionsImpression& options);

// Where the copies of the typon go on one sheet, in paper twips: a grid of cells as large as
// what is printed of the typon, at least 5 mm apart, from the typon's own place.
struct GrilleCopies {
    float pasX = 0;
    float pasY = 0;
    int colonnes = 1;
    int rangees = 1;
    int tiennent() const { return colonnes * rangees; }
};

// The grid for the printed layers on a printable area of largeur x hauteur twips; at least one
// copy, the typon's own.
GrilleCopies GrilleDesCopies(const ContexteRendu& c, const OptionsImpression& options,
                             float largeur, float hauteur);
// The same on the options' whole sheet.
GrilleCopies GrilleDesCopiesFeuille(const ContexteRendu& c, const OptionsImpression& options);
inline constexpr int CopiesMaximum = 999;

// Tracks, then pads, shapes and texts of face 1 (or face 2), converted to twips with
// TwipsParUnite and EchelleImpression and mirrored across the printer's scale; erased
// elements are left out.
void ImprimerFace1(ContexteRendu& c, Surface& imprimante, MiroirImpression miroir,
                   CorrectionImpression correction = {});
void ImprimerFace2(ContexteRendu& c, Surface& imprimante, MiroirImpression miroir,
                   CorrectionImpression correction = {});
// The face-1 silkscreen, converted but never mirrored.
void ImprimerSeri(ContexteRendu& c, Surface& imprimante, CorrectionImpression correction = {});

// The options' paper in their orientation, with the whole sheet printable where the device
// allows it.
void PreparerPapier(QPagedPaintDevice& papier, const OptionsImpression& options);

// Everything the print command puts on paper after the printer is set up: the scale with the
// shift, the pages (face 1 with its silkscreen, a new page, face 2), each with every copy that
// fits up to the number asked, two empty lines, the title block once below the copies, then
// the end of the document. fenetreDessin is the surface the title's place
// is measured on (the drawing window). The drawing colour of the current face is restored.
// False when the document could not be ended.
bool ImprimerTypon(ContexteRendu& c, PrinterSurface& imprimante, const OptionsImpression& options,
                   const Surface& fenetreDessin);

// The same printout as a PDF of the options' paper whose printable area is the whole sheet, one
// device unit per twip; nothing when the writer fails.
std::optional<QByteArray> ImprimerPdf(ContexteRendu& c, const OptionsImpression& options,
                                      const Surface& fenetreDessin);

} // namespace velorne
