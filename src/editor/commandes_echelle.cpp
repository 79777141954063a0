#include "editor/commandes_echelle.h"

#include "editor/commandes_services.h"
#include "editor/frm_typon.h"

#include <QApplication>

namespace velorne {

void MettreAEchelle(const ServicesCommandes& s, float zoom, Miroir miroir) {
    FrmTypon& typon = s.typon;
    const Document& doc = s.doc;
    RasterSurface& surface = typon.surface();
    const float largeurDessin = doc.LargeurDessin;
    const float hauteurDessin = doc.HauteurDessin;

    typon.setTailleTwips(doc.LargeurTypon, doc.HauteurTypon);
    const float sensX = miroir == Miroir::Horizontal ? -1.0F : 1.0F;
    const float sensY = miroir == Miroir::Vertical ? -1.0F : 1.0F;
    surface.setScale(0, 0, sensX * largeurDessin / zoom, sensY * hauteurDessin / zoom);
    // The unit keeps its size in pixels while the window grows.
    typon.setTailleTwips(doc.LargeurTypon * zoom, doc.HauteurTypon * zoom);
    // A backwards axis starts from the far edge of the sheet, in whole drawing units.
    surface.setScale(miroir == Miroir::Horizontal ? largeurDessin : 0.0F,
                     miroir == Miroir::Vertical ? hauteurDessin : 0.0F, surface.ScaleWidth(),
                     surface.ScaleHeight());
}

void LaisserPasserEvenements() {
    QApplication::processEvents();
}

} // namespace velorne
