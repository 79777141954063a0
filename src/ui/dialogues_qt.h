#pragma once

#include "ui/dialogues.h"

class QWidget;

namespace velorne {

// The editor's message boxes and input boxes, with French buttons. The first button is the
// default one; Escape and the title-bar close give "Annuler" when offered, else "Non" or "OK".
class DialoguesQt : public Dialogues {
public:
    explicit DialoguesQt(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    Reponse message(const QString& texte, Boutons boutons = Boutons::OK,
                    Icone icone = Icone::Aucune, const QString& titre = TitreApplication) override;
    std::optional<QString> saisie(const QString& invite, const QString& titre,
                                  const QString& defaut = QString()) override;
    int modal(QDialog& fenetre) override;

private:
    QWidget* parentVisible() const;

    QWidget* parent_;
};

} // namespace velorne
