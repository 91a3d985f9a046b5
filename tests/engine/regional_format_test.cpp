/*
 * Checks the locale-dependent formatting of numbers, money and short dates, mostly with tables of
 * inputs and exact expected texts. Numbers and money start from plain decimal text, which is
 * rounded, grouped and then given its sign and symbol by an order code. The formatting calls
 * return false for input they cannot take, and the tests check that the caller's string then stays
 * as it was for numbers and dates.
 */
#include "engine/regional_format.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The result flag is ignored on purpose: a refused number leaves "refused" in place, so the
// comparison in the test fails visibly.
std::string Number(const std::string& text, const LocaleData& locale) {
    std::string out = "refused";
    CRegionalFormat::FormatNumber(text, locale, &out);
    return out;
}

TEST(RegionalFormatTest, NumbersTakeEveryLocaleSetting) {
    const LocaleData us = LocaleData::UsEnglish();
    const LocaleData german = LocaleData::German();
    struct Case {
        const char* text;
        const char* us;
        const char* german;
    };
    const Case cases[] = {
        {"3.14159", "3.14", "3,14"},
        {"1234567.891", "1,234,567.89", "1.234.567,89"},
        {"-1234.5", "-1,234.50", "-1.234,50"},
        {"0.5", "0.50", "0,50"},
        {".5", "0.50", "0,50"},
        {"5.", "5.00", "5,00"},
        {"007", "7.00", "7,00"},
        {"2.675", "2.68", "2,68"},  // decimal rounding, half away from zero
        {"9.995", "10.00", "10,00"},
        {"999999.999", "1,000,000.00", "1.000.000,00"},
        {"-0.001", "0.00", "0,00"},  // no sign on a value that rounds to zero
        {"-0.005", "-0.01", "-0,01"},
        {"123", "123.00", "123,00"},
        {"1234", "1,234.00", "1.234,00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Number(c.text, us), c.us) << c.text;
        EXPECT_EQ(Number(c.text, german), c.german) << c.text;
    }
}

TEST(RegionalFormatTest, NumberSettingsOneByOne) {
    LocaleData locale = LocaleData::UsEnglish();
    locale.fractionDigits = 1;
    // The position in this list is the order code, here and in the money lists further down.
    const char* negativeOrders[] = {"(1.1)", "-1.1", "- 1.1", "1.1-", "1.1 -"};
    for (int order = 0; order < 5; ++order) {
        locale.negativeNumberOrder = order;
        EXPECT_EQ(Number("-1.1", locale), negativeOrders[order]) << order;
    }
    // From here on the changes add up on one locale, so a new check placed in between also sees
    // the settings made above it.
    locale = LocaleData::UsEnglish();
    locale.leadingZero = 0;
    EXPECT_EQ(Number("0.25", locale), ".25");
    locale.grouping = 0;
    EXPECT_EQ(Number("1234567", locale), "1234567.00");
    locale.grouping = 4;
    EXPECT_EQ(Number("1234567", locale), "123,4567.00");
    // With no fraction digits the separator disappears too, and 2.5 rounds up to 3.
    locale.fractionDigits = 0;
    EXPECT_EQ(Number("2.5", locale), "3");
    locale.fractionDigits = 3;
    // Separators may be longer than one character.
    locale.decimalSeparator = "::";
    locale.thousandSeparator = "'";
    locale.grouping = 3;
    EXPECT_EQ(Number("12345.6789", locale), "12'345::679");
}

// Input takes digits, at most one point and a leading minus, with no spaces, plus sign or
// exponent. A comma is refused too. Numbers and money share these rules.
TEST(RegionalFormatTest, OnlyPlainNumbersAreAccepted) {
    const LocaleData us = LocaleData::UsEnglish();
    for (const char* text : {"1.5e+003", "", "-", ".", "1.2.3", " 1", "1 ", "abc", "+1", "1-",
                             "infinity", "syntax error", "1,5"}) {
        std::string out = "unchanged";
        EXPECT_FALSE(CRegionalFormat::FormatNumber(text, us, &out)) << text;
        EXPECT_EQ(out, "unchanged");
        EXPECT_FALSE(CRegionalFormat::FormatCurrency(text, CurrencyFormat(), &out)) << text;
    }
    EXPECT_FALSE(CRegionalFormat::FormatNumber("1", us, nullptr));
}

// One fraction digit keeps the texts short enough to compare the 4 positive and 16 negative
// layouts by eye.
TEST(RegionalFormatTest, MoneyOrders) {
    CurrencyFormat format;
    format.numDigits = 1;
    const char* positive[] = {"$1.1", "1.1$", "$ 1.1", "1.1 $"};
    for (int order = 0; order < 4; ++order) {
        format.positiveOrder = order;
        std::string out;
        ASSERT_TRUE(CRegionalFormat::FormatCurrency("1.1", format, &out));
        EXPECT_EQ(out, positive[order]) << order;
    }
    const char* negative[] = {"($1.1)", "-$1.1",  "$-1.1",   "$1.1-",  "(1.1$)", "-1.1$",
                              "1.1-$",  "1.1$-",  "-1.1 $",  "-$ 1.1", "1.1 $-", "$ 1.1-",
                              "$ -1.1", "1.1- $", "($ 1.1)", "(1.1 $)"};
    for (int order = 0; order < 16; ++order) {
        format.negativeOrder = order;
        std::string out;
        ASSERT_TRUE(CRegionalFormat::FormatCurrency("-1.1", format, &out));
        EXPECT_EQ(out, negative[order]) << order;
    }
}

TEST(RegionalFormatTest, MoneyFromTheLocale) {
    std::string out;
    const CurrencyFormat us = CurrencyFormat::FromLocale(LocaleData::UsEnglish());
    ASSERT_TRUE(CRegionalFormat::FormatCurrency("-1234.567", us, &out));
    EXPECT_EQ(out, "($1,234.57)");
    const CurrencyFormat german = CurrencyFormat::FromLocale(LocaleData::German());
    ASSERT_TRUE(CRegionalFormat::FormatCurrency("1234.567", german, &out));
    EXPECT_EQ(out, "1.234,57 \x80");
    // The optional second argument sets the number of fraction digits, so 1234.5 is rounded to
    // 1,235 with no separator after it.
    const CurrencyFormat yen = CurrencyFormat::FromLocale(LocaleData::UsEnglish(), 0);
    ASSERT_TRUE(CRegionalFormat::FormatCurrency("1234.5", yen, &out));
    EXPECT_EQ(out, "$1,235");
}

// The arguments are day, month and year, so 3, 7, 2024 is the third of July. A doubled letter pads
// to two digits, text in single quotes is copied, and two quotes inside it stand for one
// apostrophe.
TEST(RegionalFormatTest, ShortDates) {
    LocaleData locale = LocaleData::UsEnglish();
    struct Case {
        const char* picture;
        const char* expected;
    };
    const Case cases[] = {
        {"M/d/yyyy", "7/3/2024"},
        {"dd.MM.yyyy", "03.07.2024"},
        {"d/M/yy", "3/7/24"},
        {"yyyy-MM-dd", "2024-07-03"},
        {"'Day' d", "Day 3"},
        {"d 'o''clock'", "3 o'clock"},
        {"y", "24"},
    };
    for (const Case& c : cases) {
        locale.shortDatePattern = c.picture;
        std::string out;
        ASSERT_TRUE(CRegionalFormat::FormatShortDate(3, 7, 2024, locale, &out)) << c.picture;
        EXPECT_EQ(out, c.expected) << c.picture;
    }
    // A single "y" is the year without its century and without padding, which 2024 alone would not
    // show.
    locale.shortDatePattern = "y";
    std::string out;
    ASSERT_TRUE(CRegionalFormat::FormatShortDate(1, 1, 2005, locale, &out));
    EXPECT_EQ(out, "5");
}

// The leap year rule is tested in full: 2024 and 2000 have a 29 February, while 2023 does not, nor
// does 1900, which divides by 100 but not by 400. The years 1600 and 10000 are outside the
// accepted range.
TEST(RegionalFormatTest, ImpossibleDatesAreRefused) {
    const LocaleData locale = LocaleData::German();
    std::string out = "unchanged";
    EXPECT_TRUE(CRegionalFormat::FormatShortDate(29, 2, 2024, locale, &out));
    EXPECT_EQ(out, "29.02.2024");
    // Reset after the successful call, so the check behind the loop proves that no refused date
    // wrote to the string.
    out = "unchanged";
    struct Case {
        int day;
        int month;
        int year;
    };
    const Case refused[] = {
        {29, 2, 2023}, {29, 2, 1900}, {31, 4, 2024}, {0, 1, 2024},  {1, 0, 2024},
        {1, 13, 2024}, {1, 1, 1600},  {1, 1, 10000}, {32, 1, 2024},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(CRegionalFormat::FormatShortDate(c.day, c.month, c.year, locale, &out))
            << c.day << "." << c.month << "." << c.year;
    }
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(CRegionalFormat::FormatShortDate(29, 2, 2000, locale, &out));
}

}  // namespace
