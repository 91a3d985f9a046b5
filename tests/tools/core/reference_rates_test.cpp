/*
 * Checks the way from a daily feed, in units per euro, to a rate file in dollars per unit.
 * MakeRateFile takes the feed, the table held so far, a source and today's date; it returns a
 * verdict and, on acceptance, the file's text. Load writes such text to disk and reads it into a
 * converter, whose getters show what survived the trip. The held table supplies rates the feed
 * lacks, and its date and currency count set limits for the next feed. Separate tests cover the
 * date and number parsing.
 */
#include "tools/core/reference_rates.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ini/ini_file.h"
#include "tools/core/currency_converter.h"

namespace {

constexpr int kUsd = 0;
constexpr int kEur = 1;
constexpr int kArs = 3;   // never in the feed
constexpr int kDem = 29;  // a former currency of the euro
constexpr int kHrk = 17;  // the latest but one to join
constexpr int kJpy = 42;
constexpr int kGbp = 62;
// Only copied into the file's Address line and compared; no test here connects to it.
constexpr char kSource[] = "http://127.0.0.1:8000/eurofxref-daily.xml";
// A fixed date keeps the verdicts independent of the clock. One day ahead is still accepted:
// 2026-12-16 passes, 2026-12-17 is kFuture.
constexpr char kToday[] = "2026-12-15";

// A day of the feed as the bank writes it: rates in units per euro.
ReferenceRates Feed(const std::string& date = "2026-12-11") {
    // Eight entries, with the dollar first: a test that shortens the list with resize relies on
    // USD staying in it. The euro is not listed, being the unit of the others.
    return {date,
            {{"USD", 1.0705},
             {"JPY", 163.52},
             {"GBP", 0.84315},
             {"CHF", 0.9412},
             {"SEK", 11.0235},
             {"IDR", 17654.23},
             {"RON", 5.0898},
             {"TRY", 45.8921}}};
}

// Rate files in a private folder, removed with the test.
class ReferenceRatesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "numvex-feed-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The table loaded from a rate file holding text.
    CCurrencyConverter& Load(CCurrencyConverter& converter, const std::string& text) {
        const std::string path = (m_folder / "Currency.ini").string();
        // The temporary stream is destroyed at the end of this statement, so the text is on disk
        // before LoadRates opens it. The same file is overwritten on each call; converters loaded
        // earlier keep the rates they have read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        converter.LoadRates(path);
        return converter;
    }

    // The table held before the feed: built in, with ARS and the euro from a rate file.
    CCurrencyConverter& Held() { return Load(m_held, "[Conversions]\r\nARS=0.25\r\nEUR=1.2\r\n"); }

    static double Convert(CCurrencyConverter& converter, int from, int to, const char* amount) {
        converter.SetFromCurrency(from);
        converter.SetToCurrency(to);
        converter.SetInput(amount);
        std::string result;
        converter.GetResultText(&result);
        // The result passes through text of at most 15 digits, so callers compare with a
        // tolerance. stod throws on an empty result, which fails the test.
        return std::stod(result);
    }

    std::filesystem::path m_folder;
    // A member, so that the reference Held() returns outlives the call; Held() loads it afresh
    // each time.
    CCurrencyConverter m_held;
};

TEST(IsoDateTest, AcceptsOnlyRealDaysInTheLongForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    // 2000 is a leap year because 400 divides it, 1900 is not. Months and days need two digits,
    // nothing may follow the day, and the year 0000 is refused.
    const Case cases[] = {
        {"2026-12-11", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"1999-12-31", true},
        {"2023-02-29", false}, {"1900-02-29", false},  {"2026-13-01", false}, {"2026-00-10", false},
        {"2026-04-31", false}, {"2026-12-00", false},  {"2026-1-11", false},  {"26-12-11", false},
        {"2026/12/11", false}, {"2026-12-11 ", false}, {"", false},           {"0000-01-01", false},
        {"2026-12-1x", false},
    };
    for (const Case& c : cases) {
        // The output pointers may be null when only validity matters.
        EXPECT_EQ(ParseIsoDate(c.text, nullptr, nullptr, nullptr), c.valid) << c.text;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    ASSERT_TRUE(ParseIsoDate("2031-03-07", &year, &month, &day));
    EXPECT_EQ(year, 2031);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, 7);
}

TEST(IsoDateTest, DayNumbersCountDaysAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(DayNumber("1970-01-01"), 0);
    EXPECT_EQ(DayNumber("1969-12-31"), -1);
    // Two days because 2000-02-29 lies between; 2100 has no leap day, so the same span there is
    // one.
    EXPECT_EQ(DayNumber("2000-03-01") - DayNumber("2000-02-28"), 2);
    EXPECT_EQ(DayNumber("2100-03-01") - DayNumber("2100-02-28"), 1);
    EXPECT_EQ(DayNumber("2027-01-01") - DayNumber("2026-01-01"), 365);
    EXPECT_EQ(DayNumber("2025-01-01") - DayNumber("2024-01-01"), 366);
    EXPECT_EQ(DayNumber("2026-12-15"), 20802);
}

TEST(FeedRateTest, ReadsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        double value;  // NaN: refused
    };
    // NaN marks a refusal both in this table and in what ReadFeedRate returns, hence isnan instead
    // of a comparison below.
    const double refused = std::nan("");
    // Stricter than the reader for rate files: the whole text must be digits with at most one
    // point, so 1.07x is refused instead of read as 1.07. Zero passes here and is turned down
    // later by MakeRateFile as kBadRate.
    const Case cases[] = {
        {"1.0705", 1.0705},   {"163.52", 163.52},   {"17654.23", 17654.23}, {"7", 7.0},
        {".5", 0.5},          {"0", 0.0},           {"1,0705", refused},    {"-1.0705", refused},
        {"+1.0705", refused}, {" 1.0705", refused}, {"1.0705 ", refused},   {"1.07x", refused},
        {"1e3", refused},     {"inf", refused},     {"nan", refused},       {"", refused},
        {"0x1p3", refused},
    };
    for (const Case& c : cases) {
        const double read = ReadFeedRate(c.text);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(read)) << c.text << " read as " << read;
        } else {
            EXPECT_EQ(read, c.value) << c.text;
        }
    }
}

TEST_F(ReferenceRatesTest, TheFileHoldsEveryCurrencyInDollarsAndTheFeedsDateAndSource) {
    std::string text;
    ASSERT_EQ(MakeRateFile(Feed(), Held(), kSource, kToday, &text), FeedVerdict::kAccepted);
    CCurrencyConverter made;
    Load(made, text);
    ASSERT_EQ(made.GetCurrencyCount(), 81);
    // All 81 currencies are written out, not just the eight listed; GetListedCount below gives the
    // feed's own number.
    EXPECT_EQ(made.GetFileRateCount(), 81);

    EXPECT_EQ(made.GetRate(kUsd), 1.0);
    EXPECT_EQ(made.GetRate(kEur), 1.0705);  // a euro is worth rate(USD) dollars
    // Dollars per euro divided by pounds per euro gives dollars per pound, about 1.2696. Exact
    // equality holds only if the file carries enough digits to restore the same double.
    EXPECT_EQ(made.GetRate(kGbp), 1.0705 / 0.84315);
    EXPECT_EQ(made.GetRate(kJpy), 1.0705 / 163.52);
    // The former currencies follow the euro at their fixed rates.
    EXPECT_EQ(made.GetRate(kDem), 1.0705 / 1.95583);
    EXPECT_EQ(made.GetRate(kHrk), 1.0705 / 7.53450);
    // What the feed does not list keeps the rate held: the file's, or the built-in one.
    EXPECT_EQ(made.GetRate(kArs), 0.25);
    // BBD is in neither the feed nor the held file, so this is the built-in rate.
    EXPECT_EQ(made.GetRate(made.FindCurrency("BBD")), 1 / 1.98);

    EXPECT_EQ(made.GetRatesDate(), "2026-12-11");
    EXPECT_EQ(made.GetRatesSource(), kSource);
    EXPECT_EQ(made.GetListedCount(), 8);

    // The converter goes from pounds to yen at the feed's own cross rate.
    const double yen = Convert(made, kGbp, kJpy, "100");
    // The dollar rate cancels out: (1.0705 / 0.84315) / (1.0705 / 163.52) = 163.52 / 0.84315,
    // about 19393.94 yen for 100 pounds. Dividing by the expected amount makes the tolerance
    // relative.
    EXPECT_NEAR(yen / (100 * 163.52 / 0.84315), 1.0, 1e-9);
    EXPECT_NEAR(Convert(made, kEur, kDem, "1"), 1.95583, 1e-9);
}

TEST_F(ReferenceRatesTest, TheFileIsAPlainRateFileWithoutEmptyLines) {
    std::string text;
    ASSERT_EQ(MakeRateFile(Feed(), Held(), kSource, kToday, &text), FeedVerdict::kAccepted);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("[Conversions]\r\nUSD=1\r\nEUR=1.0705\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n[Source]\r\nDate=2026-12-11\r\nAddress=" + std::string(kSource) +
                        "\r\nCurrencies=8\r\n"),
              std::string::npos)
        << text;
    // The rate reader stops at two empty lines in a row, and anything after them would be lost;
    // the file therefore has not even one.
    EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
    // Every value is a plain decimal: digits and one point.
    CIniFile file;
    file.LoadText(text);
    std::string value;
    // The rupiah is worth about 0.00006 dollars, small enough that common number formatting would
    // switch to an exponent, which the next check would catch.
    ASSERT_TRUE(file.GetString(&value, "Conversions", "IDR", ""));
    EXPECT_EQ(value.find_first_not_of("0123456789."), std::string::npos) << value;
    EXPECT_EQ(std::stod(value), 1.0705 / 17654.23);
}

TEST_F(ReferenceRatesTest, FeedsThatCannotBeTrustedAreRefused) {
    const auto with = [](std::vector<std::pair<std::string, double>> rates,
                         const std::string& date = "2026-12-11") {
        return ReferenceRates{date, std::move(rates)};
    };
    struct Case {
        const char* name;
        ReferenceRates feed;
        FeedVerdict verdict;
    };
    // The held table has no [Source] section, so neither its age nor its size can refuse these
    // short feeds: each verdict comes from the feed itself, and tomorrow's passes with a single
    // currency.
    const Case cases[] = {
        {"no dollar", with({{"JPY", 163.52}, {"GBP", 0.84315}}), FeedVerdict::kNoDollar},
        {"negative", with({{"USD", 1.07}, {"GBP", -0.84}}), FeedVerdict::kBadRate},
        {"zero", with({{"USD", 1.07}, {"GBP", 0.0}}), FeedVerdict::kBadRate},
        {"dollar zero", with({{"USD", 0.0}}), FeedVerdict::kBadRate},
        {"not a number", with({{"USD", 1.07}, {"JPY", std::nan("")}}), FeedVerdict::kBadRate},
        {"infinite", with({{"USD", 1.07}, {"JPY", HUGE_VAL}}), FeedVerdict::kBadRate},
        {"listed twice", with({{"USD", 1.07}, {"USD", 1.08}}), FeedVerdict::kMalformed},
        {"empty", with({}), FeedVerdict::kMalformed},
        {"no date", with({{"USD", 1.07}}, ""), FeedVerdict::kMalformed},
        {"bad date", with({{"USD", 1.07}}, "2026-02-30"), FeedVerdict::kMalformed},
        {"after tomorrow", with({{"USD", 1.07}}, "2026-12-17"), FeedVerdict::kFuture},
        {"tomorrow", with({{"USD", 1.07}}, "2026-12-16"), FeedVerdict::kAccepted},
    };
    for (const Case& c : cases) {
        // The output string must be left alone on refusal, so a caller's earlier text survives.
        std::string text = "untouched";
        EXPECT_EQ(MakeRateFile(c.feed, Held(), kSource, kToday, &text), c.verdict) << c.name;
        if (c.verdict != FeedVerdict::kAccepted) {
            EXPECT_EQ(text, "untouched") << c.name;
        }
    }
}

TEST_F(ReferenceRatesTest, AFeedMustNotBeOlderThanTheRatesHeldNorListFarFewerCurrencies) {
    std::string held;
    ASSERT_EQ(MakeRateFile(Feed("2026-12-11"), Held(), kSource, kToday, &held),
              FeedVerdict::kAccepted);
    CCurrencyConverter current;
    // Now the held rates carry a date, 2026-12-11, and a count of 8, which the feeds below are
    // measured against. The same date passes; only an earlier one is kOlder.
    Load(current, held);
    std::string text;
    EXPECT_EQ(MakeRateFile(Feed("2026-12-10"), current, kSource, kToday, &text),
              FeedVerdict::kOlder);
    EXPECT_EQ(MakeRateFile(Feed("2026-12-11"), current, kSource, kToday, &text),
              FeedVerdict::kAccepted);
    EXPECT_EQ(MakeRateFile(Feed("2026-12-14"), current, kSource, kToday, &text),
              FeedVerdict::kAccepted);

    // Eight currencies before: six (three quarters) still pass, five do not.
    ReferenceRates six = Feed("2026-12-14");
    // resize drops entries from the end and keeps USD, so the verdict depends on the count alone
    // and not on a missing dollar. The limit is 8 * 3 / 4 = 6.
    six.rates.resize(6);
    EXPECT_EQ(MakeRateFile(six, current, kSource, kToday, &text), FeedVerdict::kAccepted);
    ReferenceRates five = Feed("2026-12-14");
    five.rates.resize(5);
    EXPECT_EQ(MakeRateFile(five, current, kSource, kToday, &text), FeedVerdict::kTooFew);

    // Without a date and count of its own (a rate file as a rate server sent it), the held
    // file judges nothing; a held date after tomorrow came from a mistake and shuts nothing out.
    CCurrencyConverter undated;
    Load(undated, "[Conversions]\r\nEUR=1.2\r\n");
    // The five currencies refused just above pass here, because this held file states no count.
    EXPECT_EQ(MakeRateFile(five, undated, kSource, kToday, &text), FeedVerdict::kAccepted);
    CCurrencyConverter future;
    Load(future, "[Conversions]\r\nEUR=1.2\r\n[Source]\r\nDate=2099-01-01\r\n");
    EXPECT_EQ(MakeRateFile(Feed("2026-12-11"), future, kSource, kToday, &text),
              FeedVerdict::kAccepted);
}

TEST_F(ReferenceRatesTest, WithoutALoadedTableTheBuiltInRatesAreKept) {
    CCurrencyConverter never;
    std::string text;
    // This converter has no table at all, yet the file still gets a rate for ARS: 0.4518, the
    // built-in one, and not the 0.25 of Held().
    ASSERT_EQ(MakeRateFile(Feed(), never, kSource, "", &text), FeedVerdict::kAccepted);
    CCurrencyConverter made;
    Load(made, text);
    EXPECT_EQ(made.GetRate(kArs), 0.4518);
    EXPECT_EQ(made.GetRate(kEur), 1.0705);
}

TEST_F(ReferenceRatesTest, TheConverterReadsTheSourceSectionAndDoesWithoutIt) {
    CCurrencyConverter converter;
    converter.LoadRates((m_folder / "missing.ini").string());
    EXPECT_EQ(converter.GetFileRateCount(), 0);
    EXPECT_EQ(converter.GetRatesDate(), "");

    Load(converter, "[Conversions]\r\nEUR=1.2\r\nGBP=0\r\n");
    // GBP=0 is no usable rate and is not counted, which leaves the euro.
    EXPECT_EQ(converter.GetFileRateCount(), 1);
    EXPECT_EQ(converter.GetRatesDate(), "");
    EXPECT_EQ(converter.GetRatesSource(), "");
    EXPECT_EQ(converter.GetListedCount(), 0);

    Load(converter,
         "[Source]\r\nDate=2026-12-11\r\nAddress=here\r\nCurrencies=30\r\n[Conversions]\r\n"
         "eur=1.2\r\n");
    // The sections may come in either order, and a lower-case key still sets the rate.
    EXPECT_EQ(converter.GetRate(kEur), 1.2);
    EXPECT_EQ(converter.GetRatesDate(), "2026-12-11");
    EXPECT_EQ(converter.GetRatesSource(), "here");
    EXPECT_EQ(converter.GetListedCount(), 30);

    // A date that names no day counts as none.
    Load(converter, "[Conversions]\r\nEUR=1.2\r\n[Source]\r\nDate=2026-02-30\r\n");
    // The valid date of the previous load must not linger: each load replaces it, here with
    // nothing.
    EXPECT_EQ(converter.GetRatesDate(), "");

    EXPECT_EQ(converter.FindCurrency("gbp"), kGbp);
    EXPECT_EQ(converter.FindCurrency("GBP"), kGbp);
    // The code must match whole, though in either case. An unknown one gives -1, and GetRate
    // answers that index with 0.0, which no usable rate can be.
    EXPECT_EQ(converter.FindCurrency("GB"), -1);
    EXPECT_EQ(converter.FindCurrency("XXX"), -1);
    EXPECT_EQ(converter.GetRate(-1), 0.0);
    EXPECT_EQ(converter.GetRate(81), 0.0);
}

}  // namespace
