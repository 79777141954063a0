#pragma once

#include "ui/dialogues.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace velorne {

struct MessageAffiche {
    QString texte;
    QString titre;
    Boutons boutons = Boutons::OK;
    Icone icone = Icone::Aucune;
    Reponse reponse = Reponse::OK; // the answer given back
    bool prevu = true;             // false: no answer was queued
};

struct SaisieAffichee {
    QString invite;
    QString titre;
    QString defaut;
    std::optional<QString> resultat;
    bool prevu = true;
};

struct ModalAffiche {
    QString nom; // objectName of the window
    QString titre;
    int resultat = 0;
    bool prevu = true;
};

// Answers message boxes, input boxes and modal windows from queues, for tests, and records
// everything shown. With an empty queue nothing blocks: a message gets ReponseFermeture (OK,
// Non or Annuler), an input box is cancelled, and a modal window is not shown and returns
// QDialog::Rejected; each such call is recorded with prevu = false.
class DialoguesScriptes : public Dialogues {
public:
    // Receives the window already shown (not modal), fills it or presses its buttons, and
    // returns the result code modal() gives back; a window still open is then closed with
    // done() and that code, as a modal loop would end.
    using ActionModale = std::function<int(QDialog&)>;

    void repondre(Reponse reponse) { reponses_.push_back(reponse); }
    void saisir(std::optional<QString> texte) { saisiesPrevues_.push_back(std::move(texte)); }
    void agir(ActionModale action) { actions_.push_back(std::move(action)); }

    Reponse message(const QString& texte, Boutons boutons = Boutons::OK,
                    Icone icone = Icone::Aucune, const QString& titre = TitreApplication) override;
    std::optional<QString> saisie(const QString& invite, const QString& titre,
                                  const QString& defaut = QString()) override;
    int modal(QDialog& fenetre) override;

    const std::vector<MessageAffiche>& messages() const { return messages_; }
    const std::vector<SaisieAffichee>& saisies() const { return saisies_; }
    const std::vector<ModalAffiche>& modaux() const { return modaux_; }

    // Every queued answer and action was used.
    bool toutConsomme() const {
        return reponses_.empty() && saisiesPrevues_.empty() && actions_.empty();
    }
    // Calls that found their queue empty.
    int nonPrevus() const;

private:
    std::deque<Reponse> reponses_;
    std::deque<std::optional<QString>> saisiesPrevues_;
    std::deque<ActionModale> actions_;
    std::vector<MessageAffiche> messages_;
    std::vector<SaisieAffichee> saisies_;
    std::vector<ModalAffiche> modaux_;
};

} // namespace velorne
