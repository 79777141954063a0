#pragma once

#include "ui/contexte_application.h"

#include <cstdint>
#include <vector>

namespace velorne {

class SourisTypon;

// A left click of the selection tools 6, 7 and 8 at the snapped point (X, Y): marks, or
// unmarks, the elements of the current face it hits and repaints them in, or out of, the
// marker colours. Every element hit changes the same way: unmarked when all of them were
// marked (never with tool 8), marked otherwise.
void ClicSelection(ContexteApplication& ctx, SourisTypon& souris, std::int16_t outil, float X,
                   float Y);

// The document side of that click: the elements hit, now all marked or all unmarked.
struct ClicMarques {
    std::vector<ElementTypon*> touches;
    bool marque = false;
    bool piste = false; // a track was hit
};
ClicMarques BasculerMarques(Document& doc, std::int16_t outil, float X, float Y);

// Characters typed in the drawing window: Escape drops the tool; Space turns the component
// outline, steps the DIL forms, or with the track selection tool moves the mark between the
// tracks meeting at the last clicked end.
void Form_KeyPress(ContexteApplication& ctx, SourisTypon& souris, int KeyAscii);

// The erase proper, one undo step: exactly the marked elements of the current face are taken
// away, with those removed by undo; the other face is kept whole. No mark is left after it.
Effacement EffacerMarques(Document& doc);

// The three selection tools chosen from the menus, and the erase that ends a selection.
void ChoisirSelection(ContexteApplication& ctx, std::int16_t outil);
void mnuselectClear_Click(ContexteApplication& ctx);

// Connects the selection entries, the erase (menu, icon 5 and the Delete key), the move-text
// entry and the keyboard. Needs ctx.typon and the pointer tools (InstallerSouris); the frame
// is optional.
void InstallerSelection(ContexteApplication& ctx);

} // namespace velorne
