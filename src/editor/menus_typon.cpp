#include "editor/menus_typon.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <string_view>

namespace velorne {

namespace {

using E = EntreeMenu;

EntreeMenu M(const char* nom, const char* parent, const char* titre) {
    return {E::Menu, nom, parent, titre};
}

EntreeMenu C(const char* nom, const char* parent, const char* titre, bool actif = true) {
    return {E::Commande, nom, parent, titre, false, false, actif};
}

// A check-marked entry.
EntreeMenu K(const char* nom, const char* parent, const char* titre, bool coche) {
    return {E::Commande, nom, parent, titre, true, coche, true};
}

EntreeMenu S(const char* parent) {
    return {E::Separateur, "", parent, ""};
}

} // namespace

const std::vector<EntreeMenu>& TableMenusTypon() {
    static const std::vector<EntreeMenu> table{
        M("mnuFile", "", "&Fichier"),
        C("mnuTypon", "mnuFile", "&Nouveau ..."),
        C("mnuOpen", "mnuFile", "&Ouvrir ..."),
        C("mnuClose", "mnuFile", "&Fermer", false),
        C("mnuDelete", "mnuFile", "&Supprimer un fichier ..."),
        S("mnuFile"),
        C("mnuRegister", "mnuFile", "&Enregister  ..."),
        C("mnuRegisterSous", "mnuFile", "&Enregister  sous..."),
        K("mnuRegisterAuto", "mnuFile", "Enregistrement  &automatique", false),
        S("mnuFile"),
        C("mnuVue", "mnuFile", "&Vue avant impression"),
        C("mnuPrintForm", "mnuFile", "&Imprimer"),
        S("mnuFile"),
        C("mnuExportGerber", "mnuFile", "Exporter pour fa&brication (Gerber)..."),
        C("mnuExportSvg", "mnuFile", "Exporter en SV&G..."),
        C("mnuExportPdf", "mnuFile", "Exporter en P&DF..."),
        S("mnuFile"),
        // The recent files: captioned and shown by the project commands.
        C("mnuRecent0", "mnuFile", ""),
        C("mnuRecent1", "mnuFile", ""),
        C("mnuRecent2", "mnuFile", ""),
        C("mnuRecent3", "mnuFile", ""),
        S("mnuFile"),
        C("mnuExit", "mnuFile", "&Quitter"),

        M("mnuAffiche", "", "&Affichage"),
        C("mnuMasquer", "mnuAffiche", "&Afficher commandes de sérigraphie"),
        C("mnuNotes", "mnuAffiche", "&Bloc-Notes"),
        C("mnuLance", "mnuAffiche", "&Ouvrir une application ..."),

        M("mnuDraw", "", "&Dessin"),
        M("mnuDrawGrille", "mnuDraw", "&Dessiner la Grille"),
        K("mnuDrawGrille1", "mnuDrawGrille", "&Pas 2,54", true),
        K("mnuDrawGrille2", "mnuDrawGrille", "P&as 1,27", false),
        K("mnuPoints", "mnuDrawGrille", "&Grille à points ", false),
        M("mnuTaille", "mnuDraw", "&Choisir la taille du typon"),
        C("mnuDefault", "mnuTaille", "T&aille par défault"),
        C("mnuTaillePerso", "mnuTaille", "Taille &personnalisée"),
        S("mnuDraw"),
        C("mnuUndo", "mnuDraw", "Undo", false),
        C("mnuRedo", "mnuDraw", "&Rétablir", false),
        C("mnuAllClear", "mnuDraw", "T&out effacer"),
        M("mnuSelectPartie", "mnuDraw", "E&ffacer partie"),
        C("mnuselectpiste", "mnuSelectPartie", "&Sélection piste et ligne sérigraphie"),
        C("mnuselectpastille", "mnuSelectPartie", "Séle&ction pastille et forme pleine"),
        C("mnuSelectexte", "mnuSelectPartie", "Sélection &texte et sérigraphie"),
        S("mnuSelectPartie"),
        C("mnuselectClear", "mnuSelectPartie", "&Effacer Sélection"),
        S("mnuDraw"),
        C("mnutexte", "mnuDraw", "&Déplacer du texte"),
        C("mnuDeplace", "mnuDraw", "Déplacer le &typon"),
        C("mnurefresch", "mnuDraw", "&Rafraichir"),
        C("mnuLacherOutil", "mnuDraw", "&Abandonner l'outil"),
        S("mnuDraw"),
        M("mnuEffet", "mnuDraw", "&Effets de dessin"),
        M("mnuZoom", "mnuEffet", "&Zoom"),
        C("mnuZoomAvant", "mnuZoom", "Zoom &avant"),
        C("mnuZoomArriere", "mnuZoom", "Zoom a&rrière"),
        S("mnuZoom"),
        C("mnu400", "mnuZoom", "400 %"),
        C("mnu300", "mnuZoom", "300 %"),
        C("mnu200", "mnuZoom", "200 %"),
        C("mnu100", "mnuZoom", "100 %", false),
        S("mnuEffet"),
        K("mnuFace1", "mnuEffet", "&Face principale (cuivre)", true),
        K("mnuFace2", "mnuEffet", "Face &opposée (composants)", false),
        S("mnuEffet"),
        K("mnuMiroirH", "mnuEffet", "Miroir &horizontal", false),
        K("mnuMiroirV", "mnuEffet", "Miroir &vertical", false),
        C("mnuAnnuleMiroir", "mnuEffet", "&Annuler miroir"),

        S("mnuDraw"),
        M("mnuFond", "mnuDraw", "Fo&nd de calque"),
        C("mnuFondCharger", "mnuFond", "&Charger une image de fond..."),
        C("mnuFondCaler", "mnuFond", "Ca&ler l'image...", false),
        C("mnuFondTransparence", "mnuFond", "&Transparence...", false),
        {EntreeMenu::Commande, "mnuFondAfficher", "mnuFond", "&Afficher l'image de fond", true,
         false, false},
        S("mnuFond"),
        C("mnuFondRetirer", "mnuFond", "&Retirer l'image de fond", false),
        S("mnuDraw"),
        C("mnuVerifier", "mnuDraw", "&Vérifier le typon..."),
        C("mnuSuivreConnexion", "mnuDraw", "S&uivre une connexion"),

        M("mnuOption", "", "Opt&ions"),
        C("mnuCouleurs", "mnuOption", "&Couleurs..."),
        K("mnuCoord", "mnuOption", "Coor&données visibles", true),
        K("mnuMotPasse", "mnuOption", "M&ot de passe à l'ouverture ", true),
        C("mnuCode", "mnuOption", "&Modifier code d'accès..."),
        C("mnuSon", "mnuOption", "&Activer le son"),
        M("mnuGrossissement", "mnuOption", "&Grossissement au démarrage"),
        K("mnu1", "mnuGrossissement", "x  1", true),
        K("mnu2", "mnuGrossissement", "x  2", false),
        M("mnuVitesse", "mnuOption", "&Vitesse d'affichage du typon"),
        K("mnulent", "mnuVitesse", "&Lente", false),
        K("mnuRapide", "mnuVitesse", "&Rapide", true),
        K("mnuEncadre", "mnuOption", "Affichage fantaisie", false),
        S("mnuOption"),
        K("mnuPistesContinues", "mnuOption", "&Pistes continues", false),
        K("mnuEcranDemarrage", "mnuOption", "&Écran de démarrage", true),

        M("mnuAP", "", "&?"),
        C("mnuAide", "mnuAP", "&Aide"),
        C("mnuStat", "mnuAP", "&Infos typon"),
        C("mnuMessage", "mnuAP", "&Message d'accueil"),
        C("mnuAPropos", "mnuAP", "A &Propos"),

        M("mnuFlottant", "", "Menu flottant"),
        C("mnutexteF", "mnuFlottant", "&Déplacer du texte"),
        C("mnuDeplaceF", "mnuFlottant", "Déplacer le &typon"),
        S("mnuFlottant"),
        C("mnuselectpisteF", "mnuFlottant", "Effacer pistes et &lignes sérigraphie"),
        C("mnuselectpastilleF", "mnuFlottant", "Effacer &pastilles et formes pleines"),
        C("mnuselectexteF", "mnuFlottant", "Effacer textes et &sérigraphies"),
        S("mnuFlottant"),
        C("mnuOpenF", "mnuFlottant", "&Ouvrir ..."),
        C("mnuCloseF", "mnuFlottant", "&Fermer", false),
        C("mnuRegisterF", "mnuFlottant", "E&nregistrer"),
        S("mnuFlottant"),
        C("mnurefreschF", "mnuFlottant", "&Rafraichir"),

        M("mnuDIL", "", "DIL"),
        K("mnuSans", "mnuDIL", "Sans pastile", true),
        K("mnuPC", "mnuDIL", "Avec pastilles carrées", false),

        M("mnuTxt", "", "Texte"),
        K("mnuTxtH", "mnuTxt", "Texte horizontal", true),
        K("mnuTxtV", "mnuTxt", "Texte vertical", false),
        K("mnuGgras", "mnuTxt", "Texte horizontal en gras", false),
    };
    return table;
}

const std::vector<RaccourciMenu>& RaccourcisTypon() {
    static const std::vector<RaccourciMenu> table{
        {"mnuTypon", "Ctrl+N"},
        {"mnuOpen", "Ctrl+O"},
        {"mnuRegister", "Ctrl+S"},
        {"mnuRegisterSous", "Ctrl+Shift+S"},
        {"mnuPrintForm", "Ctrl+P"},
        {"mnuExit", "Ctrl+Q"},
        {"mnuUndo", "Ctrl+Z"},
        {"mnuRedo", "Ctrl+Y; Ctrl+Shift+Z"},
        {"mnuselectClear", "Del"},
        {"mnuLacherOutil", "Esc"},
        {"mnuAide", "F1"},
        // Ctrl+= is the same key as Ctrl++ without Shift on most layouts.
        {"mnuZoomAvant", "Ctrl++; Ctrl+="},
        {"mnuZoomArriere", "Ctrl+-"},
        {"mnu100", "Ctrl+0"},
    };
    return table;
}

void PoserRaccourcis(const std::vector<RaccourciMenu>& table, QWidget* proprietaire) {
    for (const RaccourciMenu& r : table) {
        if (auto* action = proprietaire->findChild<QAction*>(QString::fromUtf8(r.nom),
                                                             Qt::FindDirectChildrenOnly)) {
            action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(r.touches),
                                                              QKeySequence::PortableText));
        }
    }
}

void ConstruireMenus(const std::vector<EntreeMenu>& table, QWidget* proprietaire, QMenuBar* barre) {
    QHash<QString, QMenu*> menus;
    for (const EntreeMenu& e : table) {
        QMenu* parent = menus.value(QString::fromUtf8(e.parent), nullptr);
        switch (e.genre) {
        case EntreeMenu::Menu: {
            auto* menu = new QMenu(QString::fromUtf8(e.titre), proprietaire);
            menu->setObjectName(QString::fromUtf8(e.nom));
            menu->menuAction()->setObjectName(QString::fromUtf8(e.nom));
            menus.insert(menu->objectName(), menu);
            const bool popup = std::find(std::begin(PopupsTypon), std::end(PopupsTypon),
                                         std::string_view(e.nom)) != std::end(PopupsTypon);
            if (parent != nullptr) {
                parent->addMenu(menu);
            } else if (!popup && barre != nullptr) {
                barre->addMenu(menu);
            }
            break;
        }
        case EntreeMenu::Commande: {
            auto* action = new QAction(QString::fromUtf8(e.titre), proprietaire);
            action->setObjectName(QString::fromUtf8(e.nom));
            action->setCheckable(e.cochable);
            action->setChecked(e.coche);
            action->setEnabled(e.actif);
            // An entry captioned later (a recent file) stays hidden until it is.
            action->setVisible(*e.titre != '\0');
            if (parent != nullptr) {
                parent->addAction(action);
            }
            break;
        }
        case EntreeMenu::Separateur: {
            auto* separateur = new QAction(proprietaire);
            separateur->setSeparator(true);
            separateur->setObjectName(QString::fromUtf8(e.nom));
            if (parent != nullptr) {
                parent->addAction(separateur);
            }
            break;
        }
        }
    }
}

} // namespace velorne
