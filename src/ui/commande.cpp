/*
 * Keeps, for each command of the menu list, its QAction and its enabled and check callbacks in
 * arrays indexed by the enum value. The window calls poser first. enregistrer and declarer store
 * callbacks with their owner through garder, then call actualiser, which copies each callback's
 * result onto its entry.
 */
#include "ui/commande.h"

#include <QAction>

namespace velorne {

namespace {

// The names follow the enum's order, so index i holds the objectName of command i.
constexpr std::array<const char*, NombreCommandes> Noms{
#define VELORNE_NOMMER(nom) #nom,
    VELORNE_COMMANDES_TYPON(VELORNE_NOMMER)
#undef VELORNE_NOMMER
};

std::size_t Indice(CommandeTypon commande) {
    return static_cast<std::size_t>(commande);
}

} // namespace

const char* NomCommande(CommandeTypon commande) {
    // at() throws std::out_of_range for a value outside the list instead of reading past the
    // array.
    return Noms.at(Indice(commande));
}

void RegistreCommandes::poser(CommandeTypon commande, QAction* action) {
    actions_.at(Indice(commande)) = action;
}

QAction* RegistreCommandes::action(CommandeTypon commande) const {
    return actions_.at(Indice(commande));
}

void RegistreCommandes::enregistrer(std::span<const DeclarationCommande> declarations,
                                    QObject* proprietaire) {
    for (const DeclarationCommande& d : declarations) {
        QAction* entree = action(d.commande);
        if (entree == nullptr) {
            // A command with no entry yet gets neither a handler nor states, so enregistrer must
            // run after poser.
            continue;
        }
        garder({d.commande, d.actif, d.coche}, proprietaire);
        if (d.executer) {
            // The handler may close what holds the entry: the states are computed again only
            // while the entry lives.
            QObject::connect(entree, &QAction::triggered, proprietaire,
                             [this, executer = d.executer, garde = QPointer<QAction>(entree)] {
                                 executer();
                                 if (garde) {
                                     actualiser();
                                 }
                             });
        }
    }
    actualiser();
}

void RegistreCommandes::declarer(std::span<const EtatCommande> etats, QObject* proprietaire) {
    for (const EtatCommande& e : etats) {
        garder(e, proprietaire);
    }
    actualiser();
}

void RegistreCommandes::garder(const EtatCommande& etat, QObject* proprietaire) {
    const std::size_t i = Indice(etat.commande);
    // Only a non-empty callback replaces the stored one and its owner, so a later declaration
    // giving only coche keeps an earlier actif.
    if (etat.actif) {
        actifs_.at(i) = etat.actif;
        proprietairesActifs_.at(i) = proprietaire;
    }
    if (etat.coche) {
        coches_.at(i) = etat.coche;
        proprietairesCoches_.at(i) = proprietaire;
    }
}

void RegistreCommandes::actualiser() const {
    for (int i = 0; i < NombreCommandes; ++i) {
        actualiser({static_cast<CommandeTypon>(i)});
    }
}

void RegistreCommandes::actualiser(std::initializer_list<CommandeTypon> commandes) const {
    for (CommandeTypon commande : commandes) {
        const std::size_t i = Indice(commande);
        QAction* entree = actions_.at(i);
        if (entree == nullptr) {
            continue;
        }
        // A state whose owner is destroyed is skipped, since its callback may read that owner, and
        // the entry keeps its last state.
        if (actifs_[i] && !proprietairesActifs_[i].isNull()) {
            entree->setEnabled(actifs_[i]());
        }
        if (coches_[i] && !proprietairesCoches_[i].isNull()) {
            entree->setChecked(coches_[i]());
        }
    }
}

} // namespace velorne
