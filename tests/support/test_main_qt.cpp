#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

// Fonts, images and widgets need an application object; tests run headless unless a
// display platform was asked for explicitly.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
