// One key press through the main window: the button-press message reaches
// CCalculator::PressButton and the display has finished repainting (offscreen). Goal on the
// project's machine: under 1 ms per press with its repaint.
//
// The window runs on a temporary application folder holding the shipped skins and a settings
// file of its own; it needs the build's Skins/ (ninja numvex_skins).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/app_objects.h"
#include "app/main_window.h"
#include "app/window_slots.h"
#include "config/app_settings.h"
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/locale_data.h"
#include "engine/number_formatter.h"
#include "platform/app_message.h"
#include "platform/message_box_qt.h"
#include "platform/module_loader.h"
#include "platform/registry_store_qt.h"
#include "skin/display_panel.h"
#include "tests/support/shipped_skins.h"

namespace {

// Counts the display's finished paints, so each iteration waits for its own.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

struct Application {
    Application()
        : objects(folder.path().toStdString() + "/", folder.filePath("Numvex.conf").toStdString(),
                  locale) {}

    QTemporaryDir folder;
    CFixedLocale locale;
    AppObjects objects;
    CCalculator& calculator = objects.calculator;
    CAppSettings& settings = objects.settings;
};

void PressAndRepaint(benchmark::State& state, int type, int id, int clearEvery) {
    Application app;
    if (!shipped_skins::CopyInto(app.folder.path())) {
        state.SkipWithError("the build's Skins/ is missing: ninja numvex_skins");
        return;
    }
    app.settings.PlaySounds = 0;
    CMainWindow window(app.objects);
    window.SetCommandLine(QStringLiteral("numvex"));
    window.SetExitHandler([] {});
    window.Initialise();
    app.settings.PlaySounds = 0;
    window.ShowWindow();
    QApplication::processEvents();
    QApplication::processEvents();
    CDisplayPanel* display = window.Windows().display;
    PaintCounter counter;
    display->installEventFilter(&counter);
    if (type == 5) {
        // 1 + 1, so every "=" adds one more.
        app.calculator.HandleButton(0, 1);
        app.calculator.HandleButton(1, 0);
        app.calculator.HandleButton(0, 1);
    }
    int presses = 0;
    for (auto _ : state) {
        const int before = counter.paints;
        AppMessage press(WM_BUTTON_PRESS, type, id);
        QCoreApplication::sendEvent(&window, &press);
        while (counter.paints == before) {
            QApplication::processEvents();
        }
        if (++presses % clearEvery == 0) {
            state.PauseTiming();
            app.calculator.HandleButton(8, 0);
            state.ResumeTiming();
        }
    }
    display->removeEventFilter(&counter);
    window.SetExitHandler(nullptr);
}

void BM_DigitPress(benchmark::State& state) {
    PressAndRepaint(state, 0, 7, 12);
}
BENCHMARK(BM_DigitPress)->Unit(benchmark::kMicrosecond);

void BM_EqualsPress(benchmark::State& state) {
    // Repeated equals: each press evaluates and shows a new result.
    PressAndRepaint(state, 5, 0, 1000000);
}
BENCHMARK(BM_EqualsPress)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The benchmarks live below the build folder; the modules are built into it.
    SetModuleFolder(NUMVEX_BINARY_DIR);
    static CSilentMessageBox silent;
    SetAppMessageBox(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
