#pragma once

#include "ui/commande.h"

#include <QString>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace velorne {

// One line of the drawing window's menus: a menu (holding entries), an entry or a separator.
struct EntreeMenu {
    enum Genre { Menu, Commande, Separateur };
    Genre genre;
    const char* nom;    // objectName; empty for a separator
    const char* parent; // holding menu; empty: on the bar, or a popup menu of its own
    const char* titre;  // caption, '&' before the access key
    bool cochable = false;
    bool coche = false;
    bool actif = true;
};

// The bar of the drawing window, then its three popup menus, in display order.
const std::vector<EntreeMenu>& TableMenusTypon();

// Names of the popup menus, which never sit on the bar.
inline constexpr const char* PopupsTypon[] = {"mnuFlottant", "mnuDIL", "mnuTxt"};

// Keys of an entry, in portable text, alternatives separated by "; "; the menu shows the first.
struct RaccourciMenu {
    CommandeTypon commande;
    const char* touches;
};

// The standard keys of the drawing window's entries, beside their access keys.
const std::vector<RaccourciMenu>& RaccourcisTypon();

// Gives the entries of the table their keys.
void PoserRaccourcis(const std::vector<RaccourciMenu>& table, const RegistreCommandes& registre);

// Builds every menu and entry of the table as children of `proprietaire`, so that they are
// found by name there, and puts the bar menus on `barre`.
void ConstruireMenus(const std::vector<EntreeMenu>& table, QWidget* proprietaire, QMenuBar* barre);

} // namespace velorne
