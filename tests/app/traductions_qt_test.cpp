/*
 * Checks that ChargerTraductionsQt puts Qt's French strings into translate() lookups for the
 * application. It skips when the translations are not installed, and at the end removes and frees
 * every QTranslator child so later tests see Qt untranslated.
 */
#include "app/traductions_qt.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace velorne::test {
namespace {

TEST(TraductionsQt, LeDialogueDeLImprimanteParleFrancais) {
    // Before loading, the lookup must return the source text.
    ASSERT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Print");
    if (!ChargerTraductionsQt(*QCoreApplication::instance())) {
        GTEST_SKIP() << "Qt's French translations are not installed (scripts/setup installs them)";
    }
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Imprimer");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    // The other tests expect Qt untranslated.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        // Each translator is a child of the application object, so it is taken out of the lookup
        // and then freed.
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Print");
}

} // namespace
} // namespace velorne::test
