#include "app/commande_export_png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <png.h>
#include <string_view>
#include <vector>
#include <zlib.h>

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

// The header of a picture of more colours than a palette holds, as 8-bit RGB.
void Entete(png_structp png, png_infop info, const EnteteFichier& e) {
    png_set_IHDR(png, info, e.largeur, e.hauteur, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (e.parMetreX > 0 && e.parMetreY > 0) {
        png_set_pHYs(png, info, e.parMetreX, e.parMetreY, PNG_RESOLUTION_METER);
    }
    // As the palette files: most rows of a drawing repeat the one above, all zeros against it.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
}

// Writes row y of the file, as the header says, into `ligne`.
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

void LigneCouleurs(const void* source, int y, std::vector<png_byte>& ligne) {
    const auto& image = *static_cast<const QImage*>(source);
    LigneRvb(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), ligne);
}

// PNG's filter that stores each byte as its difference from the byte above. Most rows repeat
// the one above (the sheet between two rows of the grid): against it they are all zeros; the
// other filters cost more than they find on flat colours.
constexpr png_byte FiltreHaut = 2;

// A PNG number: four bytes, most significant first.
void AjouterMot(std::string& sortie, std::uint32_t mot) {
    for (int decalage = 24; decalage >= 0; decalage -= 8) {
        sortie += static_cast<char>((mot >> decalage) & 0xffU);
    }
}

// The zlib stream of a picture's rows filtered against the row above. A row equal to the one
// above is all zeros once filtered, and most rows of a drawing are (the sheet between two rows
// of the grid): their runs are added as blocks compressed once, so that their bytes are neither
// compressed nor summed again. Such a block starts from an empty history and ends on a byte
// with that history dropped, so that it can sit anywhere between the stream's own blocks.
class FluxLignes {
public:
    explicit FluxLignes(std::size_t octetsLigne) : octetsLigne_(octetsLigne) {
        ok_ = Ouvrir(flux_);
        zeros_.assign(octetsLigne_, 0);
        zeros_[0] = FiltreHaut;
        adlerZero_ = adler32(1, zeros_.data(), static_cast<uInt>(octetsLigne_));
    }
    ~FluxLignes() { deflateEnd(&flux_); }
    FluxLignes(const FluxLignes&) = delete;
    FluxLignes& operator=(const FluxLignes&) = delete;

    void ajouter(const png_byte* ligne) {
        adler_ = adler32(adler_, ligne, static_cast<uInt>(octetsLigne_));
        ok_ = ok_ && Compresser(flux_, ligne, octetsLigne_, Z_NO_FLUSH, donnees_);
        enCours_ = true;
    }

    // n rows, each equal to the one above.
    void ajouterRepetees(int n) {
        if (enCours_) {
            ok_ = ok_ && Compresser(flux_, nullptr, 0, Z_FULL_FLUSH, donnees_);
            enCours_ = false;
        }
        for (int k = static_cast<int>(blocs_.size()) - 1; k >= 0 && ok_; --k) {
            for (const int taille = 1 << k; n >= taille; n -= taille) {
                donnees_ += bloc(k);
                adler_ = adler32_combine(adler_, adlerBloc(k),
                                         static_cast<z_off_t>(octetsLigne_) * taille);
            }
        }
    }

    std::optional<std::string> terminer() {
        ok_ = ok_ && Compresser(flux_, nullptr, 0, Z_FINISH, donnees_);
        if (!ok_) {
            return std::nullopt;
        }
        // Deflate with a 32 KiB window at the fastest level.
        std::string zlib = {'\x78', '\x01'};
        zlib += donnees_;
        AjouterMot(zlib, static_cast<std::uint32_t>(adler_));
        return zlib;
    }

private:
    static bool Ouvrir(z_stream& flux) {
        flux = {};
        return deflateInit2(&flux, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }

    static bool Compresser(z_stream& flux, const png_byte* octets, std::size_t n, int vidage,
                           std::string& sortie) {
        std::array<Bytef, 16384> tampon{};
        flux.next_in = const_cast<Bytef*>(octets);
        flux.avail_in = static_cast<uInt>(n);
        do {
            flux.next_out = tampon.data();
            flux.avail_out = static_cast<uInt>(tampon.size());
            const int r = deflate(&flux, vidage);
            if (r == Z_STREAM_ERROR) {
                return false;
            }
            sortie.append(reinterpret_cast<const char*>(tampon.data()),
                          tampon.size() - flux.avail_out);
        } while (flux.avail_out == 0);
        return true;
    }

    // The block of 2^k zero rows, compressed the first time it is asked.
    const std::string& bloc(int k) {
        std::string& b = blocs_[static_cast<std::size_t>(k)];
        if (b.empty()) {
            z_stream seul;
            bool ok = Ouvrir(seul);
            for (int i = 0; i < 1 << k && ok; ++i) {
                ok = Compresser(seul, zeros_.data(), octetsLigne_, Z_NO_FLUSH, b);
            }
            ok = ok && Compresser(seul, nullptr, 0, Z_FULL_FLUSH, b);
            deflateEnd(&seul);
            ok_ = ok_ && ok;
        }
        return b;
    }

    uLong adlerBloc(int k) const {
        uLong a = adlerZero_;
        for (int i = 0; i < k; ++i) {
            a = adler32_combine(a, a, static_cast<z_off_t>(octetsLigne_) << i);
        }
        return a;
    }

    std::size_t octetsLigne_;
    z_stream flux_{};
    bool ok_ = false;
    bool enCours_ = false;
    std::string donnees_;
    uLong adler_ = 1;
    std::vector<png_byte> zeros_;
    uLong adlerZero_ = 1;
    std::array<std::string, 7> blocs_; // 1 to 64 rows
};

void AjouterChunk(std::string& png, const char (&type)[5], std::string_view donnees) {
    AjouterMot(png, static_cast<std::uint32_t>(donnees.size()));
    const std::size_t debut = png.size();
    png.append(type, 4);
    png += donnees;
    const auto* octets = reinterpret_cast<const Bytef*>(png.data() + debut);
    const uLong crc = crc32_z(crc32(0, nullptr, 0), octets, png.size() - debut);
    AjouterMot(png, static_cast<std::uint32_t>(crc));
}

// The whole file around the compressed rows: header, palette, physical size, data, end.
std::string FichierPalette(const EnteteFichier& e, int profondeur, const std::string& idat) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string entete;
    AjouterMot(entete, e.largeur);
    AjouterMot(entete, e.hauteur);
    entete += {static_cast<char>(profondeur), '\x03', '\0', '\0', '\0'};
    AjouterChunk(png, "IHDR", entete);
    std::string couleurs;
    for (const QRgb c : *e.palette) {
        couleurs +=
            {static_cast<char>(qRed(c)), static_cast<char>(qGreen(c)), static_cast<char>(qBlue(c))};
    }
    AjouterChunk(png, "PLTE", couleurs);
    if (e.parMetreX > 0 && e.parMetreY > 0) {
        std::string physique;
        AjouterMot(physique, e.parMetreX);
        AjouterMot(physique, e.parMetreY);
        physique += '\x01'; // per metre
        AjouterChunk(png, "pHYs", physique);
    }
    constexpr std::size_t ChunkMax = std::size_t{1} << 30;
    for (std::size_t debut = 0; debut < idat.size(); debut += ChunkMax) {
        AjouterChunk(png, "IDAT", std::string_view(idat).substr(debut, ChunkMax));
    }
    AjouterChunk(png, "IEND", {});
    return png;
}

// Every row of indices (row after row, `largeur` bytes each) packed once, filtered against the
// row above; rows equal to it go as a run.
std::optional<std::string> LignesCompressees(const std::uint8_t* indices, int largeurPixels,
                                             int hauteur, int profondeur) {
    const auto largeur = static_cast<std::size_t>(largeurPixels);
    const auto ligne = [&](int y) { return indices + static_cast<std::size_t>(y) * largeur; };
    const std::size_t octets = (largeur * static_cast<std::size_t>(profondeur) + 7) / 8;
    std::vector<png_byte> precedente(octets, 0);
    std::vector<png_byte> courante(octets);
    std::vector<png_byte> filtree(octets + 1);
    filtree[0] = FiltreHaut;
    FluxLignes flux(octets + 1);
    int repetees = 0;
    for (int y = 0; y < hauteur; ++y) {
        if (y > 0 && std::memcmp(ligne(y), ligne(y - 1), largeur) == 0) {
            ++repetees;
            continue;
        }
        if (repetees > 0) {
            flux.ajouterRepetees(repetees);
            repetees = 0;
        }
        Tasser(ligne(y), largeurPixels, profondeur, courante);
        for (std::size_t i = 0; i < octets; ++i) {
            filtree[i + 1] = static_cast<png_byte>(courante[i] - precedente[i]);
        }
        flux.ajouter(filtree.data());
        precedente.swap(courante);
    }
    if (repetees > 0) {
        flux.ajouterRepetees(repetees);
    }
    return flux.terminer();
}

// The file of a picture of palette indices, row after row, one byte a pixel.
std::optional<std::string> CoderPalette(const EnteteFichier& entete, const std::uint8_t* indices) {
    const int profondeur = Profondeur(entete.palette->size());
    const std::optional<std::string> idat = LignesCompressees(
        indices, static_cast<int>(entete.largeur), static_cast<int>(entete.hauteur), profondeur);
    if (!idat) {
        return std::nullopt;
    }
    return FichierPalette(entete, profondeur, *idat);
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
    if (!indexee.palette.empty()) {
        return CoderPalette(entete, indexee.indices.data());
    }
    return Coder(entete, &LigneCouleurs, &image);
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
    return CoderPalette(entete, image.ligne(0));
}

} // namespace velorne
