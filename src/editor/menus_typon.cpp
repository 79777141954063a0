/*
 * Builds the drawing window's menus and shortcuts from two static tables. ConstruireMenus walks
 * the entry table in order and creates a QMenu or QAction for each line, all owned by
 * `proprietaire`. It hangs each one under the menu whose name it gives as parent, and puts
 * top-level menus that are not popups on the bar. PoserRaccourcis then gives key sequences to the
 * actions the command registry returns. A menu must come before any line that names it as parent,
 * because parents are looked up only among the menus already built.
 */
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

// A submenu or bar menu line; cochable, coche and actif keep their defaults (false, false, true).
EntreeMenu M(const char* nom, const char* parent, const char* titre) {
    return {E::Menu, nom, parent, titre};
}

// A plain command line named after its command; passing actif = false builds it greyed out.
EntreeMenu C(CommandeTypon commande, const char* parent, const char* titre, bool actif = true) {
    return {E::Commande, NomCommande(commande), parent, titre, false, false, actif};
}

// A check-marked entry.
EntreeMenu K(CommandeTypon commande, const char* parent, const char* titre, bool coche) {
    // Always enabled; `coche` is only the initial check state, which the user may toggle later.
    return {E::Commande, NomCommande(commande), parent, titre, true, coche, true};
}

// Empty name and title; ConstruireMenus hides empty-titled commands but never separators.
EntreeMenu S(const char* parent) {
    return {E::Separateur, "", parent, ""};
}

} // namespace

// Built once, on the first call, as a function-local static; each later call returns the same
// vector.
const std::vector<EntreeMenu>& TableMenusTypon() {
    // The mnuFondAfficher line is written in full because it is both checkable and disabled, a
    // pairing that neither C nor K can build.
    static const std::vector<EntreeMenu> table{
        M("mnuFile", "", "&Fichier"),
        C(CommandeTypon::mnuTypon, "mnuFile", "&Nouveau ..."),
        C(CommandeTypon::mnuOpen, "mnuFile", "&Ouvrir ..."),
        C(CommandeTypon::mnuClose, "mnuFile", "&Fermer", false),
        C(CommandeTypon::mnuDelete, "mnuFile", "&Supprimer un fichier ..."),
        S("mnuFile"),
        C(CommandeTypon::mnuRegister, "mnuFile", "&Enregister  ..."),
        C(CommandeTypon::mnuRegisterSous, "mnuFile", "Enregister  so&us..."),
        K(CommandeTypon::mnuRegisterAuto, "mnuFile", "Enregistrement  &automatique", false),
        S("mnuFile"),
        C(CommandeTypon::mnuVue, "mnuFile", "&Vue avant impression"),
        C(CommandeTypon::mnuPrintForm, "mnuFile", "&Imprimer"),
        S("mnuFile"),
        C(CommandeTypon::mnuExportGerber, "mnuFile", "Exporter pour fa&brication (Gerber)..."),
        C(CommandeTypon::mnuExportSvg, "mnuFile", "Exporter en SV&G..."),
        C(CommandeTypon::mnuExportPdf, "mnuFile", "Exporter en P&DF..."),
        S("mnuFile"),
        // The recent files: captioned and shown by the project commands.
        C(CommandeTypon::mnuRecent0, "mnuFile", ""),
        C(CommandeTypon::mnuRecent1, "mnuFile", ""),
        C(CommandeTypon::mnuRecent2, "mnuFile", ""),
        C(CommandeTypon::mnuRecent3, "mnuFile", ""),
        S("mnuFile"),
        C(CommandeTypon::mnuExit, "mnuFile", "&Quitter"),

        M("mnuAffiche", "", "&Affichage"),
        C(CommandeTypon::mnuMasquer, "mnuAffiche", "&Afficher commandes de sérigraphie"),
        C(CommandeTypon::mnuNotes, "mnuAffiche", "&Bloc-Notes"),
        C(CommandeTypon::mnuLance, "mnuAffiche", "&Ouvrir une application ..."),

        M("mnuDraw", "", "&Dessin"),
        M("mnuDrawGrille", "mnuDraw", "Dessiner la &Grille"),
        K(CommandeTypon::mnuDrawGrille1, "mnuDrawGrille", "&Pas 2,54", true),
        K(CommandeTypon::mnuDrawGrille2, "mnuDrawGrille", "P&as 1,27", false),
        K(CommandeTypon::mnuPoints, "mnuDrawGrille", "&Grille à points ", false),
        M("mnuTaille", "mnuDraw", "&Choisir la taille du typon"),
        C(CommandeTypon::mnuDefault, "mnuTaille", "T&aille par défault"),
        C(CommandeTypon::mnuTaillePerso, "mnuTaille", "Taille &personnalisée"),
        S("mnuDraw"),
        C(CommandeTypon::mnuUndo, "mnuDraw", "Undo", false),
        C(CommandeTypon::mnuRedo, "mnuDraw", "&Rétablir", false),
        C(CommandeTypon::mnuAllClear, "mnuDraw", "T&out effacer"),
        M("mnuSelectPartie", "mnuDraw", "E&ffacer partie"),
        C(CommandeTypon::mnuselectpiste, "mnuSelectPartie",
          "&Sélection piste et ligne sérigraphie"),
        C(CommandeTypon::mnuselectpastille, "mnuSelectPartie",
          "Séle&ction pastille et forme pleine"),
        C(CommandeTypon::mnuSelectexte, "mnuSelectPartie", "Sélection &texte et sérigraphie"),
        S("mnuSelectPartie"),
        C(CommandeTypon::mnuselectClear, "mnuSelectPartie", "&Effacer Sélection"),
        S("mnuDraw"),
        C(CommandeTypon::mnutexte, "mnuDraw", "&Déplacer du texte"),
        C(CommandeTypon::mnuDeplace, "mnuDraw", "Déplacer le &typon"),
        C(CommandeTypon::mnurefresch, "mnuDraw", "Rafra&ichir"),
        C(CommandeTypon::mnuLacherOutil, "mnuDraw", "&Abandonner l'outil"),
        S("mnuDraw"),
        M("mnuEffet", "mnuDraw", "&Effets de dessin"),
        M("mnuZoom", "mnuEffet", "&Zoom"),
        C(CommandeTypon::mnuZoomAvant, "mnuZoom", "Zoom &avant"),
        C(CommandeTypon::mnuZoomArriere, "mnuZoom", "Zoom a&rrière"),
        S("mnuZoom"),
        C(CommandeTypon::mnu400, "mnuZoom", "400 %"),
        C(CommandeTypon::mnu300, "mnuZoom", "300 %"),
        C(CommandeTypon::mnu200, "mnuZoom", "200 %"),
        C(CommandeTypon::mnu100, "mnuZoom", "100 %", false),
        S("mnuEffet"),
        K(CommandeTypon::mnuFace1, "mnuEffet", "&Face principale (cuivre)", true),
        K(CommandeTypon::mnuFace2, "mnuEffet", "Face &opposée (composants)", false),
        S("mnuEffet"),
        K(CommandeTypon::mnuMiroirH, "mnuEffet", "Miroir &horizontal", false),
        K(CommandeTypon::mnuMiroirV, "mnuEffet", "Miroir &vertical", false),
        C(CommandeTypon::mnuAnnuleMiroir, "mnuEffet", "&Annuler miroir"),

        S("mnuDraw"),
        M("mnuFond", "mnuDraw", "Fo&nd de calque"),
        C(CommandeTypon::mnuFondCharger, "mnuFond", "&Charger une image de fond..."),
        C(CommandeTypon::mnuFondCaler, "mnuFond", "Ca&ler l'image...", false),
        C(CommandeTypon::mnuFondTransparence, "mnuFond", "&Transparence...", false),
        {EntreeMenu::Commande, NomCommande(CommandeTypon::mnuFondAfficher), "mnuFond",
         "&Afficher l'image de fond", true, false, false},
        S("mnuFond"),
        C(CommandeTypon::mnuFondRetirer, "mnuFond", "&Retirer l'image de fond", false),
        S("mnuDraw"),
        C(CommandeTypon::mnuVerifier, "mnuDraw", "&Vérifier le typon..."),
        C(CommandeTypon::mnuSuivreConnexion, "mnuDraw", "S&uivre une connexion"),

        M("mnuOption", "", "Opt&ions"),
        C(CommandeTypon::mnuCouleurs, "mnuOption", "&Couleurs..."),
        K(CommandeTypon::mnuCoord, "mnuOption", "Coor&données visibles", true),
        K(CommandeTypon::mnuMotPasse, "mnuOption", "M&ot de passe à l'ouverture ", true),
        C(CommandeTypon::mnuCode, "mnuOption", "&Modifier code d'accès..."),
        C(CommandeTypon::mnuSon, "mnuOption", "&Activer le son"),
        M("mnuGrossissement", "mnuOption", "&Grossissement au démarrage"),
        K(CommandeTypon::mnu1, "mnuGrossissement", "x  1", true),
        K(CommandeTypon::mnu2, "mnuGrossissement", "x  2", false),
        M("mnuVitesse", "mnuOption", "&Vitesse d'affichage du typon"),
        K(CommandeTypon::mnulent, "mnuVitesse", "&Lente", false),
        K(CommandeTypon::mnuRapide, "mnuVitesse", "&Rapide", true),
        K(CommandeTypon::mnuEncadre, "mnuOption", "Affichage fantaisie", false),
        S("mnuOption"),
        K(CommandeTypon::mnuPistesContinues, "mnuOption", "&Pistes continues", false),
        K(CommandeTypon::mnuEcranDemarrage, "mnuOption", "&Écran de démarrage", true),

        M("mnuAP", "", "&?"),
        C(CommandeTypon::mnuAide, "mnuAP", "&Aide"),
        C(CommandeTypon::mnuStat, "mnuAP", "&Infos typon"),
        C(CommandeTypon::mnuMessage, "mnuAP", "&Message d'accueil"),
        C(CommandeTypon::mnuAPropos, "mnuAP", "A &Propos"),

        M("mnuFlottant", "", "Menu flottant"),
        C(CommandeTypon::mnutexteF, "mnuFlottant", "&Déplacer du texte"),
        C(CommandeTypon::mnuDeplaceF, "mnuFlottant", "Déplacer le &typon"),
        S("mnuFlottant"),
        C(CommandeTypon::mnuselectpisteF, "mnuFlottant", "Effacer pistes et &lignes sérigraphie"),
        C(CommandeTypon::mnuselectpastilleF, "mnuFlottant", "Effacer &pastilles et formes pleines"),
        C(CommandeTypon::mnuselectexteF, "mnuFlottant", "Effacer textes et &sérigraphies"),
        S("mnuFlottant"),
        C(CommandeTypon::mnuOpenF, "mnuFlottant", "&Ouvrir ..."),
        C(CommandeTypon::mnuCloseF, "mnuFlottant", "&Fermer", false),
        C(CommandeTypon::mnuRegisterF, "mnuFlottant", "E&nregistrer"),
        S("mnuFlottant"),
        C(CommandeTypon::mnurefreschF, "mnuFlottant", "&Rafraichir"),

        M("mnuDIL", "", "DIL"),
        K(CommandeTypon::mnuSans, "mnuDIL", "Sans pastile", true),
        K(CommandeTypon::mnuPC, "mnuDIL", "Avec pastilles carrées", false),

        M("mnuTxt", "", "Texte"),
        K(CommandeTypon::mnuTxtH, "mnuTxt", "Texte horizontal", true),
        K(CommandeTypon::mnuTxtV, "mnuTxt", "Texte vertical", false),
        K(CommandeTypon::mnuGgras, "mnuTxt", "Texte horizontal en gras", false),
    };
    // The reference stays valid for the rest of the program, since it refers to a static.
    return table;
}

// Each string may hold several sequences; for example "Ctrl+Y; Ctrl+Shift+Z" gives Redo two keys.
const std::vector<RaccourciMenu>& RaccourcisTypon() {
    static const std::vector<RaccourciMenu> table{
        {CommandeTypon::mnuTypon, "Ctrl+N"},
        {CommandeTypon::mnuOpen, "Ctrl+O"},
        {CommandeTypon::mnuRegister, "Ctrl+S"},
        {CommandeTypon::mnuRegisterSous, "Ctrl+Shift+S"},
        {CommandeTypon::mnuPrintForm, "Ctrl+P"},
        {CommandeTypon::mnuExit, "Ctrl+Q"},
        {CommandeTypon::mnuUndo, "Ctrl+Z"},
        {CommandeTypon::mnuRedo, "Ctrl+Y; Ctrl+Shift+Z"},
        {CommandeTypon::mnuselectClear, "Del"},
        {CommandeTypon::mnuLacherOutil, "Esc"},
        {CommandeTypon::mnuAide, "F1"},
        // Ctrl+= is the same key as Ctrl++ without Shift on most layouts.
        {CommandeTypon::mnuZoomAvant, "Ctrl++; Ctrl+="},
        {CommandeTypon::mnuZoomArriere, "Ctrl+-"},
        {CommandeTypon::mnu100, "Ctrl+0"},
    };
    return table;
}

// Must run after the actions exist and the registry can return them; a command with no action is
// skipped without notice.
void PoserRaccourcis(const std::vector<RaccourciMenu>& table, const RegistreCommandes& registre) {
    for (const RaccourciMenu& r : table) {
        if (QAction* action = registre.action(r.commande)) {
            // PortableText parses the English key names whatever the locale, and setShortcuts
            // replaces any keys the action had before.
            action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(r.touches),
                                                              QKeySequence::PortableText));
        }
    }
}

// The bar gets its menus in table order. A null `barre` builds every menu and action, but the bar
// gets nothing.
void ConstruireMenus(const std::vector<EntreeMenu>& table, QWidget* proprietaire, QMenuBar* barre) {
    // Name-to-menu map local to this call, so only menus of this table can be parents; a later
    // menu with the same name replaces the earlier one for later lookups.
    QHash<QString, QMenu*> menus;
    for (const EntreeMenu& e : table) {
        // An empty parent name, or one not yet seen in the table, gives nullptr.
        QMenu* parent = menus.value(QString::fromUtf8(e.parent), nullptr);
        switch (e.genre) {
        case EntreeMenu::Menu: {
            // Owned by `proprietaire` rather than by its parent menu, so it is destroyed with the
            // window.
            auto* menu = new QMenu(QString::fromUtf8(e.titre), proprietaire);
            menu->setObjectName(QString::fromUtf8(e.nom));
            // The menu's own action carries the same name as the menu.
            menu->menuAction()->setObjectName(QString::fromUtf8(e.nom));
            menus.insert(menu->objectName(), menu);
            // Being listed in PopupsTypon only matters for a top-level menu: one with a parent is
            // nested anyway.
            const bool popup = std::find(std::begin(PopupsTypon), std::end(PopupsTypon),
                                         std::string_view(e.nom)) != std::end(PopupsTypon);
            // A popup, or any top-level menu when `barre` is null, stays unattached and is reached
            // only by its name under `proprietaire`.
            if (parent != nullptr) {
                parent->addMenu(menu);
            } else if (!popup && barre != nullptr) {
                barre->addMenu(menu);
            }
            break;
        }
        case EntreeMenu::Commande: {
            // Also owned by `proprietaire`; a command whose parent is unknown is still created but
            // sits in no menu.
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
            // Has no title, and its name comes from the table, which is empty for every separator
            // line.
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
