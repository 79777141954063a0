/*
 * Writes an Excellon drill file. Holes are grouped into one tool per distinct diameter, rounded to
 * whole micrometres and numbered from T1 in order of first appearance. A header with file
 * attributes and tool definitions comes first, then each tool's holes. Each hole is placed on the
 * board by SurLaCarte and written in millimetres with three decimals.
 */
#include "print/ecrire_excellon.h"

#include "print/ecrire_gerber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velorne {

namespace {

// Millimetres with three decimals from a whole number of micrometres.
void Millimetres(std::string& s, long long micrometres) {
    // The sign is written separately and the absolute value is split, because -500 µm divided by
    // 1000 gives 0 and would lose the sign; this way it prints as -0.500.
    if (micrometres < 0) {
        s += '-';
    }
    const long long absolu = std::llabs(micrometres);
    char tampon[24];
    s.append(tampon, std::to_chars(tampon, tampon + sizeof tampon, absolu / 1000).ptr);
    s += '.';
    const long long reste = absolu % 1000;
    // Always three zero-padded digits: 7 µm gives 0.007.
    s += static_cast<char>('0' + reste / 100);
    s += static_cast<char>('0' + reste / 10 % 10);
    s += static_cast<char>('0' + reste % 10);
}

void Coordonnees(std::string& s, PointU centre, double hauteur) {
    const PointU p = SurLaCarte(centre, hauteur);
    s += 'X';
    // Nanometres are rounded half away from zero to micrometres: 1234500 nm gives (1234500 + 500)
    // / 1000 = 1235, written as 1.235.
    Millimetres(s, (EnNanometres(p.x) + (p.x < 0 ? -500 : 500)) / 1000);
    s += 'Y';
    Millimetres(s, (EnNanometres(p.y) + (p.y < 0 ? -500 : 500)) / 1000);
    s += '\n';
}

} // namespace

std::string EcrireExcellon(const std::vector<Percage>& percages, double hauteurCarte, bool plaque,
                           std::string_view date) {
    std::vector<long long> outils; // diameters in micrometres
    std::vector<std::vector<PointU>> trous;
    for (const Percage& p : percages) {
        // Diameters that round to the same micrometre share a tool: 0.8 and 0.8004 mm both give
        // 800.
        const long long d = std::llround(p.diametre * 1000);
        std::size_t i = 0;
        while (i < outils.size() && outils[i] != d) {
            ++i;
        }
        if (i == outils.size()) {
            outils.push_back(d);
            trous.emplace_back();
        }
        trous[i].push_back(p.centre);
    }

    std::string s;
    s.reserve(percages.size() * 24 + 512);
    s += "M48\n";
    s += "; DRILL file {Velorne " VELORNE_VERSION "}\n";
    s += "; #@! TF.GenerationSoftware,Velorne,velorne," VELORNE_VERSION "\n";
    s += "; #@! TF.CreationDate,";
    s += date;
    s += '\n';
    s += plaque ? "; #@! TF.FileFunction,Plated,1,2,PTH\n"
                : "; #@! TF.FileFunction,NonPlated,1,1,NPTH\n";
    s += "; #@! TF.SameCoordinates\n";
    s += "FMAT,2\nMETRIC,TZ\n";
    for (std::size_t i = 0; i < outils.size(); ++i) {
        s += plaque ? "; #@! TA.AperFunction,Plated,PTH,ComponentDrill\n"
                    : "; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\n";
        s += 'T';
        s += std::to_string(i + 1);
        s += 'C';
        Millimetres(s, outils[i]);
        s += '\n';
    }
    // M95 ends the header as "%" does; one reader stops at a lone "%" and sees no hole.
    s += "M95\nG90\nG05\n";
    for (std::size_t i = 0; i < outils.size(); ++i) {
        s += 'T';
        s += std::to_string(i + 1);
        s += '\n';
        for (const PointU& centre : trous[i]) {
            Coordonnees(s, centre, hauteurCarte);
        }
    }
    // M30 ends the program.
    s += "M30\n";
    return s;
}

} // namespace velorne
