#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velorne {

// True when the words after "export" ask for a format of this file: gerber, svg or pdf.
bool ExportFabricationDemande(const std::vector<std::string>& args);

// "velorne export --format gerber [--percage MM] [--masque MM] ENTREE.tpn DOSSIER" writes the board
// files into DOSSIER; "velorne export --format svg [--face 1|2] [--serigraphie]
// [--miroir horizontal|vertical|sans] ENTREE.tpn SORTIE.svg" the print at true size;
// "velorne export --format pdf [--face 1|2|1,2] [--serigraphie] [--titre] [--miroir ...]
// [--paysage] [--echelle POURCENT] [--decalage X,Y] ENTREE.tpn SORTIE.pdf" the printout on A4.
// Returns 0, or 1 with a message on err and nothing written.
int CommandeExportFabrication(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err);

} // namespace velorne
