#pragma once

#include "ui/fichiers_fenetre.h"

namespace velorne {

// The save dialog. The caller may preset the name field before showing it; after it closes,
// the name field holds the name entered ("" when it was not closed with its OK button) and
// DossierTypon the folder of the last OK. No extension is added to the name.
class FrmPutFileT : public FenetreFichiers {
    Q_OBJECT
public:
    static const QString Titre;
    static const QString TexteOK;

    explicit FrmPutFileT(ServicesFichiers services, QWidget* parent = nullptr);

    // The text of the name field.
    QString NomEntre() const;
    void setNomEntre(const QString& nom);

    void cmdOK_Click() override;

protected:
    void preparerAffichage() override;
    void fermer() override;

private:
    bool valide_ = false;
};

// The one save dialog, created with the frame as parent on first use.
FrmPutFileT& DialogueEnregistrer(ContexteApplication& ctx);

// Fills the save dialog's type list; the caller then selects an entry with choisirType().
void RemplirTypesEnregistrer(FrmPutFileT& dialogue);

} // namespace velorne
