#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace velorne {

// The large page of the system's memory.
inline constexpr std::size_t GrandePage = std::size_t{2} << 20;

// Memory for a large picture, which the system may map with 2 MiB pages: shapes walk it row
// after row, rows a few 4 KiB pages apart. Released with std::free; null when none is left.
void* AllouerGrandesPages(std::size_t octets);

// n bytes of one value. Most runs of a shape are a few dozen pixels: a call to memset would
// cost more than the stores, and two overlapping stores cover any length up to twice theirs.
inline void RemplirOctets(std::uint8_t* p, int n, std::uint8_t valeur) {
    constexpr int Long = 64;
    if (n >= Long) {
        std::memset(p, valeur, static_cast<std::size_t>(n));
        return;
    }
    const std::uint64_t motif = 0x0101010101010101ULL * valeur;
    if (n >= 16) {
        const std::uint64_t double_[2] = {motif, motif};
        for (int fait = 0; fait < n - 16; fait += 16) {
            std::memcpy(p + fait, double_, 16);
        }
        std::memcpy(p + n - 16, double_, 16);
    } else if (n >= 8) {
        std::memcpy(p, &motif, 8);
        std::memcpy(p + n - 8, &motif, 8);
    } else if (n >= 4) {
        std::memcpy(p, &motif, 4);
        std::memcpy(p + n - 4, &motif, 4);
    } else if (n > 1) {
        p[0] = valeur;
        p[n - 1] = valeur;
        p[n / 2] = valeur;
    } else if (n == 1) {
        *p = valeur; // a column of the grid, a vertical line: one store a row
    }
}

// Writes the colours of n palette indices; every index lies inside the palette.
void IndicesVersCouleurs(const std::uint8_t* indices, QRgb* couleurs, std::size_t n,
                         const std::vector<QRgb>& palette);

// Pages mapped for one picture alone, returned to the system.
struct LibererPages {
    std::size_t octets = 0;
    void operator()(std::uint8_t* p) const;
};

// A picture of one byte per pixel, the index of its colour in the palette of the colours met
// so far, painted in place of a large colour picture while a whole redraw lasts: a row of a
// shape touches a quarter of the bytes, and the whole picture keeps to the processor's cache
// where the colour picture cannot. A text is painted by the font engine on a copy of the pixels
// of its box, taken back as indices.
class ImageIndexee {
public:
    // Every pixel of a picture of this size in one colour; the colour picture is left as it is
    // until terminer. False, and inactive, when there is no memory for it.
    bool commencer(int largeur, int hauteur, QRgb fond);
    bool active() const { return active_; }

    // The colour's index, taken into the palette while there is room.
    std::optional<std::uint8_t> indice(QRgb rgb) {
        for (const Connue& connue : connues_) {
            if (connue.rgb == rgb) {
                return connue.indice;
            }
        }
        return indiceCherche(rgb);
    }

    std::uint8_t* ligne(int py) { return indices_.get() + decalage(py); }
    const std::uint8_t* ligne(int py) const { return indices_.get() + decalage(py); }
    int largeur() const { return largeur_; }
    int hauteur() const { return hauteur_; }
    // The colours of the indices met so far, each once.
    const std::vector<QRgb>& palette() const { return palette_; }
    QRgb couleur(int px, int py) const {
        return palette_[indices_[static_cast<std::size_t>(decalage(py) + px)]];
    }

    // The colours of the zone, for the font engine to paint on.
    QImage copier(QRect zone, const QImage& modele) const;
    // The painted copy back as indices; false when the palette has no room for one of its
    // colours, some of its pixels then taken back and the rest not.
    bool reprendre(QRect zone, const QImage& copie);
    // Writes every colour into the picture and stops.
    void terminer(QImage& image);

private:
    using Liberer = LibererPages;

    std::ptrdiff_t decalage(int py) const {
        return static_cast<std::ptrdiff_t>(py) * static_cast<std::ptrdiff_t>(largeur_);
    }
    static std::unique_ptr<std::uint8_t[], Liberer> PagesNulles(std::size_t octets);
    void convertirLignes(uchar* bits, qsizetype pas, int haut, int bas) const;

    std::unique_ptr<std::uint8_t[], Liberer> indices_;
    std::size_t octets_ = 0;
    int largeur_ = 0;
    int hauteur_ = 0;
    std::vector<QRgb> palette_;
    std::optional<std::uint8_t> indiceCherche(QRgb rgb);
    // Shapes come in runs of a few colours: the last ones asked save the palette search. The
    // background is index 0, and each slot holds it until another colour takes it.
    struct Connue {
        QRgb rgb = 0;
        std::uint8_t indice = 0;
    };
    std::array<Connue, 4> connues_{};
    std::size_t prochaine_ = 0;
    bool active_ = false;
};

} // namespace velorne
