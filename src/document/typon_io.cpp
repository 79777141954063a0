#include "typon_io.h"

#include "fichier_atomique.h"
#include "ligne_texte.h"
#include "win1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace velorne {

namespace {

constexpr std::string_view CodeTaille = "Taille";
constexpr std::string_view CodeCopyright = "Copyright";
constexpr std::size_t LongueurDate = 10;
constexpr std::size_t LongueurDates = 2 * LongueurDate;

// A number read into a 16-bit integer, rounded half to even; nothing when it does not fit.
std::optional<std::int16_t> LireEntier16(std::string_view texte) {
    const auto nombre = LireNombre(texte);
    if (!nombre) {
        return std::nullopt;
    }
    // Within these bounds the rounded value always fits.
    if (!(*nombre > -32768.5F && *nombre < 32767.5F)) {
        return std::nullopt;
    }
    const auto tronque = static_cast<int>(*nombre);
    if (static_cast<float>(tronque) == *nombre) {
        return static_cast<std::int16_t>(tronque);
    }
    return static_cast<std::int16_t>(std::nearbyint(*nombre));
}

// The fields of one eight-field record line, numbers read.
struct Enregistrement {
    std::string_view genre;
    std::string_view texte;
    float taille = 0;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    std::int16_t face = 0;
};

std::optional<Enregistrement> LireEnregistrement(const std::vector<ChampBrut>& champs) {
    if (champs.size() < 8) {
        return std::nullopt;
    }
    Enregistrement e{champs[0].brut, champs[1].brut};
    float* nombres[] = {&e.taille, &e.x1, &e.y1, &e.x2, &e.y2};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto valeur = LireNombre(champs[2 + i].brut);
        if (!valeur) {
            return std::nullopt;
        }
        *nombres[i] = *valeur;
    }
    const auto face = LireEntier16(champs[7].brut);
    if (!face) {
        return std::nullopt;
    }
    e.face = *face;
    return e;
}

// Whether c may stand in a number field of the usual line; anything else goes the general way.
bool CaractereNombre(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

// A quoted field at p, closed on the line, followed by a comma; p moves past the comma.
std::optional<std::string_view> ChaineUsuelle(const char*& p, const char* fin) {
    if (p == fin || *p != '"') {
        return std::nullopt;
    }
    const char* debut = ++p;
    while (p < fin && *p != '"') {
        if (*p == '\r' || *p == '\n') {
            return std::nullopt;
        }
        ++p;
    }
    if (fin - p < 2 || p[1] != ',') {
        return std::nullopt;
    }
    const std::string_view champ(debut, static_cast<std::size_t>(p - debut));
    p += 2;
    return champ;
}

// A bare number field at p, ended by a comma (dernier: by the line end); p moves past it.
std::optional<std::string_view> NombreUsuel(const char*& p, const char* fin, bool dernier) {
    const char* debut = p;
    while (p < fin && CaractereNombre(*p)) {
        ++p;
    }
    const std::string_view champ(debut, static_cast<std::size_t>(p - debut));
    if (dernier) {
        if (p < fin && *p != '\r' && *p != '\n') {
            return std::nullopt;
        }
        return champ;
    }
    if (p == fin || *p != ',') {
        return std::nullopt;
    }
    ++p;
    return champ;
}

// A number field read as it is scanned: sign, at most seven digits, at most ten decimals, as
// LireNombre's short form reads them. Other forms are read by LireNombre from the whole field.
// Plain bool and float out: an optional here costs a stalled reload at every field.
bool LireNombreUsuel(const char*& p, const char* fin, float& valeur) {
    const char* debut = p;
    const bool negatif = p < fin && *p == '-';
    p += negatif ? 1 : 0;
    std::uint32_t mantisse = 0;
    int chiffres = 0;
    int decimales = -1;
    for (; p < fin; ++p) {
        const auto chiffre = static_cast<unsigned>(*p - '0');
        if (chiffre <= 9) {
            mantisse = mantisse * 10 + chiffre;
            ++chiffres;
            decimales += decimales >= 0 ? 1 : 0;
        } else if (*p == '.' && decimales < 0) {
            decimales = 0;
        } else {
            break;
        }
    }
    if (p == fin || *p != ',' || chiffres == 0 || chiffres > 7 || decimales > 10) {
        p = debut;
        const auto champ = NombreUsuel(p, fin, false);
        const auto lu = champ ? LireNombre(*champ) : std::nullopt;
        valeur = lu.value_or(0.0F);
        return lu.has_value();
    }
    ++p;
    valeur = static_cast<float>(mantisse);
    valeur = decimales > 0 ? valeur / PuissancesDeDix[decimales] : valeur;
    valeur = negatif ? -valeur : valeur;
    return true;
}

// The line every writer produces, "Genre","Texte",T,X1,Y1,X2,Y2,Face and nothing else, read in
// one pass without splitting. Any other line (blanks, missing or extra fields, odd characters,
// a number that does not read) is left to the general splitter, which reads it the same way.
bool LireLigneUsuelle(std::string_view contenu, std::size_t& pos, Enregistrement& e) {
    const char* p = contenu.data() + pos;
    const char* fin = contenu.data() + std::min(contenu.size(), pos + LongueurLigneMax);
    const auto genre = ChaineUsuelle(p, fin);
    const auto texte = genre ? ChaineUsuelle(p, fin) : std::nullopt;
    // The header line takes the general way, where it is told from the records.
    if (!texte || *genre == CodeCopyright) {
        return false;
    }
    e.genre = *genre;
    e.texte = *texte;
    float* nombres[] = {&e.taille, &e.x1, &e.y1, &e.x2, &e.y2};
    for (float* nombre : nombres) {
        if (!LireNombreUsuel(p, fin, *nombre)) {
            return false;
        }
    }
    // The face is nearly always one digit ended by the line.
    const bool unChiffre =
        fin - p >= 2 && p[0] >= '0' && p[0] <= '9' && (p[1] == '\r' || p[1] == '\n');
    if (unChiffre) {
        e.face = static_cast<std::int16_t>(p[0] - '0');
        ++p;
    } else {
        const auto champFace = NombreUsuel(p, fin, true);
        const auto face = champFace ? LireEntier16(*champFace) : std::nullopt;
        // The line must end before the bound, where the general reader would refuse it.
        if (!face || (p == fin && fin != contenu.data() + contenu.size())) {
            return false;
        }
        e.face = *face;
    }
    pos = static_cast<std::size_t>(p - contenu.data());
    PasserFinDeLigne(contenu, pos);
    return true;
}

// Author, then creation and last-save dates, split from the right by length.
void LireCopyright(Document& doc, std::string_view texte) {
    const std::size_t longueur = texte.size();
    if (longueur >= LongueurDate) {
        if (const auto modif = Date::lire(texte.substr(longueur - LongueurDate))) {
            doc.DateModif = *modif;
        }
    }
    if (longueur >= LongueurDates) {
        doc.Auteur = Windows1252VersUtf8(texte.substr(0, longueur - LongueurDates));
        if (const auto creation =
                Date::lire(texte.substr(longueur - LongueurDates, LongueurDate))) {
            doc.DateCreation = *creation;
        }
    }
}

// The sheet size is taken only at zoom 1 and only when both sizes make a window.
void LireTaille(Document& doc, const Enregistrement& e) {
    if (doc.Zoom != 1.0F) {
        return;
    }
    const float hauteur = std::nearbyint(e.x1);
    const float largeur = std::nearbyint(e.y1);
    if (hauteur >= 1.0F && hauteur <= 32767.0F && largeur >= 1.0F && largeur <= 32767.0F) {
        doc.HauteurTypon = static_cast<std::int16_t>(hauteur);
        doc.LargeurTypon = static_cast<std::int16_t>(largeur);
    }
}

void Ranger(Document& doc, const Enregistrement& e) {
    Magasin* magasin = MagasinPour(doc, e.genre, e.face);
    if (magasin == nullptr || magasin->plein()) {
        return;
    }
    ElementTypon& element = magasin->nouveau();
    AffecterWindows1252(element.Genre, e.genre);
    AffecterWindows1252(element.Texte, e.texte);
    element.TailleElem = e.taille;
    element.X1 = e.x1;
    element.Y1 = e.y1;
    element.X2 = e.x2;
    element.Y2 = e.y2;
    element.Face = e.face;
}

void Classer(Document& doc, const Enregistrement& e) {
    if (e.genre == CodeTaille) {
        LireTaille(doc, e);
    } else {
        Ranger(doc, e);
    }
}

void AjouterFinLigne(std::string& sortie) {
    sortie += "\r\n";
}

void AjouterLigneElement(std::string& sortie, const ElementTypon& element) {
    AjouterChaine(sortie, element.Genre);
    sortie += ',';
    AjouterChaine(sortie, element.Texte);
    for (float valeur : {element.TailleElem, element.X1, element.Y1, element.X2, element.Y2}) {
        sortie += ',';
        AjouterNombre(sortie, valeur);
    }
    sortie += ',';
    char face[8];
    sortie.append(face, std::to_chars(face, face + sizeof face, element.Face).ptr);
    AjouterFinLigne(sortie);
}

void AjouterLigneTaille(std::string& sortie, const Document& doc) {
    sortie += "\"Taille\",\"N\",0,";
    sortie += std::to_string(doc.HauteurTypon);
    sortie += ',';
    sortie += std::to_string(doc.LargeurTypon);
    sortie += ",0,0,0";
    AjouterFinLigne(sortie);
}

void AjouterLigneCopyright(std::string& sortie, const std::string& auteur, const Date& creation,
                           const Date& modif) {
    sortie += "\"Copyright\",";
    AjouterChaine(sortie, auteur + creation.texte() + modif.texte());
    AjouterFinLigne(sortie);
}

} // namespace

std::filesystem::path CheminLecture(const Document& doc) {
    switch (doc.ModeFichier) {
    case 0:
        return doc.DossierProgramme / NomTyponSansNom;
    case 1:
        return std::filesystem::path(doc.DossierTypon) / doc.NomTypon;
    case 2:
        return doc.DossierProgramme / NomFichierTemporaire;
    default:
        return {};
    }
}

void LireTypon(Document& doc, const TableCouleurs& couleurs) {
    LireTyponDepuis(doc, CheminLecture(doc), couleurs);
}

void LireTyponDepuis(Document& doc, const std::filesystem::path& chemin,
                     const TableCouleurs& couleurs) {
    const std::optional<std::string> contenu = chemin.empty() ? std::nullopt : LireFichier(chemin);
    LireTyponTexte(doc, contenu ? std::string_view(*contenu) : std::string_view(), couleurs);
}

int LireTyponTexte(Document& doc, std::string_view contenu, const TableCouleurs& /*couleurs*/) {
    ViderDocument(doc);
    std::vector<ChampBrut> champs;
    Enregistrement usuel;
    std::size_t pos = 0;
    int lignesElements = 0;
    while (pos < contenu.size()) {
        if (LireLigneUsuelle(contenu, pos, usuel)) {
            lignesElements += usuel.genre == CodeTaille ? 0 : 1;
            Classer(doc, usuel);
            continue;
        }
        LigneSuivanteDecoupee(contenu, pos, champs);
        if (champs.empty()) {
            continue;
        }
        if (champs[0].brut == CodeCopyright) {
            if (champs.size() >= 2) {
                LireCopyright(doc, champs[1].brut);
            }
            continue;
        }
        lignesElements += champs[0].brut == CodeTaille ? 0 : 1;
        const auto enregistrement = LireEnregistrement(champs);
        if (!enregistrement) {
            continue;
        }
        Classer(doc, *enregistrement);
    }
    return lignesElements;
}

std::string FormaterLigneElement(const ElementTypon& element) {
    std::string ligne;
    AjouterLigneElement(ligne, element);
    return ligne;
}

std::string FormaterLignesElements(const Document& doc) {
    std::string sortie;
    sortie.reserve(static_cast<std::size_t>(TotalElements(doc)) * 40);
    for (const Magasin* magasin : doc.magasins()) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            const ElementTypon& element = (*magasin)[i];
            if (element.Etape != EtapeEffacee) {
                AjouterLigneElement(sortie, element);
            }
        }
    }
    return sortie;
}

std::string FormaterTypon(const Document& doc, const std::string& auteur, const Date& creation,
                          const Date& modif) {
    std::string contenu = FormaterLignesElements(doc);
    AjouterLigneTaille(contenu, doc);
    AjouterLigneCopyright(contenu, auteur, creation, modif);
    return contenu;
}

ResultatEcriture EcrireTypon(Document& doc, const std::filesystem::path& chemin,
                             const DemandeTexte& demander) {
    std::string auteur = doc.Auteur;
    Date creation = doc.DateCreation;
    const Date aujourdhui = doc.Aujourdhui ? doc.Aujourdhui() : Date::aujourdhui();
    if (doc.ModeFichier == 0) {
        if (demander) {
            auteur = demander("Nom de l'auteur du projet :", "Enregistrement", doc.NomUtilisateur)
                         .value_or(std::string());
        } else {
            auteur = doc.NomUtilisateur;
        }
        creation = aujourdhui;
    }
    const std::string contenu = FormaterTypon(doc, auteur, creation, aujourdhui);

    ResultatEcriture resultat;
    resultat.ok = EcrireFichierAtomique(chemin, contenu, &resultat.erreur);
    if (resultat.ok) {
        doc.Auteur = std::move(auteur);
        doc.DateCreation = creation;
        doc.DateModif = aujourdhui;
    }
    return resultat;
}

std::string NomUtilisateurParDefaut() {
    if (const char* nom = std::getenv("USER"); nom != nullptr && *nom != '\0') {
        return nom;
    }
    if (const passwd* compte = ::getpwuid(::geteuid()); compte != nullptr) {
        return compte->pw_name;
    }
    return {};
}

} // namespace velorne
