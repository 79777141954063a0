#include "app/commande_export_png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <png.h>
#include <vector>

namespace velorne {

namespace {

constexpr int TaillePaletteMax = 256;

// The picture as one palette index per pixel; an empty palette when it holds too many colours.
struct ImagePalette {
    std::vector<QRgb> palette;
    std::vector<png_byte> indices; // row after row
};

// Eight pixels of one colour: drawings are long runs, so most of the picture goes this way.
bool BlocUni(const QRgb* p, QRgb c) {
    QRgb difference = 0;
    for (int k = 0; k < 8; ++k) {
        difference |= p[k] ^ c;
    }
    return difference == 0;
}

// Index of the colour, added to the palette when new; -1 when the palette is full.
int Indice(std::vector<QRgb>& palette, QRgb pixel) {
    const QRgb c = pixel | 0xff000000U;
    const auto trouvee = std::find(palette.begin(), palette.end(), c);
    if (trouvee != palette.end()) {
        return static_cast<int>(trouvee - palette.begin());
    }
    if (palette.size() == TaillePaletteMax) {
        return -1;
    }
    palette.push_back(c);
    return static_cast<int>(palette.size()) - 1;
}

bool IndexerLigne(const QRgb* p, int largeur, std::vector<QRgb>& palette, png_byte* sortie) {
    int x = 0;
    while (x < largeur) {
        const QRgb c = p[x];
        const int indice = Indice(palette, c);
        if (indice < 0) {
            return false;
        }
        const auto octet = static_cast<png_byte>(indice);
        while (x + 8 <= largeur && BlocUni(p + x, c)) {
            std::fill(sortie + x, sortie + x + 8, octet);
            x += 8;
        }
        for (; x < largeur && p[x] == c; ++x) {
            sortie[x] = octet;
        }
    }
    return true;
}

ImagePalette Indexer(const QImage& image) {
    const int largeur = image.width();
    ImagePalette resultat;
    resultat.indices.resize(static_cast<std::size_t>(largeur) *
                            static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        png_byte* sortie = resultat.indices.data() + static_cast<std::size_t>(y) * largeur;
        if (!IndexerLigne(ligne, largeur, resultat.palette, sortie)) {
            return {};
        }
    }
    return resultat;
}

int Profondeur(std::size_t nbCouleurs) {
    if (nbCouleurs <= 2) {
        return 1;
    }
    if (nbCouleurs <= 4) {
        return 2;
    }
    return nbCouleurs <= 16 ? 4 : 8;
}

// Indices packed at the depth of the file, leftmost pixel in the high bits.
void Tasser(const png_byte* indices, int largeur, int profondeur, std::vector<png_byte>& sortie) {
    if (profondeur == 8) {
        std::copy(indices, indices + largeur, sortie.begin());
        return;
    }
    const int parOctet = 8 / profondeur;
    const int nbOctets = (largeur + parOctet - 1) / parOctet;
    for (int o = 0; o < nbOctets; ++o) {
        unsigned octet = 0;
        for (int k = 0; k < parOctet; ++k) {
            const int x = o * parOctet + k;
            octet = (octet << profondeur) | (x < largeur ? indices[x] : 0U);
        }
        sortie[static_cast<std::size_t>(o)] = static_cast<png_byte>(octet);
    }
}

void LigneRvb(const QRgb* ligne, int largeur, std::vector<png_byte>& sortie) {
    for (int x = 0; x < largeur; ++x) {
        const auto i = static_cast<std::size_t>(x) * 3;
        sortie[i] = static_cast<png_byte>(qRed(ligne[x]));
        sortie[i + 1] = static_cast<png_byte>(qGreen(ligne[x]));
        sortie[i + 2] = static_cast<png_byte>(qBlue(ligne[x]));
    }
}

void Ajouter(png_structp png, png_bytep octets, png_size_t taille) {
    auto* sortie = static_cast<std::string*>(png_get_io_ptr(png));
    sortie->append(reinterpret_cast<const char*>(octets), taille);
}

void Vider(png_structp) {}

// Pixels per metre across a length of millimetres; 0 when it cannot be told.
png_uint_32 ParMetre(int pixels, double millimetres) {
    const double parMetre = std::round(pixels / (millimetres / 1000));
    if (!std::isfinite(parMetre) || parMetre < 1 || parMetre > 0x7fffffff) {
        return 0;
    }
    return static_cast<png_uint_32>(parMetre);
}

// What the header says: size, colours (a palette, or RGB when empty) and pixels per metre.
struct EnteteFichier {
    png_uint_32 largeur;
    png_uint_32 hauteur;
    const std::vector<QRgb>* palette;
    png_uint_32 parMetreX;
    png_uint_32 parMetreY;
};

void Entete(png_structp png, png_infop info, const EnteteFichier& e) {
    const std::vector<QRgb>& palette = *e.palette;
    if (palette.empty()) {
        png_set_IHDR(png, info, e.largeur, e.hauteur, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    } else {
        png_set_IHDR(png, info, e.largeur, e.hauteur, Profondeur(palette.size()),
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::array<png_color, TaillePaletteMax> couleurs{};
        for (std::size_t i = 0; i < palette.size(); ++i) {
            couleurs[i] = {static_cast<png_byte>(qRed(palette[i])),
                           static_cast<png_byte>(qGreen(palette[i])),
                           static_cast<png_byte>(qBlue(palette[i]))};
        }
        png_set_PLTE(png, info, couleurs.data(), static_cast<int>(palette.size()));
        // Every index comes from this palette: the encoder's check of each pixel against it
        // would cost as much as the compression of a flat row.
        png_set_check_for_invalid_index(png, 0);
    }
    if (e.parMetreX > 0 && e.parMetreY > 0) {
        png_set_pHYs(png, info, e.parMetreX, e.parMetreY, PNG_RESOLUTION_METER);
    }
    // Flat pictures: filters cost more than they find, and the fastest level still finds the
    // rows repeated by the grid (a run-length strategy would not, and comes out larger).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
}

// Writes row y of the file, as the header says, into `ligne`, which holds row y - 1.
using LigneFichier = void (*)(const void* source, int y, std::vector<png_byte>& ligne);

// libpng reports errors by a long jump: only plain values live in this frame.
bool Ecrire(png_structp png, png_infop info, const EnteteFichier& entete, LigneFichier remplir,
            const void* source, std::vector<png_byte>& ligne) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    Entete(png, info, entete);
    for (png_uint_32 y = 0; y < entete.hauteur; ++y) {
        remplir(source, static_cast<int>(y), ligne);
        png_write_row(png, ligne.data());
    }
    png_write_end(png, nullptr);
    return true;
}

std::optional<std::string> Coder(const EnteteFichier& entete, LigneFichier remplir,
                                 const void* source) {
    std::vector<png_byte> ligne(static_cast<std::size_t>(entete.largeur) * 3);
    std::string sortie;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    png_set_write_fn(png, &sortie, &Ajouter, &Vider);
    const bool ok = Ecrire(png, info, entete, remplir, source, ligne);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        return std::nullopt;
    }
    return sortie;
}

struct SourceCouleurs {
    const QImage* image;
    const ImagePalette* indexee;
};

void LigneCouleurs(const void* source, int y, std::vector<png_byte>& ligne) {
    const auto& s = *static_cast<const SourceCouleurs*>(source);
    const int largeur = s.image->width();
    if (s.indexee->palette.empty()) {
        LigneRvb(reinterpret_cast<const QRgb*>(s.image->constScanLine(y)), largeur, ligne);
    } else {
        Tasser(s.indexee->indices.data() + static_cast<std::size_t>(y) * largeur, largeur,
               Profondeur(s.indexee->palette.size()), ligne);
    }
}

// A row like the one above (most rows of a drawing: the sheet between two rows of the grid)
// leaves the packed row as it is.
void LigneIndices(const void* source, int y, std::vector<png_byte>& ligne) {
    const auto& image = *static_cast<const ImageIndexee*>(source);
    const auto largeur = static_cast<std::size_t>(image.largeur());
    if (y > 0 && std::memcmp(image.ligne(y), image.ligne(y - 1), largeur) == 0) {
        return;
    }
    Tasser(image.ligne(y), image.largeur(), Profondeur(image.palette().size()), ligne);
}

} // namespace

std::optional<std::string> CoderPng(const QImage& source, std::optional<QSizeF> feuilleMm) {
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return std::nullopt;
    }
    const ImagePalette indexee = Indexer(image);
    const EnteteFichier entete{
        static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
        &indexee.palette,
        feuilleMm ? ParMetre(image.width(), feuilleMm->width())
                  : static_cast<png_uint_32>(std::max(image.dotsPerMeterX(), 0)),
        feuilleMm ? ParMetre(image.height(), feuilleMm->height())
                  : static_cast<png_uint_32>(std::max(image.dotsPerMeterY(), 0))};
    const SourceCouleurs couleurs{&image, &indexee};
    return Coder(entete, &LigneCouleurs, &couleurs);
}

std::optional<std::string> CoderPng(const ImageIndexee& image, std::optional<QSizeF> feuilleMm) {
    if (image.largeur() <= 0 || image.hauteur() <= 0 || image.palette().empty()) {
        return std::nullopt;
    }
    // Opaque colours, as the picture written from them would hold.
    std::vector<QRgb> palette;
    for (const QRgb c : image.palette()) {
        palette.push_back(c | 0xff000000U);
    }
    constexpr png_uint_32 Ecran = 3780; // 96 dots per inch
    const EnteteFichier entete{static_cast<png_uint_32>(image.largeur()),
                               static_cast<png_uint_32>(image.hauteur()), &palette,
                               feuilleMm ? ParMetre(image.largeur(), feuilleMm->width()) : Ecran,
                               feuilleMm ? ParMetre(image.hauteur(), feuilleMm->height()) : Ecran};
    return Coder(entete, &LigneIndices, &image);
}

} // namespace velorne
