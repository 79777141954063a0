#include "editor/commandes_echelle.h"

#include "editor/commandes_services.h"
#include "editor/frm_typon.h"
#include "settings/core/fichier_reglages.h"

#include <QAction>
#include <QApplication>
#include <stdexcept>
#include <string_view>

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

QAction& Entree(ContexteApplication& ctx, CommandeTypon commande) {
    QAction* entree = ctx.typon != nullptr ? ctx.typon->action(commande) : nullptr;
    if (entree == nullptr) {
        throw std::logic_error(std::string("menu entry missing: ") + NomCommande(commande));
    }
    return *entree;
}

QAction& Entree(ContexteApplication& ctx, const char* nom) {
    for (int i = 0; i < NombreCommandes; ++i) {
        const auto commande = static_cast<CommandeTypon>(i);
        if (std::string_view(NomCommande(commande)) == nom) {
            return Entree(ctx, commande);
        }
    }
    throw std::logic_error(std::string("menu entry missing: ") + nom);
}

void EcrireReglagesCourants(ContexteApplication& ctx) {
    ctx.magasinReglages.enregistrer();
}

} // namespace velorne
