#include "print/impression.h"

#include "document/genres.h"
#include "render/redessiner_typon.h"
#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace velorne {

namespace {

constexpr int PointsParPoucePdf = 1200;
constexpr float TwipsParPixelEcran = 15;
// The title block starts this far below the drawing, or this far from the top when the page
// is turned upside down.
constexpr float EcartTitre = 450;
constexpr float HautTitreMiroirVertical = 10;

// Pads are drawn without a second point.
constexpr std::array<std::string_view, 4> SansSecondPoint{"Cerc", "Car", "Cih", "Civ"};

bool EstTexte(const Tampon& t) {
    return t.Genre == Genres::Texte;
}

// Paper twips per drawing unit, across and down.
struct Conversion {
    float kx;
    float ky;
};

Conversion ConversionDe(const EtatDessin& etat, CorrectionImpression correction) {
    return {etat.TwipsParUniteX * etat.EchelleImpression * correction.x / 100,
            etat.TwipsParUniteY * etat.EchelleImpression * correction.y / 100};
}

// A text's X2 and Y2 are its orientation and weight, not a point.
void Convertir(Tampon& t, Conversion k) {
    const float kx = k.kx;
    const float ky = k.ky;
    t.TailleElem *= kx;
    t.X1 *= kx;
    t.Y1 *= ky;
    if (!EstTexte(t)) {
        t.X2 *= kx;
        t.Y2 *= ky;
    }
}

void Miroiter(Tampon& t, const Surface& imprimante, MiroirImpression miroir) {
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
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& element = magasin[i];
        if (element.Etape == EtapeEffacee) {
            continue;
        }
        ChargerTampon(c.tampon, element);
        Convertir(c.tampon, k);
        if (EstTexte(c.tampon) && miroir != MiroirImpression::Sans) {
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
    const Conversion k = ConversionDe(c.etat, correction);
    ImprimerMagasin(c, imprimante, pistes, miroir, k, &TracerPisteCourante);
    ImprimerMagasin(c, imprimante, pastilles, miroir, k, &ImprimerPastille);
}

void ImprimerPages(ContexteRendu& c, PrinterSurface& imprimante, const OptionsImpression& o) {
    if (o.faceCuivre) {
        ImprimerFace1(c, imprimante, o.miroir, o.correction);
        if (o.serigraphie) {
            ImprimerSeri(c, imprimante, o.correction);
        }
    }
    if (o.faceCuivre && o.faceComposants) {
        imprimante.NouvellePage();
    }
    if (o.faceComposants) {
        ImprimerFace2(c, imprimante, o.miroir, o.correction);
    }
}

// Writes without ending the line, so that the next text follows on the same line.
void ImprimerSansFinDeLigne(Surface& s, const std::string& texte) {
    const float x = s.CurrentX();
    const float y = s.CurrentY();
    const float largeur = s.TextWidth(texte);
    s.Print(texte);
    s.setCurrentX(x + largeur);
    s.setCurrentY(y);
}

std::string LigneDates(const Document& doc) {
    std::string ligne = "Créé le : " + doc.DateCreation.texte();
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
    s.setFontBold(false);
}

void PlacerTitre(ContexteRendu& c, Surface& imprimante, const OptionsImpression& o,
                 const Surface& fenetreDessin) {
    if (o.miroir == MiroirImpression::Vertical) {
        imprimante.setCurrentY(HautTitreMiroirVertical);
        return;
    }
    CalculerCadre(c, fenetreDessin);
    // The drawing's extent at 1:1, whatever the print scale.
    imprimante.setCurrentY(c.etat.MaxiY * c.etat.TwipsParUniteX + EcartTitre);
}

void ImprimerTitre(ContexteRendu& c, Surface& imprimante, const OptionsImpression& o,
                   const Surface& fenetreDessin) {
    const Document& doc = c.doc;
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

bool CorrectionValide(float pourcent) {
    return std::isfinite(pourcent) && pourcent >= CorrectionMinimum &&
           pourcent <= CorrectionMaximum;
}

std::optional<CorrectionImpression> LireCorrection(std::string_view texte) {
    const std::size_t virgule = texte.find(',');
    if (virgule == std::string_view::npos) {
        return std::nullopt;
    }
    const auto nombre = [](std::string_view mot) -> std::optional<float> {
        float valeur = 0;
        const auto [fin, erreur] = std::from_chars(mot.data(), mot.data() + mot.size(), valeur);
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
    papier.setPageSize(QPageSize(QPageSize::A4));
    papier.setPageOrientation(options.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The whole sheet where the device can print it, else its hardware margins: never a
    // margin of the toolkit's own, which would move the print away from the PDF.
    const QPageLayout mise = papier.pageLayout();
    papier.setPageMargins(mise.minimumMargins(), mise.units());
}

bool ImprimerTypon(ContexteRendu& c, PrinterSurface& imprimante, const OptionsImpression& options,
                   const Surface& fenetreDessin) {
    c.etat.EchelleImpression = options.echelle;
    imprimante.setScale(-options.decalageX * TwipsParDecalage,
                        -options.decalageY * TwipsParDecalage, imprimante.ScaleWidth(),
                        imprimante.ScaleHeight());
    // The screen drew the texts at one screen pixel per drawing unit.
    const Conversion k = ConversionDe(c.etat, options.correction);
    imprimante.setEchelleTextes(k.kx / TwipsParPixelEcran, k.ky / TwipsParPixelEcran);
    ImprimerPages(c, imprimante, options);
    imprimante.setEchelleTextes(1, 1);
    imprimante.Print("");
    imprimante.Print("");
    if (options.titre) {
        ImprimerTitre(c, imprimante, options, fenetreDessin);
    }
    PreparerFaceCourante(c);
    return imprimante.Terminer();
}

std::optional<QByteArray> ImprimerPdf(ContexteRendu& c, const OptionsImpression& options,
                                      const Surface& fenetreDessin) {
    QByteArray octets;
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
