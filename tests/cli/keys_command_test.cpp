// numvex-eval --keys as a script runs it: one output line per press, warnings on standard error.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/command_line_run.h"

namespace {

// Each code is a kind of button and its value: 0 is a digit, 1 an operator (1:0 plus, 1:2 times)
// and 5:0 is equals, so this reads 2 + 3 * 4 =.
const std::string kTwoPlusThreeTimesFour = "0:2 1:0 0:3 1:2 0:4 5:0";

TEST(KeysCommandTest, AlgebraicAndChainDifferInPrecedence) {
    ProgramRun algebraic = RunEval({"--mode", "1", "--keys", kTwoPlusThreeTimesFour});
    EXPECT_EQ(algebraic.status, 0);
    EXPECT_EQ(algebraic.err, "");
    // One line per press: display, tab, secondary text; the multiplication sign in UTF-8.
    EXPECT_EQ(algebraic.out,
              "2\t\n"
              "\t+\n"
              "3\t+\n"
              "\t\xC3\x97\n"
              "4\t\xC3\x97\n"
              "14\t=\n");

    // Mode 3 works from left to right: 2 + 3 = 5, then 5 * 4 = 20, where mode 1 gave 14.
    ProgramRun chain = RunEval({"--mode", "3", "--keys", kTwoPlusThreeTimesFour});
    EXPECT_EQ(chain.status, 0);
    ASSERT_FALSE(SplitLines(chain.out).empty());
    EXPECT_EQ(SplitLines(chain.out).back(), "20\t=");
    // Chain is the mode the calculator starts in.
    EXPECT_EQ(RunEval({"--keys=" + kTwoPlusThreeTimesFour}).out, chain.out);
}

TEST(KeysCommandTest, RefusedPressesAreMarkedAndTheThirdWarns) {
    // Digit 2 does not exist in base 2, so the display keeps its 1 on each refused press. Refusals
    // do not change the exit status.
    ProgramRun r = RunEval({"--base", "2", "--keys", "0:1 0:2 0:2 0:2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1\t\n1\t\trefused\n1\t\trefused\n1\t\trefused\n");
    const std::string start =
        "message: Invalid Button Press: The button you are trying to press is currently not "
        "avaliable to use.\n";
    EXPECT_EQ(r.err.compare(0, start.size(), start), 0) << r.err;
    // The search starts at 1 to pass over the message at position 0; a second one would mean that
    // an earlier refusal had warned too.
    EXPECT_EQ(r.err.find("message:", 1), std::string::npos) << r.err;
}

TEST(KeysCommandTest, OptionsSetTheCalculatorUp) {
    struct Case {
        std::vector<std::string> args;
        std::string lastLine;
    };
    // Only the last line of output is compared. With --mode 4, 5:0 enters a number, so 3 and 4 are
    // on the stack when 1:0 adds them to 7. Repeated equals applies the last step again: 2 + 3 =
    // 5, then 5 + 3 = 8. An empty list of keys prints nothing.
    const Case cases[] = {
        {{"--base", "16", "--keys", "0:15 0:15 1:0 0:1 5:0"}, "100\t="},
        {{"--mode", "4", "--stack", "3", "--keys", "0:1 5:0 0:2 5:0 0:3 5:0 0:4 1:0"}, "7\t"},
        {{"--repeated-equals", "0", "--keys", "0:2 1:0 0:3 5:0 5:0"}, "5\t="},
        {{"--repeated-equals", "1", "--keys", "0:2 1:0 0:3 5:0 5:0"}, "8\t="},
        {{"--notation", "sci", "--keys", "0:1 0:2 0:3 0:4"}, "1.234e+003\t"},
        {{"--notation", "2", "--keys", "0:1 0:2 0:3 0:4"}, "1.234e+003\t"},
        {{"--angle", "grad", "--keys", "0:1 0:0 0:0 2:1"}, "1\t"},
        {{"--mode", "0", "--keys", "2:24 0:9 5:0"}, "3\tsqrt(9)"},
        {{"--keys", ""}, ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args) {
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        ProgramRun r = RunEval(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = SplitLines(r.out);
        EXPECT_EQ(lines.empty() ? std::string() : lines.back(), c.lastLine);
    }
}

TEST(KeysCommandTest, BadOptionsAndCodesAreReported) {
    // Numbers lie just past their limits, such as base 17 or stack size 2, codes are not two
    // numbers around one colon, or the arguments do not belong with --keys.
    const std::vector<std::vector<std::string>> cases = {
        {"--mode", "5", "--keys", "0:1"},
        {"--base", "17", "--keys", "0:1"},
        {"--stack", "2", "--keys", "0:1"},
        {"--repeated-equals", "2", "--keys", "0:1"},
        {"--angle", "turn", "--keys", "0:1"},
        {"--notation", "4", "--keys", "0:1"},
        {"--keys", "0:1 2"},
        {"--keys", "0:x"},
        {"--keys", "1:2:3"},
        {"--keys", "0:1", "2+3"},
        {"--keys", "0:1", "--colour", "1"},
        {"--mode", "1", "--keys"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::string joined;
        for (const std::string& arg : args) {
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        ProgramRun r = RunEval(args);
        EXPECT_EQ(r.status, 2);
        // "0:1 2" begins with a good code and still prints nothing, so one bad code keeps the
        // whole list from producing output.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("numvex-eval:"), std::string::npos) << r.err;
    }
}

TEST(KeysCommandTest, AfterTwoDashesKeysIsAnExpression) {
    // Here --keys is text to evaluate, and a syntax error is an answer with status 0.
    ProgramRun r = RunEval({"--", "--keys"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "syntax error\n");
}

}  // namespace
