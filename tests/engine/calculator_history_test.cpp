// What the calculator reports to the history tape: the cases of tests/engine/cases/history.txt
// (each mode's finished calculations and how their keys are written), and the values that come
// from elsewhere: converters, reuse, memories, the clipboard and base changes.
#include "engine/calculator.h"

#include "engine/clipboard.h"
#include "engine/cp1252.h"
#include "engine/entry_mode.h"
#include "engine/result_observer.h"
#include "tests/engine/key_names.h"
#include "tests/support/test_engine.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Copies each result as it is reported, so the order and number of reports can be checked after
// the keys have been pressed.
struct RecordingObserver : IResultObserver {
    void OnResult(const CalcResult& result) override { results.push_back(result); }
    // "expression = value", separated by " ; ".
    std::string Written() const {
        std::string text;
        for (const CalcResult& r : results) {
            text += (text.empty() ? "" : " ; ") + r.expression + " = " + r.value;
        }
        return text;
    }
    std::vector<CalcResult> results;
};

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

class CalculatorHistoryTest : public ::testing::Test {
protected:
    // The private clipboard keeps text copied elsewhere in the process out of these tests.
    CalculatorHistoryTest() {
        m_engine.utilities.SetClipboard(&m_clipboard);
        Calc().SetResultObserver(&m_observer);
    }

    CCalculator& Calc() { return m_engine.calculator; }
    // Presses a line of key names one after another. Refused presses go unnoticed here, so a test
    // that depends on a key being accepted has to check the outcome. An unknown name ends this
    // helper but not the test that called it.
    void Press(const std::string& keys) {
        std::istringstream words(keys);
        std::string word;
        std::vector<case_keys::KeyCode> codes;
        while (words >> word) {
            ASSERT_TRUE(case_keys::ParseKeys(word, &codes)) << word;
            for (const case_keys::KeyCode& key : codes) {
                Calc().PressButton(key.type, key.id);
            }
        }
    }
    std::string Display() {
        std::string full;
        Calc().GetDisplayTexts(&full, nullptr, nullptr, false, false);
        return full;
    }

    TestEngine m_engine;
    CMemoryClipboard m_clipboard;
    RecordingObserver m_observer;
};

TEST(CalculatorHistoryCases, EachCaseReportsItsCalculations) {
    std::ifstream file(NUMVEX_SOURCE_DIR "/tests/engine/cases/history.txt");
    ASSERT_TRUE(file.is_open());
    const std::vector<std::pair<std::string, int>> modes = {{"expr", kModeExpression},
                                                            {"alg", kModeAlgebraic},
                                                            {"dal", kModeDal},
                                                            {"chain", kModeChain},
                                                            {"rpn", kModeRpn}};
    std::string line;
    int cases = 0;
    // The counter advances in the loop header, so skipped comments and blank lines are counted too
    // and the trace shows the real line of the file.
    for (int number = 1; std::getline(file, line); ++number) {
        if (Trim(line).empty() || Trim(line)[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '|');) {
            fields.push_back(Trim(field));
        }
        // Brings each case to mode, keys and expected reports. A line that ends after its keys
        // gets an empty third field, which means that nothing may be reported.
        fields.resize(3);
        // Attached to each failure until the end of this pass, including those from the ASSERT
        // lines, which end the whole test.
        SCOPED_TRACE("history.txt:" + std::to_string(number) + ": " + line);

        TestEngine engine;
        RecordingObserver observer;
        CCalculator& calc = engine.calculator;
        calc.SetResultObserver(&observer);
        std::istringstream settings(fields[0]);
        std::string word;
        settings >> word;
        // Stays at -1 when no name matches, which the assertion after the loop turns into a
        // failure.
        int mode = -1;
        for (const auto& [name, index] : modes) {
            mode = name == word ? index : mode;
        }
        ASSERT_GE(mode, 0) << "unknown mode " << word;
        calc.SetCalcMode(mode);
        while (settings >> word) {
            const int value = std::stoi(word.substr(word.find('=') + 1));
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the word begins with "base=".
            if (word.rfind("base=", 0) == 0) {
                ASSERT_EQ(calc.SetBaseForMode(value), 1);
            } else if (word.rfind("repeat=", 0) == 0) {
                calc.SetRepeatedEquals(value);
            } else {
                FAIL() << "unknown setting " << word;
            }
        }
        std::istringstream keys(fields[1]);
        std::vector<case_keys::KeyCode> codes;
        while (keys >> word) {
            ASSERT_TRUE(case_keys::ParseKeys(word, &codes)) << word;
            for (const case_keys::KeyCode& key : codes) {
                calc.PressButton(key.type, key.id);
            }
        }
        // One comparison covers the number of reports, their order, the expressions and the
        // values.
        EXPECT_EQ(Cp1252ToUtf8(observer.Written()), fields[2]);
        for (const CalcResult& result : observer.results) {
            EXPECT_EQ(result.mode, mode);
            // The base is the one in force after the last key, so a case must not change base once
            // it has reported a result.
            EXPECT_EQ(result.base, calc.GetNumberBase());
        }
        ++cases;
    }
    // Guards against a case file that has been cut short or whose lines are being skipped by
    // mistake.
    EXPECT_GT(cases, 30);
}

TEST_F(CalculatorHistoryTest, AResultIsReportedOnceTheDisplayShowsIt) {
    // Reads the display from inside the callback. If the report came before the display was
    // updated, the text caught here would still be that of an earlier key.
    struct DisplayAtReport : IResultObserver {
        explicit DisplayAtReport(CCalculator& c) : calc(c) {}
        void OnResult(const CalcResult&) override {
            calc.GetDisplayTexts(&shown, nullptr, nullptr, false, false);
        }
        CCalculator& calc;
        std::string shown;
    } observer(Calc());
    Calc().SetResultObserver(&observer);
    Press("6 * 7 =");
    EXPECT_EQ(observer.shown, "42");
}

TEST_F(CalculatorHistoryTest, TypedKeysReportLikePressedOnes) {
    Calc().HandleButton(kBtnDigit, 8);
    // Operator 3 is the division sign, which the expression must hold as the calculator writes it.
    Calc().HandleButton(kBtnBinaryOperator, 3);
    Calc().HandleButton(kBtnDigit, 2);
    Calc().HandleButton(kBtnEquals, 0);
    EXPECT_EQ(Cp1252ToUtf8(m_observer.Written()), "8÷2 = 4");
}

TEST_F(CalculatorHistoryTest, AConvertersValueIsReportedWithItsConversionAndTheModesBase) {
    Calc().SetCalcMode(kModeAlgebraic);
    ASSERT_EQ(Calc().SetConvertedValue("30.48", "12 in to cm"), 1);
    // An assertion and not an expectation, because the lines below index the first result.
    ASSERT_EQ(m_observer.results.size(), 1u);
    EXPECT_EQ(m_observer.results[0].expression, "12 in to cm");
    EXPECT_EQ(m_observer.results[0].value, "30.48");
    EXPECT_EQ(m_observer.results[0].mode, kModeAlgebraic);
    EXPECT_EQ(m_observer.results[0].base, 10);
    EXPECT_EQ(Display(), "30.48");

    // A value the mode refuses (expression mode after a digit) is no calculation.
    Calc().SetCalcMode(kModeExpression);
    Press("7");
    EXPECT_EQ(Calc().SetConvertedValue("1", "1 m to m"), 0);
    EXPECT_EQ(m_observer.results.size(), 1u);
}

TEST_F(CalculatorHistoryTest, ValuesFromMemoryClipboardBaseChangesAndReuseAreNoCalculations) {
    // Storing, recalling, pasting, changing base and setting a value all put numbers on the
    // display without working anything out, so the observer must stay empty through the whole
    // sequence.
    Press("5 MS0 MR0");
    m_clipboard.SetText("12");
    Press("paste base16 base10");
    EXPECT_EQ(Calc().SetValue("3"), 1);
    EXPECT_EQ(Calc().SetValueInBase("FF", 16), 1);
    EXPECT_TRUE(m_observer.results.empty()) << m_observer.Written();
}

TEST_F(CalculatorHistoryTest, AValueIsReusedInTheCurrentBase) {
    struct Case {
        int currentBase;
        const char* text;
        int textBase;
        const char* shown;
    };
    // The text is read in its own base and shown in the current one: FF is 15 * 16 + 15 = 255, and
    // 5 is 101 in base 2. With equal bases the fraction in 12.5 is kept.
    for (const Case& c : {Case{10, "FF", 16, "255"}, Case{16, "255", 10, "FF"},
                          Case{2, "5", 10, "101"}, Case{10, "12.5", 10, "12.5"}}) {
        // Clears the value left by the case before, so that the base change does not start from
        // it.
        Press("AC");
        ASSERT_EQ(Calc().PressButton(kBtnNumberBase, c.currentBase), 1);
        EXPECT_EQ(Calc().SetValueInBase(c.text, c.textBase), 1) << c.text;
        EXPECT_EQ(Display(), c.shown) << c.text << " in base " << c.textBase;
    }
    // Bases 1 and 17 lie just outside the range of 2 to 16.
    EXPECT_EQ(Calc().SetValueInBase("1", 1), 0);
    EXPECT_EQ(Calc().SetValueInBase("1", 17), 0);
}

TEST_F(CalculatorHistoryTest, OnlyWhatTheLastKeyFinishedIsReported) {
    // A calculation finished outside the calculator's routing (a mode driven directly) is not
    // reported later by an unrelated key.
    Calc().SetCalcMode(kModeAlgebraic);
    // Calling the mode itself goes around PressButton and HandleButton, so the finished
    // calculation has no key to be reported with. The next keys must not deliver it late.
    CEntryMode* mode = Calc().Mode(kModeAlgebraic);
    mode->Digit(2);
    mode->Equals(0);
    Press("AC 4");
    EXPECT_TRUE(m_observer.results.empty()) << m_observer.Written();

    // Without an observer nothing is kept for one installed later.
    Calc().SetResultObserver(nullptr);
    // This finishes a calculation on the 4 typed above while nobody is listening. The observer
    // installed afterwards must not receive it when the next key is pressed.
    Press("+ 1 =");
    Calc().SetResultObserver(&m_observer);
    Press("AC");
    EXPECT_TRUE(m_observer.results.empty()) << m_observer.Written();
}

}  // namespace
