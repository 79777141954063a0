/*
 * Shows a failed settings write as an exclamation box, unless there are no dialogues.
 */
#include "ui/echec_reglages.h"

#include "ui/dialogues.h"

namespace velorne {

void SignalerEchecReglages(Dialogues* dialogues, const std::string& texte) {
    if (dialogues != nullptr) {
        dialogues->message(QString::fromStdString(texte), Boutons::OK, Icone::Exclamation);
    }
}

} // namespace velorne
