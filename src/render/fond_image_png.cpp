/*
 * Decodes a PNG through libpng into the smallest QImage that holds it, reading its bytes from a
 * QIODevice. LirePngFond sets up libpng so that every error becomes a long jump. Decoder then
 * reads the header, refuses oversized or interlaced files, asks for 8-bit channels without alpha
 * and reads row by row. Palette and grey files go straight into an Indexed8 picture. True-colour
 * rows are indexed through Palette until a 257th colour makes PasserEnRvb rebuild the rows so far
 * as RGB888, and later rows are read straight into that. All decoding state lives in Lecture, in
 * the caller's frame.
 */
#include "render/fond_image_png.h"

#include <array>
#include <cstdint>
#include <png.h>
#include <vector>

namespace velorne {

namespace {

// Up to 256 colours met so far in a true-colour file, found again by a small hash table.
class Palette {
public:
    // A slot of -1 is empty; other slots hold an index into couleurs_.
    Palette() { cases_.fill(-1); }

    // Index of the colour, added when new; -1 once a 257th colour comes.
    int indice(QRgb c) {
        // The colour is multiplied and its top 12 bits kept as the slot. At most 256 of the 4096
        // slots are ever taken, so probing always meets an empty slot and the loop ends.
        std::uint32_t h = (c * 2654435761U) >> (32 - BitsCases);
        while (cases_[h] >= 0) {
            if (couleurs_[static_cast<std::size_t>(cases_[h])] == c) {
                return cases_[h];
            }
            // Linear probing, wrapping at the end since NombreCases is a power of two.
            h = (h + 1) & (NombreCases - 1);
        }
        // Checked only once an empty slot is met, so a colour already known is still found when
        // the palette is full.
        if (couleurs_.size() == 256) {
            return -1;
        }
        cases_[h] = static_cast<std::int16_t>(couleurs_.size());
        couleurs_.push_back(c);
        return cases_[h];
    }
    const std::vector<QRgb>& couleurs() const { return couleurs_; }

private:
    static constexpr int BitsCases = 12;
    static constexpr std::uint32_t NombreCases = 1U << BitsCases;
    std::array<std::int16_t, NombreCases> cases_{};
    std::vector<QRgb> couleurs_;
};

// Everything the decoding changes lives here, outside the frame that libpng may jump out of.
struct Lecture {
    QIODevice* appareil = nullptr;
    qint64 pixelsMaximum = 0;
    PngFond resultat;
    bool vraiesCouleurs = false; // three bytes a pixel come from libpng
    std::vector<png_byte> ligne; // one row of a true-colour file while it is indexed
    Palette palette;
};

void Lire(png_structp png, png_bytep octets, png_size_t taille) {
    // A short read raises a libpng error, which Erreur turns into a jump back to Decoder, and the
    // file is then reported unreadable.
    auto* lecture = static_cast<Lecture*>(png_get_io_ptr(png));
    const auto voulus = static_cast<qint64>(taille);
    if (lecture->appareil->read(reinterpret_cast<char*>(octets), voulus) != voulus) {
        png_error(png, "fin de fichier");
    }
}

void Erreur(png_structp png, png_const_charp) {
    // Never returns: the jump to the setjmp in Decoder is the only way out of a libpng error.
    png_longjmp(png, 1);
}

void Avertissement(png_structp, png_const_charp) {}

QList<QRgb> Gris() {
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i) {
        table[i] = qRgb(i, i, i);
    }
    return table;
}

QList<QRgb> TablePng(png_structp png, png_infop info) {
    // Entries past the file's palette stay black, so any byte index reads a defined colour.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    png_colorp couleurs = nullptr;
    int nombre = 0;
    if (png_get_PLTE(png, info, &couleurs, &nombre) != 0) {
        for (int i = 0; i < nombre && i < 256; ++i) {
            table[i] = qRgb(couleurs[i].red, couleurs[i].green, couleurs[i].blue);
        }
    }
    return table;
}

// The picture for the decoded rows, its colour table and resolution; false when it cannot
// be had (too large for the memory left).
bool Preparer(png_structp png, png_infop info, Lecture& l) {
    const int largeur = l.resultat.taille.width();
    const int hauteur = l.resultat.taille.height();
    const int type = png_get_color_type(png, info);
    // Grey and grey-with-alpha lack the colour bit; a palette file has it but stays one byte a
    // pixel.
    l.vraiesCouleurs = (type & PNG_COLOR_MASK_COLOR) != 0 && type != PNG_COLOR_TYPE_PALETTE;
    QImage& image = l.resultat.image;
    // Indexed8 even for true colour: the picture starts as indices and turns into RGB888 only when
    // a 257th colour appears.
    image = QImage(largeur, hauteur, QImage::Format_Indexed8);
    if (image.isNull()) {
        return false;
    }
    if (type == PNG_COLOR_TYPE_PALETTE) {
        image.setColorTable(TablePng(png, info));
    } else if (!l.vraiesCouleurs) {
        image.setColorTable(Gris());
    } else {
        l.ligne.resize(static_cast<std::size_t>(largeur) * 3);
    }
    png_uint_32 rx = 0;
    png_uint_32 ry = 0;
    int unite = 0;
    // Only resolutions in metres are kept, and only values that fit the int that setDotsPerMeter
    // takes.
    if (png_get_pHYs(png, info, &rx, &ry, &unite) != 0 && unite == PNG_RESOLUTION_METER && rx > 0 &&
        ry > 0 && rx <= INT32_MAX && ry <= INT32_MAX) {
        image.setDotsPerMeterX(static_cast<int>(rx));
        image.setDotsPerMeterY(static_cast<int>(ry));
    }
    return true;
}

// A 257th colour at row y: the rows so far go over to three bytes a pixel.
bool PasserEnRvb(Lecture& l, int y) {
    const QImage& indexee = l.resultat.image;
    // Rows before y are rebuilt from their indices. Row y, only partly indexed, is copied raw from
    // the row buffer instead.
    QImage rvb(indexee.width(), indexee.height(), QImage::Format_RGB888);
    if (rvb.isNull()) {
        return false;
    }
    rvb.setDotsPerMeterX(indexee.dotsPerMeterX());
    rvb.setDotsPerMeterY(indexee.dotsPerMeterY());
    const std::vector<QRgb>& couleurs = l.palette.couleurs();
    for (int j = 0; j < y; ++j) {
        const uchar* source = indexee.constScanLine(j);
        uchar* cible = rvb.scanLine(j);
        for (int x = 0; x < indexee.width(); ++x) {
            const QRgb c = couleurs[source[x]];
            cible[3 * x] = static_cast<uchar>(qRed(c));
            cible[3 * x + 1] = static_cast<uchar>(qGreen(c));
            cible[3 * x + 2] = static_cast<uchar>(qBlue(c));
        }
    }
    std::copy(l.ligne.begin(), l.ligne.end(), rvb.scanLine(y));
    l.resultat.image = std::move(rvb);
    // An empty buffer tells Decoder to read the remaining rows straight into the RGB888 picture.
    l.ligne = {};
    return true;
}

// The true-colour row just read, as indices; false once it holds a 257th colour.
bool IndexerLigne(Lecture& l, int y) {
    uchar* cible = l.resultat.image.scanLine(y);
    const png_byte* p = l.ligne.data();
    QRgb precedente = 0;
    int indice = -1;
    for (int x = 0; x < l.resultat.image.width(); ++x, p += 3) {
        const QRgb c = qRgb(p[0], p[1], p[2]);
        // A run of one colour reuses the last index; indice < 0 forces a lookup on the first
        // pixel.
        if (indice < 0 || c != precedente) {
            indice = l.palette.indice(c);
            if (indice < 0) {
                return false;
            }
            precedente = c;
        }
        cible[x] = static_cast<uchar>(indice);
    }
    return true;
}

// Row after row into the picture. A jump back from libpng lands here with only plain values
// in this frame.
bool Decoder(png_structp png, png_infop info, Lecture& l) {
    // The locals here are plain values, so a jump back skips no destructor; the picture and
    // buffers live in Lecture.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    png_uint_32 largeur = 0;
    png_uint_32 hauteur = 0;
    int profondeur = 0;
    int type = 0;
    int entrelacement = 0;
    png_get_IHDR(png, info, &largeur, &hauteur, &profondeur, &type, &entrelacement, nullptr,
                 nullptr);
    l.resultat.taille = QSize(static_cast<int>(largeur), static_cast<int>(hauteur));
    // Taken in 64 bits: a 70000 by 70000 header gives 4.9e9 pixels and is refused before any row
    // is decoded.
    if (static_cast<qint64>(largeur) * static_cast<qint64>(hauteur) > l.pixelsMaximum) {
        l.resultat.etat = EtatPngFond::TropGrand;
        // True with a state other than Lu: LirePngFond then drops the image but keeps taille.
        return true;
    }
    if (entrelacement != PNG_INTERLACE_NONE) {
        l.resultat.etat = EtatPngFond::Entrelace;
        return true;
    }
    // After these transforms every pixel is one byte (palette index or grey) or three (RGB), 8
    // bits each.
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_packing(png);
    } else if ((type & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    png_read_update_info(png, info);
    if (!Preparer(png, info, l)) {
        return false;
    }
    const png_size_t attendus = static_cast<png_size_t>(largeur) * (l.vraiesCouleurs ? 3 : 1);
    // png_read_row writes rowbytes bytes into a row sized for width or 3 × width. For 100
    // true-colour pixels that is 300, and any other count stops the reading.
    if (png_get_rowbytes(png, info) != attendus) {
        return false;
    }
    for (int y = 0; y < static_cast<int>(hauteur); ++y) {
        if (!l.vraiesCouleurs) {
            png_read_row(png, l.resultat.image.scanLine(y), nullptr);
        } else if (!l.ligne.empty()) {
            png_read_row(png, l.ligne.data(), nullptr);
            // A failed indexing falls back to RGB888; the file is unreadable only when that
            // picture cannot be allocated.
            if (!IndexerLigne(l, y) && !PasserEnRvb(l, y)) {
                return false;
            }
        } else {
            png_read_row(png, l.resultat.image.scanLine(y), nullptr);
        }
    }
    // Still indexed after the last row: the colours met become the table, with unused entries
    // black.
    if (l.resultat.image.format() == QImage::Format_Indexed8 && l.vraiesCouleurs) {
        QList<QRgb> table(256, qRgb(0, 0, 0));
        const std::vector<QRgb>& couleurs = l.palette.couleurs();
        std::copy(couleurs.begin(), couleurs.end(), table.begin());
        l.resultat.image.setColorTable(table);
    }
    l.resultat.etat = EtatPngFond::Lu;
    return true;
}

} // namespace

PngFond LirePngFond(QIODevice& appareil, qint64 pixelsMaximum) {
    Lecture lecture;
    lecture.appareil = &appareil;
    lecture.pixelsMaximum = pixelsMaximum;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Erreur, &Avertissement);
    if (png == nullptr) {
        return {};
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    png_set_read_fn(png, &lecture, &Lire);
    const bool ok = Decoder(png, info, lecture);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        // Only the size from the header survives a failed decoding.
        return {EtatPngFond::Illisible, {}, lecture.resultat.taille};
    }
    if (lecture.resultat.etat != EtatPngFond::Lu) {
        lecture.resultat.image = QImage();
    }
    return std::move(lecture.resultat);
}

} // namespace velorne
