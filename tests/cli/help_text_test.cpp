// numvex-eval --help names everything the program accepts: each option and sub-command in the
// list below is first shown to work (so the list cannot name a thing the program lacks), then
// looked up in the help text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

ProgramRun RunEval(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(NUMVEX_BINARY_DIR "/numvex-eval", args, input);
}

TEST(HelpTextTest, EveryOptionAndSubCommandThatWorksIsListed) {
    struct Case {
        const char* listed;  // what the help text must show
        std::vector<std::string> use;
    };
    const Case cases[] = {
        {"--base", {"--base", "16", "F+1"}},
        {"--angle", {"--angle", "rad", "1"}},
        {"--display", {"--display", "1"}},
        {"--notation", {"--display", "--notation", "sci", "1"}},
        {"--help", {"--help"}},
        {"-- ", {"--", "1"}},
        {"--keys", {"--keys", "0:1"}},
        {"--mode", {"--keys", "0:1", "--mode", "1"}},
        {"--stack", {"--keys", "0:1", "--stack", "5"}},
        {"--repeated-equals", {"--keys", "0:1", "--repeated-equals", "0"}},
        {"convert", {"convert", "Distance", "km", "m", "1"}},
        {"currency",
         {"currency", "--rates", NUMVEX_SOURCE_DIR "/tests/fixtures/ini/edge_cases.ini", "USD",
          "EUR", "1"}},
        {"--list", {"currency", "--list"}},
        {"--rates",
         {"currency", "--rates", NUMVEX_SOURCE_DIR "/tests/fixtures/ini/edge_cases.ini", "--list"}},
    };
    const ProgramRun help = RunEval({"--help"});
    ASSERT_EQ(help.status, 0);
    for (const Case& c : cases) {
        const ProgramRun run = RunEval(c.use);
        EXPECT_EQ(run.status, 0) << c.listed << ": " << run.err;
        EXPECT_NE(help.out.find(c.listed), std::string::npos) << c.listed << " is not in --help";
    }
    // The exit statuses a script may test are told too.
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
}

}  // namespace
