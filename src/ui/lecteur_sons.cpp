#include "ui/lecteur_sons.h"

#include "ui/contexte_application.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser requires.
static void InitialiserRessourcesQt() {
    Q_INIT_RESOURCE(resources);
}

namespace velorne {

void BrancherLecteurSons(ContexteApplication& ctx, LecteurSons& lecteur) {
    ctx.JouerSon = [&ctx, &lecteur](int numero) {
        if (ctx.reglages.SonActif) {
            lecteur.jouer(numero);
        }
    };
}

void InitialiserRessources() {
    // The resources live in a static library: nothing pulls them in unless asked once.
    static const bool fait = [] {
        InitialiserRessourcesQt();
        return true;
    }();
    (void)fait;
}

} // namespace velorne
