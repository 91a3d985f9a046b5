// Loading a skin with every picture decoded, and one full paint of the keypad and of the
// display. Goals on the project's machine: load < 30 ms, keypad < 2 ms, display < 1 ms.
//
// The skin is the shipped default skin when the build holds one (Skins/default.ini beside the
// programs), otherwise the small test skin of the widget tests.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "platform/message_box_qt.h"
#include "platform/module_loader.h"
#include "skin/display_panel.h"
#include "skin/group_codes.h"
#include "skin/group_menu.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "tests/skin/skin_fixture.h"
#include "tests/support/test_engine.h"

namespace {

constexpr uint32_t kPanelColor = window_layout::kPanelColor;

struct BenchSkin {
    std::string folder;
    std::string iniFile;
    std::string label;
};

BenchSkin& Chosen() {
    static BenchSkin skin;
    return skin;
}

// A skin of its own, loaded, with its slide, group menu and a calculator for the display.
struct SkinBench {
    SkinBench() : skin(Chosen().folder) { skin.LoadSkin(Chosen().iniFile, nullptr); }
    SkinContext Context() { return {skin, slide, menu}; }

    CSkinResources skin;
    CSlideEffect slide;
    SkinGroupMenu menu;
    TestEngine engine;
};

// Paints the widget once, off screen.
void DrawOnce(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_RGB32);
    widget->render(&image);
}

// Builds the panels of every group section the skin has and draws each once, which decodes
// every picture they use (a checked PNG file is decoded when first drawn).
void BuildEverything(SkinBench& bench, QWidget* window) {
    const SkinPictures& pictures = bench.skin.Pictures();
    CKeypadPanel keypad(bench.Context(), pictures.background, kPanelColor, "Main", window);
    DrawOnce(&keypad);
    CDisplayPanel display(bench.Context(), bench.engine.calculator, pictures.background,
                          kPanelColor, "Display", window);
    DrawOnce(&display);
    for (const GroupCodeInfo& code : kGroupCodes) {
        if (code.kind == GroupWindowKind::kGroupPanel &&
            !bench.skin.GetSkinString(code.section, "Location", "").empty()) {
            CGroupPanel panel(bench.Context(), pictures.background, kPanelColor, window);
            panel.LoadGroup(code.section);
            DrawOnce(&panel);
        }
    }
}

void BM_LoadSkin(benchmark::State& state) {
    QWidget window;
    int pictures = 0;
    for (auto _ : state) {
        SkinBench bench;
        BuildEverything(bench, &window);
        pictures = bench.skin.BitmapCount();
    }
    state.counters["pictures"] = pictures;
    state.SetLabel(Chosen().label);
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMillisecond);

void BM_PaintKeypad(benchmark::State& state) {
    SkinBench bench;
    QWidget window;
    window.resize(240, 296);
    CKeypadPanel keypad(bench.Context(), bench.skin.Pictures().background, kPanelColor, "Main",
                        &window);
    keypad.move(0, CKeypadPanel::kTop);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        keypad.repaint();
    }
    state.SetLabel(Chosen().label);
}
BENCHMARK(BM_PaintKeypad)->Unit(benchmark::kMicrosecond);

void BM_PaintDisplay(benchmark::State& state) {
    SkinBench bench;
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    BuildGroupMenu(&bench.menu, 9, codes, 0);
    QWidget window;
    window.resize(240, 296);
    CCalculator& calculator = bench.engine.calculator;
    CDisplayPanel display(bench.Context(), calculator, bench.skin.Pictures().background,
                          kPanelColor, "Display", &window);
    // A busy read-out: a long number, a status text and all five memories.
    calculator.SetValue("-12345.6789012345");
    for (int i = 0; i < 5; ++i) {
        calculator.SetMemoryText(i, "42");
    }
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        display.repaint();
    }
    state.SetLabel(Chosen().label);
}
BENCHMARK(BM_PaintDisplay)->Unit(benchmark::kMicrosecond);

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

    QTemporaryDir temporary;
    const QString shipped = QStringLiteral(NUMVEX_BINARY_DIR "/Skins/default.ini");
    if (QFileInfo::exists(shipped)) {
        Chosen() = {NUMVEX_BINARY_DIR "/", "default.ini", "shipped default skin"};
    } else {
        skin_fixture::FixtureSkin fixture;
        const std::string folder = temporary.path().toStdString() + "/";
        fixture.Write(folder);
        Chosen() = {folder, fixture.name + ".ini", "test skin"};
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
