#include "render/fond_image.h"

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

std::optional<Resolution> Valide(Resolution r) {
    if (!(r.x > 0) || !(r.y > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) {
        return std::nullopt;
    }
    return Resolution{Arrondir(r.x), Arrondir(r.y)};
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

QRgb Melange(QRgb pixel, Couleur fond, int t) {
    auto canal = [t](int image, int arriere) {
        return (image * (100 - t) + arriere * t + 50) / 100;
    };
    return qRgb(canal(qRed(pixel), fond.r), canal(qGreen(pixel), fond.g),
                canal(qBlue(pixel), fond.b));
}

} // namespace

QImage LireImageFond(const QString& chemin, QString* erreur) {
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(true);
    QImage image = lecteur.read();
    if (image.isNull()) {
        if (erreur != nullptr) {
            *erreur = lecteur.errorString();
        }
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

std::optional<Resolution> ResolutionStockee(const QString& chemin, const QImage& image) {
    // Qt gives every image the screen's resolution when the file holds none: a value other
    // than that one was read from the file.
    const QImage neuve(1, 1, QImage::Format_RGB32);
    if (image.dotsPerMeterX() != neuve.dotsPerMeterX() ||
        image.dotsPerMeterY() != neuve.dotsPerMeterY()) {
        return Valide(
            {image.dotsPerMeterX() * MetresParPouce, image.dotsPerMeterY() * MetresParPouce});
    }
    // The same value may still be in the file: look at the headers that can hold it.
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray entete = fichier.read(EnteteMaximum);
    if (auto r = PhysPng(entete)) {
        return Valide(*r);
    }
    if (auto r = DensiteJfif(entete)) {
        return Valide(*r);
    }
    return std::nullopt;
}

ReglagesFond ReglagesAResolution(const Resolution& dpi) {
    ReglagesFond r;
    r.EchelleX = EchelleDeResolution(dpi.x);
    r.EchelleY = EchelleDeResolution(dpi.y);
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
    if (calque.image.cacheKey() == cleImage_ && t == transparence_ && fond == fond_ &&
        !teinte_.isNull()) {
        return;
    }
    teinte_ = QImage(calque.image.size(), QImage::Format_RGB32);
    for (int y = 0; y < teinte_.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(calque.image.constScanLine(y));
        auto* cible = reinterpret_cast<QRgb*>(teinte_.scanLine(y));
        for (int x = 0; x < teinte_.width(); ++x) {
            cible[x] = Melange(source[x], fond, t);
        }
    }
    cleImage_ = calque.image.cacheKey();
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
    const QRgb cle = VersQRgb(fond);
    for (int y = z.top(); y <= z.bottom(); ++y) {
        const auto* d = reinterpret_cast<const QRgb*>(dessin.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(sortie_.scanLine(y - z.top())) - z.left();
        const int j = lignes_[static_cast<std::size_t>(y)];
        if (j < 0 || debut == fin) {
            std::copy(d + z.left(), d + z.right() + 1, o + z.left());
            continue;
        }
        std::copy(d + z.left(), d + debut, o + z.left());
        const auto* source = reinterpret_cast<const QRgb*>(teinte_.constScanLine(j));
        const int* colonnes = colonnes_.data();
        for (int x = debut; x < fin; ++x) {
            const QRgb p = d[x];
            o[x] = (p | 0xff000000U) == cle ? source[colonnes[x]] : p;
        }
        std::copy(d + fin, d + z.right() + 1, o + fin);
    }
    return sortie_;
}

} // namespace velorne
