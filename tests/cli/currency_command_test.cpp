// numvex-eval currency as a user runs it: the built program over rate files in a private folder.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_text.h"
#include "tests/support/program_run.h"
#include "tools/core/currency_converter.h"
#include "tools/core/reference_rates.h"

namespace {

namespace fs = std::filesystem;

// Adjacent string literals are joined by the compiler, so the build has to define
// NUMVEX_BINARY_DIR as a quoted string.
constexpr char kProgram[] = NUMVEX_BINARY_DIR "/numvex-eval";
// The address is only written into the rate file as the origin of the rates, and --list must show
// it again in its first line.
constexpr char kSource[] = "http://127.0.0.1:8000/eurofxref-daily.xml";

// A day of the bank's feed, units per euro.
const ReferenceRates kFeed = {
    "2026-12-11", {{"USD", 1.0705}, {"JPY", 163.52}, {"GBP", 0.84315}, {"CHF", 0.9412}}};

// Gives each test a folder of its own with a rate file made from kFeed. Tests may overwrite that
// file or add folders beside it, since SetUp builds everything anew and TearDown removes the whole
// folder.
class CurrencyCommandTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "numvex-currency-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_rateFile = (m_folder / "Currency.ini").string();
        CCurrencyConverter builtIn;
        builtIn.LoadRates(std::string());
        std::string text;
        ASSERT_EQ(MakeRateFile(kFeed, builtIn, kSource, "2026-12-15", &text),
                  FeedVerdict::kAccepted);
        WriteFile(m_rateFile, text);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Takes the words by value because it puts the sub-command's name in front of them before
    // starting the program.
    ProgramRun Currency(std::vector<std::string> words) {
        words.insert(words.begin(), "currency");
        return RunProgram(kProgram, words);
    }

    fs::path m_folder;
    std::string m_rateFile;
};

TEST_F(CurrencyCommandTest, ConvertsAtTheFeedsCrossRate) {
    for (const char* from : {"GBP", "gbp"}) {
        const ProgramRun run = Currency({"--rates", m_rateFile, from, "JPY", "100"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(SplitLines(run.out).size(), 1u) << run.out;
        // The feed counts units per euro, so pounds become euros by division and yen by
        // multiplication: 100 / 0.84315 * 163.52 is about 19393.94. Comparing the quotient with 1
        // makes the tolerance relative to the size of the result.
        EXPECT_NEAR(std::stod(run.out) / (100 * 163.52 / 0.84315), 1.0, 1e-9) << run.out;
    }
    // The result is the converter's own text: 15 significant digits.
    CCurrencyConverter converter;
    converter.LoadRates(m_rateFile);
    converter.SetFromCurrency(converter.FindCurrency("CHF"));
    converter.SetToCurrency(converter.FindCurrency("EUR"));
    converter.SetInput("2.5");
    std::string expected;
    converter.GetResultText(&expected);
    // This call also covers the joined form --rates=FILE and a target code in small letters.
    EXPECT_EQ(Currency({"--rates=" + m_rateFile, "CHF", "eur", "2.5"}).out, expected + "\n");
}

TEST_F(CurrencyCommandTest, ListsTheDayOfTheRatesAndEveryCurrencyInDollars) {
    const ProgramRun run = Currency({"--list", "--rates", m_rateFile});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out);
    ASSERT_EQ(lines.size(), 82u);
    EXPECT_EQ(lines[0], std::string("rates of 2026-12-11 from ") + kSource);
    EXPECT_EQ(lines[1], "USD\t1\tUnited States Dollar");
    EXPECT_EQ(lines[2], "EUR\t1.0705\tEuropean Monetary Union");
    // Dollars per pound come from two feed rates: 1.0705 / 0.84315 = 1.26964359841072.
    EXPECT_EQ(lines[63], "GBP\t1.26964359841072\tPound Sterling");
    // The feed has no mark. Its value follows from the euro's, at the permanently set 1.95583
    // marks per euro: 1.0705 / 1.95583 = 0.547337958820552.
    EXPECT_EQ(lines[30], "DEM\t0.547337958820552\tGerman Deutsche mark");
    EXPECT_EQ(lines[81], "VEB\t0.000829\tVenezuelan Bolivar");
}

TEST_F(CurrencyCommandTest, RateFilesWithoutADayAndTheBuiltInRatesSaySo) {
    // A rate in the file is the dollar value of one unit, so EUR=2 turns 3 euros into 6 dollars
    // below. The file names no day, and the heading has to say so.
    WriteFile(m_rateFile, "[Conversions]\r\nEUR=2\r\n");
    ProgramRun run = Currency({"--rates", m_rateFile, "--list"});
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(SplitLines(run.out).empty());
    EXPECT_EQ(SplitLines(run.out)[0], "rates of an unknown date");
    EXPECT_EQ(Currency({"--rates", m_rateFile, "EUR", "USD", "3"}).out, "6\n");

    // Text without any rates does not stop the command: it goes on with the built-in rates, where
    // a euro is worth 1.6427 dollars (100 / 1.6427 = 60.875388...).
    WriteFile(m_rateFile, "not a rate file");
    run = Currency({"--rates", m_rateFile, "--list"});
    ASSERT_FALSE(SplitLines(run.out).empty());
    EXPECT_EQ(SplitLines(run.out)[0], "built-in rates");
    EXPECT_EQ(Currency({"--rates", m_rateFile, "USD", "EUR", "100"}).out, "60.875388080599\n");
}

// Without --rates the application folder's rate file serves, found as the application finds
// its folder: beside the program when that holds Skins/ and is writable, else in the user's data
// folder.
TEST_F(CurrencyCommandTest, WithoutRatesTheApplicationFoldersFileServes) {
    const fs::path portable = m_folder / "portable";
    fs::create_directories(portable / "Skins");
    fs::create_directories(portable / "Currency");
    fs::copy_file(kProgram, portable / "numvex-eval");
    // This file says 2 and the one in the data folder below says 4, so the converted value alone
    // tells which file was read.
    WriteFile((portable / "Currency/Currency.ini").string(), "[Conversions]\r\nEUR=2\r\n");
    ProgramRun run =
        RunProgram((portable / "numvex-eval").string(), {"currency", "EUR", "USD", "1"});
    EXPECT_EQ(run.out, "2\n") << run.err;

    // There is no Skins folder beside this copy of the program, which sends it to the user's data
    // folder.
    const fs::path installed = m_folder / "bin";
    fs::create_directories(installed);
    fs::copy_file(kProgram, installed / "numvex-eval");
    const fs::path data = m_folder / "data";
    fs::create_directories(data / "Tarnwell/Numvex/Currency");
    WriteFile((data / "Tarnwell/Numvex/Currency/Currency.ini").string(),
              "[Conversions]\r\nEUR=4\r\n");
    const char* before = getenv("XDG_DATA_HOME");
    // The text is copied because the pointer from getenv may no longer be valid after setenv. The
    // null check is kept apart so that a variable that was unset is unset again, not left empty.
    const std::string saved = before != nullptr ? before : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    run = RunProgram((installed / "numvex-eval").string(), {"currency", "EUR", "USD", "1"});
    if (before != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(run.out, "4\n") << run.err;
}

TEST_F(CurrencyCommandTest, MistakesAreToldOnStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> words;
        const char* told;  // part of the message
    };
    // RATES stands for the path of the rate file, which is known only once SetUp has made the
    // folder; the loop below puts it in.
    const Case cases[] = {
        {{"--rates", "RATES", "GBP", "XYZ", "1"}, "unknown currency \"XYZ\""},
        {{"--rates", "RATES", "GB", "JPY", "1"}, "unknown currency \"GB\""},
        {{"--rates", "RATES", "GBP", "JPY"}, "usage: numvex-eval currency"},
        {{"--rates", "RATES", "--list", "GBP"}, "usage: numvex-eval currency"},
        {{"GBP", "JPY", "1", "--rates"}, "--rates needs a file"},
        {{"--rates", "/nonexistent/Currency.ini", "GBP", "JPY", "1"}, "cannot read the rate file"},
        {{"--rates", "RATES", "--fast", "GBP", "JPY", "1"}, "unknown option '--fast'"},
    };
    // Each case is copied, since the table is const and the placeholder is replaced in the words.
    for (Case c : cases) {
        for (std::string& word : c.words) {
            if (word == "RATES") {
                word = m_rateFile;
            }
        }
        const ProgramRun run = Currency(c.words);
        EXPECT_EQ(run.status, 2) << c.told;
        EXPECT_EQ(run.out, "") << c.told;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    }
    // An unknown currency is answered with the codes that are known.
    const ProgramRun run = Currency({"--rates", m_rateFile, "GBP", "XYZ", "1"});
    // The known codes appear in the order of the list, from USD at its start to VEB at its end.
    EXPECT_NE(run.err.find("USD EUR XOF"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("VEB"), std::string::npos) << run.err;
}

}  // namespace
