#include "support/temporaires_prives.h"

#include <QApplication>
#include <QtGlobal>
#include <gtest/gtest.h>

// Fonts, images and widgets need an application object; tests run headless unless a
// display platform was asked for explicitly.
int main(int argc, char** argv) {
    const velorne::test::TemporairesPrives temporaires;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int code = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    return temporaires.verifier(code);
}
