#pragma once

#include "ui/fichiers_fenetre.h"

#include <QPointer>
#include <QString>
#include <string>

namespace velorne {

// The open dialog. After it closes, NomRetourne() gives the file chosen with its OK button
// ("" when it was closed any other way) and DossierTypon the folder of the last OK.
class FrmGetFileT : public FenetreFichiers {
    Q_OBJECT
public:
    static const QString Titre;
    static const QString TexteOK;

    explicit FrmGetFileT(ServicesFichiers services, QWidget* parent = nullptr);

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

// For as long as it lives, the open dialog may pick some file other than the typon: the
// typon's folder (DossierTypon) and the dialog's returned name are put back when it ends, so
// that such a pick never redirects the next save of the typon.
class GardeDialogueOuvrir {
public:
    GardeDialogueOuvrir(std::string& dossierTypon, FrmGetFileT& dialogue);
    ~GardeDialogueOuvrir();
    GardeDialogueOuvrir(const GardeDialogueOuvrir&) = delete;
    GardeDialogueOuvrir& operator=(const GardeDialogueOuvrir&) = delete;

private:
    std::string& dossierTypon_;
    QPointer<FrmGetFileT> dialogue_;
    std::string dossier_;
    QString nom_;
};

// Fills the open dialog's type list; the caller then selects an entry with choisirType().
void RemplirTypesOuvrir(FrmGetFileT& dialogue);

} // namespace velorne
