/*
 * Builds the base of the open and save dialogs: it lays out the widgets, wires their signals to
 * handlers, and keeps the place list, the current folder and the file filter. setDossier is the
 * one path by which the folder changes: it cleans the path, updates the label and the place combo,
 * then refills both lists; a type choice only sets filtre_ and refills the file list. A show that
 * comes from the program calls the subclass's preparerAffichage, then plays the sound; done()
 * calls fermer and empties the types before closing. Signal blockers keep programmatic refills
 * from running the handlers.
 */
#include "ui/fichiers_fenetre.h"

#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fichiers_champ_nom.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

namespace velorne {

namespace {

// Both roles are Qt::UserRole, but they are read from different widgets: the path on the folder
// list's items, the filter on the type combo's entries.
constexpr int RoleChemin = Qt::UserRole;
constexpr int RoleFiltre = Qt::UserRole;
// Two spaces per level: a subfolder at level 3 is indented by six spaces.
constexpr int RetraitParNiveau = 2;

// Created without a parent; adding it to the grid gives it the dialog as parent.
QLabel* Etiquette(const char* texte, QWidget* pour) {
    auto* etiquette = new QLabel(QString::fromUtf8(texte));
    etiquette->setBuddy(pour);
    return etiquette;
}

QPushButton* Bouton(const QString& texte, const char* nom) {
    auto* bouton = new QPushButton(texte);
    bouton->setObjectName(QString::fromUtf8(nom));
    return bouton;
}

} // namespace

// Every member is a reference into the context, so the context must outlive each dialog built from
// it; dialogues refers to the pointer itself, so a later change of it is seen here.
ServicesFichiers::ServicesFichiers(ContexteApplication& ctx)
    : dossierProgramme(ctx.doc.DossierProgramme), dossierTypon(ctx.doc.DossierTypon),
      reglages(ctx.reglages), jouerSon(ctx.JouerSon), dialogues(ctx.dialogues) {}

// Widgets must exist before brancher connects them. setLieux runs while dossier_ is still empty,
// so no place contains it and none is selected until setDossier is called.
FenetreFichiers::FenetreFichiers(ServicesFichiers services, const QString& titre,
                                 const QString& texteOK, bool etiquetteLecteur, QWidget* parent)
    : QDialog(parent), s_(services) {
    setWindowTitle(titre);
    setModal(true);
    construire(texteOK, etiquetteLecteur);
    brancher();
    setLieux(LieuxDisponibles());
}

void FenetreFichiers::construire(const QString& texteOK, bool etiquetteLecteur) {
    DrvDrive_ = new QComboBox;
    DrvDrive_->setObjectName(QStringLiteral("DrvDrive"));
    DirDirectory_ = new QListWidget;
    DirDirectory_->setObjectName(QStringLiteral("DirDirectory"));
    LblDirName_ = new QLabel;
    LblDirName_->setObjectName(QStringLiteral("LblDirName"));
    // A width of 1 lets the label shrink below its text, so a long path does not force the window
    // wider.
    LblDirName_->setMinimumWidth(1);
    FilFiles_ = new QListWidget;
    FilFiles_->setObjectName(QStringLiteral("FilFiles"));
    TxtFileName_ = new ChampNomFichier;
    TxtFileName_->setObjectName(QStringLiteral("TxtFileName"));
    CboFileType_ = new QComboBox;
    CboFileType_->setObjectName(QStringLiteral("CboFileType"));
    cmdOK_ = Bouton(texteOK, "cmdOK");
    CmdCancel_ = Bouton(QStringLiteral("Annuler"), "CmdCancel");
    // As the default button, OK is pressed by Enter in the name field; Enter in the folder list is
    // caught by eventFilter first.
    cmdOK_->setDefault(true);

    auto* grille = new QGridLayout(this);
    grille->addWidget(Etiquette("Nom de Fichier", TxtFileName_), 0, 0);
    grille->addWidget(TxtFileName_, 1, 0);
    grille->addWidget(FilFiles_, 2, 0);
    grille->addWidget(Etiquette("Type de Fichier", CboFileType_), 3, 0);
    grille->addWidget(CboFileType_, 4, 0);
    grille->addWidget(Etiquette("Répertoire", DirDirectory_), 0, 1);
    grille->addWidget(LblDirName_, 1, 1);
    grille->addWidget(DirDirectory_, 2, 1);
    // Only the label depends on etiquetteLecteur: the drive combo is placed in every dialog.
    if (etiquetteLecteur) {
        grille->addWidget(Etiquette("Lecteur", DrvDrive_), 3, 1);
    }
    grille->addWidget(DrvDrive_, 4, 1);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(cmdOK_);
    boutons->addWidget(CmdCancel_);
    boutons->addStretch();
    // The button column spans all five rows; row 2, holding the two lists, takes the extra height.
    grille->addLayout(boutons, 0, 2, 5, 1);
    grille->setRowStretch(2, 1);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
    resize(560, 340);
}

void FenetreFichiers::brancher() {
    // activated fires only on a user's choice, so the program's own setCurrentIndex in
    // montrerLieuDuDossier never changes the folder.
    connect(DrvDrive_, &QComboBox::activated, this, [this](int i) { DrvDrive_Change(i); });
    connect(DirDirectory_, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem* item) { DirDirectory_Activate(item); });
    DirDirectory_->installEventFilter(this);
    // Selection changes cover keyboard moves; clicks also cover clicking the already selected file
    // after the name field was edited.
    connect(FilFiles_, &QListWidget::itemSelectionChanged, this, [this] { FilFiles_Click(); });
    connect(FilFiles_, &QListWidget::itemClicked, this, [this] { FilFiles_Click(); });
    connect(FilFiles_, &QListWidget::itemDoubleClicked, this, [this] { FilFiles_DblClick(); });
    // currentIndexChanged fires on program changes too, which is why remplirTypes and viderTypes
    // block it.
    connect(CboFileType_, &QComboBox::currentIndexChanged, this,
            [this](int i) { CboFileType_Click(i); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdCancel_, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
}

void FenetreFichiers::setLieux(std::vector<Lieu> lieux) {
    lieux_ = std::move(lieux);
    // Blocked so that clearing and refilling emit nothing; the selection is then set from
    // dossier_.
    const QSignalBlocker bloque(DrvDrive_);
    DrvDrive_->clear();
    for (const Lieu& lieu : lieux_) {
        DrvDrive_->addItem(lieu.texte, lieu.chemin);
    }
    montrerLieuDuDossier();
}

void FenetreFichiers::montrerLieuDuDossier() {
    const QSignalBlocker bloque(DrvDrive_);
    // When no place contains dossier_, -1 leaves the combo with no entry shown.
    DrvDrive_->setCurrentIndex(LieuDuDossier(lieux_, dossier_));
}

void FenetreFichiers::setDossier(const QString& chemin) {
    // A relative path is taken against the working folder, then cleaned: "/home/u/../v/" becomes
    // "/home/v", the form the folder lines' paths have, so the comparison in remplirDossiers can
    // match.
    dossier_ = QDir::cleanPath(QDir(chemin).absolutePath());
    LblDirName_->setText(QDir::toNativeSeparators(dossier_));
    montrerLieuDuDossier();
    rafraichir();
}

void FenetreFichiers::rafraichir() {
    remplirDossiers();
    remplirFichiers();
}

// Not blocked: the folder list only reacts to double clicks and Enter, and the current item is set
// with NoUpdate, so no selection is made.
void FenetreFichiers::remplirDossiers() {
    DirDirectory_->clear();
    const QIcon ouvert = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon ferme = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const LigneDossier& ligne : ArborescenceDossier(dossier_)) {
        auto* item = new QListWidgetItem(
            ligne.ouvert ? ouvert : ferme,
            QString(ligne.niveau * RetraitParNiveau, QLatin1Char(' ')) + ligne.nom, DirDirectory_);
        item->setData(RoleChemin, ligne.chemin);
        // The matching line is the last leading folder, or "/" itself when the current folder is
        // the root.
        if (ligne.chemin == dossier_) {
            DirDirectory_->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
    }
}

void FenetreFichiers::remplirFichiers() {
    // Blocked so that clearing does not run FilFiles_Click; the name field keeps its text across a
    // refill.
    const QSignalBlocker bloque(FilFiles_);
    FilFiles_->clear();
    FilFiles_->addItems(FichiersDuDossier(dossier_, filtre_));
}

void FenetreFichiers::remplirTypes(std::span<const TypeFichier> types) {
    const QSignalBlocker bloque(CboFileType_);
    CboFileType_->clear();
    for (const TypeFichier& type : types) {
        CboFileType_->addItem(QString::fromUtf8(type.texte), QString::fromUtf8(type.filtre));
    }
    // No entry is current after filling, so filtre_ keeps its earlier value until choisirType is
    // called.
    CboFileType_->setCurrentIndex(-1);
    // A long type (the fabrication set's) widens the window rather than being cut: the text,
    // then room for the arrow and the frame.
    int plusLarge = 0;
    for (int i = 0; i < CboFileType_->count(); ++i) {
        plusLarge = std::max(
            plusLarge, CboFileType_->fontMetrics().horizontalAdvance(CboFileType_->itemText(i)));
    }
    // Twice the combo's height is the room for the arrow and frame: a widest text of 300 pixels in
    // a 24-pixel-high combo gives a minimum of 348.
    CboFileType_->setMinimumWidth(plusLarge + 2 * CboFileType_->sizeHint().height());
}

void FenetreFichiers::choisirType(int index) {
    if (index >= 0 && index < CboFileType_->count()) {
        CboFileType_->setCurrentIndex(index);
        // setCurrentIndex emits nothing when the index does not change, so the handler is called
        // directly; when it does change the handler runs twice, and the second refill only repeats
        // the first.
        CboFileType_Click(index); // also when that entry was already the current one
    }
}

void FenetreFichiers::viderTypes() {
    const QSignalBlocker bloque(CboFileType_);
    CboFileType_->clear();
}

// -1 comes from clearing the combo or from setCurrentIndex(-1); the filter is then left as it was.
void FenetreFichiers::CboFileType_Click(int index) {
    if (index < 0) {
        return;
    }
    filtre_ = CboFileType_->itemData(index, RoleFiltre).toString();
    remplirFichiers();
}

void FenetreFichiers::DrvDrive_Change(int index) {
    // The combo's entries mirror lieux_ one to one, so the index is checked against that vector.
    if (index < 0 || index >= static_cast<int>(lieux_.size())) {
        return;
    }
    const QString chemin = lieux_[static_cast<std::size_t>(index)].chemin;
    // An unreadable place leaves the folder unchanged and puts the combo back on the current
    // folder's place.
    if (!DossierLisible(chemin)) {
        s_.dialogues->message(QStringLiteral("Erreur Lecteur !"), Boutons::OK, Icone::Exclamation,
                              QStringLiteral("Erreur"));
        montrerLieuDuDossier();
        return;
    }
    setDossier(chemin);
}

void FenetreFichiers::DirDirectory_Activate(const QListWidgetItem* item) {
    if (item != nullptr) {
        setDossier(item->data(RoleChemin).toString());
    }
}

// Returning true consumes the key; every other event goes to the base filter.
bool FenetreFichiers::eventFilter(QObject* objet, QEvent* evenement) {
    // Enter opens the folder under the cursor, and is not passed on to the default button.
    if (objet == DirDirectory_ && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            DirDirectory_Activate(DirDirectory_->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void FenetreFichiers::FilFiles_Click() {
    const QListWidgetItem* item = FilFiles_->currentItem();
    // The current item can be unselected, for instance after a Ctrl-click, and then its name is
    // not copied.
    if (item != nullptr && item->isSelected()) {
        TxtFileName_->setText(item->text());
    }
}

void FenetreFichiers::FilFiles_DblClick() {
    // The name is taken first, so OK sees the double-clicked file; what OK does is the subclass's
    // choice.
    FilFiles_Click();
    cmdOK_Click();
}

void FenetreFichiers::retenirDossier() {
    // Written through the reference, so the context's DossierTypon changes, as UTF-8.
    s_.dossierTypon = DossierAvecSeparateur(dossier_).toStdString();
}

void FenetreFichiers::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; the
    // fields are then not reset and no sound plays.
    if (event->spontaneous()) {
        return; // the window manager showing it again, not the program
    }
    preparerAffichage();
    // Pending events other than user input, such as the painting of the window, are handled before
    // the sound plays.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (s_.reglages.SonActif && s_.jouerSon) {
        s_.jouerSon(SonFichiers);
    }
}

// accept(), reject() and closing the window all lead here, so fermer runs once for each close; the
// types are emptied, so each use must fill them again.
void FenetreFichiers::done(int resultat) {
    fermer();
    viderTypes();
    QDialog::done(resultat);
}

} // namespace velorne
