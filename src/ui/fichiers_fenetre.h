#pragma once

#include "ui/fichiers_dossiers.h"
#include "ui/fichiers_types.h"

#include <QDialog>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velorne {

struct ContexteApplication;
class ChampNomFichier;
class Dialogues;
struct Reglages;

// What the open and save dialogs use: the program folder they may start in, the typon's folder
// they set on OK, the sound they play and its switch, and their messages.
struct ServicesFichiers {
    const std::filesystem::path& dossierProgramme;
    std::string& dossierTypon;
    const Reglages& reglages;
    const std::function<void(int numero)>& jouerSon;
    Dialogues* const& dialogues;

    // Not explicit: a context gives its services where a dialog asks for them.
    ServicesFichiers(ContexteApplication& ctx);
};

// What the open and save dialogs share: a place list, a folder list with the current folder's
// path, a file list filtered by the type list, the name field and the two buttons. Every way
// of closing goes through done(), where the type list is emptied.
class FenetreFichiers : public QDialog {
    Q_OBJECT
public:
    static constexpr int SonFichiers = 16;

    QComboBox* DrvDrive() const { return DrvDrive_; }
    QListWidget* DirDirectory() const { return DirDirectory_; }
    QLabel* LblDirName() const { return LblDirName_; }
    QListWidget* FilFiles() const { return FilFiles_; }
    ChampNomFichier* TxtFileName() const { return TxtFileName_; }
    QComboBox* CboFileType() const { return CboFileType_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* CmdCancel() const { return CmdCancel_; }

    // The folder the lists show, without a final separator (except the root).
    QString dossier() const { return dossier_; }
    // Moves the folder list there; the file list and LblDirName follow.
    void setDossier(const QString& chemin);
    // The current file filter, such as "*.tpn".
    QString filtre() const { return filtre_; }

    // Fills the type list with these entries, in order.
    void remplirTypes(std::span<const TypeFichier> types);
    // Selects a type list entry, which sets the file filter; ignored when out of range.
    void choisirType(int index);
    void viderTypes();

    // Reads the folder and file lists again from the disk.
    void rafraichir();

    // Replaces the places of the drive list (the mounted volumes by default).
    void setLieux(std::vector<Lieu> lieux);
    const std::vector<Lieu>& lieux() const { return lieux_; }

    virtual void cmdOK_Click() = 0;
    void CmdCancel_Click() { reject(); }

    void done(int resultat) override;

protected:
    FenetreFichiers(ServicesFichiers services, const QString& titre, const QString& texteOK,
                    bool etiquetteLecteur, QWidget* parent);

    // Puts the fields in their showing state; then the dialog plays its sound.
    virtual void preparerAffichage() = 0;
    // Called from done() before the window closes.
    virtual void fermer() = 0;
    // DossierTypon = the current folder, ending with the separator.
    void retenirDossier();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    ServicesFichiers s_;

private:
    void construire(const QString& texteOK, bool etiquetteLecteur);
    void brancher();
    void remplirDossiers();
    void remplirFichiers();
    void montrerLieuDuDossier();
    void DrvDrive_Change(int index);
    void DirDirectory_Activate(const QListWidgetItem* item);
    void FilFiles_Click();
    void FilFiles_DblClick();
    void CboFileType_Click(int index);

    QComboBox* DrvDrive_ = nullptr;
    QListWidget* DirDirectory_ = nullptr;
    QLabel* LblDirName_ = nullptr;
    QListWidget* FilFiles_ = nullptr;
    ChampNomFichier* TxtFileName_ = nullptr;
    QComboBox* CboFileType_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* CmdCancel_ = nullptr;

    std::vector<Lieu> lieux_;
    QString dossier_;
    QString filtre_ = QStringLiteral("*.*");
};

} // namespace velorne
