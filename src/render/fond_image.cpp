#include "render/fond_image.h"

#include "document/fichier_ordinaire.h"
#include "render/fond_image_png.h"
#include "render/qt_couleur.h"
#include "render/raster_surface.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace velorne {

namespace {

constexpr double MetresParPouce = 0.0254;
// Enough of a file's start to reach the chunks and segments that carry the resolution.
constexpr qint64 EnteteMaximum = 1 << 20;

std::uint32_t Mot32(const QByteArray& o, qsizetype i) {
    auto u = [&o](qsizetype k) { return static_cast<std::uint32_t>(static_cast<uchar>(o[k])); };
    return (u(i) << 24) | (u(i + 1) << 16) | (u(i + 2) << 8) | u(i + 3);
}

std::uint32_t Mot16(const QByteArray& o, qsizetype i) {
    auto u = [&o](qsizetype k) { return static_cast<std::uint32_t>(static_cast<uchar>(o[k])); };
    return (u(i) << 8) | u(i + 1);
}

// The pHYs chunk of a PNG, in metres, when its unit is the metre.
std::optional<Resolution> PhysPng(const QByteArray& o) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!o.startsWith(signature)) {
        return std::nullopt;
    }
    qsizetype i = signature.size();
    while (i + 8 <= o.size()) {
        const std::uint32_t longueur = Mot32(o, i);
        const QByteArray type = o.mid(i + 4, 4);
        if (type == "IDAT" || type == "IEND" || longueur > static_cast<std::uint32_t>(o.size())) {
            break;
        }
        if (type == "pHYs" && longueur == 9 && i + 17 <= o.size() && o[i + 16] == 1) {
            return Resolution{Mot32(o, i + 8) * MetresParPouce, Mot32(o, i + 12) * MetresParPouce};
        }
        i += 12 + static_cast<qsizetype>(longueur);
    }
    return std::nullopt;
}

// The density of a JFIF header, per inch or per centimetre.
std::optional<Resolution> DensiteJfif(const QByteArray& o) {
    if (o.size() < 18 || static_cast<uchar>(o[0]) != 0xFF || static_cast<uchar>(o[1]) != 0xD8 ||
        static_cast<uchar>(o[2]) != 0xFF || static_cast<uchar>(o[3]) != 0xE0 ||
        o.mid(6, 5) != QByteArray("JFIF\0", 5)) {
        return std::nullopt;
    }
    const int unite = static_cast<uchar>(o[13]);
    const double x = Mot16(o, 14);
    const double y = Mot16(o, 16);
    if (unite == 1) {
        return Resolution{x, y};
    }
    if (unite == 2) {
        return Resolution{x * 2.54, y * 2.54};
    }
    return std::nullopt;
}

// A whole number of dots per inch stored in dots per metre comes back a hair off.
double Arrondir(double dpi) {
    const double entier = std::round(dpi);
    return std::fabs(dpi - entier) < 0.02 ? entier : dpi;
}

// Out of the bounds a typed resolution has, a stored one is as good as none: the scale it
// gives could not be read back from the settings file.
std::optional<Resolution> Valide(Resolution r) {
    auto dansLesBornes = [](double dpi) {
        return dpi >= ResolutionMinimum && dpi <= ResolutionMaximum;
    };
    r = {Arrondir(r.x), Arrondir(r.y)};
    if (!dansLesBornes(r.x) || !dansLesBornes(r.y)) {
        return std::nullopt;
    }
    return r;
}

// Image coordinate under a pixel centre, or -1 outside the image.
int IndiceImage(double unite, double decalage, double echelle, int taille) {
    const double i = std::floor((unite - decalage) / echelle);
    return i >= 0 && i < taille ? static_cast<int>(i) : -1;
}

std::vector<int> Table(int pixels, double origine, double etendue, double decalage, double echelle,
                       int taille) {
    std::vector<int> table(static_cast<std::size_t>(pixels));
    for (int p = 0; p < pixels; ++p) {
        const double unite = origine + (p + 0.5) * etendue / pixels;
        table[static_cast<std::size_t>(p)] = IndiceImage(unite, decalage, echelle, taille);
    }
    return table;
}

// One channel of the image mixed with the background's, for every value it can take.
std::array<QRgb, 256> Canal(int arriere, int t, int decalage) {
    std::array<QRgb, 256> table{};
    for (int v = 0; v < 256; ++v) {
        table[static_cast<std::size_t>(v)] =
            static_cast<QRgb>((v * (100 - t) + arriere * t + 50) / 100) << decalage;
    }
    return table;
}

// The pixels of one row of the image at the columns the table gives, mixed.
template <typename Pixel>
void Composer(const QRgb* d, QRgb* o, int debut, int fin, const int* colonnes, QRgb cle,
              Pixel pixel) {
    for (int x = debut; x < fin; ++x) {
        const QRgb p = d[x];
        o[x] = (p | 0xff000000U) == cle ? pixel(colonnes[x]) : p;
    }
}

bool FormatLu(QImage::Format format) {
    return format == QImage::Format_Indexed8 || format == QImage::Format_Grayscale8 ||
           format == QImage::Format_RGB888 || format == QImage::Format_RGB32;
}

// The resolution the picture or the start of its file holds.
std::optional<Resolution> ResolutionStockee(const QImage& image, const QByteArray& entete) {
    // Qt gives every image the screen's resolution when the file holds none: a value other
    // than that one was read from the file.
    const QImage neuve(1, 1, QImage::Format_RGB32);
    if (image.dotsPerMeterX() != neuve.dotsPerMeterX() ||
        image.dotsPerMeterY() != neuve.dotsPerMeterY()) {
        return Valide(
            {image.dotsPerMeterX() * MetresParPouce, image.dotsPerMeterY() * MetresParPouce});
    }
    // The same value may still be in the file: look at the headers that can hold it.
    if (auto r = PhysPng(entete)) {
        return Valide(*r);
    }
    if (auto r = DensiteJfif(entete)) {
        return Valide(*r);
    }
    return std::nullopt;
}

QString RaisonQt(QImageReader::ImageReaderError erreur) {
    switch (erreur) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("fichier introuvable");
    case QImageReader::DeviceError:
        return QStringLiteral("lecture du fichier impossible");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("format d'image non reconnu");
    case QImageReader::InvalidDataError:
        return QStringLiteral("données d'image invalides");
    default:
        return QStringLiteral("image illisible");
    }
}

bool TropDePixels(QSize taille) {
    return taille.isValid() &&
           static_cast<qint64>(taille.width()) * taille.height() > PixelsFondMaximum;
}

ImageFondLue Refus(EchecImageFond echec, QString raison, QSize taille = {}) {
    ImageFondLue lue;
    lue.echec = echec;
    lue.raison = std::move(raison);
    lue.taille = taille;
    if (echec == EchecImageFond::TropGrande) {
        lue.raison = QStringLiteral("%1 x %2 pixels, plus que les %3 millions de pixels "
                                    "qu'une image de fond peut avoir")
                         .arg(taille.width())
                         .arg(taille.height())
                         .arg(PixelsFondMaximum / 1'000'000);
    }
    return lue;
}

// Any image Qt reads, its allocation limit raised for this reader alone to the largest image
// allowed; kept in the format Qt gives when it is one the composer reads directly.
ImageFondLue LireParQt(QIODevice& appareil) {
    QImageReader lecteur(&appareil);
    lecteur.setAutoTransform(true);
    const QSize annoncee = lecteur.size();
    if (TropDePixels(annoncee)) {
        return Refus(EchecImageFond::TropGrande, {}, annoncee);
    }
    constexpr int OctetsParPixelMaximum = 8; // a 16-bit RGBA decoding
    lecteur.setAllocationLimit(
        static_cast<int>(PixelsFondMaximum * OctetsParPixelMaximum / (1024 * 1024) + 1));
    ImageFondLue lue;
    lue.image = lecteur.read();
    if (lue.image.isNull()) {
        const QSize taille = lecteur.size();
        return TropDePixels(taille)
                   ? Refus(EchecImageFond::TropGrande, {}, taille)
                   : Refus(EchecImageFond::Illisible, RaisonQt(lecteur.error()), taille);
    }
    lue.taille = lue.image.size();
    if (TropDePixels(lue.taille)) {
        return Refus(EchecImageFond::TropGrande, {}, lue.taille);
    }
    switch (lue.image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
        break;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        lue.image = lue.image.convertToFormat(QImage::Format_Indexed8);
        break;
    default:
        // In place where Qt can (ARGB32 to RGB32 among others): no second copy.
        lue.image.convertTo(QImage::Format_RGB32);
        break;
    }
    if (lue.image.isNull()) {
        return Refus(EchecImageFond::Illisible, QStringLiteral("mémoire insuffisante"), lue.taille);
    }
    return lue;
}

} // namespace

ImageFondLue LireImageFond(const QString& chemin) {
    const FichierOrdinaire fichier(std::filesystem::path(chemin.toStdString()));
    switch (fichier.etat()) {
    case FichierOrdinaire::Etat::Absent:
        return Refus(EchecImageFond::Absente, QStringLiteral("fichier introuvable"));
    case FichierOrdinaire::Etat::PasOrdinaire:
        return Refus(EchecImageFond::PasOrdinaire,
                     QStringLiteral("ce n'est pas un fichier ordinaire"));
    case FichierOrdinaire::Etat::Illisible:
        return Refus(EchecImageFond::Illisible, QStringLiteral("lecture du fichier impossible"));
    case FichierOrdinaire::Etat::Ouvert:
        break;
    }
    QFile appareil;
    if (!appareil.open(fichier.descripteur(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return Refus(EchecImageFond::Illisible, QStringLiteral("lecture du fichier impossible"));
    }
    const QByteArray entete = appareil.read(EnteteMaximum);
    if (!appareil.seek(0)) {
        return Refus(EchecImageFond::Illisible, QStringLiteral("lecture du fichier impossible"));
    }
    ImageFondLue lue;
    static const QByteArray signaturePng("\x89PNG\r\n\x1a\n", 8);
    if (entete.startsWith(signaturePng)) {
        PngFond png = LirePngFond(appareil, PixelsFondMaximum);
        switch (png.etat) {
        case EtatPngFond::Lu:
            lue.image = std::move(png.image);
            lue.taille = lue.image.size();
            break;
        case EtatPngFond::TropGrand:
            return Refus(EchecImageFond::TropGrande, {}, png.taille);
        case EtatPngFond::Illisible:
            return Refus(EchecImageFond::Illisible, QStringLiteral("données d'image invalides"),
                         png.taille);
        case EtatPngFond::Entrelace:
            if (!appareil.seek(0)) {
                return Refus(EchecImageFond::Illisible,
                             QStringLiteral("lecture du fichier impossible"));
            }
            lue = LireParQt(appareil);
            break;
        }
    } else {
        lue = LireParQt(appareil);
    }
    if (!lue.image.isNull()) {
        lue.resolution = ResolutionStockee(lue.image, entete);
    }
    return lue;
}

ReglagesFond ReglagesAResolution(const Resolution& dpi) {
    ReglagesFond r;
    r.EchelleX = EchelleDeResolution(dpi.x);
    r.EchelleY = EchelleDeResolution(dpi.y);
    // An element on grid point G covers the unit cell [G, G + 1): its centre is G + 0.5, and
    // pixel (0, 0), from its edge at the offset, has its centre half a pixel further.
    r.DecalageX = 0.5 - r.EchelleX / 2;
    r.DecalageY = 0.5 - r.EchelleY / 2;
    return r;
}

std::optional<ReglagesFond> CalerFond(const ReglagesFond& reglages, QPointF a, QPointF b,
                                      double distance, QPointF noeud) {
    const double mesuree = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (!(mesuree > 0) || !(distance > 0) || !std::isfinite(mesuree) || !std::isfinite(distance)) {
        return std::nullopt;
    }
    const double k = distance / mesuree;
    // The first point in image pixels, which stays the same point of the image.
    const double ia = (a.x() - reglages.DecalageX) / reglages.EchelleX;
    const double ja = (a.y() - reglages.DecalageY) / reglages.EchelleY;
    ReglagesFond r = reglages;
    r.EchelleX *= k;
    r.EchelleY *= k;
    // An element on grid point G covers the unit cell [G, G + 1): its centre is G + 0.5.
    r.DecalageX = noeud.x() + 0.5 - ia * r.EchelleX;
    r.DecalageY = noeud.y() + 0.5 - ja * r.EchelleY;
    if (!std::isfinite(r.DecalageX) || !std::isfinite(r.DecalageY)) {
        return std::nullopt;
    }
    return r;
}

VueDessin VueDe(const RasterSurface& surface) {
    return {surface.ScaleLeft(),   surface.ScaleTop(),      surface.ScaleWidth(),
            surface.ScaleHeight(), surface.image().width(), surface.image().height()};
}

void ComposeurFond::preparerTeinte(const CalqueFond& calque, Couleur fond) {
    const int t = calque.reglages.Transparence;
    if (calque.image.cacheKey() == cleImage_ && t == transparence_ && fond == fond_) {
        return;
    }
    const QImage& image = calque.image;
    convertie_ = FormatLu(image.format()) ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    rouges_ = Canal(fond.r, t, 16);
    verts_ = Canal(fond.g, t, 8);
    bleus_ = Canal(fond.b, t, 0);
    for (int i = 0; i < 256; ++i) {
        QRgb c = qRgb(i, i, i);
        if (image.format() == QImage::Format_Indexed8) {
            c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
        }
        palette_[static_cast<std::size_t>(i)] =
            0xff000000U | rouges_[qRed(c)] | verts_[qGreen(c)] | bleus_[qBlue(c)];
    }
    cleImage_ = image.cacheKey();
    transparence_ = t;
    fond_ = fond;
}

void ComposeurFond::preparerTables(const CalqueFond& calque, const VueDessin& vue) {
    const ReglagesFond& r = calque.reglages;
    if (vue == vue_ && r == reglagesTables_ && calque.image.size() == tailleTables_ &&
        !colonnes_.empty()) {
        return;
    }
    colonnes_ = Table(vue.largeurPixels, vue.gauche, vue.largeur, r.DecalageX, r.EchelleX,
                      calque.image.width());
    const auto premiere =
        std::find_if(colonnes_.begin(), colonnes_.end(), [](int i) { return i >= 0; });
    const auto apres = std::find_if(premiere, colonnes_.end(), [](int i) { return i < 0; });
    premiereColonne_ = static_cast<int>(premiere - colonnes_.begin());
    finColonnes_ = static_cast<int>(apres - colonnes_.begin());
    lignes_ = Table(vue.hauteurPixels, vue.haut, vue.hauteur, r.DecalageY, r.EchelleY,
                    calque.image.height());
    vue_ = vue;
    reglagesTables_ = r;
    tailleTables_ = calque.image.size();
}

const QImage& ComposeurFond::composer(const QImage& dessin, const VueDessin& vue, Couleur fond,
                                      const CalqueFond& calque, const QRect& zone) {
    const QRect z = zone.intersected(dessin.rect());
    const bool compose =
        calque.montre() && !z.isEmpty() && dessin.format() == QImage::Format_RGB32 &&
        vue.largeurPixels == dessin.width() && vue.hauteurPixels == dessin.height();
    if (!compose) {
        sortie_ = dessin.copy(z);
        return sortie_;
    }
    // The picture is kept from one call to the next: a new one each time would cost more
    // than the composition itself.
    if (sortie_.size() != z.size() || sortie_.format() != QImage::Format_RGB32) {
        sortie_ = QImage(z.size(), QImage::Format_RGB32);
    }
    preparerTeinte(calque, fond);
    preparerTables(calque, vue);
    // The image covers one run of columns: the others are copied whole.
    const int debut = std::clamp(premiereColonne_, z.left(), z.right() + 1);
    const int fin = std::clamp(finColonnes_, debut, z.right() + 1);
    const QImage& image = convertie_.isNull() ? calque.image : convertie_;
    const QRgb cle = VersQRgb(fond);
    const int* colonnes = colonnes_.data();
    for (int y = z.top(); y <= z.bottom(); ++y) {
        const auto* d = reinterpret_cast<const QRgb*>(dessin.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(sortie_.scanLine(y - z.top())) - z.left();
        const int j = lignes_[static_cast<std::size_t>(y)];
        if (j < 0 || debut == fin) {
            std::copy(d + z.left(), d + z.right() + 1, o + z.left());
            continue;
        }
        std::copy(d + z.left(), d + debut, o + z.left());
        const uchar* source = image.constScanLine(j);
        switch (image.format()) {
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8:
            Composer(d, o, debut, fin, colonnes, cle,
                     [source, &p = palette_](int i) { return p[source[i]]; });
            break;
        case QImage::Format_RGB888:
            Composer(d, o, debut, fin, colonnes, cle, [source, this](int i) {
                const uchar* s = source + 3 * static_cast<std::ptrdiff_t>(i);
                return 0xff000000U | rouges_[s[0]] | verts_[s[1]] | bleus_[s[2]];
            });
            break;
        default: {
            const auto* rvb = reinterpret_cast<const QRgb*>(source);
            Composer(d, o, debut, fin, colonnes, cle, [rvb, this](int i) {
                const QRgb v = rvb[i];
                return 0xff000000U | rouges_[qRed(v)] | verts_[qGreen(v)] | bleus_[qBlue(v)];
            });
            break;
        }
        }
        std::copy(d + fin, d + z.right() + 1, o + fin);
    }
    return sortie_;
}

} // namespace velorne
