// numvex-eval --help names everything the program accepts: each option and sub-command in the
// list below is first shown to work (so the list cannot name a thing the program lacks), then
// looked up in the help text.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

ProgramRun RunEval(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(NUMVEX_BINARY_DIR "/numvex-eval", args, input);
}

// The history options work on a tape of the test's own, never the user's.
class OwnDataFolder {
public:
    OwnDataFolder() {
        char folder[] = "/tmp/numvex_help_data_XXXXXX";
        m_folder = mkdtemp(folder) != nullptr ? folder : "";
        const char* old = std::getenv("XDG_DATA_HOME");
        m_hadOld = old != nullptr;
        m_old = m_hadOld ? old : "";
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    }
    ~OwnDataFolder() {
        if (m_hadOld) {
            setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    bool IsValid() const { return !m_folder.empty(); }

private:
    std::string m_folder;
    std::string m_old;
    bool m_hadOld = false;
};

TEST(HelpTextTest, EveryOptionAndSubCommandThatWorksIsListed) {
    const OwnDataFolder data;
    ASSERT_TRUE(data.IsValid());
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
        {"--history ", {"--history"}},
        {"--history-clear", {"--history-clear"}},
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
