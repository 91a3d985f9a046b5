// Writes what the panels look like into <build>/skin_pictures/, for a person to look at: the
// keypad, two group panels, the display, the whole window and the group menu, for the test skin
// and, once the build has drawn them, for the shipped skins. Each picture of a panel is also
// checked against the panel's own composition.

#include <QDir>
#include <QTest>

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "skin/display_panel.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/skin_menu_popup.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_test_base.h"
#include "tests/support/shipped_skins.h"

using skin_fixture::FixtureSkin;
using skin_fixture::MessageWindow;

namespace {

constexpr uint32_t kPanelColor = window_layout::kPanelColor;

// QImage treats pictures of different formats as unequal, so the grab is brought to one fixed
// format before it is compared. A grab also renders a hidden widget.
QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class SkinPicturesTest : public SkinTest {
protected:
    // Builds the window of the loaded skin and writes its pictures as <prefix>_<part>.png.
    void WritePictures(const std::string& prefix, const char* largeGroup, const char* smallGroup) {
        const QString folder = QStringLiteral(NUMVEX_BINARY_DIR "/skin_pictures");
        ASSERT_TRUE(QDir().mkpath(folder));
        const auto path = [&](const char* part) {
            return folder + "/" + QString::fromStdString(prefix) + "_" + part + ".png";
        };

        // Declared before the panels, so that they are destroyed first. Otherwise the window would
        // try to delete children that live on the stack.
        MessageWindow window;
        CSkinBitmap* background = Skin().Pictures().background;
        CKeypadPanel keypad(Context(), background, kPanelColor, "Main", &window);
        keypad.move(0, CKeypadPanel::kTop);
        CGroupPanel large(Context(), background, kPanelColor, &window);
        ASSERT_TRUE(large.LoadGroup(largeGroup));
        large.move(0, CGroupPanel::kTop);
        CGroupPanel small(Context(), background, kPanelColor, &window);
        ASSERT_TRUE(small.LoadGroup(smallGroup));
        // It stays at the window's origin and would cover other panels in the picture of the whole
        // window; its own picture can still be grabbed while hidden.
        small.hide();

        // The calculator's helpers are declared before it and therefore outlive it.
        CFixedLocale locale;
        CExpressionEvaluator evaluator;
        CNumberFormatter formatter(locale);
        CCalcUtilities utilities;
        CCalculator calculator(evaluator, formatter, utilities);
        // Gives the display fixed contents, so the pictures look the same from run to run.
        calculator.PressButton(0, 7);
        calculator.PressButton(1, 2);
        calculator.SetValue("-1234.5");
        calculator.SetMemoryText(1, "7");
        const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Built before the display panel, which is expected to have its menu button as soon as it
        // is constructed.
        BuildGroupMenu(&m_menu, 9, codes, 2);
        CDisplayPanel display(Context(), calculator, background, kPanelColor, "Display", &window);
        ASSERT_TRUE(display.HasMenuButton());

        m_slide.SetCapturePending(false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        struct Picture {
            const char* part;
            QWidget* widget;
            QImage expected;
        };
        // The expected images are composed before anything is grabbed. The heights 162, 80 and 54
        // add up to the window's 296.
        const Picture pictures[] = {
            {"keypad", &keypad, keypad.Compose(QRect(0, 0, 240, 162))},
            {"group_large", &large, large.Compose(QRect(0, 0, 240, 80))},
            {"group_small", &small, small.Compose(QRect(0, 0, 240, 80))},
            {"display", &display, display.Compose(QRect(0, 0, 240, 54))},
        };
        for (const Picture& p : pictures) {
            const QImage shot = Shot(p.widget);
            // A mismatch does not stop the loop, so the differing picture is still saved for a
            // look.
            EXPECT_EQ(shot, p.expected) << p.part;
            EXPECT_TRUE(shot.save(path(p.part))) << p.part;
        }
        EXPECT_TRUE(Shot(&window).save(path("window")));

        // Shown directly instead of through a button press, so nothing waits here for a choice.
        CSkinMenuPopup popup(&display.MenuButton(), &window);
        popup.show();
        const SkinRect entry = popup.EntryRect(4);
        // Moves the pointer over the fifth entry, so the picture can show a highlighted entry
        // beside the checked one, entry 2.
        QTest::mouseMove(&popup, QPoint(entry.left + 20, (entry.top + entry.bottom) / 2));
        EXPECT_TRUE(Shot(&popup).save(path("menu")));
    }
};

TEST_F(SkinPicturesTest, TheTestSkin) {
    ASSERT_TRUE(Load(FixtureSkin()));
    WritePictures("test", "Default", "Algebra");
    // The fixture skin is complete, so neither loading nor drawing may raise a message box.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinPicturesTest, TheShippedSkins) {
    if (!shipped_skins::Built()) {
        // Skips instead of failing, as the shipped skins come from a separate build target.
        GTEST_SKIP() << "the shipped skins are not built (target numvex_skins)";
    }
    // The prefix contains the skin's name, so the skins do not overwrite each other's pictures.
    ForEachShippedSkin(
        [] {},
        [this](const std::string& name) { WritePictures("shipped_" + name, "Default", "Trig1"); });
}
