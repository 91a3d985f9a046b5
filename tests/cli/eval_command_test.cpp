// numvex-eval's default front end: arguments, standard input, exit status.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/command_line_run.h"

namespace {

TEST(EvalCommandTest, EachArgumentIsOneExpression) {
    // The literal is split after \x97 because a hexadecimal escape takes in every hex digit that
    // follows, and "4" would become part of it.
    ProgramRun r =
        RunEval({"2+3\xC3\x97"
                 "4",
                 "8*2/4", "-2^2", "0.3-0.1", "sqrt(-1)", "1/0", "+5"});
    EXPECT_EQ(r.status, 0);
    // The minus sign binds tighter than the power, so -2^2 is 4. Errors of calculation or syntax
    // are ordinary answers on standard output and leave the status at 0.
    EXPECT_EQ(r.out, "14\n4\n4\n0.2\nimaginary\ninfinity\nsyntax error\n");
    EXPECT_EQ(r.err, "");
}

TEST(EvalCommandTest, WithoutArgumentsEachInputLineIsOneExpression) {
    // The input starts with a byte order mark and mixes line ends. The mark and the carriage
    // return must not reach the expression, an empty line answers 0, and the last line counts
    // although no newline ends it.
    ProgramRun r = RunEval({},
                           "\xEF\xBB\xBF"
                           "1+1\r\n2\xC3\xB7"
                           "4\n\n3\xC2\xB2\n5/0");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2\n0.5\n0\n9\ninfinity\n");

    // Many lines go through the buffered input and output in one piece.
    std::string input;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        input += std::to_string(i) + "+1\n";
        expected += std::to_string(i + 1) + "\n";
    }
    r = RunEval({}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(RunEval({}, "").out, "");
}

TEST(EvalCommandTest, Options) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Values may follow an option as the next argument or after an equals sign. In base 2, 0-1
    // shows 32 ones, the 32-bit two's complement of -1. After "--", "--2" is a double negation and
    // gives 2.
    const Case cases[] = {
        {{"--base", "16", "FF+1"}, "100\n"},
        {{"--base=2", "0-1"}, "11111111111111111111111111111111\n"},
        {{"--angle", "rad", "sin(pi/2)"}, "1\n"},
        {{"--angle=grad", "sin(100)"}, "1\n"},
        {{"--display", "12345678901234"}, "1.2345678901234e+013\n"},
        {{"--display", "--notation", "sci", "1234.5"}, "1.2345e+003\n"},
        {{"--display", "--notation=eng", "0.05"}, "50e-003\n"},
        {{"--display", "--notation", "fixed", "1/3"}, "0.33333333333\n"},
        {{"--display", "--base", "2", "1000000000000000000000-1"}, "Display too large\n"},
        {{"--display", "1/0"}, "infinity\n"},
        {{"--", "--2", "--base"}, "2\nsyntax error\n"},
    };
    for (const Case& c : cases) {
        ProgramRun r = RunEval(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.out, c.expected) << c.args[0] << " " << c.args.back();
    }
    ProgramRun help = RunEval({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: numvex-eval"), std::string::npos);
}

TEST(EvalCommandTest, BadOptionsExitWithStatusTwo) {
    // The values lie just outside the range (1 and 37), are not wholly numbers (16x), are unknown
    // words, or are absent.
    const std::vector<std::string> cases[] = {
        {"--base", "1", "1"}, {"--base", "x"},       {"--base=37"},   {"--base"},
        {"--angle", "turns"}, {"--notation", "hex"}, {"--nope", "1"}, {"--base", "16x"},
    };
    for (const auto& args : cases) {
        // Input is supplied so that an option error that fell through to reading lines would show
        // up as "2" on standard output.
        ProgramRun r = RunEval(args, "1+1\n");
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_NE(r.err.find("numvex-eval:"), std::string::npos) << args[0];
    }
}

}  // namespace
