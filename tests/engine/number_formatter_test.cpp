/*
 * Checks how the formatter turns a calculator's number text into what the display shows. The
 * static helpers and ApplyNotation are tested first, since their results explain the later
 * expectations: a notation rewrites the text, trimming tidies it, and the result is cut to a limit
 * and split into digits and exponent. The display, base, unlimited and currency calls are then
 * tested as wholes, with and without regional formatting. Most tests walk a table of cases, and a
 * formatter shared by several cases keeps the notation set last.
 */
#include "engine/number_formatter.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Notation = CNumberFormatter::Notation;

// The locale comes from the argument, so the expected separators follow from the test itself. US
// English is the default.
CNumberFormatter MakeFormatter(const LocaleData& locale = LocaleData::UsEnglish()) {
    return CNumberFormatter(CFixedLocale(locale));
}

// Pins the raw result of a notation before trimming, which is why a bare point as in "3." is
// expected. Fixed cuts to the limit of 13 characters, point included, and does not round:
// "999999999999.5" becomes "999999999999.", not 1000000000000. Scientific keeps trailing zeros, so
// "100" gives "1.00e+002". Engineering uses exponents divisible by three, so 0.05 becomes 50 with
// e-003, and a long mantissa is cut to 15 digits.
TEST(NumberFormatterTest, ApplyNotation) {
    struct Case {
        int notation;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {Notation::kNormal, "12345678901234", "1.2345678901234e+013"},
        {Notation::kNormal, "-12345678901234", "-12345678901234."},
        {Notation::kNormal, "3", "3."},
        {Notation::kNormal, "", ""},
        {Notation::kNormal, "1.e+015", "1.e+015"},
        {Notation::kNormal, "5e-002", "5.e-002"},  // the point goes before the exponent
        {Notation::kFixed, "0.000012345678901234", "0.00001234567"},
        {Notation::kFixed, "1.23456789012345e-005", "0.00001234567"},
        {Notation::kFixed, "-1.5e+003", "-1500."},
        {Notation::kFixed, "3", "3."},
        {Notation::kFixed, "50000000000000", "5.0000000000000e+013"},
        {Notation::kFixed, "-2.5", "-2.5"},
        {Notation::kFixed, "0.0000000001", "0.0000000001"},
        {Notation::kFixed, "123456789.123456", "123456789.123"},
        {Notation::kFixed, "999999999999.5", "999999999999."},
        {Notation::kFixed, "1000000000000.5", "1000000000000.5"},  // 1e12 and above: Normal
        {Notation::kScientific, "0.5", "5.e-001"},
        {Notation::kScientific, "1234.5", "1.2345e+003"},
        {Notation::kScientific, "-7", "-7."},
        {Notation::kScientific, "0", "0."},
        {Notation::kScientific, "0.05", "5.e-002"},
        {Notation::kScientific, "-0.0012", "-1.2e-003"},
        {Notation::kScientific, "1", "1."},
        {Notation::kScientific, "1.0", "1.0e-000"},
        {Notation::kScientific, "100", "1.00e+002"},
        {Notation::kScientific, "0.000", "0.000"},
        {Notation::kScientific, "1.5e+020", "1.5e+020"},
        {Notation::kEngineering, "12345", "12.345e+003"},
        {Notation::kEngineering, "-12345", "-12.345e+003"},
        {Notation::kEngineering, "0.05", "50.e-003"},
        {Notation::kEngineering, "0.5", "500.e-003"},
        {Notation::kEngineering, "123", "123.e+000"},
        {Notation::kEngineering, "1234.5", "1.2345e+003"},
        {Notation::kEngineering, "7", "7."},
        {Notation::kEngineering, "12345678901234567", "12.3456789012345e+015"},
        {Notation::kEngineering, "0.012345678901234567", "12.3456789012345e-003"},
    };
    CNumberFormatter formatter = MakeFormatter();
    for (const Case& c : cases) {
        // The old text shows that the output is replaced even when the result is empty, as it is
        // for the empty value.
        std::string out = "old";
        EXPECT_EQ(formatter.ApplyNotation(c.value, &out, c.notation, 13), 1);
        EXPECT_EQ(out, c.expected) << "notation " << c.notation << ": " << c.value;
    }
    // A notation outside 0 to 3 returns 0 and leaves the output as it was. A null output also
    // returns 0.
    std::string out = "old";
    EXPECT_EQ(formatter.ApplyNotation("1", &out, 4, 13), 0);
    EXPECT_EQ(formatter.ApplyNotation("1", &out, -1, 13), 0);
    EXPECT_EQ(out, "old");
    EXPECT_EQ(formatter.ApplyNotation("1", nullptr, 0, 13), 0);
}

// Trailing zeros go only when an exponent follows: "1.2300" stays as it is, but "1.2300e+003"
// becomes "1.23e+003". A point left bare is dropped, and so is an exponent of zero with either
// sign, which takes "1.0e-000" down to "1".
TEST(NumberFormatterTest, TrimNumber) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"5.", "5"},
        {"1.2300", "1.2300"},
        {"1.2300e+003", "1.23e+003"},
        {"5.e-002", "5e-002"},
        {"123.e+000", "123"},
        {"1.0e-000", "1"},
        {"500.e-003", "500e-003"},
        {"0.00", "0.00"},
        {"", ""},
        {"12e+005", "12e+005"},
    };
    for (const Case& c : cases) {
        std::string out;
        CNumberFormatter::TrimNumber(c.text, &out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

// The limit covers the digits, and a number with an exponent gets two characters fewer: with limit
// 5, "1.23456e+010" keeps three, "1.2". With limit 1 nothing is left of the digits, while a limit
// of 0 means no cut. The exponent part loses its plus sign but keeps a minus.
TEST(NumberFormatterTest, DigitAndExponentParts) {
    struct Case {
        const char* text;
        int limit;
        const char* digits;
        const char* exponent;
    };
    const Case cases[] = {
        {"1.5e-005", 20, "1.5", "-005"},   {"2e+015", 20, "2", "015"}, {"12345", 3, "123", ""},
        {"1.23456e+010", 5, "1.2", "010"}, {"12345", 0, "12345", ""},  {"1.5e+003", 1, "", "003"},
    };
    for (const Case& c : cases) {
        std::string digits;
        std::string exponent;
        CNumberFormatter::DigitPart(c.text, &digits, c.limit);
        CNumberFormatter::ExponentPart(c.text, &exponent);
        EXPECT_EQ(digits, c.digits) << c.text << " limit " << c.limit;
        EXPECT_EQ(exponent, c.exponent) << c.text;
    }
}

// One FormatForDisplay call and its three outputs. The full text joins the other two, so
// "1.2345e+003" is expected along with the digits "1.2345" and the exponent "003".
struct DisplayCase {
    int notation;
    const char* value;
    bool regional;
    int limit;
    const char* full;
    const char* digits;
    const char* exponent;
};

// Sets the notation on every call, so the order of the cases does not matter. The outputs start as
// "x", which means an empty exponent has to be written and not just left alone.
void ExpectDisplay(CNumberFormatter& formatter, const DisplayCase& c) {
    formatter.SetNotation(c.notation);
    std::string full = "x";
    std::string digits = "x";
    std::string exponent = "x";
    EXPECT_EQ(formatter.FormatForDisplay(c.value, &full, &digits, &exponent, c.regional, c.limit),
              1);
    EXPECT_EQ(full, c.full) << "notation " << c.notation << ": " << c.value;
    EXPECT_EQ(digits, c.digits) << "notation " << c.notation << ": " << c.value;
    EXPECT_EQ(exponent, c.exponent) << "notation " << c.notation << ": " << c.value;
}

// These results are the notation's text after trimming. In Engineering "123" first becomes
// "123.e+000" and then "123", since the zero exponent is dropped. In Normal the 14 digits of the
// first case take an exponent even though they would fit the limit of 20. The cut text
// "-123456789012.345678" is exactly 20 characters long, sign and point included.
TEST(NumberFormatterTest, FormatForDisplayInEachNotation) {
    const DisplayCase cases[] = {
        {0, "12345678901234", false, 20, "1.2345678901234e+013", "1.2345678901234", "013"},
        {0, "-12345678901234", false, 20, "-12345678901234", "-12345678901234", ""},
        {0, "1.e+015", false, 20, "1e+015", "1", "015"},
        {0, "1.23456789012345e-005", false, 20, "1.23456789012345e-005", "1.23456789012345",
         "-005"},
        // Without the regional option an over-long text is cut, not switched to Scientific.
        {0, "-123456789012.345678901", false, 20, "-123456789012.345678", "-123456789012.345678",
         ""},
        {0, "1.23456789012345678e-005", false, 20, "1.2345678901234567e-005", "1.2345678901234567",
         "-005"},
        {1, "0.000012345678901234", false, 20, "0.00001234567", "0.00001234567", ""},
        {1, "3", false, 20, "3", "3", ""},
        {1, "50000000000000", false, 20, "5e+013", "5", "013"},
        {2, "0.5", false, 20, "5e-001", "5", "-001"},
        {2, "1234.5", false, 20, "1.2345e+003", "1.2345", "003"},
        {2, "-7", false, 20, "-7", "-7", ""},
        {2, "0", false, 20, "0", "0", ""},
        {3, "12345", false, 20, "12.345e+003", "12.345", "003"},
        {3, "0.05", false, 20, "50e-003", "50", "-003"},
        {3, "123", false, 20, "123", "123", ""},
    };
    CNumberFormatter formatter = MakeFormatter();
    for (const DisplayCase& c : cases) {
        ExpectDisplay(formatter, c);
    }
}

// Texts that are not numbers must come out unchanged, with an empty exponent. "syntax error" is a
// useful case because it contains an "e" that must not be taken for the start of an exponent.
TEST(NumberFormatterTest, ErrorTextsPassInEveryNotation) {
    CNumberFormatter formatter = MakeFormatter();
    for (const char* text : {"syntax error", "infinity", "imaginary"}) {
        for (int notation = 0; notation < 4; ++notation) {
            for (bool regional : {false, true}) {
                ExpectDisplay(formatter, {notation, text, regional, 20, text, text, ""});
            }
        }
        std::string full;
        std::string digits;
        std::string exponent = "x";
        formatter.FormatUnlimited(text, &full, &digits, &exponent);
        EXPECT_EQ(full, text);
        EXPECT_EQ(digits, text);
        EXPECT_EQ(exponent, "");
        // No currency symbol is put in front of an error text either.
        formatter.FormatCurrency(text, "$", &full, &digits, &exponent, true, 13);
        EXPECT_EQ(digits, text);
    }
}

// With the regional option the formatter tries the locale's form first, then the plain text, then
// Scientific, and takes the first that fits the limit. "-123456789012345" would be 23 characters
// with separators and two decimals, so its 16 plain characters are shown.
// "-1234567890123.45678901" needs 21 characters grouped and 23 plain, so with a limit of 20 it
// gets an exponent.
TEST(NumberFormatterTest, RegionalDisplayUsesTheLocale) {
    const DisplayCase us[] = {
        {0, "1234567.891", true, 20, "1,234,567.89", "1,234,567.89", ""},
        {0, "3.14159", true, 20, "3.14", "3.14", ""},
        {0, "-1234.5", true, 20, "-1,234.50", "-1,234.50", ""},
        // An exponent form is not accepted by the regional formatting.
        {0, "12345678901234", true, 20, "1.2345678901234e+013", "1.2345678901234", "013"},
        // Too long once formatted, but short enough as it is.
        {0, "-123456789012345", true, 20, "-123456789012345", "-123456789012345", ""},
        // Too long either way: Scientific.
        {0, "-1234567890123.45678901", true, 20, "-1.234567890123456e+012", "-1.234567890123456",
         "012"},
        {0, "123456789012.5", true, 0, "123,456,789,012.50", "123,456,789,012.50", ""},
        // The formatting's 40-character buffer is too small for this one.
        {0, "-1234567890123456789012345678", true, 0, "-1234567890123456789012345678",
         "-1234567890123456789012345678", ""},
        {1, "0.000012345678901234", true, 20, "0.00", "0.00", ""},
    };
    CNumberFormatter usFormatter = MakeFormatter();
    for (const DisplayCase& c : us) {
        ExpectDisplay(usFormatter, c);
    }
    // The same value shows that the locale's separators appear only with the regional option;
    // without it the decimal point stays.
    CNumberFormatter germanFormatter = MakeFormatter(LocaleData::German());
    ExpectDisplay(germanFormatter, {0, "1234.5", true, 20, "1.234,50", "1.234,50", ""});
    ExpectDisplay(germanFormatter, {0, "1234.5", false, 20, "1234.5", "1234.5", ""});
}

// The three outputs may be null, together or one by one, and the call still returns 1.
TEST(NumberFormatterTest, NullOutputsAndOddNotations) {
    CNumberFormatter formatter = MakeFormatter();
    EXPECT_EQ(formatter.FormatForDisplay("1234.5", nullptr, nullptr, nullptr, true, 20), 1);
    std::string full;
    formatter.FormatForDisplay("12", &full, nullptr, nullptr, false, 20);
    EXPECT_EQ(full, "12");
    // SetNotation accepts and stores a value that ApplyNotation would refuse.
    EXPECT_EQ(formatter.SetNotation(9), 1);
    EXPECT_EQ(formatter.GetNotation(), 9);
    // The last zero survives because trimming removes zeros only in front of an exponent.
    formatter.FormatForDisplay("1.50", &full, nullptr, nullptr, false, 20);
    EXPECT_EQ(full, "1.50");  // no notation applies; the text is only trimmed
}

// A number in another base is never shortened, as lost digits would change its value: 20
// characters fit the limit of 20, and with 21 a message takes the place of both full text and
// digits. A limit of 0 switches the check off.
TEST(NumberFormatterTest, FormatInBaseAndUnlimited) {
    CNumberFormatter formatter = MakeFormatter();
    std::string full;
    std::string digits;
    std::string exponent = "x";
    formatter.FormatInBase(std::string(20, '1'), &full, &digits, &exponent, 20);
    EXPECT_EQ(full, std::string(20, '1'));
    EXPECT_EQ(exponent, "");
    formatter.FormatInBase(std::string(21, '1'), &full, &digits, &exponent, 20);
    EXPECT_EQ(full, "Display too large");
    EXPECT_EQ(digits, "Display too large");
    formatter.FormatInBase(std::string(21, '1'), &full, &digits, &exponent, 0);
    EXPECT_EQ(full, std::string(21, '1'));

    formatter.SetNotation(Notation::kScientific);  // FormatUnlimited applies no notation
    formatter.FormatUnlimited("1.500e+003", &full, &digits, &exponent);
    EXPECT_EQ(full, "1.5e+003");
    EXPECT_EQ(digits, "1.5");
    EXPECT_EQ(exponent, "003");
    // The 24 digits before the point are neither cut nor given an exponent.
    formatter.FormatUnlimited("123456789012345678901234.5", &full, &digits, &exponent);
    EXPECT_EQ(full, "123456789012345678901234.5");
    EXPECT_EQ(exponent, "");
}

// The symbol counts towards the length. In regional form "$123,456,789,012.50" has 19 characters,
// more than 13 plus 2, so Scientific is used and "$1.23456789" keeps 11 characters, two fewer than
// the limit. Without the regional option the symbol goes directly in front, as in "CHF12", and
// "$0.3333333333" is cut to 13 characters. A value that already has an exponent, such as
// "1.5e-007", gets the symbol in front even in regional form.
TEST(NumberFormatterTest, FormatCurrency) {
    struct Case {
        LocaleData locale;
        const char* value;
        const char* symbol;
        bool regional;
        const char* full;
        const char* digits;
        const char* exponent;
    };
    const Case cases[] = {
        {LocaleData::UsEnglish(), "1234.5", "$", true, "$1,234.50", "$1,234.50", ""},
        {LocaleData::UsEnglish(), "-5", "$", true, "($5.00)", "($5.00)", ""},
        {LocaleData::UsEnglish(), "0.005", "$", true, "$0.01", "$0.01", ""},
        {LocaleData::German(), "1234.5", "\x80", true, "1.234,50 \x80", "1.234,50 \x80", ""},
        {LocaleData::German(), "-1234.5", "\x80", true, "-1.234,50 \x80", "-1.234,50 \x80", ""},
        // Longer than the limit plus two: Scientific.
        {LocaleData::UsEnglish(), "123456789012.5", "$", true, "$1.23456789e+011", "$1.23456789",
         "011"},
        {LocaleData::UsEnglish(), "1.5e-007", "$", true, "$1.5e-007", "$1.5", "-007"},
        {LocaleData::UsEnglish(), "1234.5678", "$", false, "$1234.5678", "$1234.5678", ""},
        {LocaleData::UsEnglish(), "0.333333333333333", "$", false, "$0.3333333333", "$0.3333333333",
         ""},
        {LocaleData::UsEnglish(), "123456789012345", "$", false, "$1.23456789e+014", "$1.23456789",
         "014"},
        {LocaleData::UsEnglish(), "12", "CHF", false, "CHF12", "CHF12", ""},
    };
    for (const Case& c : cases) {
        // The locale belongs to the formatter, so a case with its own locale needs its own
        // formatter.
        CNumberFormatter formatter = MakeFormatter(c.locale);
        std::string full;
        std::string digits;
        std::string exponent = "x";
        EXPECT_EQ(
            formatter.FormatCurrency(c.value, c.symbol, &full, &digits, &exponent, c.regional, 13),
            1);
        EXPECT_EQ(full, c.full) << c.value;
        EXPECT_EQ(digits, c.digits) << c.value;
        EXPECT_EQ(exponent, c.exponent) << c.value;
        // The symbol passed in stays in the formatter's currency format after the call.
        EXPECT_EQ(formatter.GetCurrencyFormat().currencySymbol, c.symbol);
    }
}

TEST(NumberFormatterTest, CurrencyFormatComesFromTheLocaleNumberSettings) {
    LocaleData locale = LocaleData::German();
    locale.monetaryDecimalSeparator = "#";  // the money format uses the number separators
    locale.leadingZero = 0;
    CNumberFormatter formatter = MakeFormatter(locale);
    // These settings are read before the first FormatCurrency call, so they come from the locale
    // alone. The "#" must not turn up in them. Orders 3 and 8 put the symbol last after a space,
    // as in "1.1 $" and "-1.1 $".
    const CurrencyFormat& format = formatter.GetCurrencyFormat();
    EXPECT_EQ(format.numDigits, 2);
    EXPECT_EQ(format.decimalSeparator, ",");
    EXPECT_EQ(format.thousandSeparator, ".");
    EXPECT_EQ(format.leadingZero, 0);
    EXPECT_EQ(format.positiveOrder, 3);
    EXPECT_EQ(format.negativeOrder, 8);
    // With no leading zero, 0.5 starts directly with the decimal comma.
    std::string full;
    formatter.FormatCurrency("0.5", "\x80", &full, nullptr, nullptr, true, 13);
    EXPECT_EQ(full, ",50 \x80");
    // A symbol is kept in a 16-character buffer.
    formatter.FormatCurrency("1", std::string(20, 'S'), &full, nullptr, nullptr, true, 0);
    EXPECT_EQ(formatter.GetCurrencyFormat().currencySymbol, std::string(15, 'S'));
}

}  // namespace
