#pragma once

#include "document/couleur.h"
#include "document/document.h"
#include "document/typon_io.h"

#include <filesystem>
#include <string_view>

namespace velorne {

class Dialogues;

// The author question of a never-saved document, asked through the message layer.
DemandeTexte DemandeAuteur(Dialogues& dialogues);

// The working file of the unnamed typon, in the program folder.
std::filesystem::path FichierTravail(const Document& doc);

// True when chemin names one of the program's own typon files (the working file or the
// temporary file of the erase): a user's document saved there would be overwritten by the
// program.
bool CheminReserve(const Document& doc, const std::filesystem::path& chemin);

// The working file reduced to the single sheet-size line of the sheet (height first).
bool ReinitialiserFichierTravail(const Document& doc);

// Replaces the document with the content of a typon file; false when some element line of
// the file found no place in the document (unreadable line, face neither 1 nor 2, full store).
bool ChargerTypon(Document& doc, std::string_view contenu, const TableCouleurs& couleurs);

} // namespace velorne
