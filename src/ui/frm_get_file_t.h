#pragma once

#include "ui/fichiers_fenetre.h"

namespace velorne {

// The open dialog. After it closes, NomRetourne() gives the file chosen with its OK button
// ("" when it was closed any other way) and DossierTypon the folder of the last OK.
class FrmGetFileT : public FenetreFichiers {
    Q_OBJECT
public:
    static const QString Titre;
    static const QString TexteOK;

    explicit FrmGetFileT(ContexteApplication& ctx, QWidget* parent = nullptr);
    ~FrmGetFileT() override;

    QString NomRetourne() const { return nomRetourne_; }
    void setNomRetourne(const QString& nom) { nomRetourne_ = nom; }

    void cmdOK_Click() override;

protected:
    void preparerAffichage() override;
    void fermer() override;

private:
    QString nomRetourne_;
    bool valide_ = false; // the window closes through its OK button
};

// The one open dialog, created with the frame as parent on first use.
FrmGetFileT& DialogueOuvrir(ContexteApplication& ctx);

// Fills the open dialog's type list; the caller then selects an entry with choisirType().
void RemplirTypesOuvrir(FrmGetFileT& dialogue);

} // namespace velorne
