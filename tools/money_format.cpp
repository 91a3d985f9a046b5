/*
 * Turns a plain decimal text into a money text by working on its digits, never through a double.
 * The number is split into sign, whole part and fraction, rounded, stripped of leading zeros,
 * grouped, and finally joined with the currency symbol in the pattern the format selects. Rounding
 * comes before the other steps because a carry can lengthen the whole part or turn a fraction into
 * a whole amount. Input that is not a plain number is refused and leaves the output unchanged.
 */
#include "tools/money_format.h"

#include <cstddef>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits "-12.345" into sign, integer digits and fraction digits; false for anything else.
bool SplitNumber(const std::string& number, bool* negative, std::string* whole,
                 std::string* fraction) {
    size_t pos = 0;
    *negative = !number.empty() && number[0] == '-';
    if (*negative) {
        ++pos;
    }
    size_t wholeStart = pos;
    while (pos < number.size() && IsDigit(number[pos])) {
        ++pos;
    }
    *whole = number.substr(wholeStart, pos - wholeStart);
    fraction->clear();
    if (pos < number.size() && number[pos] == '.') {
        size_t fractionStart = ++pos;
        while (pos < number.size() && IsDigit(number[pos])) {
            ++pos;
        }
        *fraction = number.substr(fractionStart, pos - fractionStart);
    }
    // Everything must be consumed and at least one digit found. "5." and ".5" pass; "", "-", ".",
    // "+5" and "1e5" fail. The output parts may already have been overwritten on failure.
    return pos == number.size() && !(whole->empty() && fraction->empty());
}

// Adds one to the last digit of a digit string, carrying to the left; "99" becomes "100".
void IncrementDigits(std::string* digits) {
    // The test comes before the decrement, so the unsigned index ends the loop at 0 without
    // wrapping into it. An empty string skips the loop and becomes "1", which is how ".5" rounds
    // to 1 with no decimals.
    for (size_t i = digits->size(); i-- > 0;) {
        if ((*digits)[i] != '9') {
            ++(*digits)[i];
            return;
        }
        (*digits)[i] = '0';
    }
    digits->insert(digits->begin(), '1');
}

// Rounds the decimal digits of whole.fraction to the given decimals, half away from zero, on
// the text itself so that 0.125 becomes 0.13 as written, not as the nearest double would.
void RoundDigits(std::string* whole, std::string* fraction, int decimals) {
    // Needs decimals of 0 or more, which FormatMoney ensures. A short fraction is padded: "5"
    // becomes "50" for two decimals.
    if (static_cast<int>(fraction->size()) <= decimals) {
        fraction->append(decimals - fraction->size(), '0');
        return;
    }
    // The first dropped digit alone decides; the sign is held apart, so negative amounts round
    // away from zero too.
    bool roundUp = (*fraction)[decimals] >= '5';
    fraction->resize(decimals);
    if (!roundUp) {
        return;
    }
    // Joining the parts lets a carry cross the decimal point. Splitting again from the right keeps
    // the fraction's length: 9.999 gives "999", then "1000", then "10" and "00".
    std::string digits = *whole + *fraction;
    IncrementDigits(&digits);
    *whole = digits.substr(0, digits.size() - decimals);
    *fraction = digits.substr(digits.size() - decimals);
}

// Uses one group size throughout, counted from the right; 0 or less means no grouping.
std::string GroupDigits(const std::string& whole, int grouping, const std::string& separator) {
    if (grouping <= 0 || static_cast<int>(whole.size()) <= grouping) {
        return whole;
    }
    std::string result;
    size_t firstGroup = whole.size() % grouping;
    // When the length divides evenly, the first group is a full one; otherwise "123456" would
    // start with an empty group and a separator.
    if (firstGroup == 0) {
        firstGroup = grouping;
    }
    result = whole.substr(0, firstGroup);
    for (size_t pos = firstGroup; pos < whole.size(); pos += grouping) {
        result += separator;
        result += whole.substr(pos, grouping);
    }
    return result;
}

// Here n is the amount without a sign and s the currency symbol. The order numbers are those of
// the Windows negative currency format, 0 to 15; anything else is treated as 1. For 1.50 and "$",
// order 0 gives "($1.50)" and order 8 gives "-1.50 $".
std::string PlaceNegative(const std::string& n, const std::string& s, int order) {
    switch (order) {
        case 0:
            return "(" + s + n + ")";
        case 1:
            return "-" + s + n;
        case 2:
            return s + "-" + n;
        case 3:
            return s + n + "-";
        case 4:
            return "(" + n + s + ")";
        case 5:
            return "-" + n + s;
        case 6:
            return n + "-" + s;
        case 7:
            return n + s + "-";
        case 8:
            return "-" + n + " " + s;
        case 9:
            return "-" + s + " " + n;
        case 10:
            return n + " " + s + "-";
        case 11:
            return s + " " + n + "-";
        case 12:
            return s + " -" + n;
        case 13:
            return n + "- " + s;
        case 14:
            return "(" + s + " " + n + ")";
        case 15:
            return "(" + n + " " + s + ")";
        default:
            return "-" + s + n;
    }
}

std::string PlacePositive(const std::string& n, const std::string& s, int order) {
    switch (order) {
        case 1:
            return n + s;
        case 2:
            return s + " " + n;
        case 3:
            return n + " " + s;
        // Order 0 and unknown orders put the symbol directly in front.
        default:
            return s + n;
    }
}

}  // namespace

MoneyFormat MoneyFormat::FromLocale(const LocaleData& locale) {
    MoneyFormat format;
    // Always two decimals, whatever the locale; the other fields are taken from it.
    format.decimals = 2;
    format.leadingZero = locale.leadingZero;
    format.grouping = locale.grouping;
    format.decimalSeparator = locale.decimalSeparator;
    format.thousandSeparator = locale.thousandSeparator;
    format.negativeOrder = locale.negativeCurrencyOrder;
    format.positiveOrder = locale.positiveCurrencyOrder;
    format.currencySymbol = locale.currencySymbol;
    return format;
}

// With two decimals, groups of three, US separators and negative order 1, "-1234.565" rounds to
// "1234" and "57", groups to "1,234.57" and ends as "-$1,234.57".
int FormatMoney(const std::string& number, const MoneyFormat& format, std::string* out) {
    bool negative = false;
    std::string whole;
    std::string fraction;
    if (out == nullptr || !SplitNumber(number, &negative, &whole, &fraction)) {
        return 0;
    }
    int decimals = format.decimals < 0 ? 0 : format.decimals;
    RoundDigits(&whole, &fraction, decimals);
    // Leading zeros go before grouping so that they get no separators: "0001234" becomes "1,234".
    // A whole part of zeros becomes empty.
    size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "" : whole.substr(firstNonZero);
    // An amount that rounds to zero is written without a sign.
    if (whole.empty() && fraction.find_first_not_of('0') == std::string::npos) {
        negative = false;
    }
    // Without the leading zero option 0.5 is written ".50". With no decimals the zero is required,
    // or the amount would have no digits.
    if (whole.empty() && (format.leadingZero != 0 || decimals == 0)) {
        whole = "0";
    }
    std::string amount = GroupDigits(whole, format.grouping, format.thousandSeparator);
    if (decimals > 0) {
        amount += format.decimalSeparator + fraction;
    }
    *out = negative ? PlaceNegative(amount, format.currencySymbol, format.negativeOrder)
                    : PlacePositive(amount, format.currencySymbol, format.positiveOrder);
    return 1;
}
