// numvex-eval --history and --history-clear: the application's tape read with the tape's own
// code, from the folder the environment names.
#include "cli/history_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/history_tape.h"
#include "tests/support/program_run.h"

namespace fs = std::filesystem;

namespace {

// Makes an entry whose number n shows up again in the time, mode, result and value. The base time
// is 2024-12-31 12:00:00 UTC, so n = 1 prints as 12:00:01Z. The result need not fit the
// expression, which proves that the command prints what is stored and calculates nothing.
HistoryEntry Entry(int n, const std::string& expression) {
    HistoryEntry entry;
    entry.time = 1735646400 + n;
    entry.mode = n;
    entry.base = 10;
    entry.expression = expression;
    entry.result = std::to_string(n);
    entry.value = std::to_string(n);
    return entry;
}

// Each test works on a tape in a new folder under /tmp, and no tape file exists until a test
// appends to it.
class HistoryCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/numvex_history_cli_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        // The folder takes the place of XDG_DATA_HOME, so the tape lies where the program itself
        // looks once that variable names the folder.
        m_path = HistoryFilePath(m_folder.c_str(), nullptr);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    int Run(const std::vector<std::string>& args) {
        // The streams belong to the fixture and a test may call Run several times, so the text of
        // the run before is dropped first.
        m_out.str("");
        m_err.str("");
        return RunHistoryCommand(args, m_path, m_out, m_err);
    }

    std::string m_folder;
    std::string m_path;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST(HistoryFilePath, TheApplicationsDataFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* path;
    };
    // An empty XDG_DATA_HOME counts as unset and falls back to the home folder. Each element is
    // written as Case{...} because the loop can deduce a list type only from elements of one named
    // type.
    for (const Case& c : {
             Case{"/data", "/home/u", "/data/Tarnwell/Numvex/History.txt"},
             Case{nullptr, "/home/u", "/home/u/.local/share/Tarnwell/Numvex/History.txt"},
             Case{"", "/home/u", "/home/u/.local/share/Tarnwell/Numvex/History.txt"},
             // The application's toolkit takes a relative one from the working folder too.
             Case{"relative/data", "/home/u", "relative/data/Tarnwell/Numvex/History.txt"},
         }) {
        EXPECT_EQ(HistoryFilePath(c.xdgDataHome, c.home), c.path)
            << (c.xdgDataHome != nullptr ? c.xdgDataHome : "(unset)");
    }
}

TEST(HistoryOption, IsAskedForBeforeAnyDoubleDash) {
    EXPECT_TRUE(HasHistoryOption({"--history"}));
    EXPECT_TRUE(HasHistoryOption({"--history-clear"}));
    EXPECT_FALSE(HasHistoryOption({"--", "--history"}));
    // The whole word has to match; a longer word beginning with --history is no history option.
    EXPECT_FALSE(HasHistoryOption({"--historyx", "1+1"}));
}

TEST_F(HistoryCommandTest, PrintsEachEntryAsTheFileKeepsItAndLeavesDamagedLinesOut) {
    {
        // The tape object ends with this block, before the file is extended by other means and
        // read by the command.
        CHistoryTape tape(m_path);
        // \xD7 is the multiplication sign in CP1252, the tape's encoding; the expected output has
        // it in UTF-8. The literal is split so that the 4 does not join the escape.
        ASSERT_TRUE(tape.Append(Entry(1,
                                      "2+3\xD7"
                                      "4")));
        ASSERT_TRUE(tape.Append(Entry(3, "5-1")));
    }
    std::ofstream(m_path, std::ios::app) << "damaged\n";
    EXPECT_EQ(Run({"--history"}), 0);
    EXPECT_EQ(m_out.str(),
              "2024-12-31T12:00:01Z\t1\t10\t2+3×4\t1\t1\n"
              "2024-12-31T12:00:03Z\t3\t10\t5-1\t3\t3\n");
    // The damaged line is counted on standard error only, while the status stays 0 and the good
    // entries are printed.
    EXPECT_NE(m_err.str().find("1 damaged line"), std::string::npos) << m_err.str();
}

TEST_F(HistoryCommandTest, ClearEmptiesTheTapeAndAMissingTapeIsEmpty) {
    ASSERT_TRUE(CHistoryTape(m_path).Append(Entry(1, "1+0")));
    EXPECT_EQ(Run({"--history-clear"}), 0);
    // Clearing removes the file itself, so the --history and second --history-clear below meet a
    // missing tape, and both must succeed.
    EXPECT_FALSE(fs::exists(m_path));
    EXPECT_EQ(Run({"--history"}), 0);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "");
    EXPECT_EQ(Run({"--history-clear"}), 0);
}

TEST_F(HistoryCommandTest, AnyOtherArgumentIsRefused) {
    // The history options stand alone: an expression, the other history option or a calculator
    // option beside them is an error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--history", "1+1"},
                                                 {"--history", "--history-clear"},
                                                 {"--base", "16", "--history"}}) {
        EXPECT_EQ(Run(args), 2) << args.back();
        EXPECT_NE(m_err.str().find("--history"), std::string::npos);
    }
}

TEST_F(HistoryCommandTest, TheProgramFindsTheTapeWhereXdgDataHomeSays) {
    ASSERT_TRUE(CHistoryTape(m_path).Append(Entry(2,
                                                  "6\xF7"
                                                  "3")));
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old != nullptr ? old : "";
    // The variable is set in the test's own environment for the started program to find. Both runs
    // and the file check finish before it is put back, and the results are compared after that.
    setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    const ProgramRun shown = RunProgram(NUMVEX_BINARY_DIR "/numvex-eval", {"--history"});
    const ProgramRun cleared = RunProgram(NUMVEX_BINARY_DIR "/numvex-eval", {"--history-clear"});
    const bool gone = !fs::exists(m_path);
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "2024-12-31T12:00:02Z\t2\t10\t6÷3\t2\t2\n");
    EXPECT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_TRUE(gone);
}

}  // namespace
