// The built numvex-eval end to end: what main() adds to the dispatch the other tests call in
// process (the real argument vector, standard streams and exit status).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/command_line_run.h"
#include "tests/support/program_run.h"

namespace {

ProgramRun RunBuiltProgram(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(NUMVEX_BINARY_DIR "/numvex-eval", args, input);
}

// UTF-8 arguments reach each front end unchanged and their UTF-8 output comes back byte for byte,
// with the exit status the dispatch returned.
TEST(NumvexEvalProgramTest, ArgumentsOutputAndExitStatusMatchTheDispatch) {
    const std::vector<std::vector<std::string>> cases = {
        {"convert", "Temperature", "Fahrenheit", "\u00B0C", "212"},
        {"--mode", "1", "--keys", "0:2 1:2 0:4 5:0"},
        {"2\xC3\x97"
         "3",
         "1/0"},
        {"--base", "1", "1"},
        {"convert", "Clothing", "US", "UK", "9"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const ProgramRun program = RunBuiltProgram(args);
        const ProgramRun inProcess = RunEval(args);
        EXPECT_EQ(program.status, inProcess.status) << program.err;
        EXPECT_EQ(program.out, inProcess.out);
        EXPECT_EQ(program.err, inProcess.err);
    }
    EXPECT_EQ(RunBuiltProgram({"convert", "Temperature", "Fahrenheit", "\u00B0C", "212"}).out,
              "100\n");
    EXPECT_EQ(RunBuiltProgram({"--mode", "1", "--keys", "0:2 1:2"}).out, "2\t\n\t\xC3\x97\n");
    const ProgramRun bad = RunBuiltProgram({"--base", "1", "1"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("numvex-eval:"), std::string::npos);
}

// Without arguments each line of the real standard input is one expression; a long input goes
// through the unsynchronised streams whole and in order.
TEST(NumvexEvalProgramTest, ReadsEveryLineOfStandardInput) {
    std::string input = "\xEF\xBB\xBF";
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        input += std::to_string(i) + "\xC3\x97" + "2\r\n";
        expected += std::to_string(i * 2) + "\n";
    }
    const ProgramRun run = RunBuiltProgram({}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

}  // namespace
