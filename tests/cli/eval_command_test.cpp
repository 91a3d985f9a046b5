// numvex-eval as a user runs it: arguments, standard input, exit status.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;
};

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class EvalCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/numvex-eval-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        std::ifstream program(m_program);
        ASSERT_TRUE(program.good()) << m_program << " is missing: build the numvex-eval target";
    }

    void TearDown() override {
        if (!m_folder.empty()) {
            std::system(("rm -rf " + Quote(m_folder)).c_str());
        }
    }

    RunResult Run(const std::vector<std::string>& args, const std::string& input = "") {
        const std::string in = m_folder + "/in";
        const std::string out = m_folder + "/out";
        const std::string err = m_folder + "/err";
        std::ofstream(in, std::ios::binary) << input;
        std::string command = Quote(m_program);
        for (const std::string& arg : args) {
            command += " " + Quote(arg);
        }
        command += " <" + Quote(in) + " >" + Quote(out) + " 2>" + Quote(err);
        RunResult result;
        int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    const std::string m_program = NUMVEX_BINARY_DIR "/numvex-eval";
    std::string m_folder;
};

TEST_F(EvalCommandTest, EachArgumentIsOneExpression) {
    RunResult r =
        Run({"2+3\xC3\x97"
             "4",
             "8*2/4", "-2^2", "0.3-0.1", "sqrt(-1)", "1/0", "+5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "14\n4\n4\n0.2\nimaginary\ninfinity\nsyntax error\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(EvalCommandTest, WithoutArgumentsEachInputLineIsOneExpression) {
    RunResult r = Run({},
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
    r = Run({}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(Run({}, "").out, "");
}

TEST_F(EvalCommandTest, Options) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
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
        RunResult r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.out, c.expected) << c.args[0] << " " << c.args.back();
    }
    RunResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: numvex-eval"), std::string::npos);
}

TEST_F(EvalCommandTest, BadOptionsExitWithStatusTwo) {
    const std::vector<std::string> cases[] = {
        {"--base", "1", "1"}, {"--base", "x"},       {"--base=37"},   {"--base"},
        {"--angle", "turns"}, {"--notation", "hex"}, {"--nope", "1"}, {"--base", "16x"},
    };
    for (const auto& args : cases) {
        RunResult r = Run(args, "1+1\n");
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_NE(r.err.find("numvex-eval:"), std::string::npos) << args[0];
    }
}

}  // namespace
