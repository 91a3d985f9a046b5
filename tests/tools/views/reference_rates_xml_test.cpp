/*
 * Feeds ReadReferenceRatesXml both fixture files and small documents built in place, and checks
 * what arrives in the ReferenceRates the caller passes. Accepted feeds are judged by their date
 * and by the ordered pairs of code and rate, looked up through RateOf. Rejected answers must
 * return false and leave the caller's date as it was.
 */
#include "tools/views/reference_rates_xml.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_text.h"

namespace {

std::string Fixture(const std::string& name) {
    return ReadFile(std::string(NUMVEX_SOURCE_DIR) + "/tests/fixtures/rates/" + name);
}

// A linear search that stops at the first match, so a second entry for the same code would go
// unnoticed. An unlisted code gives -1.0, which a test can expect in order to show that a currency
// is absent.
double RateOf(const ReferenceRates& rates, const std::string& code) {
    for (const auto& [listed, rate] : rates.rates) {
        if (listed == code) {
            return rate;
        }
    }
    return -1.0;
}

// The inner text goes in unescaped, so cases can pass broken nesting as it stands. The default
// namespace declared here also covers the unprefixed Cube elements.
std::string Envelope(const std::string& inside) {
    return "<?xml version=\"1.0\"?>\n<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/"
           "xml/2002-08-01\" xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">" +
           inside + "</gesmes:Envelope>\n";
}

TEST(ReferenceRatesXmlTest, ReadsTheDayAndEveryRateOfTheFeed) {
    ReferenceRates rates;
    ASSERT_TRUE(ReadReferenceRatesXml(Fixture("ecb_normal_day.xml"), &rates));
    EXPECT_EQ(rates.date, "2026-12-11");
    ASSERT_EQ(rates.rates.size(), 29u);
    EXPECT_EQ(rates.rates.front().first, "USD");
    // These comparisons are exact: the parsed rate must be the very double the literal gives, not
    // merely a close one.
    EXPECT_EQ(rates.rates.front().second, 1.0705);
    EXPECT_EQ(RateOf(rates, "JPY"), 163.52);
    EXPECT_EQ(RateOf(rates, "GBP"), 0.84315);
    EXPECT_EQ(RateOf(rates, "IDR"), 17654.23);
    EXPECT_EQ(rates.rates.back().first, "ZAR");
}

// The reader judges the shape only; the rates themselves are MakeRateFile's to judge.
TEST(ReferenceRatesXmlTest, AWellFormedFeedIsReadWhateverItsRates) {
    ReferenceRates rates;
    ASSERT_TRUE(ReadReferenceRatesXml(Fixture("ecb_without_usd.xml"), &rates));
    EXPECT_EQ(RateOf(rates, "USD"), -1.0);
    ASSERT_TRUE(ReadReferenceRatesXml(Fixture("ecb_negative_rate.xml"), &rates));
    // NaN shows that the GBP entry is kept; had the reader dropped it, RateOf would return -1.0
    // and this would fail.
    EXPECT_TRUE(std::isnan(RateOf(rates, "GBP")));
    ASSERT_TRUE(ReadReferenceRatesXml(Fixture("ecb_older_day.xml"), &rates));
    EXPECT_EQ(rates.date, "2026-12-10");
}

TEST(ReferenceRatesXmlTest, OfSeveralDaysTheLatestIsTaken) {
    ReferenceRates rates;
    // The latest day stands in the middle, so taking either the first or the last one would fail.
    // Merging the days would give four entries instead of two.
    ASSERT_TRUE(ReadReferenceRatesXml(
        Envelope("<Cube><Cube time='2026-12-10'><Cube currency='USD' rate='1.06'/></Cube>"
                 "<Cube time='2026-12-11'><Cube currency='USD' rate='1.07'/>"
                 "<Cube currency='JPY' rate='163'/></Cube>"
                 "<Cube time='2026-12-09'><Cube currency='USD' rate='1.05'/></Cube></Cube>"),
        &rates));
    EXPECT_EQ(rates.date, "2026-12-11");
    EXPECT_EQ(rates.rates.size(), 2u);
    EXPECT_EQ(RateOf(rates, "USD"), 1.07);
}

TEST(ReferenceRatesXmlTest, AnythingElseIsNoFeed) {
    struct Case {
        const char* name;
        std::string answer;
    };
    const Case cases[] = {
        {"cut short", Fixture("ecb_truncated.xml")},
        {"empty", ""},
        {"rate file", "[Conversions]\r\nUSD=1\r\nEUR=2.5\r\n"},
        {"web page", "<!DOCTYPE html>\n<html><body><p>USD 1.07</p></body></html>\n"},
        {"another root",
         "<?xml version='1.0'?><Rates><Cube><Cube time='2026-12-11'>"
         "<Cube currency='USD' rate='1.07'/></Cube></Cube></Rates>"},
        {"no day", Envelope("<Cube><Cube currency='USD' rate='1.07'/></Cube>")},
        {"no cube", Envelope("")},
        {"currency without rate",
         Envelope("<Cube><Cube time='2026-12-11'><Cube currency='USD'/></Cube></Cube>")},
        {"lower-case code",
         Envelope("<Cube><Cube time='2026-12-11'><Cube currency='usd' rate='1'/></Cube></Cube>")},
        {"long code",
         Envelope("<Cube><Cube time='2026-12-11'><Cube currency='USDX' rate='1'/></Cube></Cube>")},
        {"day inside a day", Envelope("<Cube><Cube time='2026-12-11'><Cube time='2026-12-10'>"
                                      "<Cube currency='USD' rate='1'/></Cube></Cube></Cube>")},
        {"currency inside a currency",
         Envelope("<Cube><Cube time='2026-12-11'><Cube currency='USD' rate='1'>"
                  "<Cube currency='JPY' rate='160'/></Cube></Cube></Cube>")},
        {"garbage after the envelope",
         Envelope("<Cube><Cube time='2026-12-11'><Cube currency='USD' rate='1'/></Cube></Cube>") +
             "<more/>"},
    };
    for (const Case& c : cases) {
        // The marker date reveals a reader that writes to its output before it has accepted the
        // whole document.
        ReferenceRates rates{"unchanged", {}};
        EXPECT_FALSE(ReadReferenceRatesXml(c.answer, &rates)) << c.name;
        EXPECT_EQ(rates.date, "unchanged") << c.name;
    }
}

}  // namespace
