#pragma once

#include "element_typon.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velorne {

struct Document;

// An element out of the typon for a while, erased or with its step undone, and the place it
// takes again in its store when it comes back.
struct ElementRetire {
    int magasin = 0; // index into Document::magasins()
    int indice = 0;  // 1-based, in the store as it is once the element is back
    ElementTypon element;
};

// One step as undo and redo carry it: the elements it recorded or, for an erase, the elements
// it took away.
struct EtapeHistorique {
    std::int16_t numero = 0;
    bool effacement = false;
    std::vector<ElementRetire> elements;
};

// Whether an erase takes away this live element of the store at that index of
// Document::magasins().
using ChoixEffacement = std::function<bool(const ElementTypon& element, int magasin)>;

enum class Effacement {
    Fait,   // one undo step took the chosen elements away
    Rien,   // nothing chosen: no step opened
    Refuse, // the step counter is full: nothing changed
};

// Takes the chosen elements out of their stores as one undo step, the other elements keeping
// their order and steps; elements removed by undo go for good. Unless refused, the redo list
// is emptied, even when nothing was chosen.
Effacement EffacerElements(Document& doc, const ChoixEffacement& efface);

// Undo of the last step of Lst: its line removed, NumEtape lowered and EtapeAnnulee set to it
// for the redraw's sweep. An erase step puts its elements back in place at once. Either way
// the step goes on the redo list. False when Lst is empty.
bool AnnulerDerniereEtape(Document& doc);

// Redo of the last undone step: its elements back with their step number, or its erase made
// again; the step is the last line of Lst again. False when nothing was undone.
bool RetablirDerniereEtape(Document& doc);

// Every element the undo and redo lists hold, with the index of its store in
// Document::magasins(), for changes that move the whole typon.
void PourElementsHistorique(Document& doc,
                            const std::function<void(ElementTypon&, int magasin)>& action);

// The step number of a line of Lst; out-of-range values are clamped to 16 bits.
std::int16_t NumeroEtape(const std::string& ligne);

} // namespace velorne
