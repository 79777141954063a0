#include "render/image_indexee.h"

#include <algorithm>
#include <array>
#include <sys/mman.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELORNE_SSSE3 1
#endif

namespace velorne {

namespace {

constexpr std::size_t GrandePage = std::size_t{2} << 20;
// Sixteen colours fit one byte shuffle per byte of the colour.
constexpr std::size_t PaletteCourte = 16;

void convertirTable(const std::uint8_t* indices, QRgb* couleurs, std::size_t n,
                    const std::vector<QRgb>& palette) {
    std::array<QRgb, 256> table{};
    std::copy(palette.begin(), palette.end(), table.begin());
    for (std::size_t i = 0; i < n; ++i) {
        couleurs[i] = table[indices[i]];
    }
}

#ifdef VELORNE_SSSE3
// Each byte of the sixteen colours is looked up for sixteen pixels at once, then the four bytes
// of each pixel are interleaved back.
__attribute__((target("ssse3"))) void convertirCourte(const std::uint8_t* indices, QRgb* couleurs,
                                                      std::size_t n,
                                                      const std::vector<QRgb>& palette) {
    alignas(16) std::array<std::array<std::uint8_t, 16>, 4> octets{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            octets[k][i] = static_cast<std::uint8_t>(palette[i] >> (8 * k));
        }
    }
    const __m128i t0 = _mm_load_si128(reinterpret_cast<const __m128i*>(octets[0].data()));
    const __m128i t1 = _mm_load_si128(reinterpret_cast<const __m128i*>(octets[1].data()));
    const __m128i t2 = _mm_load_si128(reinterpret_cast<const __m128i*>(octets[2].data()));
    const __m128i t3 = _mm_load_si128(reinterpret_cast<const __m128i*>(octets[3].data()));
    std::size_t i = 0;
    // Streaming stores need 16-byte aligned colours.
    for (; i < n && (reinterpret_cast<std::uintptr_t>(couleurs + i) & 15U) != 0; ++i) {
        couleurs[i] = palette[indices[i]];
    }
    for (; i + 16 <= n; i += 16) {
        const __m128i idx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i));
        const __m128i b0 = _mm_shuffle_epi8(t0, idx);
        const __m128i b1 = _mm_shuffle_epi8(t1, idx);
        const __m128i b2 = _mm_shuffle_epi8(t2, idx);
        const __m128i b3 = _mm_shuffle_epi8(t3, idx);
        const __m128i bas01 = _mm_unpacklo_epi8(b0, b1);
        const __m128i haut01 = _mm_unpackhi_epi8(b0, b1);
        const __m128i bas23 = _mm_unpacklo_epi8(b2, b3);
        const __m128i haut23 = _mm_unpackhi_epi8(b2, b3);
        auto* sortie = reinterpret_cast<__m128i*>(couleurs + i);
        _mm_storeu_si128(sortie, _mm_unpacklo_epi16(bas01, bas23));
        _mm_storeu_si128(sortie + 1, _mm_unpackhi_epi16(bas01, bas23));
        _mm_storeu_si128(sortie + 2, _mm_unpacklo_epi16(haut01, haut23));
        _mm_storeu_si128(sortie + 3, _mm_unpackhi_epi16(haut01, haut23));
    }
    _mm_sfence();
    for (; i < n; ++i) {
        couleurs[i] = palette[indices[i]];
    }
}

bool ssse3() {
    static const bool present = __builtin_cpu_supports("ssse3");
    return present;
}
#endif

} // namespace

void* AllouerGrandesPages(std::size_t octets) {
    const std::size_t arrondie =
        (std::max<std::size_t>(octets, 1) + GrandePage - 1) / GrandePage * GrandePage;
    void* memoire = std::aligned_alloc(GrandePage, arrondie);
#ifdef MADV_HUGEPAGE
    if (memoire != nullptr) {
        ::madvise(memoire, arrondie, MADV_HUGEPAGE);
    }
#endif
    return memoire;
}

void IndicesVersCouleurs(const std::uint8_t* indices, QRgb* couleurs, std::size_t n,
                         const std::vector<QRgb>& palette) {
#ifdef VELORNE_SSSE3
    if (palette.size() <= PaletteCourte && ssse3()) {
        convertirCourte(indices, couleurs, n, palette);
        return;
    }
#endif
    convertirTable(indices, couleurs, n, palette);
}

bool ImageIndexee::commencer(int largeur, int hauteur, QRgb fond) {
    active_ = false;
    const std::size_t octets = static_cast<std::size_t>(std::max(largeur, 0)) *
                               static_cast<std::size_t>(std::max(hauteur, 0));
    if (octets > octets_ || !indices_) {
        indices_.reset(static_cast<std::uint8_t*>(AllouerGrandesPages(octets)));
        octets_ = indices_ ? octets : 0;
        if (!indices_) {
            return false;
        }
    }
    largeur_ = largeur;
    hauteur_ = hauteur;
    palette_.assign(1, fond);
    derniereCouleur_ = fond;
    dernierIndice_ = 0;
    std::fill(indices_.get(), indices_.get() + octets, std::uint8_t{0});
    directes_.assign(static_cast<std::size_t>(std::max(hauteur, 0)), Plage{});
    active_ = true;
    return true;
}

std::uint8_t ImageIndexee::indice(QRgb rgb) {
    if (rgb == derniereCouleur_) {
        return dernierIndice_;
    }
    const auto trouvee = std::find(palette_.begin(), palette_.end(), rgb);
    std::uint8_t i = Directe;
    if (trouvee != palette_.end()) {
        i = static_cast<std::uint8_t>(trouvee - palette_.begin());
    } else if (palette_.size() < Directe) {
        i = static_cast<std::uint8_t>(palette_.size());
        palette_.push_back(rgb);
    }
    derniereCouleur_ = rgb;
    dernierIndice_ = i;
    return i;
}

QRgb* ImageIndexee::ligneCouleurs(QImage& image, int py) {
    return reinterpret_cast<QRgb*>(image.bits() +
                                   static_cast<qsizetype>(py) * image.bytesPerLine());
}

void ImageIndexee::rendreDirecte(QImage& image, QRect zone) {
    zone &= QRect(0, 0, largeur_, hauteur_);
    for (int py = zone.top(); py <= zone.bottom(); ++py) {
        std::uint8_t* indices = ligne(py);
        QRgb* couleurs = ligneCouleurs(image, py);
        for (int px = zone.left(); px <= zone.right(); ++px) {
            if (indices[px] != Directe) {
                couleurs[px] = palette_[indices[px]];
                indices[px] = Directe;
            }
        }
        marquerDirecte(py, zone.left(), zone.right());
    }
}

void ImageIndexee::terminer(QImage& image) {
    active_ = false;
    for (int py = 0; py < hauteur_; ++py) {
        const std::uint8_t* indices = ligne(py);
        QRgb* couleurs = ligneCouleurs(image, py);
        const Plage p = directes_[static_cast<std::size_t>(py)];
        const int debut = std::clamp(p.debut, 0, largeur_);
        const int fin = std::clamp(p.fin + 1, debut, largeur_);
        IndicesVersCouleurs(indices, couleurs, static_cast<std::size_t>(debut), palette_);
        for (int px = debut; px < fin; ++px) {
            if (indices[px] != Directe) {
                couleurs[px] = palette_[indices[px]];
            }
        }
        IndicesVersCouleurs(indices + fin, couleurs + fin, static_cast<std::size_t>(largeur_ - fin),
                            palette_);
    }
}

} // namespace velorne
