#include "print/impression.h"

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
#include <string_view>

namespace velorne {

namespace {

constexpr int PointsParPoucePdf = 1200;
// The title block starts this far below the drawing, or this far from the top when the page
// is turned upside down.
constexpr float EcartTitre = 450;
constexpr float HautTitreMiroirVertical = 10;

// Pads and texts are drawn without a second point: for texts this means horizontal and not
// bold.
constexpr std::array<std::string_view, 5> SansSecondPoint{"Cerc", "Car", "Cih", "Civ", "Txt"};

void Convertir(Tampon& t, const EtatDessin& etat) {
    const float kx = etat.TwipsParUniteX * etat.EchelleImpression;
    const float ky = etat.TwipsParUniteY * etat.EchelleImpression;
    t.TailleElem *= kx;
    t.X1 *= kx;
    t.X2 *= kx;
    t.Y1 *= ky;
    t.Y2 *= ky;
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

// Each live element goes through the record buffer, converted to twips and mirrored.
void ImprimerMagasin(ContexteRendu& c, Surface& imprimante, const Magasin& magasin,
                     MiroirImpression miroir, Traceur tracer) {
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& element = magasin[i];
        if (element.Etape == EtapeEffacee) {
            continue;
        }
        ChargerTampon(c.tampon, element);
        Convertir(c.tampon, c.etat);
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
                  const Magasin& pistes, const Magasin& pastilles) {
    ImprimerMagasin(c, imprimante, pistes, miroir, &TracerPisteCourante);
    ImprimerMagasin(c, imprimante, pastilles, miroir, &ImprimerPastille);
}

void ImprimerPages(ContexteRendu& c, PrinterSurface& imprimante, const OptionsImpression& o) {
    if (o.faceCuivre) {
        ImprimerFace1(c, imprimante, o.miroir);
        if (o.serigraphie) {
            ImprimerSeri(c, imprimante);
        }
    }
    if (o.faceCuivre && o.faceComposants) {
        imprimante.NouvellePage();
    }
    if (o.faceComposants) {
        ImprimerFace2(c, imprimante, o.miroir);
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

void ImprimerFace1(ContexteRendu& c, Surface& imprimante, MiroirImpression miroir) {
    ImprimerFace(c, imprimante, miroir, c.doc.Pistes1, c.doc.Pastilles1);
}

void ImprimerFace2(ContexteRendu& c, Surface& imprimante, MiroirImpression miroir) {
    ImprimerFace(c, imprimante, miroir, c.doc.Pistes2, c.doc.Pastilles2);
}

void ImprimerSeri(ContexteRendu& c, Surface& imprimante) {
    ImprimerMagasin(c, imprimante, c.doc.Seri1, MiroirImpression::Sans, &TracerSeri);
}

void PreparerPapier(QPagedPaintDevice& papier, const OptionsImpression& options) {
    papier.setPageSize(QPageSize(QPageSize::A4));
    papier.setPageOrientation(options.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool ImprimerTypon(ContexteRendu& c, PrinterSurface& imprimante, const OptionsImpression& options,
                   const Surface& fenetreDessin) {
    c.etat.EchelleImpression = options.echelle;
    imprimante.setScale(-options.decalageX * TwipsParDecalage,
                        -options.decalageY * TwipsParDecalage, imprimante.ScaleWidth(),
                        imprimante.ScaleHeight());
    ImprimerPages(c, imprimante, options);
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
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    PrinterSurface imprimante(pdf);
    if (!imprimante.actif() || !ImprimerTypon(c, imprimante, options, fenetreDessin)) {
        return std::nullopt;
    }
    return octets;
}

} // namespace velorne
