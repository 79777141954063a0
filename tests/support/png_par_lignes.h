#pragma once

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace velorne::test {

// How a PNG is laid out: colour type and depth as libpng names them.
struct FormePng {
    int type = PNG_COLOR_TYPE_RGB;
    int profondeur = 8;
    bool entrelace = false;
    double dpi = 0; // none stored when 0
};

// Fills one row of samples, as many bytes as the row holds at that form (samples of 16 bits
// high byte first); the palette, if any, is 256 shades of grey.
using LignePng = std::function<void(int y, std::vector<png_byte>& octets)>;

namespace detail {

// Plain values only in this frame: libpng may jump back into it.
inline bool EcrireLignes(png_structp png, png_infop info, const FormePng& forme, int largeur,
                         int hauteur, const LignePng& ligne, std::vector<png_byte>& octets,
                         std::vector<std::vector<png_byte>>& image) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(largeur), static_cast<png_uint_32>(hauteur),
                 forme.profondeur, forme.type,
                 forme.entrelace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (forme.type == PNG_COLOR_TYPE_PALETTE) {
        png_color gris[256];
        for (int i = 0; i < 256; ++i) {
            gris[i] = {static_cast<png_byte>(i), static_cast<png_byte>(i),
                       static_cast<png_byte>(i)};
        }
        png_set_PLTE(png, info, gris, 1 << std::min(forme.profondeur, 8));
    }
    if (forme.dpi > 0) {
        const auto parMetre = static_cast<png_uint_32>(std::lround(forme.dpi / 0.0254));
        png_set_pHYs(png, info, parMetre, parMetre, PNG_RESOLUTION_METER);
    }
    // Generated pages are flat: no filter, runs only, so that a huge one is quickly written.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    const int passes = forme.entrelace ? png_set_interlace_handling(png) : 1;
    if (passes > 1) {
        // Every pass walks the whole picture: it is kept.
        for (int y = 0; y < hauteur; ++y) {
            ligne(y, image[static_cast<std::size_t>(y)]);
        }
        for (int p = 0; p < passes; ++p) {
            for (int y = 0; y < hauteur; ++y) {
                png_write_row(png, image[static_cast<std::size_t>(y)].data());
            }
        }
    } else {
        for (int y = 0; y < hauteur; ++y) {
            ligne(y, octets);
            png_write_row(png, octets.data());
        }
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace detail

// Bytes in one row of that form.
inline std::size_t OctetsParLigne(const FormePng& forme, int largeur) {
    int echantillons = 1;
    if (forme.type == PNG_COLOR_TYPE_RGB) {
        echantillons = 3;
    } else if (forme.type == PNG_COLOR_TYPE_RGB_ALPHA) {
        echantillons = 4;
    } else if (forme.type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        echantillons = 2;
    }
    return (static_cast<std::size_t>(largeur) * echantillons * forme.profondeur + 7) / 8;
}

// A PNG written row after row, so that a page of any size costs one row of memory (an
// interlaced one is held whole).
inline bool EcrirePng(const std::string& chemin, int largeur, int hauteur, const FormePng& forme,
                      const LignePng& ligne) {
    std::FILE* fichier = std::fopen(chemin.c_str(), "wb");
    if (fichier == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = png != nullptr && info != nullptr;
    if (ok) {
        png_init_io(png, fichier);
        std::vector<png_byte> octets(OctetsParLigne(forme, largeur));
        std::vector<std::vector<png_byte>> image;
        if (forme.entrelace) {
            image.assign(static_cast<std::size_t>(hauteur), octets);
        }
        ok = detail::EcrireLignes(png, info, forme, largeur, hauteur, ligne, octets, image);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(fichier) == 0 && ok;
}

} // namespace velorne::test
