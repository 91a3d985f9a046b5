/*
 * Paints the calculator's read-out panel into an image and checks which texts it asked for, where
 * they stand, and a few pixels beneath them. A test loads a skin through MakeDisplay, brings the
 * shared calculator into some state, then calls Paint, which empties the recorder and composes the
 * panel anew. ExpectText and Drawn search only what that latest Paint recorded, so calculator
 * changes must come before it. The last test clicks the live widget instead and looks at the
 * message box the calculator was given.
 */
#include <QTest>

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "skin/display_panel.h"
#include "skin/raster_ops.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_test_base.h"

using skin_fixture::BackgroundPixel;
using skin_fixture::FacePixel;
using skin_fixture::FixtureSkin;
using skin_fixture::MessageWindow;

namespace {

constexpr uint32_t kPanelColor = window_layout::kPanelColor;

}  // namespace

class DisplayPanelTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        BuildGroupMenu(&m_menu, 9, codes, 0);
        Skin().SetTextSink(&m_texts);
    }

    void TearDown() override {
        // The recorder is a member of this class and is destroyed before the base class's members,
        // so the skin has to let go of it here.
        Skin().SetTextSink(nullptr);
        SkinTest::TearDown();
    }

    // A display over the test skin showing this test's calculator.
    std::unique_ptr<CDisplayPanel> MakeDisplay(const FixtureSkin& skin = FixtureSkin()) {
        // A non-fatal check, because ASSERT macros need a function returning void. A failed load
        // is reported and the panel is still built.
        EXPECT_TRUE(Load(skin));
        // Pictures() is read after Load, since the background pointer belongs to the skin just
        // loaded.
        auto display =
            std::make_unique<CDisplayPanel>(Context(), m_calculator, Skin().Pictures().background,
                                            kPanelColor, "Display", &m_window);
        return display;
    }

    // What a full paint asks to be drawn.
    std::vector<SkinTextRecord> Paint(CDisplayPanel& display, QRect r = QRect(0, 0, 240, 54)) {
        // Without this, a text from an earlier paint could satisfy Find although the latest paint
        // left it out.
        m_texts.records.clear();
        m_last = display.Compose(r);
        return m_texts.records;
    }

    void ExpectText(const std::string& text, int x, int y, int height, int weight) {
        const SkinTextRecord* record = m_texts.Find(text);
        // A missing text ends only this helper; the calling test goes on with its other checks.
        ASSERT_NE(record, nullptr) << text;
        EXPECT_EQ(record->x, x) << text;
        EXPECT_EQ(record->y, y) << text;
        EXPECT_EQ(record->height, height) << text;
        EXPECT_EQ(record->weight, weight) << text;
        EXPECT_EQ(record->alignment, 2) << text;
        EXPECT_EQ(record->face, "Tahoma") << text;
    }

    bool Drawn(const std::string& text) const { return m_texts.Find(text) != nullptr; }

    CFixedLocale m_locale;
    CExpressionEvaluator m_evaluator;
    CNumberFormatter m_formatter{m_locale};
    CCalcUtilities m_utilities;
    // Built from the three members above it, so it has to be declared after them.
    CCalculator m_calculator{m_evaluator, m_formatter, m_utilities};
    MessageWindow m_window;
    TextRecorder m_texts;
    QImage m_last;
};

TEST_F(DisplayPanelTest, BaseTenShowsTheStatusTheAngleUnitAndTheNumberAtTheirEdges) {
    auto display = MakeDisplay();
    m_calculator.PressButton(2, 13);  // next angle unit
    m_calculator.PressButton(0, 7);
    m_calculator.PressButton(1, 0);
    // Typing 8 after the operator starts a new number, so the read-out holds "8" and not "78" or
    // 15.
    m_calculator.PressButton(0, 8);  // 7 + 8: the status line shows the pending operator
    Paint(*display);
    std::string status;
    m_calculator.GetSecondaryText(&status);
    std::string full;
    std::string digits;
    std::string exponent;
    m_calculator.GetDisplayTexts(&full, &digits, &exponent, true, false);
    // An exponent would split the number into two texts, and the check of full as one item would
    // no longer apply.
    ASSERT_EQ(exponent, "");
    ExpectText("RAD", 110, 6, 12, 400);
    ExpectText(status, 75, 6, 12, 400);
    ExpectText(full, 230, 13, 20, 700);
    EXPECT_EQ(full, "8");
    EXPECT_EQ(status, "+");
    EXPECT_FALSE(Drawn("M1"));
    // Angle unit, status and number: the exact count catches any stray fourth text.
    EXPECT_EQ(m_texts.records.size(), 3u);
    for (const auto& record : m_texts.records) {
        EXPECT_EQ(record.color, 0u);
    }
}

TEST_F(DisplayPanelTest, BaseSixteenShowsItsNameAndNoAngleUnit) {
    auto display = MakeDisplay();
    m_calculator.SetValue("255");
    ASSERT_TRUE(m_calculator.PressButton(10, 16));
    Paint(*display);
    ExpectText("HEX", 75, 6, 12, 400);
    // 255 is 15 * 16 + 15, hence two F digits.
    ExpectText("FF", 230, 13, 20, 700);
    for (const char* unit : {"DEG", "RAD", "GRAD"}) {
        EXPECT_FALSE(Drawn(unit)) << unit;
    }
    // Base 5 is labelled by its number, at the same place where base 16 shows a name.
    m_calculator.PressButton(10, 5);
    Paint(*display);
    ExpectText("Base 5", 75, 6, 12, 400);
}

TEST_F(DisplayPanelTest, AnExponentIsDrawnSixPixelsSmallerBesideTheDigits) {
    FixtureSkin skin;
    skin.skinFile.Set("Display", "TextHeight", "22");
    skin.skinFile.Set("Display", "TextWeight", "400");
    skin.skinFile.Set("Display", "TextColor", "0,0,255");
    auto display = MakeDisplay(skin);
    m_calculator.SetNotation(2);  // scientific
    m_calculator.SetValue("12345");
    std::string full;
    std::string digits;
    std::string exponent;
    m_calculator.GetDisplayTexts(&full, &digits, &exponent, true, false);
    ASSERT_FALSE(exponent.empty());
    Paint(*display);
    // The exponent takes the edge at 230 that a plain number would use, and the digits move 37
    // pixels left to 193. Both share the top at 13; the heights are 22 and 22 - 6 = 16.
    ExpectText(digits, 193, 13, 22, 400);
    ExpectText(exponent, 230, 13, 16, 400);
    EXPECT_FALSE(Drawn(full));
    // The skin lists red, green, blue, while the recorded colour keeps red in the lowest byte:
    // 0,0,255 becomes 255 << 16 = 0xFF0000.
    EXPECT_EQ(m_texts.Find(exponent)->color, 0xFF0000u);
}

TEST_F(DisplayPanelTest, OnlyMemoriesInUseAreShown) {
    auto display = MakeDisplay();
    m_calculator.SetMemoryText(2, "5");
    // A stored zero counts as not in use, so M4 has to stay hidden. Indexes start at 0 and labels
    // at 1.
    m_calculator.SetMemoryText(3, "0");
    Paint(*display);
    ExpectText("M3", 191, 6, 12, 400);
    for (const char* other : {"M1", "M2", "M4", "M5"}) {
        EXPECT_FALSE(Drawn(other)) << other;
    }
    for (int i = 0; i < 5; ++i) {
        m_calculator.SetMemoryText(i, "1");
    }
    Paint(*display);
    // The labels are 20 pixels apart, each in its own slot whether or not its neighbours show: M3
    // is at 151 + 2 * 20 = 191, as it was when alone.
    const int edges[] = {151, 171, 191, 211, 231};
    for (int i = 0; i < 5; ++i) {
        ExpectText("M" + std::to_string(i + 1), edges[i], 6, 12, 400);
    }
}

TEST_F(DisplayPanelTest, APartialRepaintShiftsEveryItemIntoItsRectangle) {
    auto display = MakeDisplay();
    m_calculator.SetMemoryText(0, "5");
    m_calculator.SetValue("42");
    // Positions are relative to the rectangle's corner: 110 - 100 = 10 for the unit, 151 - 100 =
    // 51 for M1, 230 - 100 = 130 for the number.
    Paint(*display, QRect(100, 0, 140, 20));
    EXPECT_EQ(m_last.size(), QSize(140, 20));
    ExpectText("DEG", 10, 6, 12, 400);
    ExpectText("M1", 51, 6, 12, 400);
    ExpectText("42", 130, 13, 20, 700);
    EXPECT_EQ(m_last.pixel(0, 0), BackgroundPixel(100, 0));
    Paint(*display, QRect(0, 10, 240, 44));
    // Only the top is cut this time, so x stays at 230 and y becomes 13 - 10 = 3.
    ExpectText("42", 230, 3, 20, 700);
}

TEST_F(DisplayPanelTest, TheBackgroundAndTheMenuButtonAreUnderTheTexts) {
    auto display = MakeDisplay();
    ASSERT_TRUE(display->HasMenuButton());
    Paint(*display);
    // The menu button (style 1) stands at 4, 4; the background shows elsewhere.
    EXPECT_EQ(m_last.pixel(30, 26), FacePixel(1, false));
    EXPECT_EQ(m_last.pixel(200, 50), BackgroundPixel(200, 50));

    FixtureSkin plain;
    plain.skinFile.Set("Init", "Background", "nothing.png");
    m_messages.messages.clear();
    auto withoutPicture = MakeDisplay(plain);
    Paint(*withoutPicture);
    // With no background picture the panel is filled with plain grey, and the skin load still
    // succeeds.
    EXPECT_EQ(m_last.pixel(200, 50), qRgb(140, 140, 140));
}

TEST_F(DisplayPanelTest, WithoutAMenuButtonTheTextsAreStillShown) {
    FixtureSkin skin;
    skin.buttonFile.Remove("MenuButton", "MenuItemHeight");
    skin.skinFile.Set("Display", "TextFont", "Verdana");
    auto display = MakeDisplay(skin);
    EXPECT_FALSE(display->HasMenuButton());
    m_calculator.SetValue("3");
    Paint(*display);
    ASSERT_NE(m_texts.Find("3"), nullptr);
    // Compared directly because ExpectText insists on Tahoma.
    EXPECT_EQ(m_texts.Find("3")->face, "Verdana");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DisplayPanelTest, AClickOnTheReadOutShowsTheStackInReversePolishOnly) {
    auto display = MakeDisplay();
    skin_fixture::MessageRecorder stack;
    m_calculator.SetMessageBox(&stack);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    QTest::mouseClick(display.get(), Qt::LeftButton, {}, QPoint(150, 40));
    // In the starting mode the click is ignored; only after SetCalcMode(4) does the same click
    // bring up a message.
    EXPECT_TRUE(stack.messages.empty());
    m_calculator.SetCalcMode(4);
    QTest::mouseClick(display.get(), Qt::LeftButton, {}, QPoint(150, 40));
    ASSERT_EQ(stack.messages.size(), 1u);
    // rfind with position 0 tests for a prefix, so the stack size itself is left open.
    EXPECT_EQ(stack.messages[0].first.rfind("Stack Size is:  ", 0), 0u);
    // The recorder is local to this test and dies before the fixture's calculator, which must not
    // keep its address.
    m_calculator.SetMessageBox(nullptr);
}
