/*
 * Erase, undo and redo of typon steps across the document's stores. An erase picks live elements
 * with a caller's predicate and rebuilds the affected stores without them. It keeps them, with
 * their places, in a record on doc.Effacements; undoing that step merges them back at those
 * places, and redoing it erases the same places again. Undoing a drawing step records that step's
 * live elements on doc.Retablir, and redoing it appends them again. Undo tells the two kinds apart
 * by comparing the number on the last line of doc.Lst with the newest erase record.
 */
#include "historique.h"

#include "document.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <utility>

namespace velorne {

namespace {

using Choix = std::vector<std::vector<char>>;

// One decision per element of each store, none taken.
Choix AucunChoix(Document& doc) {
    // Element i of a store (1-based) is decision i-1. The vectors are sized to Nb() at this
    // moment, so they match the stores only while nothing changes them before the choice is used.
    const auto magasins = doc.magasins();
    Choix choix(magasins.size());
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        choix[m].assign(static_cast<std::size_t>(magasins[m]->Nb()), 0);
    }
    return choix;
}

// Which live elements of each store the erase takes, decided once per element; `choix` comes
// from AucunChoix.
std::size_t Choisir(Document& doc, const ChoixEffacement& efface, Choix& choix) {
    std::size_t nombre = 0;
    const auto magasins = doc.magasins();
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        const Magasin& magasin = *magasins[m];
        auto& decisions = choix[m];
        // Elements already marked EtapeEffacee are never offered to the predicate or counted, so
        // nombre counts only the elements this erase will record.
        for (int i = 1; i <= magasin.Nb(); ++i) {
            const ElementTypon& e = magasin[i];
            if (e.Etape != EtapeEffacee && efface(e, static_cast<int>(m))) {
                decisions[static_cast<std::size_t>(i - 1)] = 1;
                ++nombre;
            }
        }
    }
    return nombre;
}

// Rebuilds every store without the chosen elements and those undo removed; the chosen ones go
// to `retires` with the place they had among the elements kept or chosen.
void Retirer(Document& doc, const Choix& choix, std::vector<ElementRetire>* retires) {
    const auto magasins = doc.magasins();
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        // A store losing nothing keeps its elements, and its index.
        if (std::find(choix[m].begin(), choix[m].end(), 1) == choix[m].end() &&
            magasins[m]->nombreDeLEtape(EtapeEffacee) == 0) {
            continue;
        }
        // prendre hands over the elements up to the count and leaves the store empty; remplir
        // below puts the survivors back and has the index redone.
        std::vector<ElementTypon> elements = magasins[m]->prendre();
        std::vector<ElementTypon> gardes;
        gardes.reserve(elements.size());
        // place numbers the non-erased elements from 1, chosen ones included, so it is the
        // position each one takes once merged back: erasing B and D from A,B,C,D records B at 2
        // and D at 4.
        int place = 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // Elements marked EtapeEffacee are neither kept nor recorded, so they leave the store
            // for good.
            if (elements[i].Etape == EtapeEffacee) {
                continue;
            }
            ++place;
            // With retires null, as in Reeffacer or an erase that chose nothing, the chosen
            // elements are dropped without a record.
            if (choix[m][i] != 0) {
                if (retires != nullptr) {
                    // What comes back by undo comes back unmarked.
                    elements[i].Marque = false;
                    retires->push_back({static_cast<int>(m), place, std::move(elements[i])});
                }
            } else {
                gardes.push_back(std::move(elements[i]));
            }
        }
        magasins[m]->remplir(std::move(gardes));
    }
}

// Puts erased elements back at their places; `retires` is in store order, places ascending.
void Remettre(Document& doc, const std::vector<ElementRetire>& retires) {
    const auto magasins = doc.magasins();
    auto suivant = retires.begin();
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        if (suivant == retires.end() || suivant->magasin != static_cast<int>(m)) {
            continue; // nothing comes back to this store
        }
        std::vector<ElementTypon> gardes = magasins[m]->prendre();
        std::vector<ElementTypon> elements;
        elements.reserve(gardes.size() + retires.size());
        auto garde = gardes.begin();
        // Kept elements go in until the next retired one reaches its recorded place. With A,C kept
        // and B at 2, D at 4, the order is A, B, C, D. If the kept ones run out first, the retired
        // element is appended where it stands.
        for (; suivant != retires.end() && suivant->magasin == static_cast<int>(m); ++suivant) {
            while (static_cast<int>(elements.size()) + 1 < suivant->indice &&
                   garde != gardes.end()) {
                elements.push_back(std::move(*garde++));
            }
            // The record is const, so each element is copied in and the record stays whole for a
            // later redo.
            elements.push_back(suivant->element);
        }
        // Kept elements after the last recorded place follow in their order.
        std::move(garde, gardes.end(), std::back_inserter(elements));
        magasins[m]->remplir(std::move(elements));
    }
}

// The erase made again from the places it recorded.
void Reeffacer(Document& doc, const std::vector<ElementRetire>& retires) {
    // The recorded places are positions counted when the erase was made. A place beyond the
    // store's current size is ignored rather than marked.
    Choix choix = AucunChoix(doc);
    for (const ElementRetire& r : retires) {
        auto& decisions = choix[static_cast<std::size_t>(r.magasin)];
        if (r.indice >= 1 && static_cast<std::size_t>(r.indice) <= decisions.size()) {
            decisions[static_cast<std::size_t>(r.indice - 1)] = 1;
        }
    }
    Retirer(doc, choix, nullptr);
}

// The live elements a drawing step recorded: since every step appends, the last ones of their
// stores.
std::vector<ElementRetire> ElementsDeLEtape(Document& doc, std::int16_t numero) {
    std::vector<ElementRetire> elements;
    const auto magasins = doc.magasins();
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        const Magasin& magasin = *magasins[m];
        const std::size_t debut = elements.size();
        // The step's count bounds the backward scan, which stops once every element of the step is
        // found, so only the tail of the store is read.
        int restants = magasin.nombreDeLEtape(numero);
        for (int i = magasin.Nb(); i >= 1 && restants > 0; --i) {
            if (magasin[i].Etape == numero) {
                elements.push_back({static_cast<int>(m), i, magasin[i]});
                --restants;
            }
        }
        // The scan ran from the end, so each store's slice is reversed back into ascending index
        // order.
        std::reverse(elements.begin() + static_cast<std::ptrdiff_t>(debut), elements.end());
    }
    return elements;
}

void SignalerUndo(Document& doc) {
    if (doc.SurUndoActif) {
        doc.SurUndoActif(doc.UndoActif);
    }
}

} // namespace

Effacement EffacerElements(Document& doc, const ChoixEffacement& efface) {
    Choix choix = AucunChoix(doc);
    const std::size_t nombre = Choisir(doc, efface, choix);
    if (nombre == 0) {
        // Only what undo removed goes; still an erase, after which nothing is redone.
        Retirer(doc, choix, nullptr);
        // The redo list is emptied, and listeners told, only if it held something.
        if (!doc.Retablir.empty()) {
            doc.Retablir.clear();
            SignalerUndo(doc);
        }
        return Effacement::Rien;
    }
    // NouvelleEtape runs before anything is taken, so a refusal leaves every store as it was,
    // erased elements included.
    if (!NouvelleEtape(doc)) {
        return Effacement::Refuse;
    }
    // The record takes doc.NumEtape as NouvelleEtape leaves it; undo later finds the record by
    // comparing that number with the last line of Lst.
    EtapeHistorique etape{doc.NumEtape, true, {}};
    etape.elements.reserve(nombre);
    Retirer(doc, choix, &etape.elements);
    doc.Effacements.push_back(std::move(etape));
    return Effacement::Fait;
}

bool AnnulerDerniereEtape(Document& doc) {
    if (doc.Lst.empty()) {
        return false;
    }
    // The line is read by NumeroEtape, so a line that is not a number gives step 0.
    const std::int16_t numero = NumeroEtape(doc.Lst.back());
    doc.Lst.pop_back();
    doc.NumEtape = static_cast<std::int16_t>(doc.NumEtape - 1);
    doc.UndoActif = !doc.Lst.empty();
    doc.EtapeAnnulee = numero;
    // An erase step is recognised when the newest erase record carries the number of the undone
    // line; any other step is treated as a drawing step.
    if (!doc.Effacements.empty() && doc.Effacements.back().numero == numero) {
        EtapeHistorique etape = std::move(doc.Effacements.back());
        doc.Effacements.pop_back();
        Remettre(doc, etape.elements);
        doc.Retablir.push_back(std::move(etape));
    } else {
        // The step's live elements are collected before BalayerEtapeAnnulee is called, so the redo
        // record holds them whatever that call does to the stores.
        doc.Retablir.push_back({numero, false, ElementsDeLEtape(doc, numero)});
        BalayerEtapeAnnulee(doc);
    }
    SignalerUndo(doc);
    return true;
}

bool RetablirDerniereEtape(Document& doc) {
    if (doc.Retablir.empty()) {
        return false;
    }
    EtapeHistorique etape = std::move(doc.Retablir.back());
    doc.Retablir.pop_back();
    // The step gets its own number back, and its line goes back at the end of Lst, so a later undo
    // finds it again.
    doc.NumEtape = etape.numero;
    doc.Lst.push_back(std::to_string(etape.numero));
    doc.UndoActif = true;
    if (etape.effacement) {
        // The erase is made again from the recorded places. The record returns to Effacements so
        // that undo recognises the step by its number once more.
        Reeffacer(doc, etape.elements);
        doc.Effacements.push_back(std::move(etape));
    } else {
        const auto magasins = doc.magasins();
        // A drawing step's elements are appended at the end of their stores, carrying their
        // recorded step; an element meant for a full store is dropped.
        for (const ElementRetire& r : etape.elements) {
            Magasin& magasin = *magasins[static_cast<std::size_t>(r.magasin)];
            if (!magasin.plein()) {
                magasin.ajouter(r.element);
            }
        }
    }
    doc.Enregistre = false;
    SignalerUndo(doc);
    return true;
}

void PourElementsHistorique(Document& doc,
                            const std::function<void(ElementTypon&, int magasin)>& action) {
    // The erase records are walked first, then the redo records. Each element is passed by
    // reference, so a change made by the action lands in the record itself.
    for (auto* liste : {&doc.Effacements, &doc.Retablir}) {
        for (EtapeHistorique& etape : *liste) {
            for (ElementRetire& r : etape.elements) {
                action(r.element, r.magasin);
            }
        }
    }
}

std::int16_t NumeroEtape(const std::string& ligne) {
    int valeur = 0;
    // When the line starts with no digits, or its value overflows an int, from_chars leaves valeur
    // at 0. A value that fits an int but not 16 bits is clamped, so 40000 gives 32767.
    std::from_chars(ligne.data(), ligne.data() + ligne.size(), valeur);
    return static_cast<std::int16_t>(std::clamp(valeur, -32768, 32767));
}

} // namespace velorne
