/*
 * Answers the three kinds of dialogue from queues that a test fills with repondre, saisir and
 * agir, taking answers from the front in the order they were queued. Each call also appends a
 * record to its own list. A call that finds its queue empty does not block: it falls back to a
 * fixed answer and is recorded with prevu false, which nonPrevus then counts.
 */
#include "support/dialogues_scriptes.h"

#include <QCoreApplication>
#include <QDialog>
#include <algorithm>

namespace velorne {

namespace {

// As a modal loop would, the window takes the focus before the action runs, so that clicks
// move the keyboard focus between its controls.
void montrerActive(QDialog& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    // Waits at most 50 rounds of up to 10 ms of event processing, about half a second, and goes on
    // even if the window never became active.
    for (int essai = 0; essai < 50 && !fenetre.isActiveWindow(); ++essai) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace

Reponse DialoguesScriptes::message(const QString& texte, Boutons boutons, Icone icone,
                                   const QString& titre) {
    // The fallback ReponseFermeture(boutons) is set first and only replaced when an answer was
    // queued, so an unplanned message keeps it.
    MessageAffiche m{texte, titre, boutons, icone, ReponseFermeture(boutons), !reponses_.empty()};
    if (m.prevu) {
        m.reponse = reponses_.front();
        reponses_.pop_front();
    }
    messages_.push_back(m);
    return m.reponse;
}

std::optional<QString> DialoguesScriptes::saisie(const QString& invite, const QString& titre,
                                                 const QString& defaut) {
    // A queued std::nullopt also cancels the input box, but it is still recorded as planned.
    SaisieAffichee s{invite, titre, defaut, std::nullopt, !saisiesPrevues_.empty()};
    if (s.prevu) {
        s.resultat = saisiesPrevues_.front();
        saisiesPrevues_.pop_front();
    }
    saisies_.push_back(s);
    return s.resultat;
}

int DialoguesScriptes::modal(QDialog& fenetre) {
    // Rejected stays the result when no action was queued, and the window is then never shown.
    ModalAffiche m{fenetre.objectName(), fenetre.windowTitle(), QDialog::Rejected,
                   !actions_.empty()};
    if (m.prevu) {
        // Taken off the queue first: the action may open further windows.
        const ActionModale action = std::move(actions_.front());
        actions_.pop_front();
        montrerActive(fenetre);
        m.resultat = action(fenetre);
        // When the action already closed the window itself, done() is not called again, and
        // modal() still returns the code the action gave.
        if (fenetre.isVisible()) {
            fenetre.done(m.resultat);
        }
    }
    // Recorded after the action runs, so a modal window opened from inside the action appears in
    // modaux_ before this one.
    modaux_.push_back(m);
    return m.resultat;
}

// Counts unplanned calls across all three records, messages, input boxes and modal windows
// together.
int DialoguesScriptes::nonPrevus() const {
    const auto absent = [](const auto& x) { return !x.prevu; };
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(), absent) +
                            std::count_if(saisies_.begin(), saisies_.end(), absent) +
                            std::count_if(modaux_.begin(), modaux_.end(), absent));
}

} // namespace velorne
