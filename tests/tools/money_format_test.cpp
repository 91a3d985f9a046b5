/*
 * Pins down how FormatMoney turns a plain decimal text into a money text. The helper Money runs
 * one number that must be accepted and returns the result, so the tests read as pairs of input and
 * text: first rounding and US grouping, then locale variations and the numbered orders of sign and
 * symbol. Refused input is tried on FormatMoney directly, since Money expects a return value of 1.
 */
#include "tools/money_format.h"

#include <string>

#include <gtest/gtest.h>

namespace {

std::string Money(const std::string& number, const MoneyFormat& format = MoneyFormat()) {
    // This text would show up in the caller's comparison if FormatMoney returned 1 without
    // writing. The check below is an EXPECT because gtest's ASSERT macros cannot stand in a
    // function that returns a value.
    std::string out = "untouched";
    EXPECT_EQ(FormatMoney(number, format, &out), 1) << number;
    return out;
}

TEST(MoneyFormatTest, RoundsTheWrittenDigitsAndGroups) {
    MoneyFormat us = MoneyFormat::FromLocale(LocaleData::UsEnglish());
    EXPECT_EQ(Money("15", us), "$15.00");
    EXPECT_EQ(Money("38.3333333333", us), "$38.33");
    EXPECT_EQ(Money("1234567", us), "$1,234,567.00");
    EXPECT_EQ(Money("123456", us), "$123,456.00");
    EXPECT_EQ(Money("0.125", us), "$0.13");  // half away from zero, on the text
    EXPECT_EQ(Money("9.995", us), "$10.00");
    // The carry runs through all the nines and adds a digit, so grouping has to follow rounding:
    // 1000000.00 needs two commas, 999999 only one.
    EXPECT_EQ(Money("999999.999", us), "$1,000,000.00");
    EXPECT_EQ(Money(".5", us), "$0.50");
    EXPECT_EQ(Money("5.", us), "$5.00");
    EXPECT_EQ(Money("007", us), "$7.00");
    EXPECT_EQ(Money("-0.004", us), "$0.00");  // rounds to zero: no sign
    EXPECT_EQ(Money("-0.005", us), "($0.01)");
}

TEST(MoneyFormatTest, RefusesWhatIsNotAPlainDecimal) {
    const char* refused[] = {"",   "-",  ".",     "-.",  "1e5",   "1.5e+014",     " 1",
                             "1 ", "+1", "1,000", "abc", "1.2.3", "syntax error", "infinity"};
    for (const char* text : refused) {
        std::string out = "untouched";
        EXPECT_EQ(FormatMoney(text, MoneyFormat(), &out), 0) << text;
        // A refusal returns 0 and must leave the caller's text as it was.
        EXPECT_EQ(out, "untouched");
    }
    EXPECT_EQ(FormatMoney("1", MoneyFormat(), nullptr), 0);
}

TEST(MoneyFormatTest, LocaleSeparatorsLeadingZeroAndGrouping) {
    MoneyFormat german = MoneyFormat::FromLocale(LocaleData::German());
    EXPECT_EQ(Money("1234.5", german), "1.234,50 \x80");
    EXPECT_EQ(Money("-15", german), "-15,00 \x80");

    MoneyFormat noLeadingZero;
    noLeadingZero.leadingZero = 0;
    EXPECT_EQ(Money("0.5", noLeadingZero), "$.50");
    EXPECT_EQ(Money("2.5", noLeadingZero), "$2.50");

    MoneyFormat noGrouping;
    noGrouping.grouping = 0;
    EXPECT_EQ(Money("1234567", noGrouping), "$1234567.00");

    MoneyFormat groupsOfFour;
    groupsOfFour.grouping = 4;
    groupsOfFour.thousandSeparator = "'";
    // Groups are counted from the right: 6789, then 2345, and the single 1 left over stands before
    // the first separator.
    EXPECT_EQ(Money("123456789", groupsOfFour), "$1'2345'6789.00");

    // Long locale texts are kept whole.
    MoneyFormat longSymbol;
    longSymbol.currencySymbol = "CHF ";
    longSymbol.positiveOrder = 0;
    EXPECT_EQ(Money("3", longSymbol), "CHF 3.00");
}

TEST(MoneyFormatTest, CurrencyOrdersOfTheLocale) {
    // The index is the value of negativeOrder; -1.5 is padded to two places before sign, symbol
    // and spaces are arranged around 1.50.
    const char* negative[16] = {"($1.50)", "-$1.50",  "$-1.50",   "$1.50-",  "(1.50$)", "-1.50$",
                                "1.50-$",  "1.50$-",  "-1.50 $",  "-$ 1.50", "1.50 $-", "$ 1.50-",
                                "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
    MoneyFormat format;
    for (int order = 0; order < 16; ++order) {
        format.negativeOrder = order;
        EXPECT_EQ(Money("-1.5", format), negative[order]) << "order " << order;
    }
    const char* positive[4] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
    for (int order = 0; order < 4; ++order) {
        format.positiveOrder = order;
        EXPECT_EQ(Money("1.5", format), positive[order]) << "order " << order;
    }
}

}  // namespace
