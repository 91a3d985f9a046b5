// Key sequences from the case files in tests/engine/cases/, each pressed on a fresh calculator,
// with the display expected after the last key. The format is described at the top of each file.
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/cp1252.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "engine/clipboard.h"
#include "engine/locale_data.h"
#include "tests/engine/key_names.h"
#include "tests/support/recording_message_box.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using case_keys::KeyCode;
using case_keys::ParseKeys;

// The carriage return is stripped too, since getline can leave one at the end of a line written
// with Windows line ends. Blank text has to return early because substr throws when its start is
// npos.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) {
        fields.push_back(Trim(field));
    }
    // getline yields no field after a final separator, so "a|b|" would give two fields. The empty
    // third one is added here, which lets a case end with an empty expected text and still have
    // the right number of fields.
    if (!line.empty() && line.back() == '|') {
        fields.push_back("");
    }
    return fields;
}

// One calculator as the application makes it, with US English conventions, a private clipboard
// and a message box that records.
struct Fixture {
    Fixture() : formatter(CFixedLocale()), calculator(evaluator, formatter, utilities) {
        // A fixed seed makes the random numbers the same in each run, so their results can be
        // written in the case files.
        evaluator.SeedRandom(1);
        utilities.SetClipboard(&clipboard);
        calculator.SetMessageBox(&messages);
    }

    // Members are built in the order they are declared, so the evaluator, formatter and utilities
    // must stay above the calculator that is constructed from them.
    CExpressionEvaluator evaluator;
    CNumberFormatter formatter;
    CMemoryClipboard clipboard;
    CCalcUtilities utilities;
    CCalculator calculator;
    CRecordingMessageBox messages;
};

const std::map<std::string, int> kModes = {
    {"expr", kModeExpression}, {"alg", kModeAlgebraic}, {"dal", kModeDal},
    {"chain", kModeChain},     {"rpn", kModeRpn},
};

// The first field: the mode's name, then settings applied as at start-up (name=value).
bool ApplySettings(const std::string& field, Fixture* f, bool* regional, std::string* problem) {
    std::istringstream words(field);
    std::string word;
    words >> word;
    auto mode = kModes.find(word);
    if (mode == kModes.end()) {
        *problem = "unknown mode '" + word + "'";
        return false;
    }
    // The mode comes first because SetBaseForMode acts on whichever mode is current.
    f->calculator.SetCalcMode(mode->second);
    while (words >> word) {
        // Not a setting of the calculator: it is handed back to the caller, which passes it to
        // GetDisplayTexts after the last key.
        if (word == "regional") {
            *regional = true;
            continue;
        }
        const size_t equals = word.find('=');
        // Without an equals sign the position is npos, so the name is the whole word and the value
        // is empty.
        const std::string name = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        const int number = std::atoi(value.c_str());
        // Setters that return nothing leave this at 1; those that can refuse overwrite it, and an
        // unknown name sets it to 0.
        int done = 1;
        if (name == "base") {
            done = f->calculator.SetBaseForMode(number);
        } else if (name == "stack") {
            done = f->calculator.SetStackSize(number);
        } else if (name == "repeat") {
            f->calculator.SetRepeatedEquals(number);
        } else if (name == "notation") {
            done = f->calculator.SetNotation(number);
        } else if (name == "angle") {
            f->evaluator.SetAngleUnit(number);
        } else if (name == "clip") {
            f->clipboard.SetText(value);
        } else if (name.size() == 4 && name.compare(0, 3, "mem") == 0) {
            // "mem3=25" puts the text "25" into memory 3. Settings are split at white space, so
            // the value cannot contain a space.
            f->calculator.SetMemoryText(name[3] - '0', value);
        } else {
            done = 0;
        }
        if (!done) {
            *problem = "cannot apply '" + word + "'";
            return false;
        }
    }
    return true;
}

// The stack window's lines joined as "T: 1, Z: 1, Y: 2, X: 7".
std::string StackLine(Fixture* f) {
    // Warnings raised by earlier refused presses are dropped, so that the one message left can
    // only be the stack window.
    f->messages.messages.clear();
    f->calculator.ShowStack();
    if (f->messages.messages.size() != 1) {
        return "(no stack window)";
    }
    std::string text = f->messages.messages[0].text;
    std::string joined;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        joined += (joined.empty() ? "" : ", ") + line;
    }
    return joined;
}

// The parameter is the name of a case file, so each file runs as one test.
class CalculatorCasesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CalculatorCasesTest, KeySequencesShowTheExpectedDisplay) {
    const std::string path = std::string(NUMVEX_SOURCE_DIR "/tests/engine/cases/") + GetParam();
    std::ifstream file(path);
    // Nothing can be checked without the file, so this ends the test; a faulty case further down
    // only records a failure and the next line is still read.
    ASSERT_TRUE(file.good()) << path;
    std::string line;
    int lineNumber = 0;
    int cases = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        ++cases;
        const std::string where =
            std::string(GetParam()) + ":" + std::to_string(lineNumber) + ": " + trimmed;
        const std::vector<std::string> fields = SplitFields(trimmed);
        // The fields are mode with settings, keys, display and secondary text, with the stack as
        // an optional fifth.
        if (fields.size() != 4 && fields.size() != 5) {
            ADD_FAILURE() << where << "\n  needs 4 or 5 fields separated by |";
            continue;
        }
        // Built inside the loop, so memories, clipboard and pending operations do not carry over
        // from one case to the next.
        Fixture f;
        bool regional = false;
        std::string problem;
        if (!ApplySettings(fields[0], &f, &regional, &problem)) {
            ADD_FAILURE() << where << "\n  " << problem;
            continue;
        }
        std::istringstream keys(fields[1]);
        std::string word;
        int press = 0;
        while (keys >> word) {
            ++press;
            // A leading ~ marks a press that must be refused. A lone ~ is not treated as a marker,
            // since no key name would be left. When a word stands for several keys, the
            // expectation applies to each of them.
            const bool expectRefused = word.size() > 1 && word[0] == '~';
            std::vector<KeyCode> codes;
            if (!ParseKeys(expectRefused ? word.substr(1) : word, &codes)) {
                ADD_FAILURE() << where << "\n  unknown key '" << word << "'";
                // This leaves only the key loop: the display is still compared, after the keys
                // pressed so far.
                break;
            }
            for (const KeyCode& key : codes) {
                const int accepted = f.calculator.PressButton(key.type, key.id);
                EXPECT_EQ(accepted == 0, expectRefused)
                    << where << "\n  word " << press << " ('" << word << "') was "
                    << (accepted ? "accepted" : "refused");
            }
        }
        std::string display;
        std::string secondary;
        f.calculator.GetDisplayTexts(&display, nullptr, nullptr, true, regional);
        f.calculator.GetSecondaryText(&secondary);
        // The calculator's texts are in code page 1252 and the case files in UTF-8, so signs such
        // as × match only after conversion.
        EXPECT_EQ(Cp1252ToUtf8(display), fields[2]) << where;
        EXPECT_EQ(Cp1252ToUtf8(secondary), fields[3]) << where;
        if (fields.size() == 5) {
            EXPECT_EQ(StackLine(&f), fields[4]) << where;
        }
    }
    // A file with nothing but comments and blank lines would otherwise pass without testing
    // anything.
    EXPECT_GT(cases, 0) << path << " holds no case";
}

INSTANTIATE_TEST_SUITE_P(CaseFiles, CalculatorCasesTest,
                         ::testing::Values("algebraic.txt", "dal.txt", "chain.txt",
                                           "expression.txt", "rpn.txt", "calculator.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names in GoogleTest may hold only letters, digits and
                             // underscores, so the extension is cut off: "rpn.txt" becomes "rpn".
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
