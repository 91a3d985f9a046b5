/*
 * Checks the currency table and its arithmetic: built-in rates in dollars per unit, a rate file
 * that overrides some of them, and conversions worked out as amount * from rate / to rate. The
 * fixture supplies a temporary folder and a file path at which nothing exists until WriteRateFile
 * is called, so a test chooses between built-in and file rates by what it does before LoadRates.
 * Convert then selects two currencies, sets the amount and fetches the result as text. Calls
 * checked for success return 1, or 0 when refused, and table indexes run from 0 to 80.
 */
#include "tools/core/currency_converter.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// A private folder for rate files, removed with the test.
class RateFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "numvex-rates-XXXXXX");
        // mkdtemp replaces the X's inside pattern, so the folder's real name can be read from it
        // only afterwards. If it fails, the test body is skipped but TearDown still runs, with
        // m_folder still empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_path = (m_folder / "Currency.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void WriteRateFile(const std::string& content) {
        // Truncating leaves no tail of a longer earlier file, and binary mode keeps the line ends
        // as given. The stream is flushed and closed on return, so a LoadRates that follows sees
        // the whole content.
        std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
        file << content;
    }

    std::string RateText(const CCurrencyConverter& converter, int index) {
        std::string text;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; after a
        // failure the test goes on with whatever text holds.
        EXPECT_EQ(converter.GetRateText(index, &text), 1);
        return text;
    }

    std::string Convert(CCurrencyConverter& converter, int from, int to, const char* amount) {
        // The amount goes in last. A result stays as it was until the next SetInput even when the
        // rates change, so with both selections already made the text fetched here belongs to
        // them.
        EXPECT_EQ(converter.SetFromCurrency(from), 1);
        EXPECT_EQ(converter.SetToCurrency(to), 1);
        EXPECT_EQ(converter.SetInput(amount), 1);
        std::string result;
        EXPECT_EQ(converter.GetResultText(&result), 1);
        return result;
    }

    std::filesystem::path m_folder;
    std::string m_path;
};

// Positions in the built-in table, not codes; the rows of BuiltInTableWithoutARateFile tie them to
// USD, EUR and GBP. A table in another order would need new numbers here and wherever a bare index
// such as 42 or 74 is used.
constexpr int kUsd = 0;
constexpr int kEur = 1;
constexpr int kGbp = 62;

TEST_F(RateFileTest, BeforeTheFirstLoadTheTableIsEmpty) {
    CCurrencyConverter converter;
    EXPECT_EQ(converter.GetCurrencyCount(), 0);
    // The initial value of result shows that GetResultText really clears the string: an amount is
    // accepted without a table, but there are no currencies to convert it with.
    std::string code, name, symbol, result = "untouched";
    EXPECT_EQ(converter.GetCurrency(0, &code, &name, &symbol), 0);
    EXPECT_EQ(converter.SetFromCurrency(0), 0);
    EXPECT_EQ(converter.SetInput("100"), 1);
    EXPECT_EQ(converter.GetResultText(&result), 1);
    EXPECT_EQ(result, "");
    EXPECT_EQ(converter.SetInput(nullptr), 0);
}

TEST_F(RateFileTest, BuiltInTableWithoutARateFile) {
    CCurrencyConverter converter;
    EXPECT_EQ(converter.LoadRates(m_path), 1);
    ASSERT_EQ(converter.GetCurrencyCount(), 81);

    struct Row {
        int index;
        const char* code;
        const char* name;
        const char* symbol;
        const char* rate;
    };
    // Samples from both ends and the middle of the table. Symbols beyond ASCII are single bytes,
    // such as 0xA3 for the pound, not UTF-8 sequences, and blanks as in "S/. " belong to the
    // symbol. Rates are rounded to six decimals: 1 / 1.98 shows as 0.505051.
    const Row rows[] = {
        {0, "USD", "United States Dollar", "$", "1.000000"},
        {1, "EUR", "European Monetary Union", "\x80", "1.642700"},
        {7, "BBD", "Barbados Dollar", "BD$", "0.505051"},
        {13, "KYD", "Cayman Islands Dollar", "CI$", "1.176471"},
        {21, "DJK", "Djiboutian Franc", "DF", "0.005627"},
        {30, "GHC", "Ghanaian Cedi", "\xA2", "0.000153"},
        {42, "JPY", "Japanese Yen", "\xA5", "0.012325"},
        {46, "LUF", "Luxenbourg Franc", "LuxF", "0.029748"},
        {58, "PEN", "Peruvian New Sol", "S/. ", "0.382300"},
        {62, "GBP", "Pound Sterling", "\xA3", "2.337100"},
        {64, "ROL", "Romanian Leu", "lei", "0.000041"},
        {69, "ZAR", "South African Rand", "R ", "0.191900"},
        {77, "TTD", "Trinidad & Tobago Dollar", "TT$", "0.215300"},
        {80, "VEB", "Venezuelan Bolivar", "bs", "0.000829"},
    };
    for (const Row& row : rows) {
        std::string code, name, symbol;
        ASSERT_EQ(converter.GetCurrency(row.index, &code, &name, &symbol), 1);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(name, row.name);
        EXPECT_EQ(symbol, row.symbol);
        EXPECT_EQ(RateText(converter, row.index), row.rate) << row.code;
    }

    // The codes must differ because rate files address currencies by code; insert reports false in
    // second for a repeated one. Sizes are counted in bytes.
    std::set<std::string> codes;
    for (int i = 0; i < 81; ++i) {
        std::string code, name, symbol;
        converter.GetCurrency(i, &code, &name, &symbol);
        EXPECT_EQ(code.size(), 3u);
        EXPECT_LE(symbol.size(), 4u);
        EXPECT_LT(name.size(), 40u);
        EXPECT_TRUE(codes.insert(code).second) << code;
    }

    // One step past either end is refused, and so is a null output pointer even when the index is
    // valid.
    std::string code, name, symbol;
    EXPECT_EQ(converter.GetCurrency(81, &code, &name, &symbol), 0);
    EXPECT_EQ(converter.GetCurrency(-1, &code, &name, &symbol), 0);
    EXPECT_EQ(converter.GetCurrency(0, &code, nullptr, &symbol), 0);
    EXPECT_EQ(converter.GetRateText(81, &code), 0);
    EXPECT_EQ(converter.SetToCurrency(81), 0);
}

TEST_F(RateFileTest, ConvertsWithFifteenDigits) {
    // From dollars to euros, 100 * 1 / 1.6427 = 60.8753880805990 at 15 digits, and the trailing
    // zero is dropped. From euros to pounds it is 10 * 1.6427 / 2.3371. Text that is no number
    // counts as 0, and exponents are written with three digits.
    CCurrencyConverter converter;
    converter.LoadRates(m_path);
    EXPECT_EQ(Convert(converter, kUsd, kEur, "100"), "60.875388080599");
    EXPECT_EQ(Convert(converter, kEur, kUsd, "100"), "164.27");
    EXPECT_EQ(Convert(converter, kEur, kGbp, "10"), "7.02879637157161");
    EXPECT_EQ(Convert(converter, kGbp, kGbp, "7"), "7");
    EXPECT_EQ(Convert(converter, kUsd, kUsd, "abc"), "0");
    // The whole number is kept, longer than the 19 characters a fixed field would hold.
    EXPECT_EQ(Convert(converter, kUsd, kEur, "-1e20"), "-6.0875388080599e+019");
}

struct RateFileCase {
    // Also becomes the last part of the test's name, so labels must be unique and made of letters,
    // digits or underscores.
    const char* label;
    const char* content;
    const char* eurRate;  // as GetRateText writes it
    const char* usdRate;
    const char* gbpRate;
};

// Inheriting from both keeps the folder and helpers of RateFileTest and adds GetParam, which a
// plain fixture lacks.
class RateFileContentTest : public RateFileTest,
                            public testing::WithParamInterface<RateFileCase> {};

TEST_P(RateFileContentTest, OverridesOnlyTheKeysItHas) {
    const RateFileCase& c = GetParam();
    WriteRateFile(c.content);
    CCurrencyConverter converter;
    // Loading succeeds even when the file holds nothing usable, such as a web page saved in its
    // place; success means there is a table, not that the file contributed to it.
    EXPECT_EQ(converter.LoadRates(m_path), 1);
    EXPECT_EQ(converter.GetCurrencyCount(), 81);
    EXPECT_EQ(RateText(converter, kEur), c.eurRate);
    EXPECT_EQ(RateText(converter, kUsd), c.usdRate);
    EXPECT_EQ(RateText(converter, kGbp), c.gbpRate);
    // A currency the file does not name keeps its built-in rate.
    EXPECT_EQ(RateText(converter, 42), "0.012325");
}

// Section and key names match in either case, but a key must match whole: EURO does not set EUR. A
// value counts up to its first unreadable character, so 2.5xyz gives 2.5 while abc gives 0 and is
// passed over. EUR=9 in the web page lies outside the section and is not read.
INSTANTIATE_TEST_SUITE_P(
    Contents, RateFileContentTest,
    testing::Values(RateFileCase{"Plain", "[Conversions]\r\nUSD=1\r\nEUR=1.2431\r\n", "1.243100",
                                 "1.000000", "2.337100"},
                    RateFileCase{"LowerCaseKey", "[Conversions]\r\neur=2\r\n", "2.000000",
                                 "1.000000", "2.337100"},
                    RateFileCase{"LowerCaseSection", "[conversions]\nGBP=1.5\n", "1.642700",
                                 "1.000000", "1.500000"},
                    RateFileCase{"UnknownCodes", "[Conversions]\r\nXYZ=5\r\nEURO=3\r\nGBP=1.9\r\n",
                                 "1.642700", "1.000000", "1.900000"},
                    RateFileCase{"NonNumericValue", "[Conversions]\r\nEUR=abc\r\nGBP=2.5xyz\r\n",
                                 "1.642700", "1.000000", "2.500000"},
                    RateFileCase{"ValueTooLargeForARate", "[Conversions]\r\nEUR=1e400\r\n",
                                 "1.642700", "1.000000", "2.337100"},
                    RateFileCase{"OtherSection", "[Rates]\r\nEUR=3\r\n", "1.642700", "1.000000",
                                 "2.337100"},
                    RateFileCase{"WebPage",
                                 "<!DOCTYPE html>\n<html><head><title>Not Found</title></head>\n"
                                 "<body><h1>404 Not Found</h1><p>EUR=9</p></body></html>\n",
                                 "1.642700", "1.000000", "2.337100"},
                    RateFileCase{"Empty", "", "1.642700", "1.000000", "2.337100"}),
    [](const testing::TestParamInfo<RateFileCase>& info) { return info.param.label; });

// A rate that is no positive finite number would show an amount as nothing (and hand an empty
// value to the calculator), as negative or as infinite: the built-in rate serves instead.
TEST_F(RateFileTest, ARateThatIsNoPositiveFiniteNumberIsTreatedAsMissing) {
    // Several of these fail only after being read: 0x10 stops at the x and gives 0, while 1e400
    // overflows to infinity.
    const char* const values[] = {"0",   "0.0", "-0",    "-1.5", "-1e400", "abc", "",
                                  "inf", "nan", "1e400", "0x10", ".",      "-"};
    for (const char* value : values) {
        // The valid GBP line comes last to show that a bad value costs only its own currency and
        // does not end the reading.
        WriteRateFile(std::string("[Conversions]\r\nEUR=") + value + "\r\nCHF=" + value +
                      "\r\nGBP=2\r\n");
        // A new converter for each value, so that no rate from the previous file can be carried
        // over.
        CCurrencyConverter converter;
        converter.LoadRates(m_path);
        EXPECT_EQ(RateText(converter, kEur), "1.642700") << value;
        EXPECT_EQ(RateText(converter, 74), "1.233500") << value;
        EXPECT_EQ(RateText(converter, kGbp), "2.000000") << value;
        EXPECT_EQ(Convert(converter, kUsd, kEur, "100"), "60.875388080599") << value;
        EXPECT_EQ(Convert(converter, kEur, kUsd, "100"), "164.27") << value;
    }
    // The smallest positive rates still count.
    WriteRateFile("[Conversions]\r\nEUR=0.000001\r\nCHF=1e-300\r\n");
    CCurrencyConverter converter;
    converter.LoadRates(m_path);
    EXPECT_EQ(RateText(converter, kEur), "0.000001");
    // 100 * 0.000001 / 1 = 0.0001, so the tiny rate is really used and not replaced by the
    // built-in one.
    EXPECT_EQ(Convert(converter, kEur, kUsd, "100"), "0.0001");
}

TEST_F(RateFileTest, CountsTheRatesTheReaderWouldUse) {
    struct Case {
        const char* text;
        int count;
    };
    const Case cases[] = {
        {"[Conversions]\r\nGBP=3\r\nEUR=1.2431\r\n", 2},
        {"[Conversions]\r\nGBP=3\r\nEUR=0\r\nCHF=abc\r\nXYZ=3\r\n", 1},
        // The reader stops at two empty lines in a row.
        {"[Conversions]\r\n\r\n\r\nGBP=3\r\nEUR=2\r\n", 0},
        {"[Rates]\r\nEUR=2\r\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCurrencyConverter::CountUsableRates(c.text), c.count) << c.text;
        // The same text as a rate file: the currencies counted are the ones that change.
        WriteRateFile(c.text);
        CCurrencyConverter fromFile;
        fromFile.LoadRates(m_path);
        CCurrencyConverter builtIn;
        builtIn.LoadRates("");
        int changed = 0;
        for (int i = 0; i < 81; ++i) {
            // Compares the six-decimal texts, so a usable rate in a case must differ visibly from
            // the built-in one: EUR=1.6427 would be counted by CountUsableRates but not show as a
            // change here.
            changed += RateText(fromFile, i) != RateText(builtIn, i) ? 1 : 0;
        }
        EXPECT_EQ(changed, c.count) << c.text;
    }
}

TEST_F(RateFileTest, ReloadKeepsSelectionsAndTheLastFileWhenItVanishes) {
    WriteRateFile("[Conversions]\r\nEUR=2\r\n");
    CCurrencyConverter converter;
    converter.LoadRates(m_path);
    // 100 / 2 = 50; after the reload with EUR=4 the same amount gives 25, but only once it is set
    // again.
    EXPECT_EQ(Convert(converter, kUsd, kEur, "100"), "50");

    // A download replaced the file: the same path is read again.
    WriteRateFile("[Conversions]\r\nEUR=4\r\n");
    EXPECT_EQ(converter.LoadRates(), 1);
    EXPECT_EQ(converter.GetFromCurrency(), kUsd);
    EXPECT_EQ(converter.GetToCurrency(), kEur);
    EXPECT_EQ(RateText(converter, kEur), "4.000000");
    std::string result;
    converter.GetResultText(&result);
    EXPECT_EQ(result, "50");  // recalculated only with the next amount
    converter.SetInput("100");
    converter.GetResultText(&result);
    EXPECT_EQ(result, "25");

    std::filesystem::remove(m_path);
    // With the file gone, the rates last read stay in force instead of falling back to the
    // built-in 1.6427, and the path is remembered for later reloads.
    EXPECT_EQ(converter.LoadRates(), 1);
    EXPECT_EQ(converter.GetCurrencyCount(), 81);
    EXPECT_EQ(RateText(converter, kEur), "4.000000");
    EXPECT_EQ(converter.GetRateFilePath(), m_path);
}

TEST_F(RateFileTest, ARateFileThatIsNoRegularFileCountsAsAbsent) {
    // Opening a FIFO for reading normally blocks until a writer opens it. Should the load hang,
    // SIGALRM ends the child by a signal, which ExitedWithCode(0) does not accept, so the test
    // fails instead of stalling the run.
    ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    // In a child with an alarm: a load that waited for a writer would never come back.
    EXPECT_EXIT(
        {
            alarm(20);
            CCurrencyConverter converter;
            const bool loaded = converter.LoadRates(m_path) == 1;
            std::exit(loaded && converter.GetCurrencyCount() == 81 &&
                              RateText(converter, kEur) == "1.642700"
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
