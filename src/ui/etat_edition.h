#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace velorne {

// Editing state shared by the drawing window and the palette.
struct EtatEdition {
    std::int16_t PointEnAttente = 0;
    std::int16_t ZoomActif = 0;
    bool RedessinAuPaint = false;
    std::int16_t RendreFocus = 1;
    float OrientationComposant = 0;

    // Sized tools: 0 track, 1 round pad, 2 square pad, 3 IC row horizontal, 4 IC row
    // vertical; 5 none.
    std::int16_t OutilTaille = 5;
    std::array<float, 5> TaillesOutils{3, 5, 4, 3, 3};
    float TailleCourante = 0;

    // Options of the popup menus: DIL drawn with square pads, text vertical, text bold.
    bool DilPastilles = false;
    // Half the side of the square pads a DIL is drawn with.
    float TaillePastilleDil = 3;
    bool TexteVertical = false;
    bool TexteGras = false;

    // The size new tracks and pads get: the text of the size dialog's box, as typed.
    QString TexteTaille;
    // Component length (HSBSeri) and resistor thickness (VSBSeri) chosen in the palette.
    int LongueurSeri = 2;
    int EpaisseurSeri = 8;
    // The grid picker picture hidden in dot-grid mode (0: 2.54, 1: 1.27); -1 for none.
    std::int16_t ImageGrilleCachee = -1;

    // The delete-a-file entries: refused by the project state (a typon opened) and by the
    // notes window while it shows an opened file.
    bool SuppressionRefuseeProjet = false;
    bool SuppressionRefuseeNotes = false;

    // A typon opened or saved under a name: Close is offered, Open is not.
    bool TyponNomme = false;
    // A selection tool chosen and its marks not yet cleared: face and mirror wait.
    bool SelectionEnCours = false;
};

inline bool SuppressionPermise(const EtatEdition& e) {
    return !e.SuppressionRefuseeProjet && !e.SuppressionRefuseeNotes;
}

} // namespace velorne
