#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace velorne {

// Memory for a large picture, which the system may map with 2 MiB pages: shapes walk it row
// after row, rows a few 4 KiB pages apart. Released with std::free; null when none is left.
void* AllouerGrandesPages(std::size_t octets);

// n bytes of one value. Most runs of a shape are a few dozen pixels: a call to memset would
// cost more than the stores.
inline void RemplirOctets(std::uint8_t* p, int n, std::uint8_t valeur) {
    constexpr int Long = 64;
    if (n >= Long) {
        std::memset(p, valeur, static_cast<std::size_t>(n));
        return;
    }
    const std::uint64_t motif = 0x0101010101010101ULL * valeur;
    for (; n >= 8; n -= 8, p += 8) {
        std::memcpy(p, &motif, 8);
    }
    if ((n & 4) != 0) {
        std::memcpy(p, &motif, 4);
        p += 4;
    }
    if ((n & 2) != 0) {
        std::memcpy(p, &motif, 2);
        p += 2;
    }
    if ((n & 1) != 0) {
        *p = valeur;
    }
}

// Writes the colours of n palette indices; every index must lie inside the palette.
void IndicesVersCouleurs(const std::uint8_t* indices, QRgb* couleurs, std::size_t n,
                         const std::vector<QRgb>& palette);

// A picture of one byte per pixel, the index of its colour in the palette of the colours met
// so far, painted in place of a large colour picture while a whole redraw lasts: a row of a
// shape touches a quarter of the bytes, and the whole picture keeps to the processor's cache
// where the colour picture cannot. Pixels whose colour has no index (texts smoothed by the font
// engine, colours past the palette's room) are marked Directe and kept in the colour picture.
class ImageIndexee {
public:
    static constexpr std::uint8_t Directe = 255;

    // Every pixel of a picture of this size in one colour; the colour picture is left as it is
    // until terminer. False, and inactive, when there is no memory for it.
    bool commencer(int largeur, int hauteur, QRgb fond);
    bool active() const { return active_; }

    // The colour's index, taken into the palette while there is room; Directe past it.
    std::uint8_t indice(QRgb rgb);
    QRgb couleur(std::uint8_t indice) const { return palette_[indice]; }

    std::uint8_t* ligne(int py) { return indices_.get() + decalage(py); }
    const std::uint8_t* ligne(int py) const { return indices_.get() + decalage(py); }
    // Pixels x0..x1 of the row may be Directe.
    void marquerDirecte(int py, int x0, int x1) {
        Plage& p = directes_[static_cast<std::size_t>(py)];
        p.debut = std::min(p.debut, x0);
        p.fin = std::max(p.fin, x1);
    }

    // Writes the colours of the zone into the picture; its pixels then become Directe.
    void rendreDirecte(QImage& image, QRect zone);
    // Writes every colour into the picture and stops.
    void terminer(QImage& image);

private:
    struct Liberer {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };

    static QRgb* ligneCouleurs(QImage& image, int py);
    std::ptrdiff_t decalage(int py) const {
        return static_cast<std::ptrdiff_t>(py) * static_cast<std::ptrdiff_t>(largeur_);
    }

    std::unique_ptr<std::uint8_t[], Liberer> indices_;
    std::size_t octets_ = 0;
    int largeur_ = 0;
    int hauteur_ = 0;
    std::vector<QRgb> palette_;
    // Where each row may hold Directe pixels; empty when debut > fin.
    struct Plage {
        int debut = std::numeric_limits<int>::max();
        int fin = -1;
    };
    std::vector<Plage> directes_;
    // Shapes come in runs of one colour: the last one asked saves the palette search.
    QRgb derniereCouleur_ = 0;
    std::uint8_t dernierIndice_ = Directe;
    bool active_ = false;
};

} // namespace velorne
