#include "render/raster_surface.h"

#include "render/qt_couleur.h"
#include "render/raster_surface_droite.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <sys/mman.h>
#include <vector>

namespace velorne {

namespace {

// 96 dots per inch, the screen the point sizes of texts are chosen for.
constexpr int PointsParMetre = 3780;
// Absorbs the rounding of scales such as width / 3.
constexpr double Tolerance = 1e-6;
constexpr double Limite = 1e8;
constexpr double Proche = 1e6; // cells whose pixels an int holds

int versEntier(double v) {
    if (!std::isfinite(v)) {
        return v > 0 ? static_cast<int>(Limite) : -static_cast<int>(Limite);
    }
    return static_cast<int>(std::clamp(v, -Limite, Limite));
}

void liberer(void* memoire) {
    std::free(memoire);
}

// With rows three 4 KiB pages apart, a pad or a column of the grid would miss the address
// cache at every row.
QImage imageVierge(int largeur, int hauteur) {
    const auto ligne = static_cast<std::size_t>(largeur) * sizeof(QRgb);
    const std::size_t taille = ligne * static_cast<std::size_t>(hauteur);
    if (taille < GrandePage) {
        return QImage(largeur, hauteur, QImage::Format_RGB32);
    }
    void* memoire = AllouerGrandesPages(taille);
    if (memoire == nullptr) {
        return QImage(largeur, hauteur, QImage::Format_RGB32);
    }
    return QImage(static_cast<uchar*>(memoire), largeur, hauteur, static_cast<qsizetype>(ligne),
                  QImage::Format_RGB32, &liberer, memoire);
}

QImage nouvelleImage(int largeur, int hauteur, std::optional<Couleur> fond) {
    QImage image = imageVierge(std::max(1, largeur), std::max(1, hauteur));
    image.setDotsPerMeterX(PointsParMetre);
    image.setDotsPerMeterY(PointsParMetre);
    if (fond) {
        image.fill(VersQRgb(*fond));
    }
    return image;
}

bool fini(double v) {
    return std::isfinite(v);
}

// Angle of (dx, dy) with y pointing down in user space, counter-clockwise from the right.
double angleUtilisateur(double dx, double dy) {
    const double a = std::atan2(-dy, dx);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

bool dansArc(double angle, double debut, double fin) {
    constexpr double Marge = 1e-3;
    if (debut <= fin) {
        return angle >= debut - Marge && angle <= fin + Marge;
    }
    return angle >= debut - Marge || angle <= fin + Marge;
}

double angleNormalise(double a) {
    const double tour = 2 * std::numbers::pi;
    a = std::fmod(std::abs(a), tour);
    return a;
}

} // namespace

RasterSurface::RasterSurface(GenreSurface kind, int largeurPixels, int hauteurPixels, bool blanche)
    : SurfaceCommune(std::max(1, largeurPixels), std::max(1, hauteurPixels)), genre_(kind),
      image_(nouvelleImage(largeurPixels, hauteurPixels,
                           blanche ? std::optional<Couleur>(Blanc) : std::nullopt)) {}

void RasterSurface::setTaille(int largeurPixels, int hauteurPixels) {
    resoudre();
    QImage nouvelle = nouvelleImage(largeurPixels, hauteurPixels, BackColor());
    {
        QPainter peintre(&nouvelle);
        peintre.drawImage(0, 0, image_);
    }
    image_ = std::move(nouvelle);
    setEtendueDevice(image_.width(), image_.height());
}

// First pixel whose centre lies at or after the start of the cell.
int RasterSurface::bordX(double cellule) const {
    return versEntier(std::ceil(versDeviceX(cellule) - 0.5 - Tolerance));
}

int RasterSurface::bordY(double cellule) const {
    return versEntier(std::ceil(versDeviceY(cellule) - 0.5 - Tolerance));
}

// Pixels whose centres fall in the user interval [floor(a), floor(c) + 1); never empty.
// Cell edges come from the table when it holds them.
RasterSurface::Plage RasterSurface::plage(const TableCellules& table, double a, double c,
                                          int (RasterSurface::*bord)(double) const,
                                          int (RasterSurface::*pixel)(double) const) const {
    const double fa = std::floor(std::min(a, c));
    const double fc = std::floor(std::max(a, c));
    auto lire = [&](double k) {
        const double i = k - table.premiere;
        if (i >= 0 && i < static_cast<double>(table.bords.size())) {
            return table.bords[static_cast<std::size_t>(i)];
        }
        return (this->*bord)(k);
    };
    const int b0 = lire(fa);
    const int b1 = lire(fc + 1);
    Plage p{std::min(b0, b1), std::max(b0, b1) - 1};
    if (p.fin < p.debut) {
        p.debut = p.fin = (this->*pixel)(fa);
    }
    return p;
}

RasterSurface::Plage RasterSurface::plageX(double a, double c) const {
    static const TableCellules aucune;
    return plage(aucune, a, c, &RasterSurface::bordX, &RasterSurface::pixelX);
}

RasterSurface::Plage RasterSurface::plageY(double a, double c) const {
    static const TableCellules aucune;
    return plage(aucune, a, c, &RasterSurface::bordY, &RasterSurface::pixelY);
}

RasterSurface::Plage RasterSurface::plageColonnes(double a, double c) {
    cellulesColonnes();
    return plage(colonnes_, a, c, &RasterSurface::bordX, &RasterSurface::pixelX);
}

RasterSurface::Plage RasterSurface::plageLignes(double a, double c) {
    cellulesLignes();
    return plage(lignes_, a, c, &RasterSurface::bordY, &RasterSurface::pixelY);
}

int RasterSurface::pixelX(double x) const {
    return versEntier(std::floor(versDeviceX(std::floor(x) + 0.5)));
}

int RasterSurface::pixelY(double y) const {
    return versEntier(std::floor(versDeviceY(std::floor(y) + 0.5)));
}

double RasterSurface::celluleX(int px) const {
    return std::floor(versUserX(px + 0.5));
}

double RasterSurface::celluleY(int py) const {
    return std::floor(versUserY(py + 0.5));
}

// Taken again by every call: painting text or sharing the picture may move the pixels.
struct RasterSurface::Toile {
    QRgb* pixels;
    qsizetype pas; // pixels from one row to the next
    // Pixels gauche..largeur - 1 of rows haut..hauteur - 1 may be painted: the picture, or the
    // part of it being repainted.
    int largeur;
    int hauteur;

    ImageIndexee* indexee;     // null when shapes paint the colours themselves
    std::uint64_t* operations; // pixels painted or visited, and steps taken
    int gauche = 0;
    int haut = 0;

    QRgb* ligne(int py) const { return pixels + py * pas; }

    void compter(std::int64_t n) const { *operations += static_cast<std::uint64_t>(n); }

    // Pixels x0..x1 of row py, all inside the picture.
    void peindre(int x0, int x1, int py, Encre e) const {
        if (indexee != nullptr) {
            RemplirOctets(indexee->ligne(py) + x0, x1 - x0 + 1, e.indice);
            return;
        }
        QRgb* l = ligne(py);
        std::fill(l + x0, l + x1 + 1, e.rgb);
    }

    QRgb lire(int px, int py) const {
        return indexee != nullptr ? indexee->couleur(px, py) : ligne(py)[px];
    }

    void poser(int px, int py, Encre e) const {
        compter(1);
        if (px >= gauche && py >= haut && px < largeur && py < hauteur) {
            peindre(px, px, py, e);
        }
    }

    // Pixels x0..x1 of row py, clipped to the picture.
    void rangee(int x0, int x1, int py, Encre e) const {
        x0 = std::max(x0, gauche);
        x1 = std::min(x1, largeur - 1);
        compter(1);
        if (x0 <= x1 && py >= haut && py < hauteur) {
            compter(x1 - x0 + 1);
            peindre(x0, x1, py, e);
        }
    }

    void remplir(Plage x, Plage y, Encre e) const {
        const int x0 = std::max(x.debut, gauche);
        const int x1 = std::min(x.fin, largeur - 1);
        const int y0 = std::max(y.debut, haut);
        const int y1 = std::min(y.fin, hauteur - 1);
        compter(1);
        if (x0 > x1 || y0 > y1) {
            return;
        }
        compter(static_cast<std::int64_t>(x1 - x0 + 1) * (y1 - y0 + 1));
        if (indexee != nullptr) {
            // Down the rows by their stride: a column of a line is a store a row.
            std::uint8_t* p = indexee->ligne(y0) + x0;
            const std::ptrdiff_t pasLigne = indexee->largeur();
            const int n = x1 - x0 + 1;
            for (int py = y0; py <= y1; ++py, p += pasLigne) {
                if (n == 1) {
                    *p = e.indice;
                } else {
                    RemplirOctets(p, n, e.indice);
                }
            }
            return;
        }
        for (int py = y0; py <= y1; ++py) {
            peindre(x0, x1, py, e);
        }
    }
};

RasterSurface::Toile RasterSurface::toile() {
    peindreGardees();
    if (indexee_.active() && !decoupe_) {
        // The picture of indices has the colours' size, without asking them.
        return Toile{nullptr, 0, indexee_.largeur(), indexee_.hauteur(), &indexee_, &operations_};
    }
    // bits() makes the picture unshared once here, not at every pixel; shapes painting
    // indices never touch the colours.
    const bool indices = indexee_.active();
    return toileDe(indices ? &indexee_ : nullptr,
                   indices ? nullptr : reinterpret_cast<QRgb*>(image_.bits()));
}

RasterSurface::Toile RasterSurface::toileDe(ImageIndexee* indexee, QRgb* pixels) const {
    Toile t{pixels,         image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)),
            image_.width(), image_.height(),
            indexee,        &operations_};
    if (decoupe_) {
        const QRect zone = *decoupe_ & image_.rect();
        t.gauche = zone.left();
        t.haut = zone.top();
        t.largeur = zone.isEmpty() ? t.gauche : zone.right() + 1;
        t.hauteur = zone.isEmpty() ? t.haut : zone.bottom() + 1;
    }
    return t;
}

// Inks are taken before the canvas: a colour the palette has no room for ends the indices.
RasterSurface::Encre RasterSurface::encre(QRgb rgb) {
    if (indexee_.active()) {
        if (const std::optional<std::uint8_t> i = indexee_.indice(rgb)) {
            return {rgb, *i};
        }
        peindreGardees();
        indexee_.terminer(image_);
    }
    return {rgb, 0};
}

void RasterSurface::resoudre() const {
    peindreGardees();
    if (indexee_.active()) {
        indexee_.terminer(image_);
    }
}

void RasterSurface::terminerLot() {
    if (lots_ > 0 && --lots_ == 0) {
        resoudre();
    }
}

// A square pen of DrawWidth pixels around the pixel.
void RasterSurface::pinceau(const Toile& t, int px, int py, Encre encre) const {
    const int largeur = DrawWidth();
    if (largeur == 1) {
        t.poser(px, py, encre);
        return;
    }
    const int avant = (largeur - 1) / 2;
    t.remplir({px - avant, px - avant + largeur - 1}, {py - avant, py - avant + largeur - 1},
              encre);
}

// Both ends included.
void RasterSurface::segment(const Toile& t, int px1, int py1, int px2, int py2, Encre encre) const {
    if (px1 == px2 || py1 == py2) {
        // The pen squares along a straight run make one band.
        const int avant = (DrawWidth() - 1) / 2;
        const int apres = DrawWidth() - 1 - avant;
        t.remplir({std::min(px1, px2) - avant, std::max(px1, px2) + apres},
                  {std::min(py1, py2) - avant, std::max(py1, py2) + apres}, encre);
        return;
    }
    // Only the steps whose pen reaches the picture are walked, wherever the ends lie.
    const int avant = (DrawWidth() - 1) / 2;
    const int apres = DrawWidth() - 1 - avant;
    const DroitePixels droite(px1, py1, px2, py2);
    const DroitePixels::Pas enX = droite.pasX(t.gauche - apres, t.largeur - 1 + avant);
    const DroitePixels::Pas enY = droite.pasY(t.haut - apres, t.hauteur - 1 + avant);
    const DroitePixels::Pas pas{std::max(enX.debut, enY.debut), std::min(enX.fin, enY.fin)};
    t.compter(1);
    droite.parcourir(pas, [&](std::int64_t x, std::int64_t y) {
        pinceau(t, static_cast<int>(x), static_cast<int>(y), encre);
    });
}

void RasterSurface::Line(float x1, float y1, float x2, float y2, std::optional<Couleur> c) {
    if (!fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    const Encre e = encre(VersQRgb(c.value_or(ForeColor())));
    cellulesColonnes();
    cellulesLignes();
    const int px1 = pixelTable(colonnes_, x1, &RasterSurface::pixelX);
    const int py1 = pixelTable(lignes_, y1, &RasterSurface::pixelY);
    const int px2 = pixelTable(colonnes_, x2, &RasterSurface::pixelX);
    const int py2 = pixelTable(lignes_, y2, &RasterSurface::pixelY);
    if (px1 != px2 || DrawWidth() != 1 || !garderTrait(px1, py1, py2, e)) {
        segment(toile(), px1, py1, px2, py2, e);
    }
    setCurrentX(x2);
    setCurrentY(y2);
}

// During a batch, an upright line of one pixel waits with the others of its ink: those of one
// column that meet are painted as one, each pixel once. False when it must be painted now.
bool RasterSurface::garderTrait(int px, int py1, int py2, Encre encre) {
    if (!indexee_.active() || decoupe_) {
        return false;
    }
    TraitsGardes& t = traits_;
    if (gardees_.actives) {
        peindreGardees(); // kept before: under the lines kept from now on
    }
    if (!t.traits.empty() && t.indice != encre.indice) {
        peindreTraits();
    }
    const int haut = std::max(std::min(py1, py2), 0);
    const int bas = std::min(std::max(py1, py2), indexee_.hauteur() - 1);
    ++operations_;
    if (px < 0 || px >= indexee_.largeur() || haut > bas) {
        return true; // nothing of it on the picture
    }
    operations_ += static_cast<std::uint64_t>(bas - haut + 1);
    if (t.derniers.size() != static_cast<std::size_t>(indexee_.largeur())) {
        t.derniers.assign(static_cast<std::size_t>(indexee_.largeur()), -1);
    }
    t.indice = encre.indice;
    std::int32_t& dernier = t.derniers[static_cast<std::size_t>(px)];
    if (dernier >= 0) {
        Trait& avant = t.traits[static_cast<std::size_t>(dernier)];
        if (haut <= avant.bas + 1 && bas + 1 >= avant.haut) {
            avant.haut = std::min(avant.haut, haut);
            avant.bas = std::max(avant.bas, bas);
            return true;
        }
    }
    dernier = static_cast<std::int32_t>(t.traits.size());
    t.traits.push_back({px, haut, bas});
    return true;
}

void RasterSurface::peindreTraits() const {
    TraitsGardes& t = traits_;
    const std::ptrdiff_t pas = indexee_.largeur();
    for (const Trait& trait : t.traits) {
        std::uint8_t* p = indexee_.ligne(trait.haut) + trait.px;
        for (int py = trait.haut; py <= trait.bas; ++py, p += pas) {
            *p = t.indice;
        }
        t.derniers[static_cast<std::size_t>(trait.px)] = -1;
    }
    t.traits.clear();
}

// Row after row rather than column after column: a column visits every row of the picture,
// a cache line each, while the teeth of one row are met in order along it.
void RasterSurface::LignesVerticales(const std::vector<Colonne>& colonnes, float y1, float y2) {
    if (DrawWidth() != 1 || !fini(y1) || !fini(y2)) {
        Surface::LignesVerticales(colonnes, y1, y2);
        return;
    }
    std::vector<Encre> encres;
    encres.reserve(colonnes.size());
    for (const Colonne& colonne : colonnes) {
        encres.push_back(encre(VersQRgb(colonne.couleur)));
    }
    const Toile t = toile();
    const int ay = pixelY(y1);
    const int by = pixelY(y2);
    const int haut = std::max(std::min(ay, by), t.haut);
    const int bas = std::min(std::max(ay, by), t.hauteur - 1);
    struct Dent {
        int px;
        Encre encre;
    };
    std::vector<Dent> dents;
    dents.reserve(colonnes.size());
    const Colonne* derniere = nullptr;
    for (std::size_t i = 0; i < colonnes.size(); ++i) {
        const Colonne& colonne = colonnes[i];
        if (!fini(colonne.x)) {
            continue;
        }
        derniere = &colonne;
        t.compter(1);
        const int px = pixelX(colonne.x);
        if (px >= t.gauche && px < t.largeur && haut <= bas) {
            t.compter(bas - haut + 1);
            dents.push_back({px, encres[i]});
        }
    }
    for (int py = haut; py <= bas && !dents.empty(); ++py) {
        for (const Dent& dent : dents) {
            t.peindre(dent.px, dent.px, py, dent.encre);
        }
    }
    if (derniere != nullptr) {
        setCurrentX(derniere->x);
        setCurrentY(y2);
    }
}

// True when the copies are exact translates of the first one, a whole number of pixels apart:
// a whole zoom and left edge, ends that floats hold without moving across a whole unit, and
// pixels far from the clamp.
bool RasterSurface::decalagesEntiers(double premierX, double dx, long long nombre) const {
    const double facteur = largeurDevice() / ScaleWidth();
    if (facteur != std::nearbyint(facteur) || ScaleLeft() != std::floor(ScaleLeft()) ||
        premierX != std::floor(premierX)) {
        return false;
    }
    const double dernier = premierX + static_cast<double>(nombre - 1);
    const double plusGrand = std::max(
        {std::abs(premierX), std::abs(dernier), std::abs(premierX + dx), std::abs(dernier + dx)});
    const double exact = std::ldexp(1.0, 24); // whole numbers a float holds
    if (plusGrand >= exact ||
        std::abs(facteur) * plusGrand + std::abs(versDeviceX(0)) >= Limite / 2) {
        return false;
    }
    // Rounding premierX + i + dx to a float moves it by less than this: its whole part stays.
    const double arrondi = plusGrand / exact;
    const double fraction = dx - std::floor(dx);
    return fraction == 0 || (fraction > arrondi && fraction < 1 - arrondi);
}

// The union of the copies of one pen line, each pasPixels further right (left when negative),
// row after row: in each row one copy covers a span, the copies repeat it.
void RasterSurface::bandeDecalee(const Toile& t, int ax, int ay, int bx, int by, int pasPixels,
                                 long long nombre, Encre encre) const {
    const int avant = (DrawWidth() - 1) / 2;
    const int apres = DrawWidth() - 1 - avant;
    const DroitePixels droite(ax, ay, bx, by);
    const std::int64_t etendue = static_cast<std::int64_t>(nombre - 1) * pasPixels;
    const std::int64_t gaucheCopies = std::min<std::int64_t>(0, etendue);
    const std::int64_t droiteCopies = std::max<std::int64_t>(0, etendue);
    const std::int64_t pas = std::abs(static_cast<std::int64_t>(pasPixels));
    const int haut = std::max(std::min(ay, by) - avant, t.haut);
    const int bas = std::min(std::max(ay, by) + apres, t.hauteur - 1);
    for (int py = haut; py <= bas; ++py) {
        t.compter(1);
        // Line pixels whose pen square covers this row.
        const DroitePixels::Pas n = droite.pasY(py - apres, py + avant);
        if (n.vide()) {
            continue;
        }
        const std::int64_t xa = droite.x(n.debut);
        const std::int64_t xb = droite.x(n.fin);
        const std::int64_t debut = std::min(xa, xb) - avant;
        const std::int64_t fin = std::max(xa, xb) + apres;
        auto rangee = [&](std::int64_t a, std::int64_t b) {
            a = std::max<std::int64_t>(a, -1);
            b = std::min<std::int64_t>(b, t.largeur);
            if (a <= b) {
                t.rangee(static_cast<int>(a), static_cast<int>(b), py, encre);
            }
        };
        if (fin - debut + 1 >= pas) {
            rangee(debut + gaucheCopies, fin + droiteCopies); // the copies touch: one span
            continue;
        }
        // Separate spans: only the copies that reach the picture.
        const std::int64_t dernier = static_cast<std::int64_t>(nombre) - 1;
        std::int64_t iMin = 0;
        std::int64_t iMax = dernier;
        if (pasPixels > 0) {
            iMin = std::max<std::int64_t>(iMin, (-fin + pas - 1) / pas);
            iMax = std::min<std::int64_t>(iMax, (t.largeur - 1 - debut) / pas);
        } else {
            iMin = std::max<std::int64_t>(iMin, (debut - (t.largeur - 1) + pas - 1) / pas);
            iMax = std::min<std::int64_t>(iMax, fin / pas);
        }
        for (std::int64_t i = std::max<std::int64_t>(iMin, 0); i <= iMax; ++i) {
            rangee(debut + i * pasPixels, fin + i * pasPixels);
        }
    }
}

void RasterSurface::LignesDecalees(double premierX, float y1, double dx, float y2, long long nombre,
                                   std::optional<Couleur> c) {
    if (nombre <= 0 || !fini(premierX) || !fini(y1) || !fini(dx) || !fini(y2)) {
        return;
    }
    const bool exacte = decalagesEntiers(premierX, dx, nombre);
    // Line by line stays exact at any scale; it is kept while its work stays near the picture's.
    const double travail = static_cast<double>(nombre) * (image_.width() + image_.height());
    if (!exacte && travail <= 8.0 * image_.width() * image_.height()) {
        Surface::LignesDecalees(premierX, y1, dx, y2, nombre, c);
        return;
    }
    // Otherwise (numbers no real drawing has) the copies are taken as translates of the first.
    const auto x1 = static_cast<float>(premierX);
    const auto x2 = static_cast<float>(premierX + dx);
    const int ax = pixelX(x1);
    const int pasPixels = pixelX(static_cast<float>(premierX + 1)) - ax;
    const Encre e = encre(VersQRgb(c.value_or(ForeColor())));
    bandeDecalee(toile(), ax, pixelY(y1), pixelX(x2), pixelY(y2), pasPixels == 0 ? 1 : pasPixels,
                 pasPixels == 0 ? 1 : nombre, e);
    const double dernier = premierX + static_cast<double>(nombre - 1);
    setCurrentX(static_cast<float>(dernier + dx));
    setCurrentY(y2);
}

void RasterSurface::contour(const Toile& t, float x1, float y1, float x2, float y2,
                            Encre encre) const {
    const int ax = pixelX(x1);
    const int ay = pixelY(y1);
    const int bx = pixelX(x2);
    const int by = pixelY(y2);
    segment(t, ax, ay, bx, ay, encre);
    segment(t, bx, ay, bx, by, encre);
    segment(t, bx, by, ax, by, encre);
    segment(t, ax, by, ax, ay, encre);
}

void RasterSurface::Box(float x1, float y1, float x2, float y2, std::optional<Couleur> c) {
    if (!fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    const Encre e = encre(VersQRgb(c.value_or(ForeColor())));
    contour(toile(), x1, y1, x2, y2, e);
    setCurrentX(x2);
    setCurrentY(y2);
}

void RasterSurface::FilledBox(float x1, float y1, float x2, float y2, std::optional<Couleur> c) {
    boitePleine(x1, y1, x2, y2, c.value_or(ForeColor()));
}

void RasterSurface::boitePleine(float x1, float y1, float x2, float y2, Couleur c) {
    if (!fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    const Encre e = encre(VersQRgb(c));
    if (DrawWidth() == 1 && garderBoite(e, x1, y1, x2, y2)) {
        setCurrentX(x2);
        setCurrentY(y2);
        return;
    }
    const Toile t = toile();
    t.remplir(plageColonnes(x1, x2), plageLignes(y1, y2), e);
    if (DrawWidth() > 1) {
        // A wide pen also strokes the edges, so the box grows by half the pen.
        contour(t, x1, y1, x2, y2, e);
    }
    setCurrentX(x2);
    setCurrentY(y2);
}

const double* RasterSurface::preparer(TableCellules& table, int taille, double origine,
                                      double etendue, double device,
                                      double (RasterSurface::*cellule)(int) const,
                                      int (RasterSurface::*bord)(double) const,
                                      int (RasterSurface::*pixel)(double) const) const {
    const auto n = static_cast<std::size_t>(taille) + 2;
    table.cellules.resize(n);
    for (int p = -1; p <= taille; ++p) {
        table.cellules[static_cast<std::size_t>(p + 1)] = (this->*cellule)(p);
    }
    table.origine = origine;
    table.etendue = etendue;
    table.device = device;
    // Edges of the cells on the picture and a little around; none when cells are far
    // smaller than pixels.
    const auto [basse, haute] = std::minmax(table.cellules.front(), table.cellules.back());
    table.bords.clear();
    table.centres.clear();
    table.premiere = basse - 2;
    constexpr double Exact = 1e15; // counting by ones stays exact below this
    if (haute - basse <= 4.0 * static_cast<double>(n) && std::abs(basse) < Exact &&
        std::abs(haute) < Exact) {
        for (double k = table.premiere; k <= haute + 3; k += 1) {
            table.bords.push_back((this->*bord)(k));
            table.centres.push_back((this->*pixel)(k));
        }
    }
    const auto& b = table.bords;
    table.pas = b.size() >= 2 ? std::max(b[1] - b[0], 0) : 0;
    for (std::size_t i = 1; i < b.size() && table.pas > 0; ++i) {
        table.pas = b[i] - b[i - 1] == table.pas ? table.pas : 0;
    }
    table.zero = table.pas > 0 ? b.front() - table.pas * table.premiere : 0;
    return table.cellules.data() + 1;
}

const double* RasterSurface::cellulesLignesNouvelles() {
    return preparer(lignes_, image_.height(), ScaleTop(), ScaleHeight(), hauteurDevice(),
                    &RasterSurface::celluleY, &RasterSurface::bordY, &RasterSurface::pixelY);
}

const double* RasterSurface::cellulesColonnesNouvelles() {
    return preparer(colonnes_, image_.width(), ScaleLeft(), ScaleWidth(), largeurDevice(),
                    &RasterSurface::celluleX, &RasterSurface::bordX, &RasterSurface::pixelX);
}

// Cells of a row dy below the centre that lie inside the ellipse, counted from the centre's
// cell, fx being the centre's place in it: the same for every centre at that place, wherever
// it lies. Empty when the first is past the last.
std::pair<double, double> RasterSurface::cellulesEllipse(double dy, double fx, double rx,
                                                         double ry) const {
    if (std::abs(dy) > ry + Tolerance) {
        return {1, 0};
    }
    const double rapport = ry > 0 ? std::min(1.0, (dy / ry) * (dy / ry)) : 0.0;
    const double demi = rx * std::sqrt(1.0 - rapport);
    return {std::ceil(fx - demi - Tolerance), std::floor(fx + demi + Tolerance)};
}

// Pixels of a row dy below the centre whose cells lie inside the ellipse.
RasterSurface::Ligne RasterSurface::ligneEllipse(double dy, double cx, double rx, double ry) const {
    const double cellule = std::floor(cx);
    const auto [premiere, derniere] = cellulesEllipse(dy, cx - cellule, rx, ry);
    if (derniere < premiere) {
        return {};
    }
    const Plage p = plage(colonnes_, cellule + premiere, cellule + derniere, &RasterSurface::bordX,
                          &RasterSurface::pixelX);
    return {p.debut, p.fin};
}

std::size_t RasterSurface::HacheMotif::operator()(const CleMotif& c) const {
    std::size_t h = std::hash<double>{}(c.rx);
    for (const double v :
         {c.ry, c.fx, c.fy, static_cast<double>(c.pasX), static_cast<double>(c.pasY)}) {
        h = h * 1000003U ^ std::hash<double>{}(v);
    }
    return h;
}

// The rows of cells from the one above the disc to the one below, as the ellipse walks them.
const RasterSurface::Motif& RasterSurface::motif(const CleMotif& cle) {
    constexpr std::size_t Plafond = 4096; // sizes met in one drawing are few
    // Discs come in runs of a few sizes: the ends of tracks, the holes of their pads.
    for (const auto& [connue, recent] : recents_) {
        if (recent != nullptr && connue == cle) {
            return *recent;
        }
    }
    auto trouve = motifs_.find(cle);
    if (trouve == motifs_.end()) {
        if (motifs_.size() >= Plafond) {
            motifs_.clear();
            recents_.fill({});
        }
        auto m = std::make_shared<Motif>();
        m->haut = std::floor(cle.fy - cle.ry - 1);
        for (double k = m->haut; k <= std::floor(cle.fy + cle.ry + 1); k += 1) {
            const auto [premiere, derniere] = cellulesEllipse(k - cle.fy, cle.fx, cle.rx, cle.ry);
            m->lignes.push_back(derniere < premiere ? Ligne{}
                                                    : Ligne{static_cast<int>(premiere),
                                                            static_cast<int>(derniere)});
            if (premiere <= derniere) {
                m->gauche = std::min(m->gauche, static_cast<int>(premiere));
                m->droite = std::max(m->droite, static_cast<int>(derniere));
            }
        }
        trouve = motifs_.emplace(cle, std::move(m)).first;
    }
    recents_[prochainRecent_] = {cle, trouve->second.get()};
    prochainRecent_ = (prochainRecent_ + 1) % recents_.size();
    return *trouve->second;
}

// A disc filled with its outline's colour on a scale where each cell is a whole number of
// pixels: its rows come from the disc of that size met before. False when the scale or the
// place does not allow it.
const RasterSurface::Motif* RasterSurface::motifDisque(double cx, double cy, double rx, double ry,
                                                       std::int64_t& colonne, std::int64_t& ligne) {
    cellulesLignes();
    cellulesColonnes();
    if (colonnes_.pas == 0 || lignes_.pas == 0 || !(std::abs(cx) < Proche) ||
        !(std::abs(cy) < Proche) || rx > Proche || ry > Proche) {
        return nullptr;
    }
    const double celluleX = std::floor(cx);
    const double celluleY = std::floor(cy);
    const Motif& m = motif({rx, ry, cx - celluleX, cy - celluleY, colonnes_.pas, lignes_.pas});
    colonne = static_cast<std::int64_t>(celluleX);
    ligne = static_cast<std::int64_t>(celluleY + m.haut);
    return &m;
}

namespace {

// n bytes copied; short rows, as RemplirOctets fills them, without a call to memcpy.
void CopierOctets(std::uint8_t* vers, const std::uint8_t* depuis, int n) {
    if (n >= 16) {
        for (int fait = 0; fait < n - 16; fait += 16) {
            std::memcpy(vers + fait, depuis + fait, 16);
        }
        std::memcpy(vers + n - 16, depuis + n - 16, 16);
    } else if (n >= 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, depuis, 8);
        std::memcpy(&b, depuis + n - 8, 8);
        std::memcpy(vers, &a, 8);
        std::memcpy(vers + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::memcpy(&a, depuis, 4);
        std::memcpy(&b, depuis + n - 4, 4);
        std::memcpy(vers, &a, 4);
        std::memcpy(vers + n - 4, &b, 4);
    } else {
        for (int i = 0; i < n; ++i) {
            vers[i] = depuis[i];
        }
    }
}

std::int64_t diviserBas(std::int64_t a, std::int64_t b) { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

bool RasterSurface::disquePlein(const Toile& t, double cx, double cy, double rx, double ry,
                                Encre encre) {
    std::int64_t colonne = 0;
    std::int64_t ligne = 0;
    const Motif* disque = motifDisque(cx, cy, rx, ry, colonne, ligne);
    if (disque == nullptr) {
        return false;
    }
    const Motif& m = *disque;
    const auto ox = static_cast<std::int64_t>(colonnes_.zero) + colonnes_.pas * colonne;
    const auto oy = static_cast<std::int64_t>(lignes_.zero) + lignes_.pas * ligne;
    const std::int64_t fx = colonnes_.pas;
    const std::int64_t fy = lignes_.pas;
    t.compter(1);
    // A part repainted alone meets a few rows of most discs, and none of many.
    if (ox + fx * m.gauche > t.largeur - 1 || ox + fx * (m.droite + 1) - 1 < t.gauche) {
        return true;
    }
    const std::int64_t n = static_cast<std::int64_t>(m.lignes.size());
    const std::int64_t premiere = std::max<std::int64_t>(diviserBas(t.haut - oy, fy), 0);
    const std::int64_t derniere = std::min(diviserBas(t.hauteur - 1 - oy, fy), n - 1);
    for (auto i = static_cast<std::size_t>(premiere); static_cast<std::int64_t>(i) <= derniere;
         ++i) {
        const std::int64_t haut = std::max<std::int64_t>(oy + fy * static_cast<std::int64_t>(i), 0);
        const std::int64_t bas =
            std::min<std::int64_t>(oy + fy * static_cast<std::int64_t>(i + 1), t.hauteur) - 1;
        const Ligne& l = m.lignes[i];
        if (l.debut > l.fin || haut > bas) {
            t.compter(1);
            continue;
        }
        // The pixel rows of one row of cells share its span: one rectangle.
        t.remplir({static_cast<int>(std::max<std::int64_t>(ox + fx * l.debut, -1)),
                   static_cast<int>(std::min<std::int64_t>(ox + fx * (l.fin + 1) - 1, t.largeur))},
                  {static_cast<int>(haut), static_cast<int>(bas)}, encre);
    }
    return true;
}

bool RasterSurface::ouvrirGardees(const GrilleCellules& grille) {
    CellulesGardees& g = gardees_;
    g.grille = grille;
    g.partie = decoupe_ ? *decoupe_ & image_.rect() : image_.rect();
    g.couleurs.clear();
    const QRect& p = g.partie;
    g.colonne = diviserBas(p.left() - grille.zeroX, grille.pasX);
    g.ligne = diviserBas(p.top() - grille.zeroY, grille.pasY);
    g.largeur = diviserBas(p.right() - grille.zeroX, grille.pasX) - g.colonne + 1;
    g.hauteur = diviserBas(p.bottom() - grille.zeroY, grille.pasY) - g.ligne + 1;
    if (p.isEmpty() || g.largeur <= 0 || g.hauteur <= 0) {
        return false;
    }
    // Painting leaves every cell at 0 and every row empty: a new batch of the same size finds
    // them so.
    const auto cellules = static_cast<std::size_t>(g.largeur * g.hauteur);
    const auto lignes = static_cast<std::size_t>(g.hauteur);
    if (g.indices.size() != cellules || g.etendues.size() != lignes) {
        g.indices.assign(cellules, 0);
        g.etendues.assign(lignes, {std::numeric_limits<std::int64_t>::max(), -1});
    }
    g.premiereLigne = g.hauteur;
    g.derniereLigne = -1;
    g.actives = true;
    ++ouvertures_;
    return true;
}

std::uint8_t RasterSurface::valeurGardee(Encre encre) {
    if (!traits_.traits.empty()) {
        peindreTraits(); // painted before: under the cells kept from now on
    }
    // One pixel a cell gains nothing; the last index has no room for its plus one. Outside a
    // batch only a part repainted alone keeps them, painted on the colours.
    const bool couleurs = !indexee_.active();
    if ((couleurs && !decoupe_) || (!couleurs && (decoupe_ || encre.indice == 255)) ||
        colonnes_.pas == 0 || lignes_.pas == 0 || colonnes_.pas * lignes_.pas < 2) {
        return 0;
    }
    const GrilleCellules grille{static_cast<std::int64_t>(colonnes_.zero),
                                static_cast<std::int64_t>(lignes_.zero), colonnes_.pas,
                                lignes_.pas};
    CellulesGardees& g = gardees_;
    if (!g.actives || !(grille == g.grille)) {
        peindreGardees();
        if (!ouvrirGardees(grille)) {
            return 0;
        }
    }
    std::uint8_t indice = encre.indice;
    if (couleurs) {
        const auto connue = std::find(g.couleurs.begin(), g.couleurs.end(), encre.rgb);
        if (connue == g.couleurs.end() && g.couleurs.size() >= 255) {
            return 0;
        }
        if (connue == g.couleurs.end()) {
            g.couleurs.push_back(encre.rgb);
        }
        indice = static_cast<std::uint8_t>(
            std::find(g.couleurs.begin(), g.couleurs.end(), encre.rgb) - g.couleurs.begin());
    }
    return static_cast<std::uint8_t>(indice + 1);
}

// The byte of a colour kept before in the store as it stands, without asking its ink again.
std::uint8_t RasterSurface::valeurConnue(QRgb rgb) {
    const CellulesGardees& g = gardees_;
    const GrilleCellules grille{static_cast<std::int64_t>(colonnes_.zero),
                                static_cast<std::int64_t>(lignes_.zero), colonnes_.pas,
                                lignes_.pas};
    const bool ouvertes = g.actives && grille == g.grille;
    for (const ValeurConnue& connue : valeursConnues_) {
        if (ouvertes && connue.rgb == rgb && connue.ouverture == ouvertures_) {
            return connue.valeur;
        }
    }
    const std::uint8_t valeur = valeurGardee(encre(rgb));
    if (valeur != 0) {
        valeursConnues_[prochaineValeur_] = {rgb, valeur, ouvertures_};
        prochaineValeur_ = (prochaineValeur_ + 1) % valeursConnues_.size();
    }
    return valeur;
}

void RasterSurface::garderCellules(std::uint8_t valeur, std::int64_t gauche, std::int64_t droite,
                                   std::int64_t haut, std::int64_t bas, const Motif* motif) {
    CellulesGardees& g = gardees_;
    std::uint8_t* const cellules = g.indices.data();
    const std::int64_t largeur = g.largeur;
    const std::int64_t derniere = largeur - 1;
    auto* const etendues = g.etendues.data();
    std::uint64_t travail = 0;
    // Row r of the cells held, columns a..b of them.
    auto rangee = [&](std::int64_t r, std::int64_t a, std::int64_t b) {
        ++travail;
        a = std::max<std::int64_t>(a, 0);
        b = std::min(b, derniere);
        if (a > b) {
            return;
        }
        travail += static_cast<std::uint64_t>(b - a + 1);
        RemplirOctets(cellules + r * largeur + a, static_cast<int>(b - a + 1), valeur);
        auto& [debut, fin] = etendues[r];
        debut = std::min(debut, a);
        fin = std::max(fin, b);
    };
    const std::int64_t premiere = haut - g.ligne;
    const std::int64_t derniereLigne =
        motif == nullptr ? bas - g.ligne
                         : premiere + static_cast<std::int64_t>(motif->lignes.size()) - 1;
    g.premiereLigne = std::max<std::int64_t>(std::min(g.premiereLigne, premiere), 0);
    g.derniereLigne = std::min(std::max(g.derniereLigne, derniereLigne), g.hauteur - 1);
    const std::int64_t a = gauche - g.colonne;
    if (motif == nullptr) {
        const std::int64_t b = droite - g.colonne;
        for (std::int64_t r = std::max<std::int64_t>(premiere, 0);
             r <= std::min(bas - g.ligne, g.hauteur - 1); ++r) {
            rangee(r, a, b);
        }
    } else {
        const Ligne* const lignes = motif->lignes.data();
        const auto n = static_cast<std::int64_t>(motif->lignes.size());
        for (std::int64_t i = std::max<std::int64_t>(-premiere, 0);
             i < std::min(n, g.hauteur - premiere); ++i) {
            const Ligne& l = lignes[i];
            if (l.debut <= l.fin) {
                rangee(premiere + i, a + l.debut, a + l.fin);
            }
        }
    }
    operations_ += travail + 1;
}

bool RasterSurface::garder(Encre encre, std::int64_t gauche, std::int64_t droite, std::int64_t haut,
                           std::int64_t bas, const Motif* motif) {
    const std::uint8_t valeur = valeurGardee(encre);
    if (valeur == 0) {
        return false;
    }
    garderCellules(valeur, gauche, droite, haut, bas, motif);
    return true;
}

bool RasterSurface::garderBoite(Encre encre, double x1, double y1, double x2, double y2) {
    if ((!indexee_.active() && !decoupe_) || !(std::abs(x1) < Proche) || !(std::abs(y1) < Proche) ||
        !(std::abs(x2) < Proche) || !(std::abs(y2) < Proche)) {
        return false;
    }
    cellulesLignes();
    cellulesColonnes();
    if (colonnes_.pas * lignes_.pas < 2) {
        return false; // as garder would say, before the rounding
    }
    return garder(encre, static_cast<std::int64_t>(std::floor(std::min(x1, x2))),
                  static_cast<std::int64_t>(std::floor(std::max(x1, x2))),
                  static_cast<std::int64_t>(std::floor(std::min(y1, y2))),
                  static_cast<std::int64_t>(std::floor(std::max(y1, y2))), nullptr);
}

void RasterSurface::peindreGardees() const {
    if (!traits_.traits.empty()) {
        peindreTraits();
    }
    CellulesGardees& g = gardees_;
    if (!g.actives) {
        return;
    }
    g.actives = false;
    const GrilleCellules& grille = g.grille;
    const int gauche = g.partie.left();
    const int haut = g.partie.top();
    const int largeur = g.partie.right() + 1;
    const int hauteur = g.partie.bottom() + 1;
    const bool couleurs = !indexee_.active();
    auto* const pixels = couleurs ? reinterpret_cast<QRgb*>(image_.bits()) : nullptr;
    const qsizetype pasPixels = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (std::int64_t r = g.premiereLigne; r <= g.derniereLigne; ++r) {
        auto& [debut, fin] = g.etendues[static_cast<std::size_t>(r)];
        if (debut > fin) {
            continue;
        }
        std::uint8_t* cellules = g.indices.data() + r * g.largeur;
        const std::int64_t ligne = g.ligne + r;
        const auto py0 =
            static_cast<int>(std::max<std::int64_t>(grille.zeroY + grille.pasY * ligne, haut));
        const auto py1 = static_cast<int>(
            std::min<std::int64_t>(grille.zeroY + grille.pasY * (ligne + 1), hauteur) - 1);
        std::uint8_t* const premiere = couleurs ? nullptr : indexee_.ligne(py0);
        const std::ptrdiff_t pasLigne = couleurs ? 0 : indexee_.largeur();
        for (std::int64_t i = debut; i <= fin;) {
            const std::uint8_t valeur = cellules[i];
            // Cells of one colour side by side: one run of pixels in each of their rows.
            std::int64_t j = i + 1;
            while (j <= fin && cellules[j] == valeur) {
                ++j;
            }
            if (valeur != 0) {
                const auto x0 = static_cast<int>(
                    std::max<std::int64_t>(grille.zeroX + grille.pasX * (g.colonne + i), gauche));
                const auto x1 = static_cast<int>(
                    std::min<std::int64_t>(grille.zeroX + grille.pasX * (g.colonne + j), largeur));
                if (couleurs) {
                    const QRgb rgb = g.couleurs[valeur - 1];
                    for (int py = py0; py <= py1; ++py) {
                        QRgb* l = pixels + py * pasPixels;
                        std::fill(l + x0, l + x1, rgb);
                    }
                } else {
                    std::uint8_t* p = premiere + x0;
                    for (int py = py0; py <= py1; ++py, p += pasLigne) {
                        RemplirOctets(p, x1 - x0, static_cast<std::uint8_t>(valeur - 1));
                    }
                }
                operations_ +=
                    static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(py1 - py0 + 1);
            }
            i = j;
        }
        std::memset(cellules + debut, 0, static_cast<std::size_t>(fin - debut + 1));
        debut = std::numeric_limits<std::int64_t>::max();
        fin = -1;
    }
}

void RasterSurface::ellipse(const Toile& t, double cx, double cy, double rx, double ry, Encre trait,
                            std::optional<Encre> remplissage,
                            std::optional<std::pair<double, double>> arc) {
    const Plage lignes = plageLignes(cy - ry - 1, cy + ry + 1);
    const int y0 = std::max(lignes.debut, t.haut);
    const int y1 = std::min(lignes.fin, t.hauteur - 1);
    if (y1 < y0) {
        return;
    }
    // Also brings up to date the edges ligneEllipse reads.
    const double* cellules = cellulesLignes();
    const double* colonnes = cellulesColonnes();
    // A span depends on the row's distance to the centre only: rows of one cell share it,
    // and the lower half meets again the distances of the upper half, kept nearest last.
    double dyConnu = std::nan("");
    Ligne ligneConnue;
    std::vector<std::pair<double, Ligne>>& moitie = distances_;
    moitie.clear();
    auto ligneDe = [&](int py) {
        const double dy = cellules[py] - cy;
        if (dy == dyConnu) {
            return ligneConnue;
        }
        dyConnu = dy;
        const double ecart = std::abs(dy);
        while (!moitie.empty() && moitie.back().first < ecart) {
            moitie.pop_back();
        }
        if (!moitie.empty() && moitie.back().first == ecart) {
            ligneConnue = moitie.back().second;
        } else {
            ligneConnue = ligneEllipse(dy, cx, rx, ry);
            moitie.emplace_back(ecart, ligneConnue);
        }
        return ligneConnue;
    };
    Ligne precedente = ligneDe(y0 - 1);
    Ligne courante = ligneDe(y0);
    for (int py = y0; py <= y1; ++py) {
        const Ligne suivante = ligneDe(py + 1);
        // Inside pixels with a neighbour outside make the outline.
        const int interieurDebut = std::max({precedente.debut, suivante.debut, courante.debut + 1});
        const int interieurFin = std::min({precedente.fin, suivante.fin, courante.fin - 1});
        const int debut = std::max(courante.debut, t.gauche);
        const int fin = std::min(courante.fin, t.largeur - 1);
        // The outline runs at both ends of the row, or the whole row when nothing is inside.
        const bool creux = interieurDebut > interieurFin;
        const int finGauche = creux ? fin : std::min(fin, interieurDebut - 1);
        const int debutDroite = creux ? fin + 1 : std::max(debut, interieurFin + 1);
        if (arc) {
            const double dy = cellules[py] - cy;
            auto arcSur = [&](int a, int b) {
                for (int px = a; px <= b; ++px) {
                    if (dansArc(angleUtilisateur(colonnes[px] - cx, dy), arc->first, arc->second)) {
                        t.peindre(px, px, py, trait);
                    }
                }
            };
            arcSur(debut, finGauche);
            arcSur(debutDroite, fin);
        } else if (remplissage && remplissage->rgb == trait.rgb) {
            t.rangee(debut, fin, py, trait); // outline and inside alike: one run
        } else {
            t.rangee(debut, finGauche, py, trait);
            t.rangee(debutDroite, fin, py, trait);
            if (remplissage && !creux) {
                t.rangee(std::max(debut, interieurDebut), std::min(fin, interieurFin), py,
                         *remplissage);
            }
        }
        precedente = courante;
        courante = suivante;
    }
}

void RasterSurface::Circle(float x, float y, float rayon, std::optional<Couleur> c,
                           std::optional<float> debut, std::optional<float> fin, float aspect) {
    const bool arcDemande = debut && fin && fini(*debut) && fini(*fin);
    cercle(x, y, rayon, c.value_or(ForeColor()), aspect,
           arcDemande ? std::optional(std::pair{*debut, *fin}) : std::nullopt);
}

void RasterSurface::cercle(float x, float y, float rayon, Couleur c, float aspect,
                           std::optional<std::pair<float, float>> angles) {
    if (!fini(x) || !fini(y) || !fini(rayon) || !fini(aspect) || rayon < 0 || aspect <= 0) {
        return;
    }
    setCurrentX(x);
    setCurrentY(y);
    // Above 1 the radius is the vertical half-axis, below 1 the horizontal one.
    const double rx = aspect > 1 ? rayon / aspect : rayon;
    const double ry = aspect > 1 ? rayon : rayon * aspect;
    const Encre trait = encre(VersQRgb(c));
    std::optional<Encre> remplissage;
    const bool arcDemande = angles.has_value();
    if (!arcDemande && FillStyle() == 0) {
        // Most discs are filled with their outline's colour, whose ink is already known.
        const QRgb rgb = VersQRgb(FillColor());
        remplissage = rgb == trait.rgb ? trait : encre(rgb);
    }
    if (rx < 0.5 && ry < 0.5) {
        if (!garderBoite(trait, x, y, x, y)) {
            toile().remplir(plageX(x, x), plageY(y, y), trait);
        }
        return;
    }
    if (remplissage && remplissage->rgb == trait.rgb) {
        // Looked at before the motif, so that a disc painted at once looks it up only once.
        cellulesLignes();
        cellulesColonnes();
        const bool gardable =
            (indexee_.active() ? !decoupe_ && trait.indice != 255 : decoupe_.has_value()) &&
            colonnes_.pas * lignes_.pas >= 2;
        std::int64_t colonne = 0;
        std::int64_t ligne = 0;
        const Motif* disque = gardable ? motifDisque(x, y, rx, ry, colonne, ligne) : nullptr;
        if (disque != nullptr && garder(trait, colonne, 0, ligne, 0, disque)) {
            return;
        }
        if (disquePlein(toile(), x, y, rx, ry, trait)) {
            return;
        }
    }
    const Toile t = toile();
    std::optional<std::pair<double, double>> arc;
    if (arcDemande) {
        arc = std::pair{angleNormalise(angles->first), angleNormalise(angles->second)};
    }
    ellipse(t, x, y, rx, ry, trait, remplissage, arc);
}

// Pieces kept in the cells as their own calls would keep them, those of one colour side by side
// merged row by row; the first one that must be painted at once and all after it go through
// those calls.
void RasterSurface::PiecesPleines(std::span<const PiecePleine> pieces) {
    std::size_t gardees = 0;
    if (DrawWidth() == 1 && (indexee_.active() || decoupe_)) {
        cellulesLignes();
        cellulesColonnes();
    }
    // One pixel a cell: nothing is kept.
    if (DrawWidth() == 1 && (indexee_.active() || decoupe_) && colonnes_.pas * lignes_.pas >= 2) {
        if (garderForme(pieces)) {
            gardees = pieces.size();
        }
        while (gardees < pieces.size()) {
            const std::size_t groupe = garderGroupe(pieces.subspan(gardees));
            gardees += groupe;
            if (groupe == 0 || (gardees < pieces.size() &&
                                pieces[gardees].couleur == pieces[gardees - 1].couleur)) {
                break; // a piece that cannot be kept
            }
        }
    }
    if (gardees > 0) {
        const PiecePleine& derniere = pieces[gardees - 1];
        setFillStyle(0);
        setFillColor(derniere.couleur);
        setCurrentX(derniere.disque ? derniere.x1 : derniere.x2);
        setCurrentY(derniere.disque ? derniere.y1 : derniere.y2);
    }
    // The rest as FilledBox and Circle paint them, their colours handed over as they are.
    for (const PiecePleine& p : pieces.subspan(gardees)) {
        setFillStyle(0);
        setFillColor(p.couleur);
        if (p.disque) {
            cercle(p.x1, p.y1, p.x2, p.couleur, p.y2, std::nullopt);
        } else {
            boitePleine(p.x1, p.y1, p.x2, p.y2, p.couleur);
        }
    }
}

// The cells FilledBox or Circle would keep for the piece; false when they would not keep it.
bool RasterSurface::cellulesPiece(const PiecePleine& p, CellulesPiece& c) {
    if (!fini(p.x1) || !fini(p.y1) || !fini(p.x2) || !fini(p.y2)) {
        return false;
    }
    auto boite = [&](double x1, double y1, double x2, double y2) {
        if (!(std::abs(x1) < Proche) || !(std::abs(y1) < Proche) || !(std::abs(x2) < Proche) ||
            !(std::abs(y2) < Proche)) {
            return false;
        }
        c = {static_cast<std::int64_t>(std::floor(std::min(x1, x2))),
             static_cast<std::int64_t>(std::floor(std::max(x1, x2))),
             static_cast<std::int64_t>(std::floor(std::min(y1, y2))),
             static_cast<std::int64_t>(std::floor(std::max(y1, y2))), nullptr};
        return true;
    };
    if (!p.disque) {
        return boite(p.x1, p.y1, p.x2, p.y2);
    }
    // As Circle reads its radius and aspect.
    const float rayon = p.x2;
    const float aspect = p.y2;
    if (rayon < 0 || aspect <= 0) {
        return false;
    }
    const double rx = aspect > 1 ? rayon / aspect : rayon;
    const double ry = aspect > 1 ? rayon : rayon * aspect;
    if (rx < 0.5 && ry < 0.5) {
        return boite(p.x1, p.y1, p.x1, p.y1);
    }
    std::int64_t colonne = 0;
    std::int64_t ligne = 0;
    const Motif* disque = motifDisque(p.x1, p.y1, rx, ry, colonne, ligne);
    if (disque == nullptr) {
        return false;
    }
    c = {colonne, colonne, ligne, ligne + static_cast<std::int64_t>(disque->lignes.size()) - 1,
         disque};
    return true;
}

// Gives each row of the pieces' cells as spans (ligne, a, b), a row's spans that touch merged
// into one; haut and bas: the first and last rows the pieces reach.
template <typename Emettre>
void RasterSurface::unir(std::span<const CellulesPiece> pieces, std::int64_t& haut,
                         std::int64_t& bas, Emettre&& emettre) {
    haut = pieces.front().haut;
    bas = pieces.front().bas;
    for (const CellulesPiece& p : pieces) {
        haut = std::min(haut, p.haut);
        bas = std::max(bas, p.bas);
    }
    auto parcourir = [](const CellulesPiece& p, auto&& f) {
        if (p.motif == nullptr) {
            for (std::int64_t ligne = p.haut; ligne <= p.bas; ++ligne) {
                f(ligne, p.gauche, p.droite);
            }
            return;
        }
        const std::vector<Ligne>& lignes = p.motif->lignes;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            if (lignes[i].debut <= lignes[i].fin) {
                f(p.haut + static_cast<std::int64_t>(i), p.gauche + lignes[i].debut,
                  p.gauche + lignes[i].fin);
            }
        }
    };
    if (pieces.size() == 1) {
        parcourir(pieces.front(), emettre);
        return;
    }
    // Span of each row, gauche > droite while none.
    const auto rangs = static_cast<std::size_t>(bas - haut + 1);
    if (unions_.size() < rangs) {
        unions_.resize(rangs);
    }
    std::fill_n(unions_.begin(), rangs,
                std::pair{std::numeric_limits<std::int64_t>::max(),
                          std::numeric_limits<std::int64_t>::min()});
    for (const CellulesPiece& p : pieces) {
        parcourir(p, [&](std::int64_t ligne, std::int64_t a, std::int64_t b) {
            auto& [gauche, droite] = unions_[static_cast<std::size_t>(ligne - haut)];
            if (gauche > droite) {
                gauche = a;
                droite = b;
            } else if (a <= droite + 1 && b + 1 >= gauche) {
                gauche = std::min(gauche, a);
                droite = std::max(droite, b);
            } else {
                emettre(ligne, a, b); // apart from the others: on its own
            }
        });
    }
    for (std::size_t i = 0; i < rangs; ++i) {
        const auto [gauche, droite] = unions_[i];
        if (gauche <= droite) {
            emettre(haut + static_cast<std::int64_t>(i), gauche, droite);
        }
    }
}

// Keeps the first pieces of one colour; how many.
std::size_t RasterSurface::garderGroupe(std::span<const PiecePleine> pieces) {
    constexpr std::size_t Plus = 8;
    const Couleur couleur = pieces.front().couleur;
    const std::uint8_t valeur = valeurGardee(encre(VersQRgb(couleur)));
    if (valeur == 0) {
        return 0;
    }
    std::array<CellulesPiece, Plus> cellules;
    std::size_t n = 0;
    while (n < std::min(pieces.size(), Plus) && pieces[n].couleur == couleur &&
           cellulesPiece(pieces[n], cellules[n])) {
        ++n;
    }
    if (n == 0) {
        return 0;
    }
    CellulesGardees& g = gardees_;
    std::uint64_t travail = 1;
    std::int64_t haut = 0;
    std::int64_t bas = 0;
    unir(std::span(cellules).first(n), haut, bas,
         [&](std::int64_t ligne, std::int64_t a, std::int64_t b) {
             travail += garderRangee(ligne - g.ligne, a - g.colonne, b - g.colonne, valeur);
         });
    g.premiereLigne = std::max<std::int64_t>(std::min(g.premiereLigne, haut - g.ligne), 0);
    g.derniereLigne = std::min(std::max(g.derniereLigne, bas - g.ligne), g.hauteur - 1);
    operations_ += travail;
    return n;
}

// Columns a..b of row r of the store, as far as it holds them; the work done.
std::uint64_t RasterSurface::garderRangee(std::int64_t r, std::int64_t a, std::int64_t b,
                                          std::uint8_t valeur) {
    CellulesGardees& g = gardees_;
    if (r < 0 || r >= g.hauteur) {
        return 1;
    }
    a = std::max<std::int64_t>(a, 0);
    b = std::min(b, g.largeur - 1);
    if (a > b) {
        return 1;
    }
    RemplirOctets(g.indices.data() + r * g.largeur + a, static_cast<int>(b - a + 1), valeur);
    auto& [debut, fin] = g.etendues[static_cast<std::size_t>(r)];
    debut = std::min(debut, a);
    fin = std::max(fin, b);
    return static_cast<std::uint64_t>(b - a + 2);
}

namespace {

// The whole number a float holds, when it lies near enough for the cells kept.
bool entierProche(float v, std::int32_t& entier) {
    if (!(v > -Proche && v < Proche)) {
        return false;
    }
    entier = static_cast<std::int32_t>(v);
    return static_cast<float>(entier) == v;
}

std::uint32_t bits(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace

std::size_t RasterSurface::HacheCle::operator()(const ClePieces& c) const {
    std::uint64_t h = c.nombre;
    for (std::size_t i = 0; i < MotsParPiece * c.nombre; ++i) {
        h = (h ^ c.mots[i]) * 0x100000001b3ULL;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

bool RasterSurface::ClePieces::operator==(const ClePieces& autre) const {
    return nombre == autre.nombre &&
           std::memcmp(mots.data(), autre.mots.data(),
                       MotsParPiece * nombre * sizeof(std::uint32_t)) == 0;
}

// Pieces of whole coordinates, of a few rows, met before: their cells come from the shape kept
// for them, from the first piece's corner or centre. False when they must be kept one by one.
bool RasterSurface::garderForme(std::span<const PiecePleine> pieces) {
    constexpr float RayonMaximal = 64;
    constexpr float AspectExtreme = 8;
    constexpr std::int32_t RangsMaximum = 256;
    if (pieces.empty() || pieces.size() > PiecesParForme) {
        return false;
    }
    // Reused, so that the key's words are not cleared for every shape: only those in use count.
    ClePieces& cle = cle_;
    std::int32_t ox = 0;
    std::int32_t oy = 0;
    if (!entierProche(pieces.front().x1, ox) || !entierProche(pieces.front().y1, oy)) {
        return false;
    }
    if (memesPiecesDeplacees(pieces, ox, oy)) {
        poserForme(*forme_, ox, oy, dernieres_.valeurs.data());
        return true;
    }
    std::array<Couleur, PiecesParForme> couleurs;
    std::size_t nbCouleurs = 0;
    std::uint32_t* mot = cle.mots.data();
    for (const PiecePleine& p : pieces) {
        std::size_t encre = 0;
        while (encre < nbCouleurs && !(couleurs[encre] == p.couleur)) {
            ++encre;
        }
        if (encre == nbCouleurs) {
            couleurs[nbCouleurs++] = p.couleur;
        }
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        if (!entierProche(p.x1, x1) || !entierProche(p.y1, y1)) {
            return false;
        }
        mot[0] = static_cast<std::uint32_t>(encre << 1 | (p.disque ? 1 : 0));
        mot[1] = static_cast<std::uint32_t>(x1 - ox);
        mot[2] = static_cast<std::uint32_t>(y1 - oy);
        if (p.disque) {
            if (!(p.x2 >= 0 && p.x2 <= RayonMaximal && p.y2 >= 1 / AspectExtreme &&
                  p.y2 <= AspectExtreme)) {
                return false;
            }
            mot[3] = bits(p.x2);
            mot[4] = bits(p.y2);
        } else {
            std::int32_t x2 = 0;
            std::int32_t y2 = 0;
            if (!entierProche(p.x2, x2) || !entierProche(p.y2, y2) ||
                std::abs(static_cast<std::int64_t>(y2) - y1) > RangsMaximum) {
                return false;
            }
            mot[3] = static_cast<std::uint32_t>(x2 - ox);
            mot[4] = static_cast<std::uint32_t>(y2 - oy);
        }
        mot += MotsParPiece;
    }
    cle.nombre = static_cast<std::uint32_t>(pieces.size());
    // The inks first: a colour the palette has no room for ends the batch's indices.
    std::array<std::uint8_t, PiecesParForme> valeurs{};
    for (std::size_t i = 0; i < nbCouleurs; ++i) {
        valeurs[i] = valeurConnue(VersQRgb(couleurs[i]));
        if (valeurs[i] == 0) {
            return false;
        }
    }
    if (forme_ == nullptr || !(cle == cleForme_)) {
        auto trouvee = formes_.find(cle);
        if (trouvee == formes_.end()) {
            // Built the second time the pieces are met: most tracks of a board are met once.
            std::uint64_t& vue = vues_[HacheCle{}(cle) % vues_.size()];
            const std::uint64_t empreinte = HacheCle{}(cle) | 1;
            if (vue != empreinte) {
                vue = empreinte;
                return false;
            }
            std::shared_ptr<Forme> forme = construireForme(pieces, cle, ox, oy);
            if (forme == nullptr) {
                return false;
            }
            if (formes_.size() >= PlafondFormes) {
                formes_.clear();
            }
            trouvee = formes_.emplace(cle, std::move(forme)).first;
        }
        forme_ = trouvee->second;
        cleForme_ = cle;
    }
    poserForme(*forme_, ox, oy, valeurs.data());
    DernieresPieces& d = dernieres_;
    std::copy(pieces.begin(), pieces.end(), d.pieces.begin());
    d.nombre = pieces.size();
    d.ox = ox;
    d.oy = oy;
    d.bas = pieces.front().x1;
    d.haut = pieces.front().x1;
    for (const PiecePleine& p : pieces) {
        for (const float v : {p.x1, p.y1}) {
            d.bas = std::min(d.bas, v);
            d.haut = std::max(d.haut, v);
        }
        if (!p.disque) {
            for (const float v : {p.x2, p.y2}) {
                d.bas = std::min(d.bas, v);
                d.haut = std::max(d.haut, v);
            }
        }
    }
    d.valeurs = valeurs;
    d.ouverture = ouvertures_;
    d.grille = gardees_.grille;
    return true;
}

// The pieces of the last shape kept, each moved by the same whole units, while the store they
// went to stays open: the same shape and bytes serve, without their key.
bool RasterSurface::memesPiecesDeplacees(std::span<const PiecePleine> pieces, std::int32_t ox,
                                         std::int32_t oy) const {
    const DernieresPieces& d = dernieres_;
    const CellulesGardees& g = gardees_;
    const GrilleCellules grille{static_cast<std::int64_t>(colonnes_.zero),
                                static_cast<std::int64_t>(lignes_.zero), colonnes_.pas,
                                lignes_.pas};
    if (d.nombre != pieces.size() || forme_ == nullptr || !g.actives ||
        d.ouverture != ouvertures_ || !(grille == g.grille) || !(d.grille == g.grille)) {
        return false;
    }
    // Whole numbers below 2^24 added exactly: equal sums are whole, and within the reach kept.
    const auto dx = static_cast<float>(ox - d.ox);
    const auto dy = static_cast<float>(oy - d.oy);
    if (!(d.bas + std::min(dx, dy) > -static_cast<float>(Proche) &&
          d.haut + std::max(dx, dy) < static_cast<float>(Proche))) {
        return false;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PiecePleine& p = pieces[i];
        const PiecePleine& q = d.pieces[i];
        if (p.disque != q.disque || !(p.couleur == q.couleur) || p.x1 != q.x1 + dx ||
            p.y1 != q.y1 + dy) {
            return false;
        }
        if (p.disque ? (p.x2 != q.x2 || p.y2 != q.y2) : (p.x2 != q.x2 + dx || p.y2 != q.y2 + dy)) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<RasterSurface::Forme>
RasterSurface::construireForme(std::span<const PiecePleine> pieces, const ClePieces& cle,
                               std::int32_t ox, std::int32_t oy) {
    auto forme = std::make_shared<Forme>();
    forme->haut = std::numeric_limits<std::int32_t>::max();
    forme->bas = std::numeric_limits<std::int32_t>::min();
    forme->gauche = std::numeric_limits<std::int32_t>::max();
    forme->droite = std::numeric_limits<std::int32_t>::min();
    std::array<CellulesPiece, PiecesParForme> cellules;
    std::uint8_t encre = 0;
    std::size_t debut = 0;
    while (debut < pieces.size()) {
        std::size_t fin = debut;
        while (fin < pieces.size() && pieces[fin].couleur == pieces[debut].couleur) {
            if (!cellulesPiece(pieces[fin], cellules[fin - debut])) {
                return nullptr;
            }
            ++fin;
        }
        // The slot of this colour, as the key numbers them.
        encre = static_cast<std::uint8_t>(cle.mots[MotsParPiece * debut] >> 1);
        std::int64_t haut = 0;
        std::int64_t bas = 0;
        unir(std::span(cellules).first(fin - debut), haut, bas,
             [&](std::int64_t ligne, std::int64_t a, std::int64_t b) {
                 forme->courses.push_back({static_cast<std::int32_t>(ligne - oy),
                                           static_cast<std::int32_t>(a - ox),
                                           static_cast<std::int32_t>(b - ox), encre});
             });
        forme->haut = std::min(forme->haut, static_cast<std::int32_t>(haut - oy));
        forme->bas = std::max(forme->bas, static_cast<std::int32_t>(bas - oy));
        debut = fin;
    }
    // The extent of each row its spans reach, and of the whole shape.
    std::vector<Course>& etendues = forme->etendues;
    for (const Course& c : forme->courses) {
        forme->gauche = std::min(forme->gauche, c.debut);
        forme->droite = std::max(forme->droite, c.fin);
        const auto rangee = std::find_if(etendues.begin(), etendues.end(),
                                         [&](const Course& e) { return e.ligne == c.ligne; });
        if (rangee == etendues.end()) {
            etendues.push_back(c);
        } else {
            rangee->debut = std::min(rangee->debut, c.debut);
            rangee->fin = std::max(rangee->fin, c.fin);
        }
        forme->encres = std::max<std::size_t>(forme->encres, c.encre + std::size_t{1});
    }
    // Each row's cells painted in the spans' order, later over earlier; none when a row has
    // cells no span covers between its ends.
    constexpr std::uint8_t Aucun = 255;
    for (const Course& e : etendues) {
        const auto debut = static_cast<std::int32_t>(forme->rangs.size());
        forme->rangs.resize(forme->rangs.size() + static_cast<std::size_t>(e.fin - e.debut + 1),
                            Aucun);
        for (const Course& c : forme->courses) {
            if (c.ligne == e.ligne) {
                std::fill(forme->rangs.begin() + debut + (c.debut - e.debut),
                          forme->rangs.begin() + debut + (c.fin - e.debut) + 1, c.encre);
            }
        }
        forme->rangees.push_back({e.ligne, e.debut, e.fin - e.debut + 1, debut});
    }
    if (std::find(forme->rangs.begin(), forme->rangs.end(), Aucun) != forme->rangs.end()) {
        forme->rangees.clear();
        forme->rangs.clear();
    }
    forme->octets.resize(forme->rangs.size());
    forme->valeurs.fill(0); // no colour yet: the bytes are written at the first use
    return forme;
}

void RasterSurface::poserForme(Forme& forme, std::int64_t ox, std::int64_t oy,
                               const std::uint8_t* valeurs) {
    CellulesGardees& g = gardees_;
    const std::int64_t ligne = oy - g.ligne;
    const std::int64_t colonne = ox - g.colonne;
    std::uint64_t travail = 1;
    if (ligne + forme.haut < 0 || ligne + forme.bas >= g.hauteur || colonne + forme.gauche < 0 ||
        colonne + forme.droite >= g.largeur) {
        // Across an edge of the store: span by span, each clipped.
        for (const Course& c : forme.courses) {
            travail +=
                garderRangee(ligne + c.ligne, colonne + c.debut, colonne + c.fin, valeurs[c.encre]);
        }
    } else if (!forme.rangees.empty()) {
        // Wholly inside, the common case: each row copied once from the shape's bytes.
        if (!std::equal(valeurs, valeurs + forme.encres, forme.valeurs.begin())) {
            std::copy(valeurs, valeurs + forme.encres, forme.valeurs.begin());
            for (std::size_t i = 0; i < forme.rangs.size(); ++i) {
                forme.octets[i] = valeurs[forme.rangs[i]];
            }
        }
        std::uint8_t* const origine = g.indices.data() + ligne * g.largeur + colonne;
        auto* const etendues = g.etendues.data() + ligne;
        const std::uint8_t* const octets = forme.octets.data();
        for (const Rangee& r : forme.rangees) {
            CopierOctets(origine + r.ligne * g.largeur + r.debut, octets + r.octets, r.nombre);
            travail += static_cast<std::uint64_t>(r.nombre) + 1;
            auto& [debut, fin] = etendues[r.ligne];
            debut = std::min(debut, colonne + r.debut);
            fin = std::max(fin, colonne + r.debut + r.nombre - 1);
        }
    } else {
        // Wholly inside with a row of separate spans: span after span, no clipping.
        std::uint8_t* const origine = g.indices.data() + ligne * g.largeur + colonne;
        for (const Course& c : forme.courses) {
            const int n = c.fin - c.debut + 1;
            RemplirOctets(origine + c.ligne * g.largeur + c.debut, n, valeurs[c.encre]);
            travail += static_cast<std::uint64_t>(n) + 1;
        }
        auto* const etendues = g.etendues.data() + ligne;
        for (const Course& e : forme.etendues) {
            auto& [debut, fin] = etendues[e.ligne];
            debut = std::min(debut, colonne + e.debut);
            fin = std::max(fin, colonne + e.fin);
        }
    }
    g.premiereLigne = std::max<std::int64_t>(std::min(g.premiereLigne, ligne + forme.haut), 0);
    g.derniereLigne = std::min(std::max(g.derniereLigne, ligne + forme.bas), g.hauteur - 1);
    operations_ += travail;
}

void RasterSurface::PSet(float x, float y, Couleur c) {
    if (!fini(x) || !fini(y)) {
        return;
    }
    const Encre e = encre(VersQRgb(c));
    const Toile t = toile();
    t.remplir(plageColonnes(x, x), plageLignes(y, y), e);
    if (DrawWidth() > 1) {
        pinceau(t, pixelX(x), pixelY(y), e);
    }
    setCurrentX(x);
    setCurrentY(y);
}

Couleur RasterSurface::Point(float x, float y) const {
    if (!fini(x) || !fini(y)) {
        return BackColor();
    }
    peindreGardees();
    const int px = pixelX(x);
    const int py = pixelY(y);
    if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) {
        return BackColor();
    }
    return DepuisQRgb(indexee_.active() ? indexee_.couleur(px, py) : image_.pixel(px, py));
}

// Inside a batch the clear starts a picture of indices instead: every one of its pixels will
// be written when the batch ends.
void RasterSurface::Cls() {
    peindreGardees();
    const QRgb fond = VersQRgb(BackColor());
    if (decoupe_) {
        // Only the part being repainted.
        resoudre();
        const Toile t = toile();
        t.remplir({t.gauche, t.largeur - 1}, {t.haut, t.hauteur - 1}, {fond, 0});
    } else if (lots_ == 0 || !indexee_.commencer(image_.width(), image_.height(), fond)) {
        image_.fill(fond);
    }
    setCurrentX(0);
    setCurrentY(0);
}

void RasterSurface::Refresh() {
    if (rafraichir_) {
        rafraichir_();
    }
}

QPoint RasterSurface::origineTexte() const {
    return {plageX(CurrentX(), CurrentX()).debut, plageY(CurrentY(), CurrentY()).debut};
}

// During a batch the font engine paints on a copy of the text's box. It covers no pixel outside
// the letters' box; a smoothed edge may reach the next pixel, an underline runs along the
// line's own box.
void RasterSurface::ecrire(const QFont& police, const QTransform& position, QPointF base,
                           const QString& chaine) {
    auto peindre = [&](QImage& image, const QTransform& transformation) {
        QPainter peintre(&image);
        if (decoupe_ && &image == &image_) {
            peintre.setClipRect(*decoupe_);
        }
        peintre.setFont(police);
        peintre.setPen(VersQColor(ForeColor()));
        peintre.setTransform(transformation);
        peintre.drawText(base, chaine);
    };
    if (!indexee_.active()) {
        peindreGardees();
        peindre(image_, position);
        return;
    }
    peindreGardees();
    constexpr int Marge = 2;
    const QFontMetricsF mesure(police, &image_);
    const QRectF ligne(0, -mesure.ascent(), mesure.horizontalAdvance(chaine), mesure.height());
    const QRectF boite = (mesure.boundingRect(chaine) | ligne).translated(base);
    const QRect zone =
        position.mapRect(boite).toAlignedRect().adjusted(-Marge, -Marge, Marge, Marge) &
        image_.rect();
    if (zone.isEmpty()) {
        return;
    }
    QImage copie = indexee_.copier(zone, image_);
    peindre(copie, position * QTransform::fromTranslate(-zone.left(), -zone.top()));
    if (!indexee_.reprendre(zone, copie)) {
        // More colours than a palette holds: the rest of the batch paints the colours.
        indexee_.terminer(image_);
        QPainter peintre(&image_);
        peintre.setCompositionMode(QPainter::CompositionMode_Source);
        peintre.drawImage(zone.topLeft(), copie);
    }
}

void RasterSurface::Print(const std::string& texte) {
    const QFont police = policeTexte();
    const QFontMetricsF mesure(police, &image_);
    const QPoint origine = origineTexte();
    ecrire(police, QTransform(), QPointF(origine.x(), origine.y() + mesure.ascent()),
           QString::fromStdString(texte));
    avancerLigne(TextHeight(texte));
}

void RasterSurface::PrintVertical(const std::string& texte, int hauteurPixels) {
    const QFont police = policeVerticale(hauteurPixels);
    const QFontMetricsF mesure(police, &image_);
    const QPoint origine = origineTexte();
    // Reading upwards: the top of the letters faces left, the text stands above the origin.
    QTransform position;
    position.translate(origine.x(), origine.y());
    position.rotate(-90);
    ecrire(police, position, QPointF(0, mesure.ascent()), QString::fromStdString(texte));
    avancerLigne(TextHeight(texte));
}

float RasterSurface::TextWidth(const std::string& texte) const {
    return largeurTexte(texte, image_);
}

float RasterSurface::TextHeight(const std::string& /*texte*/) const {
    return hauteurTexte(image_);
}

// Scanline border fill. Painted pixels are marked so that it ends whatever the colours; when
// the fill is the border colour the paint itself is that mark.
void RasterSurface::FloodFill(int xPixel, int yPixel, Couleur bordure, Couleur remplissage) {
    const QRgb rgbBord = VersQRgb(bordure);
    const QRgb rgbFond = VersQRgb(remplissage);
    const Encre fond = encre(rgbFond);
    const Toile t = toile();
    // The flood stays within the part being painted.
    const int largeur = image_.width();
    const int hauteur = image_.height();
    if (xPixel < t.gauche || yPixel < t.haut || xPixel >= t.largeur || yPixel >= t.hauteur) {
        return;
    }
    std::vector<bool> fait;
    if (rgbFond != rgbBord) {
        fait.resize(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur));
    }
    auto indice = [largeur](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) +
               static_cast<std::size_t>(x);
    };
    auto libre = [&](int x, int y) {
        return t.lire(x, y) != rgbBord && (fait.empty() || !fait[indice(x, y)]);
    };

    std::vector<std::pair<int, int>> pile{{xPixel, yPixel}};
    while (!pile.empty()) {
        const auto [x, y] = pile.back();
        pile.pop_back();
        if (!libre(x, y)) {
            continue;
        }
        int gauche = x;
        while (gauche > t.gauche && libre(gauche - 1, y)) {
            --gauche;
        }
        int droite = x;
        while (droite + 1 < t.largeur && libre(droite + 1, y)) {
            ++droite;
        }
        t.rangee(gauche, droite, y, fond);
        if (!fait.empty()) {
            std::fill(fait.begin() + static_cast<std::ptrdiff_t>(indice(gauche, y)),
                      fait.begin() + static_cast<std::ptrdiff_t>(indice(droite, y)) + 1, true);
        }
        for (const int voisine : {y - 1, y + 1}) {
            if (voisine < t.haut || voisine >= t.hauteur) {
                continue;
            }
            bool dansSegment = false;
            for (int i = gauche; i <= droite; ++i) {
                const bool l = libre(i, voisine);
                if (l && !dansSegment) {
                    pile.emplace_back(i, voisine);
                }
                dansSegment = l;
            }
        }
    }
}

std::pair<int, int> RasterSurface::VersPixel(float x, float y) const {
    return {pixelX(x), pixelY(y)};
}

// Cells whose points lie inside the polygon or on its edges.
void RasterSurface::FilledPolygon(const std::vector<std::pair<float, float>>& sommets,
                                  std::optional<Couleur> c) {
    if (sommets.size() < 3) {
        return;
    }
    double minX = sommets[0].first;
    double maxX = minX;
    double minY = sommets[0].second;
    double maxY = minY;
    for (const auto& [x, y] : sommets) {
        if (!fini(x) || !fini(y)) {
            return;
        }
        minX = std::min<double>(minX, x);
        maxX = std::max<double>(maxX, x);
        minY = std::min<double>(minY, y);
        maxY = std::max<double>(maxY, y);
    }
    const Encre e = encre(VersQRgb(c.value_or(ForeColor())));
    const Toile t = toile();
    const double* lignes = cellulesLignes();
    const double* colonnes = cellulesColonnes();
    const Plage px = plageX(minX, maxX);
    const Plage py = plageY(minY, maxY);
    const int x0 = std::max(px.debut, t.gauche);
    const int x1 = std::min(px.fin, t.largeur - 1);
    const int y0 = std::max(py.debut, t.haut);
    const int y1 = std::min(py.fin, t.hauteur - 1);
    for (int yy = y0; yy <= y1; ++yy) {
        const double cy = lignes[yy];
        for (int xx = x0; xx <= x1; ++xx) {
            const double cx = colonnes[xx];
            // Inside or on an edge: the cross products never take both signs.
            bool positif = false;
            bool negatif = false;
            for (std::size_t i = 0; i < sommets.size(); ++i) {
                const auto& a = sommets[i];
                const auto& b = sommets[(i + 1) % sommets.size()];
                const double produit =
                    (b.first - a.first) * (cy - a.second) - (b.second - a.second) * (cx - a.first);
                positif = positif || produit > Tolerance;
                negatif = negatif || produit < -Tolerance;
            }
            if (!(positif && negatif)) {
                t.peindre(xx, xx, yy, e);
            }
        }
    }
}

} // namespace velorne
