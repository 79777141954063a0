#include "app/commande_export_png.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace velorne {

namespace {

constexpr int TaillePaletteMax = 256;

// The colours of the picture, in order of first appearance; empty when there are too many.
std::vector<QRgb> Palette(const QImage& image) {
    std::vector<QRgb> couleurs;
    const int largeur = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb derniere = 0;
        bool connue = false;
        for (int x = 0; x < largeur; ++x) {
            const QRgb c = ligne[x] | 0xff000000U;
            // Drawings are long runs of one colour: most pixels stop here.
            if (connue && c == derniere) {
                continue;
            }
            derniere = c;
            connue = true;
            if (std::find(couleurs.begin(), couleurs.end(), c) == couleurs.end()) {
                if (couleurs.size() == TaillePaletteMax) {
                    return {};
                }
                couleurs.push_back(c);
            }
        }
    }
    return couleurs;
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

// Index of each pixel of a row; the palette holds every colour of the picture.
void LigneIndexee(const QRgb* ligne, int largeur, const std::vector<QRgb>& palette,
                  std::vector<png_byte>& sortie) {
    QRgb derniere = palette.front();
    png_byte indice = 0;
    for (int x = 0; x < largeur; ++x) {
        const QRgb c = ligne[x] | 0xff000000U;
        if (c != derniere) {
            derniere = c;
            indice = static_cast<png_byte>(std::find(palette.begin(), palette.end(), c) -
                                           palette.begin());
        }
        sortie[static_cast<std::size_t>(x)] = indice;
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

void Entete(png_structp png, png_infop info, const QImage& image,
            const std::vector<QRgb>& palette) {
    const auto largeur = static_cast<png_uint_32>(image.width());
    const auto hauteur = static_cast<png_uint_32>(image.height());
    if (palette.empty()) {
        png_set_IHDR(png, info, largeur, hauteur, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    } else {
        png_set_IHDR(png, info, largeur, hauteur, Profondeur(palette.size()),
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::array<png_color, TaillePaletteMax> couleurs{};
        for (std::size_t i = 0; i < palette.size(); ++i) {
            couleurs[i] = {static_cast<png_byte>(qRed(palette[i])),
                           static_cast<png_byte>(qGreen(palette[i])),
                           static_cast<png_byte>(qBlue(palette[i]))};
        }
        png_set_PLTE(png, info, couleurs.data(), static_cast<int>(palette.size()));
    }
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    // Flat pictures: filters find nothing to predict, and run-length matches are enough.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    if (!palette.empty()) {
        png_set_packing(png); // one byte per pixel in, packed to the depth on disk
    }
}

// libpng reports errors by a long jump: only plain values live in this frame.
bool Ecrire(png_structp png, png_infop info, const QImage& image,
            const std::vector<QRgb>& palette, std::vector<png_byte>& ligne) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    Entete(png, info, image, palette);
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (palette.empty()) {
            LigneRvb(pixels, image.width(), ligne);
        } else {
            LigneIndexee(pixels, image.width(), palette, ligne);
        }
        png_write_row(png, ligne.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::optional<std::string> CoderPng(const QImage& source) {
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return std::nullopt;
    }
    const std::vector<QRgb> palette = Palette(image);
    std::vector<png_byte> ligne(static_cast<std::size_t>(image.width()) * 3);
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
    const bool ok = Ecrire(png, info, image, palette, ligne);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        return std::nullopt;
    }
    return sortie;
}

} // namespace velorne
