#pragma once

#include "ui/dialogues.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace velorne::soak {

// Answers every box at random among its own buttons, fills input boxes with what a user might
// type there (mostly sensible, sometimes not), and handles modal windows through their widgets:
// the file dialogs are kept inside the session's folder, other windows get their fields filled
// and one of their buttons pressed. Every answer comes from the session's generator, so that a
// replay of the same seed sees the same answers.
class DialoguesHasard : public Dialogues {
public:
    DialoguesHasard(std::mt19937_64& hasard, QString dossierDocuments);

    Reponse message(const QString& texte, Boutons boutons = Boutons::OK,
                    Icone icone = Icone::Aucune, const QString& titre = TitreApplication) override;
    std::optional<QString> saisie(const QString& invite, const QString& titre,
                                  const QString& defaut = QString()) override;
    int modal(QDialog& fenetre) override;

    std::int64_t nbMessages() const { return messages_; }
    std::int64_t nbSaisies() const { return saisies_; }
    std::int64_t nbModaux() const { return modaux_; }
    // Every text shown, for the log of a failing session.
    std::function<void(const std::string&)> journal;

private:
    int entier(int mini, int maxi);
    bool chance(int pourcent) { return entier(0, 99) < pourcent; }
    QString nombre(int mini, int maxi);
    QString texteLibre();
    int fichiers(QDialog& fenetre);
    int generique(QDialog& fenetre);

    std::mt19937_64& hasard_;
    QString dossier_;
    int profondeur_ = 0;
    std::int64_t messages_ = 0;
    std::int64_t saisies_ = 0;
    std::int64_t modaux_ = 0;
};

} // namespace velorne::soak
