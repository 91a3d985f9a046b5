/*
 * Checks that the calculator options page and the engine agree on notation, mode, stack size and
 * repeated equals. A page takes its state from the engine when it is built, so the tests set the
 * engine first and then create a page; in the other direction a click must change the engine at
 * once, with no confirming step. The last test carries the choices through saved settings into a
 * second set of application objects.
 */
#include "options/calculator_page.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "tests/options/options_test_base.h"

namespace {

// Pairs a radio button's object name with the engine value it stands for, so one table serves both
// for finding the button and for checking the engine.
struct RadioCase {
    const char* name;
    int value;
};

// clang-format off
const RadioCase kNotations[] = {
    {"notationNormal", 0}, {"notationFixed", 1}, {"notationScientific", 2},
    {"notationEngineering", 3}};
// Engine mode 0 has no entry because no button represents it.
const RadioCase kModes[] = {
    {"modeAlgebraic", 1}, {"modeDal", 2}, {"modeChain", 3}, {"modeRpn", 4}};
const RadioCase kStacks[] = {{"stack3", 3}, {"stack4", 4}, {"stack12", 12}};
// clang-format on

class CalculatorPageTest : public OptionsTest {
protected:
    static QRadioButton* Radio(QWidget& page, const char* name) {
        auto* radio = page.findChild<QRadioButton*>(QString::fromLatin1(name));
        EXPECT_NE(radio, nullptr) << name;
        return radio;
    }
    static void Click(QAbstractButton* button) {
        // Clicks near the left edge, on the indicator. A radio button or check box reacts only
        // over its indicator and label, so the centre of a wide one could miss.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The value of the one checked radio of a set, or -1 when none is.
    template <size_t N>
    static int Checked(QWidget& page, const RadioCase (&set)[N]) {
        // Goes through the whole set instead of stopping at the first hit, so that a second
        // checked button is noticed.
        int checked = -1;
        for (const RadioCase& c : set) {
            if (Radio(page, c.name)->isChecked()) {
                EXPECT_EQ(checked, -1) << "two checked";
                checked = c.value;
            }
        }
        return checked;
    }
};

TEST_F(CalculatorPageTest, OpeningSettlesTheStackSizeAnythingButFourOrTwelveBecomesThree) {
    struct Case {
        int engine;
        int after;
    };
    const Case cases[] = {{3, 3}, {4, 4}, {8, 3}, {12, 12}, {5, 3}, {20, 3}};
    for (const Case& c : cases) {
        // The engine itself accepts sizes such as 5, 8 and 20; the assertion makes sure of that,
        // so the change to 3 must come from creating the page.
        ASSERT_EQ(Calculator().SetStackSize(c.engine), 1) << c.engine;
        CCalculatorPage page(Context());
        // Settled on creation, whether or not the page is ever shown.
        EXPECT_EQ(Calculator().GetStackSize(), c.after) << c.engine;
        EXPECT_EQ(Checked(page, kStacks), c.after) << c.engine;
    }
}

TEST_F(CalculatorPageTest, OpensShowingTheEnginesNotationModeAndRepeatedEquals) {
    for (const RadioCase& notation : kNotations) {
        Calculator().SetNotation(notation.value);
        CCalculatorPage page(Context());
        EXPECT_EQ(Checked(page, kNotations), notation.value);
    }
    for (const int mode : {0, 1, 2, 3, 4}) {
        Calculator().SetCalcMode(mode);
        CCalculatorPage page(Context());
        // Mode 0 has no button: none is checked.
        EXPECT_EQ(Checked(page, kModes), mode == 0 ? -1 : mode);
    }
    for (const int flag : {0, 1}) {
        Calculator().SetRepeatedEquals(flag);
        CCalculatorPage page(Context());
        EXPECT_EQ(page.findChild<QCheckBox*>("repeatedEquals")->isChecked(), flag == 1);
    }
}

TEST_F(CalculatorPageTest, EveryClickReachesTheEngineAtOnce) {
    // Mode 0 leaves every mode button unchecked, so even the first click, on the algebraic one,
    // has to change something.
    Calculator().SetCalcMode(0);
    CCalculatorPage page(Context());
    page.show();
    for (const RadioCase& c : kNotations) {
        Click(Radio(page, c.name));
        EXPECT_EQ(Calculator().GetNotation(), c.value) << c.name;
    }
    for (const RadioCase& c : kModes) {
        Click(Radio(page, c.name));
        EXPECT_EQ(Calculator().GetCalcMode(), c.value) << c.name;
        EXPECT_EQ(Checked(page, kModes), c.value) << c.name;
    }
    // In the order 12, 3, 4, each click after the first picks a size other than the current one.
    for (const RadioCase& c : {kStacks[2], kStacks[0], kStacks[1]}) {
        Click(Radio(page, c.name));
        EXPECT_EQ(Calculator().GetStackSize(), c.value) << c.name;
    }
    auto* repeated = page.findChild<QCheckBox*>("repeatedEquals");
    // The starting value is read, not assumed; one click must flip it between 0 and 1 and a second
    // must restore it.
    const int before = Calculator().GetRepeatedEquals();
    Click(repeated);
    EXPECT_EQ(Calculator().GetRepeatedEquals(), 1 - before);
    Click(repeated);
    EXPECT_EQ(Calculator().GetRepeatedEquals(), before);
}

TEST_F(CalculatorPageTest, RpnChosenHereIsWhatTheNextStartReads) {
    {
        CCalculatorPage page(Context());
        page.show();
        Click(Radio(page, "modeRpn"));
        Click(Radio(page, "stack12"));
    }
    // The page is already destroyed here, so what gets saved can't depend on its buttons.
    Settings().SaveSettings();
    // A second set of objects on the same folder and settings file plays the next start: its
    // calculator can learn the choices only by loading them.
    AppObjects next(m_folder, m_folder + "Numvex.conf", m_locale);
    next.settings.LoadSettings();
    EXPECT_EQ(next.calculator.GetCalcMode(), 4);
    EXPECT_EQ(next.calculator.GetStackSize(), 12);
}

}  // namespace
