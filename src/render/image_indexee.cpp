/*
 * Backs ImageIndexee: memory for the picture of indices, the palette search, and the expansion of
 * indices into colours. commencer maps zeroed memory aligned to the large page, or zero-fills the
 * memory it already holds, so that every pixel starts as index 0, the background. Drawing code
 * then writes indices through ligne and indice, text goes through copier and reprendre, and
 * terminer expands every row into the colour picture, on two threads when the picture is large.
 * The expansion uses byte shuffles when the palette has at most sixteen colours and the processor
 * has SSSE3, and a 256-entry table otherwise.
 */
#include "render/image_indexee.h"

#include <algorithm>
#include <array>
#include <sys/mman.h>
#include <system_error>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Only x86 builds have the shuffle path; elsewhere every expansion goes through the table.
#define VELORNE_SSSE3 1
#endif

namespace velorne {

namespace {

// Sixteen colours fit one byte shuffle per byte of the colour.
constexpr std::size_t PaletteCourte = 16;
// Indices are bytes.
constexpr std::size_t TaillePalette = 256;

void convertirTable(const std::uint8_t* indices, QRgb* couleurs, std::size_t n,
                    const std::vector<QRgb>& palette) {
    // Copied into 256 entries so that any byte index reads a defined value; entries past the
    // palette are zero.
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
    // octets[k][i] holds byte k of colour i; entries past the palette stay zero.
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
    for (; i + 16 <= n; i += 16) {
        const __m128i idx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i));
        // Each index picks byte k of its colour from plane k; the indices stay below sixteen
        // because the palette is that small.
        const __m128i b0 = _mm_shuffle_epi8(t0, idx);
        const __m128i b1 = _mm_shuffle_epi8(t1, idx);
        const __m128i b2 = _mm_shuffle_epi8(t2, idx);
        const __m128i b3 = _mm_shuffle_epi8(t3, idx);
        // Interleaving the planes by bytes, then by 16-bit pairs, rebuilds each pixel's four bytes
        // in memory order, four pixels per store.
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
    // Rounded up to whole large pages, at least one, since aligned_alloc wants a size that is a
    // multiple of the alignment: 5 MiB becomes 6 MiB.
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

void LibererPages::operator()(std::uint8_t* p) const {
    ::munmap(p, octets);
}

// Pages fresh from the system read as zeros, so that a first picture of the background needs
// no clearing; aligned to the large page, which the system may then use.
std::unique_ptr<std::uint8_t[], ImageIndexee::Liberer>
ImageIndexee::PagesNulles(std::size_t octets) {
    const std::size_t arrondie =
        (std::max<std::size_t>(octets, 1) + GrandePage - 1) / GrandePage * GrandePage;
    // One large page more than needed, so that an aligned start lies inside the mapping.
    const std::size_t carte = arrondie + GrandePage;
    void* memoire =
        ::mmap(nullptr, carte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memoire == MAP_FAILED) {
        return {nullptr, Liberer{}};
    }
    auto* debut = static_cast<std::uint8_t*>(memoire);
    const auto adresse = reinterpret_cast<std::uintptr_t>(debut);
    // The bytes up to the next 2 MiB boundary. A mapping 4 KiB past a boundary gives avant = 2 MiB
    // − 4 KiB, unmapped here, and the 4 KiB left after the aligned part are unmapped below.
    const std::size_t avant = (GrandePage - adresse % GrandePage) % GrandePage;
    if (avant > 0) {
        ::munmap(debut, avant);
    }
    ::munmap(debut + avant + arrondie, GrandePage - avant);
#ifdef MADV_HUGEPAGE
    ::madvise(debut + avant, arrondie, MADV_HUGEPAGE);
#endif
    return {debut + avant, Liberer{arrondie}};
}

void IndicesVersCouleurs(const std::uint8_t* indices, QRgb* couleurs, std::size_t n,
                         const std::vector<QRgb>& palette) {
#ifdef VELORNE_SSSE3
    // The shuffle reads only sixteen entries, so larger palettes go to the table.
    if (palette.size() <= PaletteCourte && ssse3()) {
        convertirCourte(indices, couleurs, n, palette);
        return;
    }
#endif
    convertirTable(indices, couleurs, n, palette);
}

bool ImageIndexee::commencer(int largeur, int hauteur, QRgb fond) {
    // Set inactive first, so a failed allocation leaves the picture unusable until a later call
    // succeeds.
    active_ = false;
    const std::size_t octets = static_cast<std::size_t>(std::max(largeur, 0)) *
                               static_cast<std::size_t>(std::max(hauteur, 0));
    // octets_ is the size of the mapping held; a new picture that fits in it reuses it.
    const bool neuve = octets > octets_ || !indices_;
    if (neuve) {
        // The old mapping is released when replaced. Fresh pages are zero, so only a reused buffer
        // needs the fill below.
        indices_ = PagesNulles(octets);
        octets_ = indices_ ? octets : 0;
        if (!indices_) {
            return false;
        }
    }
    largeur_ = largeur;
    hauteur_ = hauteur;
    palette_.assign(1, fond);
    // Every cache slot maps the background to index 0 until other colours take it.
    connues_.fill({fond, 0});
    if (!neuve) {
        std::fill(indices_.get(), indices_.get() + octets, std::uint8_t{0});
    }
    active_ = true;
    return true;
}

std::optional<std::uint8_t> ImageIndexee::indiceCherche(QRgb rgb) {
    const auto trouvee = std::find(palette_.begin(), palette_.end(), rgb);
    // Palette full and colour unknown: no index. A colour already in the palette is still found.
    if (trouvee == palette_.end() && palette_.size() >= TaillePalette) {
        return std::nullopt;
    }
    const auto i = static_cast<std::uint8_t>(trouvee - palette_.begin());
    // A new colour takes the next position: with three colours met it gets index 3.
    if (trouvee == palette_.end()) {
        palette_.push_back(rgb);
    }
    // The four cache slots are taken in turn, the oldest replaced first.
    connues_[prochaine_] = {rgb, i};
    prochaine_ = (prochaine_ + 1) % connues_.size();
    return i;
}

QImage ImageIndexee::copier(QRect zone, const QImage& modele) const {
    QImage copie(zone.size(), QImage::Format_RGB32);
    copie.setDotsPerMeterX(modele.dotsPerMeterX());
    copie.setDotsPerMeterY(modele.dotsPerMeterY());
    for (int y = 0; y < zone.height(); ++y) {
        IndicesVersCouleurs(indices_.get() + decalage(zone.top() + y) + zone.left(),
                            reinterpret_cast<QRgb*>(copie.scanLine(y)),
                            static_cast<std::size_t>(zone.width()), palette_);
    }
    return copie;
}

bool ImageIndexee::reprendre(QRect zone, const QImage& copie) {
    for (int y = 0; y < zone.height(); ++y) {
        std::uint8_t* indices = ligne(zone.top() + y) + zone.left();
        const auto* couleurs = reinterpret_cast<const QRgb*>(copie.constScanLine(y));
        for (int x = 0; x < zone.width(); ++x) {
            // Unchanged pixels are skipped, so a box the text barely touches costs one compare per
            // pixel.
            if (palette_[indices[x]] == couleurs[x]) {
                continue;
            }
            const std::optional<std::uint8_t> i = indice(couleurs[x]);
            if (!i) {
                return false;
            }
            indices[x] = *i;
        }
    }
    return true;
}

void ImageIndexee::convertirLignes(uchar* bits, qsizetype pas, int haut, int bas) const {
    for (int py = haut; py < bas; ++py) {
        IndicesVersCouleurs(indices_.get() + decalage(py),
                            reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(py) * pas),
                            static_cast<std::size_t>(largeur_), palette_);
    }
}

void ImageIndexee::terminer(QImage& image) {
    active_ = false;
    // largeur_ colours of four bytes are written on each of hauteur_ rows, so the picture must be
    // at least that large.
    uchar* bits = image.bits();
    const qsizetype pas = image.bytesPerLine();
    // The colours are four times the bytes of the indices: a large picture shares the writing
    // with a second core.
    constexpr std::int64_t Partage = std::int64_t{1} << 20;
    const int milieu = hauteur_ / 2;
    std::optional<std::thread> aide;
    // From 2^20 pixels (1024 by 1024) on, with more than one core, a helper writes rows [milieu,
    // hauteur_) while this thread writes the rows above.
    if (static_cast<std::int64_t>(largeur_) * hauteur_ >= Partage &&
        std::thread::hardware_concurrency() > 1) {
        try {
            aide.emplace(
                [this, bits, pas, milieu] { convertirLignes(bits, pas, milieu, hauteur_); });
        } catch (const std::system_error&) {
            // No thread to be had: one core writes it all.
        }
    }
    convertirLignes(bits, pas, 0, aide ? milieu : hauteur_);
    if (aide) {
        // Joined before returning, so every row is written when the caller reads the picture;
        // meanwhile the helper only reads the indices and palette_.
        aide->join();
    }
}

} // namespace velorne
