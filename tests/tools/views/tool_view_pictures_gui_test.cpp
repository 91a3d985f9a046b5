// Writes what the tool views look like into <build>/view_pictures/, for a person to look at:
// the unit converter and the tip calculator above the keypad, for the test skin and, once the
// build has drawn them, for the shipped skins. Each view's picture is also checked against the
// view's own composition, and every control of the shipped skins must build without a message.

#include <QDir>
#include <QTest>

#include "skin/keypad_panel.h"
#include "skin/slide_effect.h"
#include "skin/window_layout.h"
#include "tests/support/shipped_skins.h"
#include "tests/tools/views/tool_view_test_base.h"
#include "tools/views/tip_calculator_view.h"
#include "tools/views/unit_converter_view.h"

namespace {

constexpr uint32_t kPanelColor = window_layout::kPanelColor;

// The image format of a grabbed widget can vary with the platform. Converting to RGB32 fixes it
// and drops the alpha channel, so the comparison with the composed picture is about colours alone.
QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// For example, "test" and "tip" give test_tip.png. A repeated pair overwrites the earlier picture,
// so the prefix must differ from skin to skin.
QString PicturePath(const std::string& prefix, const char* part) {
    return QStringLiteral(NUMVEX_BINARY_DIR "/view_pictures/") + QString::fromStdString(prefix) +
           "_" + part + ".png";
}

}  // namespace

class ToolViewPicturesTest : public ToolViewTest {
protected:
    // One state of a view: what the calculator shows and what the user chose.
    struct State {
        const char* part;
        const char* value;
        // Runs after the value is set and before the picture is taken; null leaves the view as it
        // is.
        std::function<void(CToolView*)> prepare;
    };

    // Needs a loaded skin. A failed assertion leaves only this function, so the caller carries on
    // after it.
    void WritePictures(const std::string& prefix) {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(NUMVEX_BINARY_DIR "/view_pictures")));
        const SkinPictures& pictures = Skin().Pictures();
        CKeypadPanel keypad(Context(), pictures.background, kPanelColor, "Main", &m_window);
        keypad.move(0, CKeypadPanel::kTop);
        keypad.show();

        // Set before the views are built, because they take their selections from here: miles to
        // kilometres with the top row as input, 15 % in row 8, and three people in row 2.
        m_settings.ConvertorSection = 0;
        m_settings.ConvertorFrom = 0;
        m_settings.ConvertorTo = 1;
        m_settings.ConvertorFromSelect = 1;
        m_settings.Percentage = 8;
        m_settings.NumPeople = 2;
        m_settings.RegionalCurrency = 1;
        CUnitConverterView converter(pictures.convBackground, tool_view_fixture::kViewColor,
                                     "UnitConverter", &m_window, ViewContext());
        CTipCalculatorView tip(pictures.tipCalcBackground, tool_view_fixture::kViewColor,
                               "TipCalculator", &m_window, ViewContext());
        // A view still paints when one of its controls could not be built, so the controls are
        // checked before any picture is written.
        ASSERT_TRUE(converter.HasMenuButton());
        ASSERT_TRUE(converter.BottomUnitList().IsCreated());
        ASSERT_NE(converter.Marker(), nullptr);
        ASSERT_TRUE(tip.PeopleList().IsCreated());

        // While a capture is pending, a paint also keeps a band of the view for the slide effect,
        // which these pictures do not need.
        m_slide.SetCapturePending(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        // The order counts, because all states share the same two views and nothing is reset in
        // between. After "converter_swapped" the bottom row stays the input, and
        // "converter_exponent" is still shown in the Pressure category chosen one state earlier.
        const State states[] = {
            {"converter", "1", nullptr},
            {"converter_swapped", "1",
             [](CToolView* view) {
                 // Inside the bottom row, which holds the result at this point, so the click swaps
                 // the direction.
                 QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 110));
             }},
            {"converter_long", "-123456789.123456789",
             [](CToolView* view) {
                 auto* c = static_cast<CUnitConverterView*>(view);
                 c->CategoryList().List()->setCurrentRow(11);  // Pressure
                 QCoreApplication::sendPostedEvents();
             }},
            {"converter_exponent", "1.5e-200", nullptr},
            {"tip", "1234.5", nullptr},
            {"tip_exponent", "2.5e21", nullptr},
        };
        for (const State& state : states) {
            // The name picks the view: a state whose part begins with "tip" goes to the tip
            // calculator, any other to the converter.
            const bool isTip = std::string(state.part).rfind("tip", 0) == 0;
            CToolView* view = isTip ? static_cast<CToolView*>(&tip) : &converter;
            converter.setVisible(!isTip);
            tip.setVisible(isTip);
            m_calculator.SetValue(state.value);
            if (state.prepare) {
                state.prepare(view);
            }
            const QImage shot = Shot(view);
            EXPECT_EQ(shot, view->Compose(QRect(0, 0, 240, 134))) << state.part;
            EXPECT_TRUE(shot.save(PicturePath(prefix, state.part))) << state.part;
            EXPECT_TRUE(Shot(&m_window).save(
                PicturePath(prefix, (std::string(state.part) + "_window").c_str())));
        }
        // The category list open over the window.
        converter.show();
        tip.hide();
        // The button's place differs between skins, so the press is aimed from its own rectangle.
        converter.CategoryList().OnLButtonDown(converter.CategoryList().ButtonRect().left + 2,
                                               converter.CategoryList().ButtonRect().top + 2);
        EXPECT_TRUE(Shot(&m_window).save(PicturePath(prefix, "converter_list_window")));
        converter.CategoryList().OnLButtonDown(0, 0);
    }
};

TEST_F(ToolViewPicturesTest, TheTestSkin) {
    ASSERT_TRUE(Load(tool_view_fixture::ViewSkin()));
    WritePictures("test");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ToolViewPicturesTest, TheShippedSkins) {
    // The shipped skins come from a separate build target, so their absence skips the test instead
    // of failing it.
    if (!shipped_skins::Built()) {
        GTEST_SKIP() << "the shipped skins are not built (target numvex_skins)";
    }
    ForEachShippedSkin([this] { Skin().SetTextSink(&m_texts); },
                       [this](const std::string& name) { WritePictures("shipped_" + name); });
}
