// Every text of the editor's windows shows whole at the default font, and every dialog opens
// centred on its parent.
#include "editor/frm1.h"
#include "frame/fixture_frame.h"
#include "frame/palette_outils.h"
#include "print/exports_editeur.h"
#include "print/frm_fabrication.h"
#include "print/frm_imprime.h"
#include "print/verification_editeur.h"
#include "settings/frm_about.h"
#include "settings/frm_accueil.h"
#include "settings/frm_couleurs.h"
#include "settings/frm_piste_pastille.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace velorne::test {
namespace {

// What does not show of a widget's own text, in pixels; 0 when it shows whole.
int Coupe(QWidget& w) {
    if (auto* l = qobject_cast<QLabel*>(&w)) {
        if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(l->text())) {
            return 0;
        }
        int plusLarge = 0;
        for (const QString& ligne : l->text().split(QLatin1Char('\n'))) {
            plusLarge = std::max(plusLarge, l->fontMetrics().horizontalAdvance(ligne));
        }
        return std::max(0, plusLarge + 2 * l->margin() - l->contentsRect().width());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
        return b->text().isEmpty() ? 0 : std::max(0, b->sizeHint().width() - b->width());
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(&w)) {
        // Its hint holds its longest value with the suffix and the arrows.
        return std::max(0, s->sizeHint().width() - s->width());
    }
    if (auto* c = qobject_cast<QComboBox*>(&w)) {
        int coupe = 0;
        for (int i = 0; i < c->count(); ++i) {
            // The arrow takes about the height of the box on its right.
            const int place = c->width() - c->height() - 8;
            coupe = std::max(coupe, c->fontMetrics().horizontalAdvance(c->itemText(i)) - place);
        }
        return std::max(0, coupe);
    }
    return 0;
}

// A label without text shows nothing that could run into another widget.
bool Vide(QWidget& w) {
    const auto* l = qobject_cast<QLabel*>(&w);
    return l != nullptr && l->text().isEmpty() && l->pixmap().isNull();
}

class TextesEntiers : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        ouvrir();
    }

    // Shows the window over the frame, puts it in a state, and lists what it cuts.
    void verifier(QWidget& d, const std::function<void()>& etat = {}) {
        SCOPED_TRACE(d.objectName().toStdString());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (etat) {
            etat();
        }
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (w->isVisibleTo(&d)) {
                EXPECT_EQ(Coupe(*w), 0) << w->objectName().toStdString() << " \""
                                        << w->property("text").toString().toStdString() << '"';
            }
        }
        // No widget runs into another of the same box.
        const QList<QWidget*> enfants = d.findChildren<QWidget*>();
        for (QWidget* a : enfants) {
            for (QWidget* b : enfants) {
                if (a < b && a->parentWidget() == b->parentWidget() && !a->isWindow() &&
                    !b->isWindow() && a->isVisibleTo(&d) && b->isVisibleTo(&d) && !Vide(*a) &&
                    !Vide(*b)) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " \""
                        << a->property("text").toString().toStdString() << "\" over "
                        << b->objectName().toStdString() << " \""
                        << b->property("text").toString().toStdString() << '"';
                }
            }
        }
        // Room for the title beside the buttons of a title bar.
        const QFontMetrics titre(QApplication::font("QMdiSubWindowTitleBar"));
        EXPECT_LE(titre.horizontalAdvance(d.windowTitle().trimmed()) + 120, d.width())
            << d.windowTitle().toStdString();
        if (qobject_cast<QDialog*>(&d) != nullptr && d.parentWidget() != nullptr) {
            // Centred on the parent, then kept on the screen as Qt places a dialog.
            const QRect ecran = d.screen()->availableGeometry();
            QRect attendu(QPoint(), d.frameGeometry().size());
            attendu.moveCenter(d.parentWidget()->window()->frameGeometry().center());
            attendu.moveLeft(std::clamp(attendu.left(), ecran.left(),
                                        std::max(ecran.left(), ecran.right() - attendu.width())));
            attendu.moveTop(std::clamp(attendu.top(), ecran.top(),
                                       std::max(ecran.top(), ecran.bottom() - attendu.height())));
            EXPECT_LE((d.frameGeometry().topLeft() - attendu.topLeft()).manhattanLength(), 4)
                << "not centred on its parent";
        }
        d.hide();
    }
};

TEST_F(TextesEntiers, EveryDialogShowsItsTextsWholeAndOpensCentred) {
    verifier(*frame->palette()->dialogueTaille());
    verifier(DialogueOuvrir(ctx));
    verifier(DialogueEnregistrer(ctx));
    DialogueEnregistrer(ctx).remplirTypes(TypesFabrication());
    verifier(DialogueEnregistrer(ctx));
    FrmFabrication fabrication(ctx, frame.get());
    verifier(fabrication);
    FrmCouleurs couleurs(ctx, frame.get());
    verifier(couleurs);
    FrmAccueil accueil(ctx, frame.get());
    verifier(accueil);
    FrmAbout apropos(ctx, frame.get());
    verifier(apropos);
    Frm1 avis(frame.get());
    verifier(avis);
}

// The print dialog in its widest states: the zoom at its longest, landscape, a mirror, many
// copies; and the check's windows.
TEST_F(TextesEntiers, EveryPrintWindowShowsItsTextsWholeAndOpensCentred) {
    FrmImprime imprime(ctx, frame.get());
    verifier(imprime);
    verifier(imprime, [&imprime] {
        imprime.findChild<QScrollBar*>(QStringLiteral("HSBZoom"))->setValue(400);
        imprime.findChild<QRadioButton*>(QStringLiteral("OptPa"))->click();
        imprime.findChild<QRadioButton*>(QStringLiteral("OptH"))->click();
    });
    DlgVerification regles(frame.get());
    verifier(regles);
    FenVerification defauts(ctx, frame.get());
    defauts.afficher({});
    verifier(defauts);
}

} // namespace
} // namespace velorne::test
