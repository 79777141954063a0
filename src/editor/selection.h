#pragma once

#include "editor/commandes_services.h"

#include <cstdint>
#include <vector>

namespace velorne {

// A click of a selection tool at the snapped point (X, Y): the elements of the current face it
// hits, now all marked or all unmarked. Every element hit changes the same way: unmarked when
// all of them were marked (never with the text tool), marked otherwise.
struct ClicMarques {
    std::vector<ElementTypon*> touches;
    bool marque = false;
    bool piste = false; // a track was hit
};
ClicMarques BasculerMarques(Document& doc, std::int16_t outil, float X, float Y);

// The live tracks of the current face with an end at (X, Y), as a selection click finds them.
std::vector<ElementTypon*> PistesEn(Document& doc, float X, float Y);

// The erase proper, one undo step: exactly the marked elements of the current face are taken
// away, with those removed by undo; the other face is kept whole. No mark is left after it.
Effacement EffacerMarques(Document& doc);

// The three selection tools chosen from the menus, and the erase that ends a selection.
void ChoisirSelection(const ServicesCommandes& s, std::int16_t outil);
void mnuselectClear_Click(const ServicesCommandes& s);

// Connects the selection entries, the erase (menu, icon 5 and the Delete key), the move-text
// entry and the keyboard (Escape drops the tool; Space turns the component outline, steps the
// DIL forms, or with the track selection tool moves the mark between the tracks meeting at the
// last clicked end). Needs the pointer tools (InstallerSouris); the frame is optional.
void InstallerSelection(const ServicesCommandes& s);

} // namespace velorne
