#pragma once

#include "project/recuperation_fichiers.h"
#include "project/verrou_fichier.h"
#include "ui/services_modules.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class QTimer;

namespace velorne {

class CommandesProjet;

namespace TextesRecuperation {
inline const QString Titre = QStringLiteral("Récupération");
// %1 the typon's name, %2 the date and time of the copy.
inline const QString Retrouve = QStringLiteral("Un dessin non enregistré a été retrouvé (%1, %2).");
// %1 the typon's name, %2 the date and time its file was written.
inline const QString FichierModifie =
    QStringLiteral("Le fichier « %1 » a été modifié depuis (%2).");
inline const QString Recuperer = QStringLiteral("Voulez-vous le récupérer ?");
inline const QString GardeSous =
    QStringLiteral("Le dessin retrouvé est gardé dans le dossier du programme sous le nom :\n");
inline const QString NonGarde =
    QStringLiteral("Le dessin retrouvé n'a pas pu être mis de côté ; il sera proposé de nouveau "
                   "au prochain démarrage :\n");
} // namespace TextesRecuperation

// The recovery copy of this run: while the typon has unsaved changes, a copy of it and its name
// in the program folder, written at most every Intervalle ms and only when the drawing changed;
// removed when a command leaves the document saved and when the program ends normally. The
// run's lock file tells other runs that the copy is not theirs to take.
class Recuperation : public QObject {
    Q_OBJECT
public:
    static constexpr int Intervalle = 2000;

    // Takes the run's lock; without it (a program folder that cannot hold it) no copy is kept.
    Recuperation(const ServicesFond& ctx, CommandesProjet& commandes);

    bool active() const { return verrou_.tenu(); }
    const std::string& base() const { return base_; }
    const FichiersRecuperation& fichiers() const { return fichiers_; }
    QTimer& Timer() { return *timer_; }

    void Timer_Timer();
    // Writes the copy now when the document has unsaved changes it lacks; true when the copy on
    // disk holds the document as it is.
    bool mettreAJour();
    void effacerCopie();
    // The program ends normally: copy, name and lock removed.
    void terminer();

private:
    std::uint64_t empreinte() const;
    IdentiteTypon identite() const;
    // The background's settings file for the copy; nothing while the typon has none.
    std::optional<std::string> fond() const;
    void retirerCopie();

    const Document& doc_;
    const EtatFond& fond_;
    CommandesProjet& commandes_;
    QTimer* timer_;
    std::string base_;
    FichiersRecuperation fichiers_;
    VerrouFichier verrou_;
    std::optional<std::uint64_t> ecrite_; // the digest of what the copy on disk holds
};

// Creates this run's recovery copy keeper, after the project commands were installed, and
// ends it when the application quits normally.
void InstallerRecuperation(ContexteApplication& ctx);
Recuperation* RecuperationDu(ContexteApplication& ctx);

// At start: offers, newest first, each copy left by a run that did not end normally and that
// no running program holds. Oui restores it as the unsaved typon it was, with its background
// (and ends the offers: the others wait for the next start); Non keeps it aside in the program
// folder under a dated name; a box closed without an answer leaves it for the next start.
// When the typon's file changed after the copy started from it, the offer says so and Oui
// restores the drawing unnamed, under the dated name, so that no save replaces the newer file.
void ProposerRecuperations(ContexteApplication& ctx);

} // namespace velorne
