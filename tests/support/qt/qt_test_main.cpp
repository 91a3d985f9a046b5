// Entry point of the widget test programs: a QApplication on the offscreen platform unless the
// caller chose one (the X-server tests run under xvfb-run with QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "platform/module_loader.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    // A test that starts a download without naming a server must never reach the real feed,
    // also when a test program is run by hand: the default becomes a closed local port.
    if (qEnvironmentVariableIsEmpty("NUMVEX_DEFAULT_RATE_SERVER")) {
        qputenv("NUMVEX_DEFAULT_RATE_SERVER", "http://127.0.0.1:1/currency.ini");
    }
    QApplication app(argc, argv);
    // The test programs live below the build folder; the modules are built into it.
    SetModuleFolder(NUMVEX_BINARY_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
