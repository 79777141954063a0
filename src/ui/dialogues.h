#pragma once

#include <QString>
#include <optional>

class QDialog;

namespace velorne {

enum class Boutons { OK, OKAnnuler, OuiNon, OuiNonAnnuler };
enum class Icone { Aucune, Information, Question, Exclamation, Critique };
enum class Reponse { OK, Annuler, Oui, Non };

inline const QString TitreApplication = QStringLiteral("Velorne");

// The answer of a box closed without pressing a button. A question is never answered by
// closing it: "Non" may be the answer that throws work away, so a closed Yes/No box gives
// Annuler, which no button of it gives, and the caller leaves everything as it was.
inline Reponse ReponseFermeture(Boutons boutons) {
    return boutons == Boutons::OK ? Reponse::OK : Reponse::Annuler;
}

// Every message box, input box and modal window goes through here, so that tests can answer
// them from a script and check the exact texts shown.
class Dialogues {
public:
    virtual ~Dialogues() = default;

    virtual Reponse message(const QString& texte, Boutons boutons = Boutons::OK,
                            Icone icone = Icone::Aucune,
                            const QString& titre = TitreApplication) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> saisie(const QString& invite, const QString& titre,
                                          const QString& defaut = QString()) = 0;
    // Runs a modal window and returns its result code.
    virtual int modal(QDialog& fenetre) = 0;
};

} // namespace velorne
