/*
 * Checks how a tip calculator turns bill text and two list positions into tip, total and
 * per-person amounts, and how those amounts become money text. Percent and people are chosen by
 * position, not by value, and a refused position leaves the earlier choice in place. The numeric
 * getters return unrounded doubles, while the money texts go through a currency format and become
 * "#" when they are too long. The money texts are checked under fixed US or German formats, so the
 * machine's own settings do not decide the expected strings.
 */
#include "tools/core/tip_calculator.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// A row of the percent list, not a rate; rows run from 0 (0 %) to 19 (50 %).
constexpr int kFifteenPercent = 8;

// peopleIndex is one less than the number of people: index 2 divides 115 by 3 and shows $38.33.
struct TipCase {
    const char* bill;
    int percentIndex;
    int peopleIndex;
    const char* tip;
    const char* perPerson;
};

// Under a fixed US English locale.
TEST(TipCalculatorTest, AmountsAsMoney) {
    // Both texts hold at most nine characters. "1.15e+015" is exactly nine, while 15 % of
    // 1.23456e16 is 1.85184e+015, twelve characters, so it becomes "#".
    const TipCase cases[] = {
        {"100", kFifteenPercent, 0, "$15.00", "$115.00"},
        {"100", kFifteenPercent, 2, "$15.00", "$38.33"},
        {"90", 0, 2, "$0.00", "$30.00"},                        // 0 %: bill / people
        {"1234567", 0, 0, "$0.00", "#"},                        // $1,234,567.00 is too long
        {"-100", kFifteenPercent, 0, "($15.00)", "($115.00)"},  // nine characters still fit
        {"abc", 19, 0, "$0.00", "$0.00"},
        {"0.001", 3, 0, "$0.00", "$0.00"},
        {"1e15", kFifteenPercent, 0, "1.5e+014", "1.15e+015"},  // exponent form stays plain
        {"1.23456e16", kFifteenPercent, 0, "#", "#"},
    };
    for (const TipCase& c : cases) {
        CTipCalculator calculator;
        calculator.SetMoneyFormat(CurrencyFormat::FromLocale(LocaleData::UsEnglish()));
        EXPECT_EQ(calculator.SetPercentIndex(c.percentIndex), 1);
        EXPECT_EQ(calculator.SetPeopleIndex(c.peopleIndex), 1);
        EXPECT_EQ(calculator.SetBillText(c.bill), 1);
        std::string tip;
        std::string perPerson;
        EXPECT_EQ(calculator.GetTipMoneyText(&tip), 1);
        EXPECT_EQ(calculator.GetPerPersonMoneyText(&perPerson), 1);
        EXPECT_EQ(tip, c.tip) << c.bill;
        EXPECT_EQ(perPerson, c.perPerson) << c.bill;
    }
}

TEST(TipCalculatorTest, ArithmeticIsNotRounded) {
    CTipCalculator calculator;
    // A new calculator starts at 10 % and one person, which gives 5 and 55 for a bill of 50.
    EXPECT_EQ(calculator.GetPercent(), 10);
    EXPECT_EQ(calculator.GetPeople(), 1);
    calculator.SetBillText("50");
    EXPECT_DOUBLE_EQ(calculator.GetTip(), 5);
    EXPECT_DOUBLE_EQ(calculator.GetTotal(), 55);
    calculator.SetPercentIndex(kFifteenPercent);
    calculator.SetPeopleIndex(2);
    calculator.SetBillText("100");
    EXPECT_DOUBLE_EQ(calculator.GetTip(), 15);
    EXPECT_DOUBLE_EQ(calculator.GetTotal(), 115);
    // Compared with the full quotient 38.333..., because cutting to cents belongs to the text
    // alone.
    EXPECT_DOUBLE_EQ(calculator.GetPerPerson(), 115.0 / 3);
}

TEST(TipCalculatorTest, LocaleDecidesWhatFits) {
    CTipCalculator calculator;
    calculator.SetMoneyFormat(CurrencyFormat::FromLocale(LocaleData::German()));
    calculator.SetPercentIndex(kFifteenPercent);
    calculator.SetBillText("-100");
    std::string tip;
    calculator.GetTipMoneyText(&tip);
    // Eight characters, counting the space and the single byte 0x80, which is the euro sign in
    // Windows-1252.
    EXPECT_EQ(tip, "-15,00 \x80");
    // One person pays 1000 + 150. The US form $1,150.00 would be nine characters and fit; the
    // German form is one longer.
    calculator.SetBillText("1000");
    std::string perPerson;
    calculator.GetPerPersonMoneyText(&perPerson);
    EXPECT_EQ(perPerson, "#");  // 1.150,00 and the euro sign: ten characters
}

TEST(TipCalculatorTest, BillTextFitsThirteenCharacters) {
    struct BillCase {
        const char* digits;
        // True formats the digits as a regional amount with grouping and two decimals; false puts
        // "$" in front of the digits as they stand, so "-2.5" gives "$-2.5".
        bool regional;
        const char* expected;
    };
    const BillCase cases[] = {
        {"1234567.5", true, "$1,234,567.50"},  // thirteen characters
        {"12345678", true, "#"},               // $12,345,678.00 is fourteen
        {"1.5", true, "$1.50"},                // the digit part beside an exponent
        {"syntax error", true, "syntax error"},
        {"12345678.123", false, "$12345678.123"},
        {"123456789.123", false, "#"},
        {"-2.5", false, "$-2.5"},
    };
    CTipCalculator calculator;
    calculator.SetMoneyFormat(CurrencyFormat::FromLocale(LocaleData::UsEnglish()));
    for (const BillCase& c : cases) {
        std::string text;
        EXPECT_EQ(calculator.GetBillMoneyText(c.digits, c.regional, &text), 1);
        EXPECT_EQ(text, c.expected) << c.digits;
    }
    EXPECT_EQ(calculator.GetBillMoneyText("1", true, nullptr), 0);
}

TEST(TipCalculatorTest, ListTextsAndRefusedPositions) {
    CTipCalculator calculator;
    std::string text;
    EXPECT_EQ(calculator.GetPercentItemText(0, &text), 1);
    EXPECT_EQ(text, "0 % ");
    EXPECT_EQ(calculator.GetPercentItemText(kFifteenPercent, &text), 1);
    EXPECT_EQ(text, "15 % ");
    EXPECT_EQ(calculator.GetPercentItemText(19, &text), 1);
    EXPECT_EQ(text, "50 % ");
    EXPECT_EQ(calculator.GetPeopleItemText(0, &text), 1);
    EXPECT_EQ(text, "1 Person ");
    EXPECT_EQ(calculator.GetPeopleItemText(1, &text), 1);
    EXPECT_EQ(text, "2 People ");
    EXPECT_EQ(calculator.GetPeopleItemText(19, &text), 1);
    EXPECT_EQ(text, "20 People ");
    // A marker text shows that a refused row returns 0 without writing to the output.
    text = "untouched";
    EXPECT_EQ(calculator.GetPercentItemText(20, &text), 0);
    EXPECT_EQ(calculator.GetPeopleItemText(20, &text), 0);
    EXPECT_EQ(calculator.GetPeopleItemText(-1, &text), 0);
    EXPECT_EQ(text, "untouched");

    calculator.SetPercentIndex(kFifteenPercent);
    calculator.SetPeopleIndex(2);
    EXPECT_EQ(calculator.SetPercentIndex(20), 0);
    EXPECT_EQ(calculator.SetPercentIndex(-1), 0);
    // The people list has twenty rows, so a twenty-first position is refused too.
    EXPECT_EQ(calculator.SetPeopleIndex(20), 0);
    // Here the return value is the selected number itself, not a success flag, and the text lacks
    // the trailing space of the list rows.
    EXPECT_EQ(calculator.GetPercentText(&text), 15);
    EXPECT_EQ(text, "15 %");
    EXPECT_EQ(calculator.GetPeopleText(&text), 3);
    EXPECT_EQ(text, "3");
}

}  // namespace
