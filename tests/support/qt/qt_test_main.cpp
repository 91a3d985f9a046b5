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
    QApplication app(argc, argv);
    // The test programs live below the build folder; the modules are built into it.
    SetModuleFolder(NUMVEX_BINARY_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
