/*
 * Runs one soak session: a seeded random user drives the main frame and the drawing window through
 * mouse, key, wheel, menu and window actions. DialoguesHasard, sharing the same generator, answers
 * every box, prompt and modal window. jouer calls demarrer once, then loops action followed by
 * apres. After each action, apres stops the drawing window's clock timers and checks that a saved
 * document still matches its file. allerRetour also checks that an undo and its redo give the same
 * elements. The first fault and the recent log lines, a per-action trace, the document fingerprint
 * and the dialog counts come back in a BilanSession.
 */
#include "soak/session.h"

#include "app/installer_commandes.h"
#include "document/typon_io.h"
#include "editor/frm_typon.h"
#include "frame/frm_velorne.h"
#include "frame/image_icone.h"
#include "frame/palette_outils.h"
#include "project/commandes_projet.h"
#include "project/recuperation.h"
#include "soak/dialogues_hasard.h"
#include "ui/contexte_application.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

namespace velorne::soak {

namespace {

namespace fs = std::filesystem;

// Entries a soak never runs: the end of the program, the printer, and other programs.
bool Exclue(const QString& nom) {
    // Only leaf entries with these object names are skipped.
    static const QStringList exclues{QStringLiteral("mnuExit"), QStringLiteral("mnuPrintForm"),
                                     QStringLiteral("mnuLance")};
    return exclues.contains(nom);
}

// Everything about the document a replay must reproduce, as text.
std::string Empreinte(const ContexteApplication& ctx) {
    // The fingerprint is built only from document state, so two replays of one seed can be
    // compared as plain strings.
    const Document& doc = ctx.doc;
    std::ostringstream e;
    e << FormaterLignesElements(doc);
    e << "marques " << NombreMarques(doc) << "\nface " << doc.Face << "\ntypon " << doc.LargeurTypon
      << 'x' << doc.HauteurTypon << "\nfeuille " << doc.LargeurFeuille << 'x' << doc.HauteurFeuille
      << "\nzoom " << doc.Zoom << "\netape " << doc.NumEtape << ' ' << doc.EtapeAnnulee
      << "\nenregistre " << doc.Enregistre << "\nmode " << doc.ModeFichier << "\nnom "
      << doc.NomTypon << "\nauteur " << doc.Auteur << "\nlst";
    for (const std::string& l : doc.Lst) {
        e << ' ' << l;
    }
    e << "\nretablir " << doc.Retablir.size() << "\neffacements " << doc.Effacements.size() << '\n';
    return e.str();
}

class Session {
public:
    // The members are built in declaration order, so documents_ and hasard_ already exist when
    // dialogues_ takes the folder path and the generator reference.
    Session(std::uint64_t graine, bool bavard)
        : hasard_(graine), bavard_(bavard), dialogues_(hasard_, documents_.path()) {}

    BilanSession jouer(std::int64_t nbActions);

private:
    int entier(int mini, int maxi) {
        return std::uniform_int_distribution<int>(mini, maxi)(hasard_);
    }
    bool chance(int pourcent) { return entier(0, 99) < pourcent; }
    void noter(const std::string& ligne);
    void echouer(const std::string& raison);

    bool demarrer();
    void action();
    void apres();
    void verifierEnregistrement();

    FrmTypon& typon() { return *frame_->frmTypon(); }
    QPoint pointFeuille();
    void souris(QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons tenus, QPoint p,
                Qt::KeyboardModifiers mod = Qt::NoModifier);

    // The user's actions.
    void choisirOutil();
    void clicFeuille();
    void glisserFeuille();
    void touche();
    void commandeMenu();
    void icone();
    void boutonAnnuler();
    void molette();
    void redimensionner();
    void fenetresFlottantes();
    void menuSurgissant();
    void minute();
    void allerRetour();

    QTemporaryDir programme_;
    QTemporaryDir documents_;
    std::mt19937_64 hasard_;
    bool bavard_;
    DialoguesHasard dialogues_;
    ContexteApplication ctx_;
    std::unique_ptr<FrmVelorne> frame_;
    std::deque<std::string> journal_;
    std::string etapesAction_;
    std::vector<QPoint> points_;
    BilanSession bilan_;
    // The named file as last checked: its path, size and time.
    std::string dernierFichier_;
    std::uintmax_t derniereTaille_ = 0;
    fs::file_time_type derniereDate_{};
    std::string luFichier_;
    // "Tout effacer" keeps the saved state as it was: the document may differ from its file
    // until the next write or the next change.
    bool toutEfface_ = false;
};

// Each line goes both to the current action's trace and to a rolling log of the last 60 lines,
// which echouer copies into the fault report.
void Session::noter(const std::string& ligne) {
    etapesAction_ += "\n    " + ligne;
    journal_.push_back(ligne);
    if (journal_.size() > 60) {
        journal_.pop_front();
    }
}

void Session::echouer(const std::string& raison) {
    // Only the first fault is kept, and setting it ends the loop in jouer.
    if (bilan_.defaut) {
        return;
    }
    std::ostringstream t;
    t << raison << "\n  après l'action " << bilan_.actions << ", les dernières :\n";
    for (const std::string& l : journal_) {
        t << "    " << l << '\n';
    }
    bilan_.defaut = t.str();
}

bool Session::demarrer() {
    if (!programme_.isValid() || !documents_.isValid()) {
        echouer("dossier temporaire impossible");
        return false;
    }
    // Both folders are temporary, and the typon folder keeps a trailing slash. The date function
    // is fixed, so a replay does not depend on the day it runs.
    ctx_.doc.DossierProgramme = programme_.path().toStdString();
    ctx_.doc.Aujourdhui = [] { return Date{14, 7, 2024}; };
    ctx_.doc.NomUtilisateur = "Paul";
    ctx_.doc.DossierTypon = documents_.path().toStdString() + "/";
    ctx_.dialogues = &dialogues_;
    // Everything the dialogs log lands in the same action trace as the session's own steps.
    dialogues_.journal = [this](const std::string& l) { noter(l); };

    // A small background image for the background commands to load.
    QImage fond(120, 90, QImage::Format_RGB32);
    fond.fill(Qt::white);
    // A 120x90 white image with a one-pixel black vertical line every 10 columns: x = 0, 10, ...,
    // 110, which makes 12 lines.
    for (int x = 0; x < 120; x += 10) {
        for (int y = 0; y < 90; ++y) {
            fond.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    fond.setDotsPerMeterX(11811);
    fond.setDotsPerMeterY(11811);
    fond.save(documents_.filePath(QStringLiteral("fond.png")));

    frame_ = std::make_unique<FrmVelorne>(ctx_);
    // Whatever the frame calls on ending does nothing here.
    frame_->terminer = [] {};
    // The commands are installed before MDIForm_Load. If loading refuses, the session stops with
    // that fault.
    InstallerCommandes(ctx_);
    InstallerRecuperation(ctx_);
    if (!frame_->MDIForm_Load()) {
        echouer("le chargement du cadre a refusé");
        return false;
    }
    frame_->resize(1000, 700);
    frame_->show();
    frame_->activateWindow();
    // Events are pumped once so the frame is shown and laid out before the first action.
    QCoreApplication::processEvents();
    return true;
}

QPoint Session::pointFeuille() {
    FrmTypon& t = typon();
    // A remembered point is reused 35% of the time, so later actions come back to spots already
    // clicked.
    if (!points_.empty() && chance(35)) {
        return points_[static_cast<std::size_t>(entier(0, static_cast<int>(points_.size()) - 1))];
    }
    // On an element, so that the selection and move tools find something.
    if (chance(30)) {
        std::vector<const ElementTypon*> elements;
        for (const Magasin* m : ctx_.doc.magasins()) {
            // Elements are numbered from 1 to Nb in each store. The point is the first corner of
            // one element, converted to pixels.
            for (int i = 1; i <= m->Nb(); ++i) {
                elements.push_back(&(*m)[i]);
            }
        }
        if (!elements.empty()) {
            const ElementTypon& e = *elements[static_cast<std::size_t>(
                entier(0, static_cast<int>(elements.size()) - 1))];
            const auto [px, py] = t.surface().VersPixel(e.X1, e.Y1);
            return {px, py};
        }
    }
    // Mostly where the view shows the window, sometimes anywhere on it or just outside.
    QRect zone = t.rect();
    if (QScrollArea* vue = frame_->zoneTypon(); vue != nullptr && chance(85)) {
        const QRect visible(t.mapFrom(vue->viewport(), QPoint(0, 0)), vue->viewport()->size());
        zone = zone.intersected(visible);
    }
    if (zone.isEmpty()) {
        zone = QRect(0, 0, 50, 50);
    }
    // The range reaches 2 pixels beyond the zone on every side, to test the edges.
    QPoint p(entier(zone.left() - 2, zone.right() + 2), entier(zone.top() - 2, zone.bottom() + 2));
    if (chance(40)) {
        // Integer division snaps down to a multiple of 10: (137, 84) becomes (130, 80). Small
        // negatives such as -1 truncate to 0.
        p.setX(p.x() / 10 * 10);
        p.setY(p.y() / 10 * 10);
    }
    // Only random points are remembered, never reused or element points, with the last 30 kept.
    points_.push_back(p);
    if (points_.size() > 30) {
        points_.erase(points_.begin());
    }
    return p;
}

void Session::souris(QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons tenus, QPoint p,
                     Qt::KeyboardModifiers mod) {
    FrmTypon& t = typon();
    const QPointF pf(p);
    // The event carries the local point and its global equivalent. It is sent synchronously, so
    // the tool has handled it before the next step.
    QMouseEvent e(type, pf, t.mapToGlobal(pf), bouton, tenus, mod);
    QApplication::sendEvent(&t, &e);
}

void Session::choisirOutil() {
    PaletteOutils& palette = *frame_->palette();
    // The button is drawn before any branch, so it applies both to the silkscreen tools and to the
    // ordinary tool buttons.
    const bool droit = chance(15);
    const Qt::MouseButton bouton = droit ? Qt::RightButton : Qt::LeftButton;
    if (chance(35)) {
        // When the silkscreen palette is hidden, the action shows it through mnuMasquer instead of
        // clicking a tool.
        if (!frame_->PctOutils()->isVisible()) {
            noter("outils de sérigraphie montrés");
            if (QAction* a = typon().action(QStringLiteral("mnuMasquer"))) {
                a->trigger();
            }
            return;
        }
        const int j = entier(0, 7);
        noter("outil ImgS_" + std::to_string(j) + (droit ? " (droit)" : ""));
        if (auto* w = frame_->findChild<QWidget*>(QStringLiteral("ImgS_%1").arg(j))) {
            QTest::mouseClick(w, bouton);
        }
        return;
    }
    if (chance(8)) {
        noter("barre de taille");
        palette.HsbTaille()->setValue(
            entier(palette.HsbTaille()->minimum(), palette.HsbTaille()->maximum()));
        return;
    }
    if (chance(8)) {
        noter("barres de composant");
        palette.HSBSeri()->setValue(
            entier(palette.HSBSeri()->minimum(), palette.HSBSeri()->maximum()));
        palette.VSBSeri()->setValue(
            entier(palette.VSBSeri()->minimum(), palette.VSBSeri()->maximum()));
        return;
    }
    if (chance(6)) {
        const int k = entier(0, 1);
        noter("grille PctGrille_" + std::to_string(k));
        if (auto* w = frame_->findChild<QWidget*>(QStringLiteral("PctGrille_%1").arg(k))) {
            QTest::mouseClick(w, Qt::LeftButton);
        }
        return;
    }
    if (chance(5)) {
        noter("LblZoom");
        if (auto* w = frame_->findChild<QWidget*>(QStringLiteral("LblZoom"))) {
            QTest::mouseClick(w, Qt::LeftButton);
        }
        return;
    }
    // The fallback uses one of the nine ordinary tool buttons.
    const int i = entier(0, 8);
    noter("outil pctbouton_" + std::to_string(i) + (droit ? " (droit)" : ""));
    if (auto* w = frame_->findChild<QWidget*>(QStringLiteral("pctbouton_%1").arg(i))) {
        QTest::mouseClick(w, bouton);
    }
}

void Session::clicFeuille() {
    const QPoint p = pointFeuille();
    const Qt::MouseButton bouton = chance(85) ? Qt::LeftButton : Qt::RightButton;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
    if (chance(10)) {
        mod = chance(50) ? Qt::ShiftModifier : Qt::ControlModifier;
    }
    const bool double_ = chance(8);
    std::ostringstream t;
    t << (double_ ? "double clic " : "clic ") << (bouton == Qt::LeftButton ? "gauche " : "droit ")
      << p.x() << ',' << p.y() << " outil " << ctx_.dessin.Outil;
    noter(t.str());
    // The press reports the button as held, and the release reports nothing held. An optional
    // 1-pixel jitter move in between tests tools that react to tiny moves.
    souris(QEvent::MouseButtonPress, bouton, bouton, p, mod);
    if (chance(30)) {
        souris(QEvent::MouseMove, Qt::NoButton, bouton, p + QPoint(entier(-1, 1), entier(-1, 1)),
               mod);
    }
    souris(QEvent::MouseButtonRelease, bouton, Qt::NoButton, p, mod);
    if (double_) {
        // The double-click event follows a complete press and release, then gets its own release,
        // which is the order in which Qt sends a double click.
        souris(QEvent::MouseButtonDblClick, bouton, bouton, p, mod);
        souris(QEvent::MouseButtonRelease, bouton, Qt::NoButton, p, mod);
    }
    if (chance(40)) {
        souris(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, pointFeuille());
    }
}

void Session::glisserFeuille() {
    const QPoint a = pointFeuille();
    const QPoint b = pointFeuille();
    std::ostringstream t;
    t << "glisser " << a.x() << ',' << a.y() << " -> " << b.x() << ',' << b.y() << " outil "
      << ctx_.dessin.Outil;
    noter(t.str());
    souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, a);
    const int pas = entier(1, 5);
    for (int k = 1; k <= pas; ++k) {
        // The drag is split into 1 to 5 equal moves. For example, a = (0,0), b = (100,50) and pas
        // = 2 give moves to (50,25) and then (100,50).
        souris(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, a + (b - a) * k / pas);
    }
    if (chance(10)) {
        // A key in the middle of a drag.
        QTest::keyClick(&typon(), chance(50) ? Qt::Key_Escape : Qt::Key_Space);
    }
    souris(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, b);
}

void Session::touche() {
    struct Touche {
        Qt::Key cle;
        Qt::KeyboardModifiers mod;
        const char* nom;
    };
    // Space and Ctrl+Z each appear twice, so each is drawn 2 times in 16.
    static const std::array<Touche, 16> touches{{
        {Qt::Key_Space, Qt::NoModifier, "Espace"},
        {Qt::Key_Space, Qt::NoModifier, "Espace"},
        {Qt::Key_Escape, Qt::NoModifier, "Échap"},
        {Qt::Key_Delete, Qt::NoModifier, "Suppr"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
        {Qt::Key_Plus, Qt::ControlModifier, "Ctrl++"},
        {Qt::Key_Minus, Qt::ControlModifier, "Ctrl+-"},
        {Qt::Key_0, Qt::ControlModifier, "Ctrl+0"},
        {Qt::Key_Left, Qt::NoModifier, "Gauche"},
        {Qt::Key_Down, Qt::NoModifier, "Bas"},
        {Qt::Key_A, Qt::NoModifier, "a"},
        {Qt::Key_Return, Qt::NoModifier, "Entrée"},
    }};
    const Touche& t = touches[static_cast<std::size_t>(entier(0, touches.size() - 1))];
    noter(std::string("touche ") + t.nom + " outil " + std::to_string(ctx_.dessin.Outil));
    // The keys go where the user types: the frame is the active window.
    frame_->activateWindow();
    // Activation is waited for in 5 ms slices, up to 20 times, before the key is sent.
    for (int essai = 0; essai < 20 && !frame_->isActiveWindow(); ++essai) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QTest::keyClick(&typon(), t.cle, t.mod);
}

void Session::commandeMenu() {
    const bool dessin = typon().isVisible();
    // The entries come from the drawing window when it is shown, and otherwise from the frame's
    // menu bar.
    QWidget* source = dessin ? static_cast<QWidget*>(&typon()) : frame_->barreMenusFrame();
    std::vector<QAction*> entrees;
    for (QAction* a : source->findChildren<QAction*>()) {
        // Only leaf entries named "mnu..." that are enabled and not excluded are kept.
        if (a->objectName().startsWith(QStringLiteral("mnu")) && a->menu() == nullptr &&
            !a->isSeparator() && a->isEnabled() && !Exclue(a->objectName())) {
            entrees.push_back(a);
        }
    }
    if (entrees.empty()) {
        return;
    }
    QAction* a = entrees[static_cast<std::size_t>(entier(0, static_cast<int>(entrees.size()) - 1))];
    noter("menu " + a->objectName().toStdString());
    // Once set, the flag stays set until verifierEnregistrement sees a new write or a document
    // that is no longer saved.
    toutEfface_ = toutEfface_ || a->objectName() == QStringLiteral("mnuAllClear");
    a->trigger();
}

void Session::icone() {
    // Only these six icon indices are ever tried.
    static const std::array<int, 6> icones{0, 1, 2, 4, 5, 7};
    const int i = icones[static_cast<std::size_t>(entier(0, icones.size() - 1))];
    ImageIcone* w = frame_->ImgIcone(i);
    // A hidden or disabled icon skips the action and logs nothing.
    if (w == nullptr || !w->isVisible() || !w->isEnabled()) {
        return;
    }
    noter("icône " + std::to_string(i));
    QTest::mouseClick(w, Qt::LeftButton);
}

void Session::boutonAnnuler() {
    // Undo is chosen 60% of the time and Redo 40%.
    QPushButton* b = chance(60) ? frame_->CmdUndo() : frame_->CmdRedo();
    if (b == nullptr || !b->isVisible() || !b->isEnabled()) {
        return;
    }
    noter(b->objectName().toStdString());
    QTest::mouseClick(b, Qt::LeftButton);
}

void Session::molette() {
    const QPoint p = pointFeuille();
    // The step is -240 to 240 in multiples of 120, and 0 is possible. Ctrl is held 70% of the
    // time.
    const int crans = entier(-2, 2) * 120;
    const Qt::KeyboardModifiers mod = chance(70) ? Qt::ControlModifier : Qt::NoModifier;
    noter("molette " + std::to_string(crans) + (mod == Qt::ControlModifier ? " Ctrl" : ""));
    QWheelEvent e(QPointF(p), typon().mapToGlobal(QPointF(p)), QPoint(), QPoint(0, crans),
                  Qt::NoButton, mod, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&typon(), &e);
}

void Session::redimensionner() {
    // The lower bounds drop to 60 pixels 10% of the time, to test very small frames.
    const int l = entier(chance(10) ? 60 : 300, 1400);
    const int h = entier(chance(10) ? 60 : 250, 1000);
    noter("cadre " + std::to_string(l) + "x" + std::to_string(h));
    frame_->resize(l, h);
    QCoreApplication::processEvents();
}

// The windows shown beside the frame: notes, help, front view. Text typed into them, a button
// pressed, or the window closed.
void Session::fenetresFlottantes() {
    std::vector<QWidget*> fenetres;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Menus and dialogs are left out: popups go through menuSurgissant, and modal windows go
        // through DialoguesHasard.
        if (w != frame_.get() && w->isVisible() && qobject_cast<QMenu*>(w) == nullptr &&
            qobject_cast<QDialog*>(w) == nullptr) {
            fenetres.push_back(w);
        }
    }
    // The application's list has no stable order.
    std::sort(fenetres.begin(), fenetres.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    // With no floating window to act on, the notes window is opened instead.
    if (fenetres.empty()) {
        noter("menu mnuNotes (fenêtres)");
        if (QAction* a = typon().action(QStringLiteral("mnuNotes"));
            a != nullptr && a->isEnabled()) {
            a->trigger();
        }
        return;
    }
    QWidget* w =
        fenetres[static_cast<std::size_t>(entier(0, static_cast<int>(fenetres.size()) - 1))];
    const std::string nom = w->objectName().toStdString();
    const int choix = entier(0, 9);
    // Choices 0 to 4 type text; if the window has no enabled text field, they fall through to
    // pressing a button. Choices 5 to 7 press a button, and 8 or 9, or a window without buttons,
    // close it.
    if (choix < 5) {
        QWidget* champ = nullptr;
        if (auto* t = w->findChild<QPlainTextEdit*>()) {
            champ = t;
        } else if (auto* t2 = w->findChild<QTextEdit*>()) {
            champ = t2;
        }
        if (champ != nullptr && champ->isEnabled()) {
            static const std::array<const char*, 5> notes{"R1 = 10k\n", "à vérifier ", "€ œ ",
                                                          "\n\n", "C2 100nF"};
            const char* texte = notes[static_cast<std::size_t>(entier(0, notes.size() - 1))];
            noter("notes tapées dans " + nom);
            // Character by character: the test library's key table knows only ASCII.
            for (const QChar c : QString::fromUtf8(texte)) {
                // Each character goes out with its own text, and only a newline gets a real key
                // code.
                const int cle = c == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown;
                QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, QString(c));
                QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, QString(c));
                QApplication::sendEvent(champ, &appui);
                QApplication::sendEvent(champ, &relache);
            }
            return;
        }
    }
    if (choix < 8) {
        std::vector<QPushButton*> boutons;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->isEnabled()) {
                boutons.push_back(b);
            }
        }
        if (!boutons.empty()) {
            QPushButton* b =
                boutons[static_cast<std::size_t>(entier(0, static_cast<int>(boutons.size()) - 1))];
            noter("bouton " + b->objectName().toStdString() + " de " + nom);
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    noter("fermer " + nom);
    w->close();
}

// A menu that popped up (floating, text, DIL): one of its entries, or closed.
void Session::menuSurgissant() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return;
    }
    // The entries are collected before the menu closes, so the chosen one is triggered with no
    // popup still open.
    std::vector<QAction*> entrees;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && a->isEnabled() && a->menu() == nullptr &&
            !Exclue(a->objectName())) {
            entrees.push_back(a);
        }
    }
    menu->close();
    // An entry is triggered 70% of the time; otherwise the menu just stays closed.
    if (!entrees.empty() && chance(70)) {
        QAction* a =
            entrees[static_cast<std::size_t>(entier(0, static_cast<int>(entrees.size()) - 1))];
        noter("menu surgi " + a->objectName().toStdString());
        a->trigger();
    } else {
        noter("menu surgi fermé");
    }
}

// A minute of the automatic save, at a point of the sequence rather than of the clock.
void Session::minute() {
    // Nothing happens when the context has no project commands.
    if (CommandesProjet* c = CommandesDuProjet(ctx_)) {
        noter("minute");
        c->Timer_Timer();
    }
}

// The live elements as sorted lines: an undo and its redo may put them back in another order.
std::string ElementsTries(const Document& doc) {
    std::vector<std::string> lignes;
    for (const Magasin* m : doc.magasins()) {
        for (int i = 1; i <= m->Nb(); ++i) {
            // Erased elements are left out, and sorting makes the comparison ignore element order.
            if ((*m)[i].Etape != EtapeEffacee) {
                lignes.push_back(FormaterLigneElement((*m)[i]));
            }
        }
    }
    std::sort(lignes.begin(), lignes.end());
    std::string tout;
    for (const std::string& l : lignes) {
        tout += l;
    }
    return tout;
}

// Undo at once redone gives the same elements back.
void Session::allerRetour() {
    QAction* annuler = typon().action(QStringLiteral("mnuUndo"));
    QAction* retablir = typon().action(QStringLiteral("mnuRedo"));
    // The round trip is only tried when Undo is enabled.
    if (annuler == nullptr || retablir == nullptr || !annuler->isEnabled()) {
        return;
    }
    noter("menu mnuUndo puis mnuRedo");
    const std::string avant = ElementsTries(ctx_.doc);
    annuler->trigger();
    if (!retablir->isEnabled()) {
        echouer("Rétablir n'est pas offert juste après une annulation");
        return;
    }
    retablir->trigger();
    const std::string apres = ElementsTries(ctx_.doc);
    if (apres != avant) {
        // Each side is cut to 2000 characters in the report.
        echouer("annuler puis rétablir ne rend pas les mêmes éléments\n--- avant\n" +
                avant.substr(0, 2000) + "--- après\n" + apres.substr(0, 2000));
    }
}

void Session::action() {
    // An open popup takes priority: every other action waits until it is answered or closed.
    if (QApplication::activePopupWidget() != nullptr) {
        menuSurgissant();
        return;
    }
    if (!frame_->isVisible()) {
        // The front view hides the frame, and closing it must bring the frame back.
        const auto fenetres = QApplication::topLevelWidgets();
        // With the frame hidden, some visible window other than a menu must remain. Otherwise the
        // user would have nothing left to act on.
        const bool uneVisible = std::any_of(fenetres.begin(), fenetres.end(), [](QWidget* w) {
            return w->isVisible() && qobject_cast<QMenu*>(w) == nullptr;
        });
        if (!uneVisible) {
            echouer("le cadre est caché et plus aucune fenêtre n'est montrée");
            return;
        }
        fenetresFlottantes();
        return;
    }
    // The draw out of 1000 sets the weights: tool 12%, click 33%, drag 13%, key 14%, menu 16%,
    // icon 4%, undo button 3%, wheel 1.5%, resize 1%, floating windows 1%, round trip 1%, and
    // automatic save 0.5%.
    const int n = entier(0, 999);
    if (n < 120) {
        choisirOutil();
    } else if (n < 450) {
        clicFeuille();
    } else if (n < 580) {
        glisserFeuille();
    } else if (n < 720) {
        touche();
    } else if (n < 880) {
        commandeMenu();
    } else if (n < 920) {
        icone();
    } else if (n < 950) {
        boutonAnnuler();
    } else if (n < 965) {
        molette();
    } else if (n < 975) {
        redimensionner();
    } else if (n < 985) {
        fenetresFlottantes();
    } else if (n < 995) {
        allerRetour();
    } else {
        minute();
    }
}

// The clock's timers wait for the sequence: the automatic save runs only from minute().
void Session::apres() {
    // Stopping the drawing window's timers named "Timer" after each action keeps real time out of
    // the sequence.
    for (QTimer* t : typon().findChildren<QTimer*>(QStringLiteral("Timer"))) {
        t->stop();
    }
    verifierEnregistrement();
}

// A named typon that says it is saved holds what its file holds: read back after every write.
void Session::verifierEnregistrement() {
    const Document& doc = ctx_.doc;
    // Only a named document that says it is saved is checked. Any other state ends a "Tout
    // effacer" grace period.
    if (doc.ModeFichier != 1 || !doc.Enregistre) {
        toutEfface_ = false;
        return;
    }
    const fs::path chemin = fs::path(doc.DossierTypon) / doc.NomTypon;
    std::error_code erreur;
    const auto taille = fs::file_size(chemin, erreur);
    // When the file cannot be sized, the remembered path is cleared, so the next readable state of
    // that file is read back again.
    if (erreur) {
        // The user may delete the open typon's file: the delete command allows it.
        dernierFichier_.clear();
        return;
    }
    const auto date = fs::last_write_time(chemin, erreur);
    // The same path, size and time mean no write has happened since the last read. The document is
    // then compared with the elements read last time, unless "Tout effacer" ran since.
    if (chemin.string() == dernierFichier_ && taille == derniereTaille_ && date == derniereDate_) {
        // Nothing written since: a document still said saved must still be what the file
        // holds, or quitting would lose the change without a question.
        if (!toutEfface_ && FormaterLignesElements(doc) != luFichier_) {
            echouer("le document est dit enregistré mais ses éléments ne sont plus ceux de son "
                    "fichier\n--- document\n" +
                    FormaterLignesElements(doc).substr(0, 2000) + "--- fichier\n" +
                    luFichier_.substr(0, 2000));
        }
        return;
    }
    // A new write ends the "Tout effacer" grace period, and the remembered file is replaced.
    toutEfface_ = false;
    dernierFichier_ = chemin.string();
    derniereTaille_ = taille;
    derniereDate_ = date;

    // The file is read into a fresh document. Only the program folder and the typon size are
    // carried over.
    Document relu;
    relu.DossierProgramme = doc.DossierProgramme;
    // A file without a size line (any text file may be opened) leaves the size as it was.
    relu.LargeurTypon = doc.LargeurTypon;
    relu.HauteurTypon = doc.HauteurTypon;
    LireTyponDepuis(relu, chemin, ctx_.reglages.Couleurs);
    // The counter rises for each read-back, whatever the result.
    ++bilan_.enregistrementsVerifies;
    const std::string attendu = FormaterLignesElements(doc);
    luFichier_ = FormaterLignesElements(relu);
    if (attendu != luFichier_) {
        echouer("le fichier enregistré ne relit pas les éléments du document (" +
                std::to_string(TotalElements(doc)) + " dans le document, " +
                std::to_string(TotalElements(relu)) + " relus)\n--- document\n" +
                attendu.substr(0, 2000) + "--- fichier\n" + luFichier_.substr(0, 2000));
        return;
    }
    // The size is compared only when the zoom is exactly 1.0.
    if (doc.Zoom == 1.0F &&
        (relu.LargeurTypon != doc.LargeurTypon || relu.HauteurTypon != doc.HauteurTypon)) {
        echouer("le fichier enregistré ne relit pas la taille du typon : " +
                std::to_string(relu.LargeurTypon) + "x" + std::to_string(relu.HauteurTypon) +
                " relu, " + std::to_string(doc.LargeurTypon) + "x" +
                std::to_string(doc.HauteurTypon) + " dans le document");
    }
}

BilanSession Session::jouer(std::int64_t nbActions) {
    if (!demarrer()) {
        return bilan_;
    }
    // The state right after loading is checked once before any action.
    apres();
    while (bilan_.actions < nbActions && !bilan_.defaut) {
        // The counter rises before the action, so a fault names the action that caused it.
        ++bilan_.actions;
        etapesAction_.clear();
        action();
        apres();
        const Document& d = ctx_.doc;
        std::ostringstream etat;
        // Each trace entry holds the action number, the steps that were logged, and a summary of
        // the document, tool and zoom after the checks.
        etat << bilan_.actions << etapesAction_ << "\n      => " << TotalElements(d)
             << " éléments, face " << d.Face << ", étape " << d.NumEtape << ", enregistré "
             << d.Enregistre << ", mode " << d.ModeFichier << ", outil " << ctx_.dessin.Outil
             << ", zoom " << d.Zoom << ", typon " << d.LargeurTypon << "x" << d.HauteurTypon
             << ", nom " << d.NomTypon;
        if (bavard_) {
            std::cerr << etat.str() << '\n';
        }
        bilan_.trace.push_back(etat.str());
    }
    // What is still open goes before the fingerprint, as the user would close it.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    bilan_.empreinte = Empreinte(ctx_);
    bilan_.dialogues = dialogues_.nbMessages() + dialogues_.nbSaisies() + dialogues_.nbModaux();
    // The frame is destroyed, the remaining top-level windows are closed, and pending deleteLater
    // deletions run before the result is returned.
    frame_.reset();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return bilan_;
}

} // namespace

BilanSession JouerSession(std::uint64_t graine, std::int64_t nbActions, bool bavard) {
    // Each call builds a fresh Session, so its generator starts from the given seed.
    Session session(graine, bavard);
    return session.jouer(nbActions);
}

} // namespace velorne::soak
