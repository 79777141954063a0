#include "print/ecrire_excellon.h"

#include "print/ecrire_gerber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velorne {

namespace {

constexpr double MicrometresParUnite = MillimetresParUnite * 1000;

// Millimetres with three decimals from a whole number of micrometres.
void Millimetres(std::string& s, long long micrometres) {
    if (micrometres < 0) {
        s += '-';
    }
    const long long absolu = std::llabs(micrometres);
    char tampon[24];
    s.append(tampon, std::to_chars(tampon, tampon + sizeof tampon, absolu / 1000).ptr);
    s += '.';
    const long long reste = absolu % 1000;
    s += static_cast<char>('0' + reste / 100);
    s += static_cast<char>('0' + reste / 10 % 10);
    s += static_cast<char>('0' + reste % 10);
}

void Coordonnees(std::string& s, PointU centre, int hauteur) {
    s += 'X';
    Millimetres(s, std::llround(centre.x * MicrometresParUnite));
    s += 'Y';
    Millimetres(s, std::llround((hauteur - centre.y) * MicrometresParUnite));
    s += '\n';
}

} // namespace

std::string EcrireExcellon(const std::vector<Percage>& percages, int hauteurFeuille,
                           std::string_view fonction) {
    std::vector<long long> outils; // diameters in micrometres
    std::vector<std::vector<PointU>> trous;
    for (const Percage& p : percages) {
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
    s += "; #@! TF.FileFunction,";
    s += fonction;
    s += "\n";
    s += "FMAT,2\nMETRIC,TZ\n";
    for (std::size_t i = 0; i < outils.size(); ++i) {
        s += 'T';
        s += std::to_string(i + 1);
        s += 'C';
        Millimetres(s, outils[i]);
        s += '\n';
    }
    s += "%\nG90\nG05\n";
    for (std::size_t i = 0; i < outils.size(); ++i) {
        s += 'T';
        s += std::to_string(i + 1);
        s += '\n';
        for (const PointU& centre : trous[i]) {
            Coordonnees(s, centre, hauteurFeuille);
        }
    }
    s += "T0\nM30\n";
    return s;
}

} // namespace velorne
