// The calculator's own behaviour beyond key sequences: the refused-press warning, the
// memory-key mode, memories as kept, the clipboard, the stack window and the calc modes.
#include "engine/calculator.h"

#include "engine/calc_utilities.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "engine/clipboard.h"
#include "engine/locale_data.h"
#include "tests/support/recording_message_box.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Compared character for character, so the spelling and the double spaces are part of what is
// expected.
const std::string kWarningStart =
    "The button you are trying to press is currently not avaliable to use.\nSome buttons are "
    "only avaliable in specific calculator modes, for example RPN.  And some buttons are not "
    "avaliable when using alternate calculator numerical bases (ie, in Binary Mode).\n";

// The tests start from the calculator's initial state and rely on it without setting it: chain
// mode, base 10, memory-key mode 5 and a stack of 4 levels.
class CalculatorTest : public ::testing::Test {
protected:
    CalculatorTest() : m_formatter(CFixedLocale()), m_calc(m_evaluator, m_formatter, m_utilities) {
        m_utilities.SetClipboard(&m_clipboard);
        m_calc.SetMessageBox(&m_messages);
    }

    std::string Display() {
        std::string full;
        m_calc.GetDisplayTexts(&full, nullptr, nullptr, true, false);
        return full;
    }
    std::string Secondary() {
        std::string text;
        m_calc.GetSecondaryText(&text);
        return text;
    }
    // Types a number through the digit keys. It is an error for a key to be refused, but the
    // assertion ends only this helper, so the calling test goes on with the digits typed so far.
    void Type(const std::string& digits) {
        for (char c : digits) {
            // Digits map to 0 to 9, letters from A to 10 and up, and the point to 16: "FF" presses
            // id 15 twice.
            const int id = c == '.' ? 16 : c >= 'A' ? c - 'A' + 10 : c - '0';
            ASSERT_EQ(m_calc.PressButton(kBtnDigit, id), 1) << digits;
        }
    }
    // Counts each recorded message box, so the stack window tests use it for their windows too.
    size_t Warnings() const { return m_messages.messages.size(); }

    // The calculator is constructed from the evaluator, formatter and utilities, so these must be
    // declared before it. Some tests also build further calculators on the same three objects.
    CExpressionEvaluator m_evaluator;
    CNumberFormatter m_formatter;
    CMemoryClipboard m_clipboard;
    CCalcUtilities m_utilities;
    CCalculator m_calc;
    CRecordingMessageBox m_messages;
};

TEST_F(CalculatorTest, TheThirdRefusedPressInARowWarnsOnce) {
    // In base 2 the digit 2 is refused, which gives these tests a key that can be refused as often
    // as needed.
    ASSERT_EQ(m_calc.PressButton(kBtnNumberBase, 2), 1);
    EXPECT_EQ(m_calc.PressButton(kBtnDigit, 2), 0);
    EXPECT_EQ(m_calc.PressButton(kBtnDigit, 2), 0);
    EXPECT_EQ(Warnings(), 0u);
    EXPECT_EQ(m_calc.PressButton(kBtnDigit, 2), 0);
    ASSERT_EQ(Warnings(), 1u);
    EXPECT_EQ(m_messages.messages[0].caption, "Invalid Button Press");
    const std::string& text = m_messages.messages[0].text;
    // Only the beginning is compared, because the calculator adds a sentence of its own after this
    // text.
    ASSERT_EQ(text.compare(0, kWarningStart.size(), kWarningStart), 0) << text;
    // One sentence of ours follows, pointing to the help file.
    const std::string added = text.substr(kWarningStart.size());
    EXPECT_NE(added.find("Numvex.htm"), std::string::npos) << added;
    EXPECT_NE(added.find("\"Help\""), std::string::npos) << added;
    EXPECT_EQ(added.find('\n'), std::string::npos) << added;
    EXPECT_EQ(added.back(), '.');

    // The count starts again after the warning.
    m_calc.PressButton(kBtnDigit, 2);
    m_calc.PressButton(kBtnDigit, 2);
    EXPECT_EQ(Warnings(), 1u);
    // The sixth refusal in total but the third since the warning, so the second warning is due
    // here.
    m_calc.PressButton(kBtnDigit, 2);
    EXPECT_EQ(Warnings(), 2u);
}

TEST_F(CalculatorTest, AnAcceptedPressBetweenRefusalsStartsTheCountAgain) {
    m_calc.PressButton(kBtnNumberBase, 2);
    m_calc.PressButton(kBtnDigit, 2);
    m_calc.PressButton(kBtnDigit, 2);
    // Ends the run of two refusals. The two that follow make four in total but only two in a row,
    // so no warning appears until one more is refused.
    EXPECT_EQ(m_calc.PressButton(kBtnDigit, 1), 1);
    m_calc.PressButton(kBtnDigit, 2);
    m_calc.PressButton(kBtnDigit, 2);
    EXPECT_EQ(Warnings(), 0u);
    m_calc.PressButton(kBtnDigit, 2);
    EXPECT_EQ(Warnings(), 1u);
}

TEST_F(CalculatorTest, TypedKeysNeitherWarnNorTouchTheCount) {
    m_calc.PressButton(kBtnNumberBase, 2);
    // Five refusals would be enough for a warning if typed keys were counted.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_calc.HandleButton(kBtnDigit, 7), 0);
    }
    EXPECT_EQ(Warnings(), 0u);
    // Two refused presses, an accepted typed key, and a third refused press: still a warning.
    m_calc.PressButton(kBtnDigit, 2);
    m_calc.PressButton(kBtnDigit, 2);
    EXPECT_EQ(m_calc.HandleButton(kBtnDigit, 1), 1);
    m_calc.PressButton(kBtnDigit, 2);
    EXPECT_EQ(Warnings(), 1u);
}

TEST_F(CalculatorTest, UnknownTypesCountAsRefusedAndEqualsAlwaysCountsAsAccepted) {
    EXPECT_EQ(m_calc.PressButton(12, 0), 0);
    EXPECT_EQ(m_calc.PressButton(-1, 0), 0);
    // Chain ignores equals in its initial state, R.P.N. refuses ENTER with nothing typed: neither
    // counts toward the warning.
    EXPECT_EQ(m_calc.PressButton(kBtnEquals, 0), 1);
    m_calc.SetCalcMode(kModeRpn);
    EXPECT_EQ(m_calc.PressButton(kBtnEquals, 0), 1);
    // Two refusals came before the equals keys. Had that count survived, this press would be the
    // third and would already warn.
    EXPECT_EQ(m_calc.PressButton(12, 5), 0);
    EXPECT_EQ(Warnings(), 0u);
    EXPECT_EQ(m_calc.PressButton(12, 5), 0);
    EXPECT_EQ(Warnings(), 0u);
    EXPECT_EQ(m_calc.PressButton(12, 5), 0);
    EXPECT_EQ(Warnings(), 1u);
}

TEST_F(CalculatorTest, WithoutAMessageBoxTheWarningIsDropped) {
    m_calc.SetMessageBox(nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_calc.PressButton(12, 0), 0);
    }
    // The recorder is no longer attached, so a count of 0 shows that the calculator has let go of
    // it. The stack window below must be dropped in the same way.
    EXPECT_EQ(Warnings(), 0u);
    m_calc.SetCalcMode(kModeRpn);
    m_calc.ShowStack();
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(CalculatorTest, MemoryKeyModeTransitions) {
    // The key presses (type 7) that reach each mode from the initial mode 5.
    const std::vector<std::vector<int>> reach = {{0}, {1}, {0, 1}, {3}, {4}, {}};
    struct Case {
        int from;
        int id;
        int expected;
    };
    // Pressing the key of the current mode returns to 5, as in {0, 0, 5} and {4, 4, 5}. Keys 0 and
    // 1 combine into mode 2 in either order, and key 0 then leads from 2 to 0. The ids 2, 5 and 9
    // go to 5 from the modes tried here.
    const Case cases[] = {
        {0, 0, 5}, {1, 0, 2}, {2, 0, 0}, {5, 0, 0}, {0, 1, 2}, {1, 1, 5}, {3, 1, 1}, {5, 1, 1},
        {3, 3, 5}, {4, 3, 3}, {4, 4, 5}, {5, 4, 4}, {5, 5, 5}, {0, 5, 5}, {2, 2, 5}, {3, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(c.id));
        // A new calculator for each row starts in mode 5, which the key paths above depend on. It
        // has no message box of its own.
        CCalculator calc(m_evaluator, m_formatter, m_utilities);
        for (int id : reach[c.from]) {
            ASSERT_EQ(calc.PressButton(kBtnMemoryKeyMode, id), 1);
        }
        // Confirms the starting mode first, so that a wrong path is not mistaken for a wrong
        // transition.
        ASSERT_EQ(calc.GetMemoryKeyMode(), c.from);
        EXPECT_EQ(calc.PressButton(kBtnMemoryKeyMode, c.id), 1);
        EXPECT_EQ(calc.GetMemoryKeyMode(), c.expected);
    }
}

TEST_F(CalculatorTest, KeysThatReturnTheMemoryKeyModeToFive) {
    struct Case {
        int type;
        int id;
        int expected;
    };
    const Case cases[] = {
        {kBtnFunction, 24, 5},       // a function key
        {kBtnClear, 2, 5},           // clear entry
        {kBtnClear, 0, 5},           // clear all
        {kBtnClear, 3, 4},           // deleting a character keeps the mode
        {kBtnMemory, 27, 5},         // a memory-group key, once it has acted
        {kBtnDigit, 1, 4},           // other keys keep it
        {kBtnBinaryOperator, 0, 4},  // likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ":" + std::to_string(c.id));
        CCalculator calc(m_evaluator, m_formatter, m_utilities);
        calc.PressButton(kBtnDigit, 9);
        // Mode 4 is set before the key under test, so an expected 4 means that the key kept the
        // mode and 5 that it returned it.
        calc.PressButton(kBtnMemoryKeyMode, 4);
        calc.PressButton(c.type, c.id);
        EXPECT_EQ(calc.GetMemoryKeyMode(), c.expected);
    }
}

TEST_F(CalculatorTest, MemoriesAreKeptAsDecimalText) {
    ASSERT_EQ(m_calc.PressButton(kBtnNumberBase, 16), 1);
    Type("FF");
    ASSERT_EQ(m_calc.PressButton(kBtnMemory, 0), 1);
    std::string text;
    // The stored text is decimal whatever the base: FF is kept as 255. GetMemoryText turns it into
    // the current base, so the same memory reads FF in base 16 and 11111111 in base 2 without
    // being stored again.
    m_calc.GetStoredMemoryText(&text, 0);
    EXPECT_EQ(text, "255");
    m_calc.GetMemoryText(&text, 0);
    EXPECT_EQ(text, "FF");
    m_calc.PressButton(kBtnNumberBase, 2);
    m_calc.GetMemoryText(&text, 0);
    EXPECT_EQ(text, "11111111");
    EXPECT_EQ(m_calc.IsMemoryInUse(0), 1);

    // Empty memories read as 0; texts given from outside are kept exactly.
    m_calc.GetStoredMemoryText(&text, 5);
    EXPECT_EQ(text, "0");
    m_calc.GetMemoryText(&text, 5);
    EXPECT_EQ(text, "0");
    m_calc.SetMemoryText(3, "-1.23456789012345e-300");
    m_calc.GetStoredMemoryText(&text, 3);
    EXPECT_EQ(text, "-1.23456789012345e-300");
    m_calc.SetMemoryText(4, "0");
    // A memory given the text "0" counts as unused, just like one that was never set.
    EXPECT_EQ(m_calc.IsMemoryInUse(4), 0);
    EXPECT_EQ(m_calc.IsMemoryInUse(5), 0);
    // Indexes outside the memories are answered as unused, and reading one gives "0".
    EXPECT_EQ(m_calc.IsMemoryInUse(8), 0);
    EXPECT_EQ(m_calc.IsMemoryInUse(-1), 0);
    m_calc.SetMemoryText(8, "1");  // ignored
    m_calc.GetStoredMemoryText(&text, 8);
    EXPECT_EQ(text, "0");

    // Clearing memory 0 empties it.
    m_calc.PressButton(kBtnMemory, 16);
    EXPECT_EQ(m_calc.IsMemoryInUse(0), 0);
}

TEST_F(CalculatorTest, CopyAndPasteThroughTheClipboard) {
    Type("3.14159");
    ASSERT_EQ(m_calc.PressButton(kBtnClipboard, 0), 1);
    EXPECT_EQ(m_clipboard.GetText(), "3.14159");
    // Empties the display, so that the number shown afterwards can only have come from the paste.
    m_calc.PressButton(kBtnClear, 0);
    ASSERT_EQ(m_calc.PressButton(kBtnClipboard, 2), 1);
    EXPECT_EQ(Display(), "3.14159");

    // The expression is copied in expression mode only.
    m_clipboard.SetText("untouched");
    EXPECT_EQ(m_calc.PressButton(kBtnClipboard, 1), 0);
    // The refused copy must leave the clipboard alone as well as return 0.
    EXPECT_EQ(m_clipboard.GetText(), "untouched");
    m_calc.SetCalcMode(kModeExpression);
    Type("2");
    m_calc.PressButton(kBtnBinaryOperator, 2);
    Type("3");
    ASSERT_EQ(m_calc.PressButton(kBtnClipboard, 1), 1);
    // The operator is the single byte D7, the multiplication sign in code page 1252. The literal
    // is split so that the 3 is not taken into the hex escape.
    EXPECT_EQ(m_clipboard.GetText(),
              "2\xD7"
              "3");
    // The clipboard ids end at 2.
    EXPECT_EQ(m_calc.PressButton(kBtnClipboard, 3), 0);
}

TEST_F(CalculatorTest, TheStackWindowListsEveryLevelHighestFirst) {
    m_calc.ShowStack();  // not in R.P.N.
    EXPECT_EQ(Warnings(), 0u);

    m_calc.SetCalcMode(kModeRpn);
    Type("1");
    // In R.P.N. the equals key is ENTER: it lifts the 1 to Y, and the 2 typed next goes into X.
    m_calc.PressButton(kBtnEquals, 0);
    Type("2");
    m_calc.ShowStack();
    ASSERT_EQ(Warnings(), 1u);
    EXPECT_EQ(m_messages.messages[0].caption, "Stack Size is:  4");
    EXPECT_EQ(m_messages.messages[0].text, "T: 0\nZ: 0\nY: 1\nX: 2\n");

    // Sizes 2 and 21 lie just outside the allowed 3 to 20, and a refused size leaves the old one
    // in force.
    EXPECT_EQ(m_calc.SetStackSize(2), 0);
    EXPECT_EQ(m_calc.SetStackSize(21), 0);
    EXPECT_EQ(m_calc.GetStackSize(), 4);
    // Growing the stack keeps the values at the bottom and adds zeros on top. The lowest four
    // levels have letters, and those from the fifth upwards are numbered.
    ASSERT_EQ(m_calc.SetStackSize(12), 1);
    m_calc.ShowStack();
    ASSERT_EQ(Warnings(), 2u);
    EXPECT_EQ(m_messages.messages[1].caption, "Stack Size is:  12");
    EXPECT_EQ(m_messages.messages[1].text,
              "12: 0\n11: 0\n10: 0\n9: 0\n8: 0\n7: 0\n6: 0\n5: 0\nT: 0\nZ: 0\nY: 1\nX: 2\n");

    // Shrinking removes levels from the top, so X and Y keep their values.
    ASSERT_EQ(m_calc.SetStackSize(3), 1);
    m_calc.ShowStack();
    ASSERT_EQ(Warnings(), 3u);
    EXPECT_EQ(m_messages.messages[2].text, "Z: 0\nY: 1\nX: 2\n");
    EXPECT_EQ(m_calc.SetStackSize(20), 1);
    EXPECT_EQ(m_calc.GetStackSize(), 20);
}

TEST_F(CalculatorTest, StackKeysWorkInRpnOnly) {
    EXPECT_EQ(m_calc.PressButton(kBtnStack, 0), 0);
    m_calc.SetCalcMode(kModeRpn);
    EXPECT_EQ(m_calc.PressButton(kBtnStack, 0), 1);
    // Refused even in R.P.N., because the stack ids end at 3.
    EXPECT_EQ(m_calc.PressButton(kBtnStack, 4), 0);
}

TEST_F(CalculatorTest, EachModeKeepsItsStateAndBaseWhileAnotherIsCurrent) {
    Type("12");
    m_calc.PressButton(kBtnBinaryOperator, 0);
    // The digits are not converted here: 12 stays "12" but now means 18. That is why the sum at
    // the end is 18 + 10 = 28, shown as 1C.
    ASSERT_EQ(m_calc.SetBaseForMode(16), 1);
    EXPECT_EQ(m_evaluator.GetNumberBase(), 16);

    m_calc.SetCalcMode(kModeAlgebraic);
    EXPECT_EQ(m_calc.GetNumberBase(), 10);
    // The modes share one evaluator, so a change of mode has to bring its base along. If it kept
    // 16, algebraic mode would calculate in the base of chain mode.
    EXPECT_EQ(m_evaluator.GetNumberBase(), 10);
    EXPECT_EQ(Display(), "0");
    Type("7");
    EXPECT_EQ(Display(), "7");

    m_calc.SetCalcMode(kModeChain);
    EXPECT_EQ(m_calc.GetNumberBase(), 16);
    EXPECT_EQ(m_evaluator.GetNumberBase(), 16);
    // The plus sign pressed before the change of mode is still waiting for its second number.
    EXPECT_EQ(Secondary(), "+");
    Type("A");
    m_calc.PressButton(kBtnEquals, 0);
    EXPECT_EQ(Display(), "1C");  // 12 + A, read in base 16
}

TEST_F(CalculatorTest, ACalcModeOutsideZeroToFourRefusesEveryRoutedKey) {
    // The number is stored as given and not replaced by a valid one. Keys that need a mode to act
    // on are refused from then on, even base 16, which is valid elsewhere.
    m_calc.SetCalcMode(7);
    EXPECT_EQ(m_calc.GetCalcMode(), 7);
    EXPECT_EQ(m_calc.PressButton(kBtnDigit, 1), 0);
    EXPECT_EQ(m_calc.PressButton(kBtnEquals, 0), 0);
    EXPECT_EQ(m_calc.PressButton(kBtnMemory, 0), 0);
    EXPECT_EQ(m_calc.PressButton(kBtnNumberBase, 16), 0);
    // Still accepted, since the memory-key mode belongs to the calculator and not to a calc mode.
    EXPECT_EQ(m_calc.PressButton(kBtnMemoryKeyMode, 4), 1);
    EXPECT_EQ(m_calc.SetValue("5"), 0);
    EXPECT_EQ(m_calc.SetBaseForMode(2), 0);
    EXPECT_EQ(Display(), "0");
    EXPECT_EQ(Secondary(), "");
    // Choosing a valid mode is enough to recover from the invalid one.
    m_calc.SetCalcMode(kModeChain);
    EXPECT_EQ(m_calc.PressButton(kBtnDigit, 1), 1);
}

TEST_F(CalculatorTest, BasesOutsideTwoToSixteenAreRefused) {
    // The values just outside the range are 1 and 17; -16 makes sure that a sign is not simply
    // dropped.
    for (int base : {0, 1, 17, 36, -16}) {
        EXPECT_EQ(m_calc.PressButton(kBtnNumberBase, base), 0) << base;
        EXPECT_EQ(m_calc.SetBaseForMode(base), 0) << base;
    }
    EXPECT_EQ(m_calc.GetNumberBase(), 10);
    EXPECT_EQ(CCalculator::BaseName(2), "BIN");
    EXPECT_EQ(CCalculator::BaseName(8), "OCT");
    EXPECT_EQ(CCalculator::BaseName(10), "Decimal");
    // Bases 2, 8, 10 and 16 have names of their own, 13 is shown by its number, and a base outside
    // the range gives an empty name.
    EXPECT_EQ(CCalculator::BaseName(13), "Base 13");
    EXPECT_EQ(CCalculator::BaseName(16), "HEX");
    EXPECT_EQ(CCalculator::BaseName(17), "");
}

TEST_F(CalculatorTest, TheAngleKeysCycleTheUnit) {
    // The unit is checked before each press, so the second "DEG" is seen after three presses and
    // proves that the cycle closes.
    const char* const names[] = {"DEG", "RAD", "GRAD", "DEG"};
    for (const char* name : names) {
        EXPECT_STREQ(CCalculator::AngleUnitName(m_calc.GetAngleUnit()), name);
        ASSERT_EQ(m_calc.PressButton(kBtnFunction, 13), 1);
    }
}

TEST_F(CalculatorTest, AValueFromAConverterReplacesTheEntry) {
    Type("2");
    m_calc.PressButton(kBtnBinaryOperator, 0);
    ASSERT_EQ(m_calc.SetValue("40"), 1);
    EXPECT_EQ(Display(), "40");
    // The pending plus sign is no longer shown once the value is set, although the addition itself
    // is still waiting.
    EXPECT_EQ(Secondary(), "");
    Type("3");  // a new number, not 403
    m_calc.PressButton(kBtnEquals, 0);
    // The 3 replaced the 40, and equals completed the addition begun before the value was set: 2 +
    // 3 = 5.
    EXPECT_EQ(Display(), "5");
}

TEST_F(CalculatorTest, SettingsPassThrough) {
    EXPECT_EQ(m_calc.GetRepeatedEquals(), 1);
    m_calc.SetRepeatedEquals(0);
    EXPECT_EQ(m_calc.GetRepeatedEquals(), 0);
    ASSERT_EQ(m_calc.SetNotation(2), 1);
    EXPECT_EQ(m_calc.GetNotation(), 2);
    // The notation is passed on to the formatter the calculator was built with, so both report the
    // new value.
    EXPECT_EQ(m_formatter.GetNotation(), 2);
    EXPECT_EQ(m_calc.GetCalcMode(), kModeChain);
    EXPECT_EQ(m_calc.GetDisplayLimit(), 20);
}

}  // namespace
