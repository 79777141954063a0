/*
 * Prints a board's layers on a Surface. Each live element of a store is copied into the context's
 * record buffer, converted from drawing units to paper twips by the print scale and a per-axis
 * correction, mirrored, and passed to the screen's tracers. ImprimerTypon sets the origin from the
 * shift and the text scale. ImprimerPages then lays the copies on a grid that GrilleDesCopies
 * builds from the printed layers' extent: face 1 with its silkscreen unmirrored, then face 2, on a
 * new page when both are chosen, then the optional title block. ImprimerPdf sends the same path
 * into an in-memory PDF at 1440 dots an inch, so one device unit is one twip.
 */
#include "print/impression.h"

#include "document/genres.h"
#include "render/redessiner_typon.h"
#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace velorne {

namespace {

// One device unit per twip: the page's numbers stay short.
constexpr int PointsParPoucePdf = 1440;
// ImprimerTypon divides the paper conversion by this to scale texts: a kx of 30 twips a unit gives
// texts a scale of 2.
constexpr float TwipsParPixelEcran = 15;
// The title block starts this far below the drawing, or this far from the top when the page
// is turned upside down.
constexpr float EcartTitre = 450;
// PlacerTitre puts CurrentY here when the mirror is vertical, instead of measuring the drawing.
constexpr float HautTitreMiroirVertical = 10;

// Pads are drawn without a second point.
constexpr std::array<std::string_view, 4> SansSecondPoint{"Cerc", "Car", "Cih", "Civ"};

// Texts differ from other elements by their Genre code alone; the test decides both the conversion
// of X2/Y2 and how the mirror is applied.
bool EstTexte(const Tampon& t) {
    return t.Genre == Genres::Texte;
}

// Paper twips per drawing unit, across and down.
struct Conversion {
    float kx;
    float ky;
};

// Twips a unit times the print scale times the correction in percent: with 10 twips a unit, scale
// 2 and correction 101 %, kx = 10 · 2 · 101 / 100 = 20.2.
Conversion ConversionDe(const EtatDessin& etat, CorrectionImpression correction) {
    return {etat.TwipsParUniteX * etat.EchelleImpression * correction.x / 100,
            etat.TwipsParUniteY * etat.EchelleImpression * correction.y / 100};
}

// A text's X2 and Y2 are its orientation and weight, not a point.
void Convertir(Tampon& t, Conversion k) {
    const float kx = k.kx;
    const float ky = k.ky;
    // The size follows the horizontal factor only, even when the two corrections differ.
    t.TailleElem *= kx;
    t.X1 *= kx;
    t.Y1 *= ky;
    if (!EstTexte(t)) {
        t.X2 *= kx;
        t.Y2 *= ky;
    }
}

void Miroiter(Tampon& t, const Surface& imprimante, MiroirImpression miroir) {
    // Both points go through the same transform over the printer's scale width and height, so a
    // pad's unused second point is mapped too.
    const QTransform m = TransformMiroir(miroir, imprimante.ScaleWidth(), imprimante.ScaleHeight());
    const QPointF p1 = m.map(QPointF(t.X1, t.Y1));
    const QPointF p2 = m.map(QPointF(t.X2, t.Y2));
    t.X1 = static_cast<float>(p1.x());
    t.Y1 = static_cast<float>(p1.y());
    t.X2 = static_cast<float>(p2.x());
    t.Y2 = static_cast<float>(p2.y());
}

using Traceur = void (*)(ContexteRendu&, Surface&);

// Each live element goes through the record buffer, converted to twips and mirrored; a text
// is mirrored whole, its letters with its anchor.
void ImprimerMagasin(ContexteRendu& c, Surface& imprimante, const Magasin& magasin,
                     MiroirImpression miroir, Conversion k, Traceur tracer) {
    // Stores are indexed from 1 to Nb inclusive.
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& element = magasin[i];
        if (element.Etape == EtapeEffacee) {
            continue;
        }
        // The conversion and the mirror work on c.tampon, so the document's element keeps its
        // drawing units.
        ChargerTampon(c.tampon, element);
        Convertir(c.tampon, k);
        if (EstTexte(c.tampon) && miroir != MiroirImpression::Sans) {
            // The text is traced while this object lives, up to the continue, instead of having
            // its anchor moved by Miroiter.
            const EchelleRetournee retournee(imprimante, miroir, imprimante.ScaleWidth(),
                                             imprimante.ScaleHeight());
            tracer(c, imprimante);
            continue;
        }
        Miroiter(c.tampon, imprimante, miroir);
        tracer(c, imprimante);
    }
}

void ImprimerPastille(ContexteRendu& c, Surface& imprimante) {
    Tampon& t = c.tampon;
    // For these pads the tracer gets 0 as the second point, whatever Convertir and Miroiter left
    // there.
    if (std::find(SansSecondPoint.begin(), SansSecondPoint.end(), t.Genre) !=
        SansSecondPoint.end()) {
        t.X2 = 0;
        t.Y2 = 0;
    }
    TracerPastille(c, imprimante);
}

void ImprimerFace(ContexteRendu& c, Surface& imprimante, MiroirImpression miroir,
                  CorrectionImpression correction, const Magasin& pistes,
                  const Magasin& pastilles) {
    // One conversion for the whole face; tracks are traced before pads, so pads lie over them.
    const Conversion k = ConversionDe(c.etat, correction);
    ImprimerMagasin(c, imprimante, pistes, miroir, k, &TracerPisteCourante);
    ImprimerMagasin(c, imprimante, pastilles, miroir, k, &ImprimerPastille);
}

// The least space between two copies, in twips: 5 mm.
constexpr float EcartCopies = 5 * 1440 / 25.4F;

struct Etendue {
    // The bounds start inverted, so vide() holds until a finite box is added; a box with any
    // non-finite corner is ignored.
    float gauche = std::numeric_limits<float>::max();
    float haut = std::numeric_limits<float>::max();
    float droite = std::numeric_limits<float>::lowest();
    float bas = std::numeric_limits<float>::lowest();
    void ajouter(float x1, float y1, float x2, float y2) {
        if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) {
            gauche = std::min(gauche, x1);
            haut = std::min(haut, y1);
            droite = std::max(droite, x2);
            bas = std::max(bas, y2);
        }
    }
    bool vide() const { return gauche > droite; }
};

// The screen's text at zoom 1 in drawing units: 8 points, 11 pixels high when vertical.
std::pair<float, float> TailleTexte(const ElementTypon& e) {
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(8);
    // A text's Y2 is its weight: 1 is bold.
    police.setBold(e.Y2 == 1);
    QImage ecran(1, 1, QImage::Format_RGB32);
    // 3780 dots a metre is 96 dots an inch, the screen the texts were measured on.
    ecran.setDotsPerMeterX(3780);
    ecran.setDotsPerMeterY(3780);
    const QFontMetricsF mesure(police, &ecran);
    const auto longueur =
        static_cast<float>(mesure.horizontalAdvance(QString::fromStdString(e.Texte)));
    return {longueur, static_cast<float>(mesure.height())};
}

// What the printed layers cover, in drawing units: each element's points widened by its size.
void EtendueMagasin(Etendue& etendue, const Magasin& magasin) {
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& e = magasin[i];
        if (e.Etape == EtapeEffacee) {
            continue;
        }
        const DescripteurGenre& genre = DescripteurDuCode(e.Genre);
        if (genre.genre == Genre::Texte) {
            const auto [longueur, hauteur] = TailleTexte(e);
            // X2 of 1 is a vertical text: its box rises from Y1 by its length and reaches right by
            // its height.
            if (e.X2 == 1) {
                etendue.ajouter(e.X1, e.Y1 - longueur, e.X1 + hauteur, e.Y1);
            } else {
                etendue.ajouter(e.X1, e.Y1, e.X1 + longueur, e.Y1 + hauteur);
            }
            continue;
        }
        // Oblong pads reach furthest: half as far again as their size.
        const float marge = std::clamp(std::abs(e.TailleElem) * 1.5F + 1, 1.0F, 1.0e6F);
        float x1 = e.X1;
        float y1 = e.Y1;
        float x2 = e.X1;
        float y2 = e.Y1;
        // Elements of other groups that have a second point span both points, as do the filled
        // shape and the triangle among pads; every other pad counts from its centre alone.
        if (genre.secondPoint && genre.groupe != Groupe::Pastilles) {
            x1 = std::min(e.X1, e.X2);
            x2 = std::max(e.X1, e.X2);
            y1 = std::min(e.Y1, e.Y2);
            y2 = std::max(e.Y1, e.Y2);
        } else if (genre.genre == Genre::FormePleine || genre.genre == Genre::Triangle) {
            x1 = std::min(e.X1, e.X2);
            x2 = std::max(e.X1, e.X2);
            y1 = std::min(e.Y1, e.Y2);
            y2 = std::max(e.Y1, e.Y2);
        }
        etendue.ajouter(x1 - marge, y1 - marge, x2 + marge, y2 + marge);
    }
}

Etendue EtendueImprimee(const Document& doc, const OptionsImpression& o) {
    Etendue e;
    // The silkscreen counts only with the copper face, as ImprimerPages prints it only then.
    if (o.faceCuivre) {
        EtendueMagasin(e, doc.Pistes1);
        EtendueMagasin(e, doc.Pastilles1);
        if (o.serigraphie) {
            EtendueMagasin(e, doc.Seri1);
        }
    }
    if (o.faceComposants) {
        EtendueMagasin(e, doc.Pistes2);
        EtendueMagasin(e, doc.Pastilles2);
    }
    return e;
}

// How many steps of pas fit after a first copy reaching fin, on an extent of `taille`.
int CopiesSur(float fin, float pas, float taille) {
    // One copy when the step is not positive (or NaN) or the first copy already overruns: fin
    // 5000, pas 3000, taille 16000 gives 1 + floor(11000 / 3000) = 4 copies.
    if (!(pas > 0) || !(fin <= taille)) {
        return 1;
    }
    return 1 + static_cast<int>(std::min(std::floor((taille - fin) / pas), 1000.0F));
}

// The scale moved so that a copy draws at its place; mirrored copies lie where the mirror
// puts the unmirrored grid.
void PlacerCopie(Surface& s, float gauche, float haut, const GrilleCopies& g, int n,
                 MiroirImpression miroir) {
    // Copies are counted across, then down: copy 5 of 3 columns is column 2, row 1.
    const float dx = static_cast<float>(n % g.colonnes) * g.pasX;
    const float dy = static_cast<float>(n / g.colonnes) * g.pasY;
    // Under a mirror on that axis the offset is added, so the copies go the way the mirror sends
    // the drawing.
    s.setScale(gauche - (miroir == MiroirImpression::Horizontal ? -dx : dx),
               haut - (miroir == MiroirImpression::Vertical ? -dy : dy), s.ScaleWidth(),
               s.ScaleHeight());
}

int CopiesImprimees(const GrilleCopies& g, const OptionsImpression& o) {
    // The requested count, at least 1 and at most what the grid holds.
    return std::clamp(o.copies, 1, g.tiennent());
}

void ImprimerPages(ContexteRendu& c, PrinterSurface& imprimante, const OptionsImpression& o) {
    // The origin set by the shift is kept so that each copy is placed from it, and restored after
    // each face.
    const float gauche = imprimante.ScaleLeft();
    const float haut = imprimante.ScaleTop();
    const GrilleCopies g = GrilleDesCopies(c, o, imprimante.ScaleWidth(), imprimante.ScaleHeight());
    const int copies = CopiesImprimees(g, o);
    if (o.faceCuivre) {
        for (int n = 0; n < copies; ++n) {
            PlacerCopie(imprimante, gauche, haut, g, n, o.miroir);
            ImprimerFace1(c, imprimante, o.miroir, o.correction);
            if (o.serigraphie) {
                // The silkscreen is placed as an unmirrored copy, since ImprimerSeri traces it
                // without a mirror.
                PlacerCopie(imprimante, gauche, haut, g, n, MiroirImpression::Sans);
                ImprimerSeri(c, imprimante, o.correction);
            }
        }
    }
    imprimante.setScale(gauche, haut, imprimante.ScaleWidth(), imprimante.ScaleHeight());
    if (o.faceCuivre && o.faceComposants) {
        // A new page only when both faces print, so face 2 alone starts on the first page.
        imprimante.NouvellePage();
    }
    if (o.faceComposants) {
        for (int n = 0; n < copies; ++n) {
            PlacerCopie(imprimante, gauche, haut, g, n, o.miroir);
            ImprimerFace2(c, imprimante, o.miroir, o.correction);
        }
    }
    imprimante.setScale(gauche, haut, imprimante.ScaleWidth(), imprimante.ScaleHeight());
}

// Writes without ending the line, so that the next text follows on the same line.
void ImprimerSansFinDeLigne(Surface& s, const std::string& texte) {
    // The position and width are taken before printing; the cursor is then put back at the end of
    // the text on the same line.
    const float x = s.CurrentX();
    const float y = s.CurrentY();
    const float largeur = s.TextWidth(texte);
    s.Print(texte);
    s.setCurrentX(x + largeur);
    s.setCurrentY(y);
}

std::string LigneDates(const Document& doc) {
    std::string ligne = "Créé le : " + doc.DateCreation.texte();
    // The last modification is shown only when it differs from the creation date.
    if (doc.DateModif != doc.DateCreation) {
        return ligne + ". Dernière modification le : " + doc.DateModif.texte();
    }
    return ligne + ".";
}

// A label followed, in bold, by its value; the line ends.
void ImprimerChamp(Surface& s, const std::string& libelle, const std::string& valeur) {
    ImprimerSansFinDeLigne(s, libelle);
    s.setFontBold(true);
    s.Print(valeur);
    // Bold is switched off again so the following lines print plain.
    s.setFontBold(false);
}

void PlacerTitre(ContexteRendu& c, Surface& imprimante, const OptionsImpression& o,
                 const Surface& fenetreDessin) {
    if (o.miroir == MiroirImpression::Vertical) {
        imprimante.setCurrentY(HautTitreMiroirVertical);
        return;
    }
    // Called on the drawing window before c.etat.MaxiY is read below.
    CalculerCadre(c, fenetreDessin);
    // The drawing's extent at 1:1, whatever the print scale; below the last row of copies.
    const GrilleCopies g = GrilleDesCopies(c, o, imprimante.ScaleWidth(), imprimante.ScaleHeight());
    // The index of the last row used: 7 copies in 3 columns give (7 - 1) / 3 = 2, so the title
    // moves down two steps of pasY.
    const int rangees = (CopiesImprimees(g, o) - 1) / g.colonnes;
    imprimante.setCurrentY(c.etat.MaxiY * c.etat.TwipsParUniteX + EcartTitre +
                           static_cast<float>(rangees) * g.pasY);
}

void ImprimerTitre(ContexteRendu& c, Surface& imprimante, const OptionsImpression& o,
                   const Surface& fenetreDessin) {
    const Document& doc = c.doc;
    // The name prints as Arial 9 bold underlined, the fields below as Arial 8 plain.
    imprimante.setFontName("Arial");
    imprimante.setFontBold(true);
    imprimante.setFontUnderline(true);
    imprimante.setFontSize(9);
    PlacerTitre(c, imprimante, o, fenetreDessin);
    const std::string nom = NomSansExtension(doc.NomTypon);
    imprimante.Print(nom);
    imprimante.setFontName("Arial");
    imprimante.setFontBold(false);
    imprimante.setFontUnderline(false);
    imprimante.setFontSize(8);
    ImprimerChamp(imprimante, "Nom du fichier : ", nom);
    imprimante.Print(LigneDates(doc));
    ImprimerChamp(imprimante, "Conception : ", doc.Auteur);
    imprimante.Print("Imprimé le " + doc.Aujourdhui().texte());
}

} // namespace

GrilleCopies GrilleDesCopies(const ContexteRendu& c, const OptionsImpression& o, float largeur,
                             float hauteur) {
    GrilleCopies g;
    // An empty extent returns the grid as default-constructed.
    const Etendue e = EtendueImprimee(c.doc, o);
    if (e.vide()) {
        return g;
    }
    // The print scale is set on a copy, so the grid can be computed without touching c.etat.
    EtatDessin etat = c.etat;
    etat.EchelleImpression = o.echelle;
    const Conversion k = ConversionDe(etat, o.correction);
    // A step is the extent in twips plus 5 mm (about 283.5 twips); the first copy ends at the
    // extent's far edge from the origin: units 0 to 1000 at kx 10 on 30000 twips give 1 +
    // floor(20000 / 10283.5) = 2 columns.
    g.pasX = (e.droite - e.gauche) * k.kx + EcartCopies;
    g.pasY = (e.bas - e.haut) * k.ky + EcartCopies;
    g.colonnes = CopiesSur(e.droite * k.kx, g.pasX, largeur);
    g.rangees = CopiesSur(e.bas * k.ky, g.pasY, hauteur);
    return g;
}

namespace {

QPageSize PapierValide(const OptionsImpression& o) {
    // A4 when the chosen paper is not valid.
    return o.papier.isValid() ? o.papier : QPageSize(QPageSize::A4);
}

} // namespace

QSizeF FeuilleEnTwips(const OptionsImpression& o) {
    // Twenty twips a point; landscape swaps width and height.
    const QSizeF page = PapierValide(o).size(QPageSize::Point) * 20;
    return o.paysage ? page.transposed() : page;
}

// The grid for the chosen sheet, unlike ImprimerPages, which counts on the printer's scale area.
GrilleCopies GrilleDesCopiesFeuille(const ContexteRendu& c, const OptionsImpression& o) {
    const QSizeF feuille = FeuilleEnTwips(o);
    return GrilleDesCopies(c, o, static_cast<float>(feuille.width()),
                           static_cast<float>(feuille.height()));
}

bool CorrectionValide(float pourcent) {
    // NaN and infinities fail isfinite before the range is checked.
    return std::isfinite(pourcent) && pourcent >= CorrectionMinimum &&
           pourcent <= CorrectionMaximum;
}

std::optional<CorrectionImpression> LireCorrection(std::string_view texte) {
    // The first comma splits "x,y"; a second comma stays in y, which from_chars then fails to read
    // whole.
    const std::size_t virgule = texte.find(',');
    if (virgule == std::string_view::npos) {
        return std::nullopt;
    }
    const auto nombre = [](std::string_view mot) -> std::optional<float> {
        float valeur = 0;
        const auto [fin, erreur] = std::from_chars(mot.data(), mot.data() + mot.size(), valeur);
        // The whole word must be a number, with no sign or spaces around it: "100,99.5" gives
        // {100, 99.5}, "100, 99.5" gives nothing.
        if (mot.empty() || erreur != std::errc() || fin != mot.data() + mot.size() ||
            !CorrectionValide(valeur)) {
            return std::nullopt;
        }
        return valeur;
    };
    const std::optional<float> x = nombre(texte.substr(0, virgule));
    const std::optional<float> y = nombre(texte.substr(virgule + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return CorrectionImpression{*x, *y};
}

void ImprimerFace1(ContexteRendu& c, Surface& imprimante, MiroirImpression miroir,
                   CorrectionImpression correction) {
    ImprimerFace(c, imprimante, miroir, correction, c.doc.Pistes1, c.doc.Pastilles1);
}

void ImprimerFace2(ContexteRendu& c, Surface& imprimante, MiroirImpression miroir,
                   CorrectionImpression correction) {
    ImprimerFace(c, imprimante, miroir, correction, c.doc.Pistes2, c.doc.Pastilles2);
}

void ImprimerSeri(ContexteRendu& c, Surface& imprimante, CorrectionImpression correction) {
    ImprimerMagasin(c, imprimante, c.doc.Seri1, MiroirImpression::Sans,
                    ConversionDe(c.etat, correction), &TracerSeri);
}

void PreparerPapier(QPagedPaintDevice& papier, const OptionsImpression& options) {
    papier.setPageSize(PapierValide(options));
    papier.setPageOrientation(options.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The whole sheet where the device can print it, else its hardware margins: never a
    // margin of the toolkit's own, which would move the print away from the PDF.
    const QPageLayout mise = papier.pageLayout();
    papier.setPageMargins(mise.minimumMargins(), mise.units());
}

bool ImprimerTypon(ContexteRendu& c, PrinterSurface& imprimante, const OptionsImpression& options,
                   const Surface& fenetreDessin) {
    // Every conversion after this line reads this scale from c.etat.
    c.etat.EchelleImpression = options.echelle;
    // The origin goes back by the shift, in twips, so the drawing moves by it.
    imprimante.setScale(-options.decalageX * TwipsParDecalage,
                        -options.decalageY * TwipsParDecalage, imprimante.ScaleWidth(),
                        imprimante.ScaleHeight());
    // The screen drew the texts at one screen pixel per drawing unit.
    const Conversion k = ConversionDe(c.etat, options.correction);
    imprimante.setEchelleTextes(k.kx / TwipsParPixelEcran, k.ky / TwipsParPixelEcran);
    ImprimerPages(c, imprimante, options);
    // The text scale is set back to 1 before the title, which prints at its own font sizes.
    imprimante.setEchelleTextes(1, 1);
    imprimante.Print("");
    imprimante.Print("");
    if (options.titre) {
        ImprimerTitre(c, imprimante, options, fenetreDessin);
    }
    // Called once the drawing and title are printed, before Terminer, whose result is returned.
    PreparerFaceCourante(c);
    return imprimante.Terminer();
}

std::optional<QByteArray> ImprimerPdf(ContexteRendu& c, const OptionsImpression& options,
                                      const Surface& fenetreDessin) {
    QByteArray octets;
    // The PDF is written into octets through the buffer; if the buffer cannot open, or the surface
    // is not active, or printing fails, nothing is returned.
    QBuffer tampon(&octets);
    if (!tampon.open(QIODevice::WriteOnly)) {
        return std::nullopt;
    }
    QPdfWriter pdf(&tampon);
    pdf.setResolution(PointsParPoucePdf);
    pdf.setCreator(QStringLiteral("Velorne " VELORNE_VERSION));
    pdf.setTitle(QString::fromStdString(NomSansExtension(c.doc.NomTypon)));
    PreparerPapier(pdf, options);
    PrinterSurface imprimante(pdf);
    if (!imprimante.actif() || !ImprimerTypon(c, imprimante, options, fenetreDessin)) {
        return std::nullopt;
    }
    return octets;
}

} // namespace velorne
