#pragma once

#include "render/image_indexee.h"
#include "render/surface_commune.h"

#include <QFont>
#include <QImage>
#include <QTransform>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velorne {

// Drawing on a persistent picture (drawing window, front view, print preview).
//
// Pixel rule: a user point belongs to the unit cell [floor(x), floor(x) + 1), and a pixel
// belongs to the cell holding the user position of its centre. Filled boxes, discs and points
// cover whole cells (at zoom 2 a unit is 2 x 2 pixels, box ends included); lines, outlines and
// text are drawn through the pixel under the centre of each end's cell, so Point(x, y) reads
// what was last painted on cell (x, y). Nothing is antialiased.
class RasterSurface : public SurfaceCommune {
public:
    // blanche false leaves the colours unwritten and their memory untouched: for a picture
    // whose first drawing is a clear inside a batch, which writes every pixel in the end.
    RasterSurface(GenreSurface kind, int largeurPixels, int hauteurPixels, bool blanche = true);

    GenreSurface kind() const override { return genre_; }

    // The colours of whatever a batch holds as indices are written first.
    const QImage& image() const {
        resoudre();
        return image_;
    }
    QImage& image() {
        resoudre();
        return image_;
    }

    // The picture as palette indices while a batch still holds it so, else nothing: a reader
    // may take it instead of the colours, which it then need not have written.
    const ImageIndexee* imageIndexee() const {
        peindreGardees();
        return indexee_.active() ? &indexee_ : nullptr;
    }

    // New picture size; the old picture is kept at the top left, the rest cleared.
    void setTaille(int largeurPixels, int hauteurPixels);
    // Back to a scale in pixels that follows the picture size.
    void setScalePixels() { setEchelleDevice(); }
    // Called by Refresh; the widget showing the picture repaints from it.
    void setRafraichir(std::function<void()> rafraichir) { rafraichir_ = std::move(rafraichir); }
    // Told every pointer code set, so that the window showing the picture shows its cursor.
    void setSurPointeur(std::function<void(int code)> surPointeur) {
        surPointeur_ = std::move(surPointeur);
    }
    void setMousePointer(int code) override {
        SurfaceCommune::setMousePointer(code);
        if (surPointeur_) {
            surPointeur_(code);
        }
    }

    void Line(float x1, float y1, float x2, float y2,
              std::optional<Couleur> c = std::nullopt) override;
    void Box(float x1, float y1, float x2, float y2,
             std::optional<Couleur> c = std::nullopt) override;
    void FilledBox(float x1, float y1, float x2, float y2,
                   std::optional<Couleur> c = std::nullopt) override;
    void Circle(float x, float y, float rayon, std::optional<Couleur> c = std::nullopt,
                std::optional<float> debut = std::nullopt, std::optional<float> fin = std::nullopt,
                float aspect = 1.0F) override;
    void PiecesPleines(std::span<const PiecePleine> pieces) override;
    void PSet(float x, float y, Couleur c) override;
    Couleur Point(float x, float y) const override;
    void Cls() override;
    void Refresh() override;

    void Print(const std::string& texte) override;
    void PrintVertical(const std::string& texte, int hauteurPixels) override;
    float TextWidth(const std::string& texte) const override;
    float TextHeight(const std::string& texte) const override;

    void FloodFill(int xPixel, int yPixel, Couleur bordure, Couleur remplissage) override;
    std::pair<int, int> VersPixel(float x, float y) const override;
    void FilledPolygon(const std::vector<std::pair<float, float>>& sommets,
                       std::optional<Couleur> c = std::nullopt) override;
    void LignesVerticales(const std::vector<Colonne>& colonnes, float y1, float y2) override;
    void LignesDecalees(double premierX, float y1, double dx, float y2, long long nombre,
                        std::optional<Couleur> c = std::nullopt) override;

    // After a clear inside a batch, shapes go to a picture of palette indices, turned into
    // colours when the batch ends or the picture is asked for.
    void commencerLot() override { ++lots_; }
    void terminerLot() override;

    // While set, every shape, text and clear paints only the pixels of this rectangle of the
    // picture: a part repainted on its own. Not to be set inside a batch.
    void setDecoupe(std::optional<QRect> zone) {
        resoudre();
        decoupe_ = zone;
    }
    const std::optional<QRect>& decoupe() const { return decoupe_; }

    // Pixels painted or visited and line steps taken since the surface was made: the work of
    // the drawing, which must stay bounded by the picture whatever the coordinates.
    std::uint64_t OperationsPixels() const { return operations_; }

private:
    // Inclusive range of device pixels.
    struct Plage {
        int debut;
        int fin;
    };
    // A span of one row of an ellipse, in pixels; empty when debut > fin.
    struct Ligne {
        int debut = 1;
        int fin = 0;
    };

    // A colour as the picture being painted holds it: itself, or its index in the batch.
    struct Encre {
        QRgb rgb;
        std::uint8_t indice;
    };
    // Direct access to the pixels for the length of one drawing call.
    struct Toile;
    // User cell of each pixel row or column from -1 to the picture size, and the first pixel
    // of each cell met there, kept while the scale stays so that shapes read them instead of
    // dividing.
    struct TableCellules {
        std::vector<double> cellules;
        double premiere = 0; // cell of bords[0]
        std::vector<int> bords;
        std::vector<int> centres; // the pixel under the centre of each cell of bords
        double origine = 0;
        double etendue = 0;
        double device = 0;
        // Pixels per cell when every cell of the table has as many, in order; 0 otherwise.
        int pas = 0;
        // First pixel of cell 0 when pas is not 0.
        double zero = 0;
    };
    // Spans of the rows of cells of a filled disc, in cells from the cell of its centre.
    struct Motif {
        double haut = 0; // first row of cells
        std::vector<Ligne> lignes;
        // Columns of cells its rows span, gauche > droite when none.
        int gauche = std::numeric_limits<int>::max();
        int droite = std::numeric_limits<int>::min();
    };
    struct CleMotif {
        double rx, ry, fx, fy; // radii and the centre's place in its cell
        int pasX, pasY;
        friend bool operator==(const CleMotif&, const CleMotif&) = default;
    };
    struct HacheMotif {
        std::size_t operator()(const CleMotif& c) const;
    };
    // The cells of one solid piece: columns gauche..droite of rows haut..bas, or the motif's
    // rows from row haut, their spans from column gauche.
    // Left unset until filled: a track's pieces are set up for every element drawn.
    struct CellulesPiece {
        std::int64_t gauche;
        std::int64_t droite;
        std::int64_t haut;
        std::int64_t bas;
        const Motif* motif;
    };
    // Pieces of whole coordinates from the first one's corner or centre, each as its shape and
    // colour's rank, its point and its other corner, or its radius and aspect.
    static constexpr std::size_t PiecesParForme = 5;
    static constexpr std::size_t MotsParPiece = 5;
    struct ClePieces {
        std::array<std::uint32_t, PiecesParForme * MotsParPiece> mots;
        std::uint32_t nombre = 0;
        bool operator==(const ClePieces& autre) const; // of the words in use
    };
    struct HacheCle {
        std::size_t operator()(const ClePieces& c) const;
    };
    // A span of one row of cells, from the first piece's cell, in the colour of that rank.
    struct Course {
        std::int32_t ligne;
        std::int32_t debut;
        std::int32_t fin;
        std::uint8_t encre;
    };
    // A row of a shape whose spans touch: its cells' colour ranks from octets on.
    struct Rangee {
        std::int32_t ligne;
        std::int32_t debut;
        std::int32_t nombre;
        std::int32_t octets;
    };
    // The cells of pieces as they are painted, span after span, and the extent of each row;
    // rows haut..bas, columns gauche..droite.
    struct Forme {
        std::vector<Course> courses;
        std::vector<Course> etendues;
        std::int32_t haut = 0;
        std::int32_t bas = 0;
        std::int32_t gauche = 0;
        std::int32_t droite = 0;
        // When no row has a gap: each row once, its cells' ranks, and those cells with the
        // bytes of the last colours the shape was kept in.
        std::vector<Rangee> rangees;
        std::vector<std::uint8_t> rangs;
        std::vector<std::uint8_t> octets;
        std::array<std::uint8_t, PiecesParForme> valeurs{};
        std::size_t encres = 0;
    };
    static constexpr std::size_t PlafondFormes = 4096;
    // First pixel of cell 0 and pixels per cell, across and down.
    struct GrilleCellules {
        std::int64_t zeroX = 0;
        std::int64_t zeroY = 0;
        int pasX = 0;
        int pasY = 0;
        friend bool operator==(const GrilleCellules&, const GrilleCellules&) = default;
    };
    // Shapes of whole cells kept during a batch, or while a part is repainted alone, as one
    // byte a cell, the index of its colour plus one, 0 where none painted it; each pixel
    // written once when the pixels are needed.
    struct CellulesGardees {
        GrilleCellules grille;
        std::int64_t colonne = 0; // the cells of the picture, from this one
        std::int64_t ligne = 0;
        std::int64_t largeur = 0;
        std::int64_t hauteur = 0;
        std::vector<std::uint8_t> indices;                           // all 0 when none are kept
        std::vector<std::pair<std::int64_t, std::int64_t>> etendues; // of each row, or empty
        QRect partie; // the pixels they may paint: the picture, or the part repainted alone
        std::vector<QRgb> couleurs;     // of each index, when they are painted on the colours
        std::int64_t premiereLigne = 0; // the rows holding some, relative
        std::int64_t derniereLigne = -1;
        bool actives = false;
    };

    Plage plage(const TableCellules& table, double a, double c,
                int (RasterSurface::*bord)(double) const,
                int (RasterSurface::*pixel)(double) const) const;
    Plage plageX(double a, double c) const;
    Plage plageY(double a, double c) const;
    // The same through the tables, brought up to date first.
    Plage plageColonnes(double a, double c);
    Plage plageLignes(double a, double c);
    int pixelX(double x) const;
    int pixelY(double y) const;
    double celluleX(int px) const;
    double celluleY(int py) const;

    Toile toile();
    int bordX(double cellule) const;
    int bordY(double cellule) const;
    const double* preparer(TableCellules& table, int taille, double origine, double etendue,
                           double device, double (RasterSurface::*cellule)(int) const,
                           int (RasterSurface::*bord)(double) const,
                           int (RasterSurface::*pixel)(double) const) const;
    // The pixel under the centre of v's cell, read from the table when it holds that cell.
    int pixelTable(const TableCellules& table, double v,
                   int (RasterSurface::*pixel)(double) const) const {
        const double i = std::floor(v) - table.premiere;
        if (i >= 0 && i < static_cast<double>(table.centres.size())) {
            return table.centres[static_cast<std::size_t>(i)];
        }
        return (this->*pixel)(v);
    }
    // Every shape asks for them: the check that they still hold stays inline.
    static bool aJour(const TableCellules& table, int taille, double origine, double etendue,
                      double device) {
        return table.cellules.size() == static_cast<std::size_t>(taille) + 2 &&
               table.origine == origine && table.etendue == etendue && table.device == device;
    }
    // A picture of indices has the size of the colours', known without asking them.
    const double* cellulesLignes() {
        const int hauteur = indexee_.active() ? indexee_.hauteur() : image_.height();
        return aJour(lignes_, hauteur, ScaleTop(), ScaleHeight(), hauteurDevice())
                   ? lignes_.cellules.data() + 1
                   : cellulesLignesNouvelles();
    }
    const double* cellulesColonnes() {
        const int largeur = indexee_.active() ? indexee_.largeur() : image_.width();
        return aJour(colonnes_, largeur, ScaleLeft(), ScaleWidth(), largeurDevice())
                   ? colonnes_.cellules.data() + 1
                   : cellulesColonnesNouvelles();
    }
    const double* cellulesLignesNouvelles();
    const double* cellulesColonnesNouvelles();
    void pinceau(const Toile& t, int px, int py, Encre encre) const;
    void segment(const Toile& t, int px1, int py1, int px2, int py2, Encre encre) const;
    bool decalagesEntiers(double premierX, double dx, long long nombre) const;
    void bandeDecalee(const Toile& t, int ax, int ay, int bx, int by, int pasPixels,
                      long long nombre, Encre encre) const;
    void contour(const Toile& t, float x1, float y1, float x2, float y2, Encre encre) const;
    Ligne ligneEllipse(double dy, double cx, double rx, double ry) const;
    std::pair<double, double> cellulesEllipse(double dy, double fx, double rx, double ry) const;
    const Motif& motif(const CleMotif& cle);
    bool disquePlein(const Toile& t, double cx, double cy, double rx, double ry, Encre encre);
    // The disc's motif and the cell of its first row, when the scale allows one.
    const Motif* motifDisque(double cx, double cy, double rx, double ry, std::int64_t& colonne,
                             std::int64_t& ligne);
    // Keeps a shape of whole cells for later when a batch allows it (cells of several pixels);
    // false when it must be painted now.
    bool garder(Encre encre, std::int64_t gauche, std::int64_t droite, std::int64_t haut,
                std::int64_t bas, const Motif* motif);
    // The byte the cells of a kept shape of this ink take, the store opened on the present
    // grid; 0 when the shape must be painted now.
    bool garderTrait(int px, int py1, int py2, Encre encre);
    // Paints the lines kept, before anything else paints or reads the pixels.
    void peindreTraits() const;
    std::uint8_t valeurGardee(Encre encre);
    std::uint8_t valeurConnue(QRgb rgb);
    // Keeps the cells of one shape with the byte valeurGardee gave: columns gauche..droite of
    // rows haut..bas, or the motif's rows from row haut, their spans from column gauche.
    void garderCellules(std::uint8_t valeur, std::int64_t gauche, std::int64_t droite,
                        std::int64_t haut, std::int64_t bas, const Motif* motif);
    bool garderBoite(Encre encre, double x1, double y1, double x2, double y2);
    bool cellulesPiece(const PiecePleine& piece, CellulesPiece& cellules);
    template <typename Emettre>
    void unir(std::span<const CellulesPiece> pieces, std::int64_t& haut, std::int64_t& bas,
              Emettre&& emettre);
    std::size_t garderGroupe(std::span<const PiecePleine> pieces);
    std::uint64_t garderRangee(std::int64_t r, std::int64_t a, std::int64_t b, std::uint8_t valeur);
    bool garderForme(std::span<const PiecePleine> pieces);
    bool memesPiecesDeplacees(std::span<const PiecePleine> pieces, std::int32_t ox,
                              std::int32_t oy) const;
    // The shape of the pieces, whose colours the key ranks.
    std::shared_ptr<Forme> construireForme(std::span<const PiecePleine> pieces,
                                           const ClePieces& cle, std::int32_t ox, std::int32_t oy);
    void poserForme(Forme& forme, std::int64_t ox, std::int64_t oy, const std::uint8_t* valeurs);
    bool ouvrirGardees(const GrilleCellules& grille);
    // Paints the kept cells, each pixel once: the picture the shapes would have given one after
    // the other. Before anything else paints or reads the pixels.
    void peindreGardees() const;
    Toile toileDe(ImageIndexee* indexee, QRgb* pixels) const;
    // FilledBox and Circle of a colour given: arcs between angles when they are given.
    void boitePleine(float x1, float y1, float x2, float y2, Couleur c);
    void cercle(float x, float y, float rayon, Couleur c, float aspect,
                std::optional<std::pair<float, float>> angles);
    void ellipse(const Toile& t, double cx, double cy, double rx, double ry, Encre trait,
                 std::optional<Encre> remplissage, std::optional<std::pair<double, double>> arc);
    QPoint origineTexte() const;
    void ecrire(const QFont& police, const QTransform& position, QPointF base,
                const QString& chaine);
    Encre encre(QRgb rgb);
    void resoudre() const;

    GenreSurface genre_;
    // Mutable so that reading the picture may first write the colours a batch holds as
    // indices: what is seen is the same either way.
    mutable QImage image_;
    mutable ImageIndexee indexee_;
    int lots_ = 0;
    std::function<void()> rafraichir_;
    std::function<void(int)> surPointeur_;
    TableCellules lignes_;
    TableCellules colonnes_;
    std::vector<std::pair<double, Ligne>> distances_; // spans of the ellipse being drawn
    // Shared, so that a copy of the surface keeps the discs its recent ones point to.
    std::unordered_map<CleMotif, std::shared_ptr<const Motif>, HacheMotif> motifs_;
    std::array<std::pair<CleMotif, const Motif*>, 4> recents_{};
    std::size_t prochainRecent_ = 0;
    // Counts also the work of the kept shapes painted when the pixels are read.
    mutable std::uint64_t operations_ = 0;
    std::optional<QRect> decoupe_;
    // Mutable so that reading the picture may first paint them.
    mutable CellulesGardees gardees_;
    // Upright lines of one pixel and one ink kept during a batch, rows haut..bas of column px;
    // never at the same time as kept cells, so that each keeps its place under or over the other.
    struct Trait {
        int px;
        int haut;
        int bas;
    };
    struct TraitsGardes {
        std::vector<Trait> traits;
        std::vector<std::int32_t> derniers; // of each column, its last line, -1 when none
        std::uint8_t indice = 0;
    };
    mutable TraitsGardes traits_;
    std::vector<std::pair<std::int64_t, std::int64_t>> unions_; // spans of the rows being merged
    // Shared, as the motifs are, so that a copy keeps the last one.
    std::unordered_map<ClePieces, std::shared_ptr<Forme>, HacheCle> formes_;
    std::shared_ptr<Forme> forme_;
    ClePieces cleForme_{};
    ClePieces cle_{}; // the key being made
    std::array<std::uint64_t, 1024> vues_{}; // fingerprints of the pieces met once
    // The pieces of the last shape kept, from (ox, oy), their coordinates from bas to haut, the
    // bytes of their colours in the store opened as the ouverture-th, on that grid.
    struct DernieresPieces {
        std::array<PiecePleine, PiecesParForme> pieces{};
        std::size_t nombre = 0;
        std::int32_t ox = 0;
        std::int32_t oy = 0;
        float bas = 0;
        float haut = 0;
        std::array<std::uint8_t, PiecesParForme> valeurs{};
        std::uint64_t ouverture = 0;
        GrilleCellules grille;
    };
    DernieresPieces dernieres_;
    // The bytes of the last colours kept, for the store opened as the ouvertures_-th.
    struct ValeurConnue {
        QRgb rgb = 0;
        std::uint8_t valeur = 0;
        std::uint64_t ouverture = 0;
    };
    std::uint64_t ouvertures_ = 0;
    std::array<ValeurConnue, 4> valeursConnues_{};
    std::size_t prochaineValeur_ = 0;
};

} // namespace velorne
