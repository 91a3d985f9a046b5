/*
 * Writes plain decimal texts as numbers or money amounts, and calendar dates as short dates, by
 * the conventions handed in. Numbers and money share one path: the text is parsed and rounded
 * digit by digit, the unsigned body is built with its separators, and an order code then places
 * sign and symbol around it. Dates are checked against the calendar and written by walking the
 * picture. No state is kept between calls, and a refused input returns false with the output
 * untouched.
 */
#include "engine/regional_format.h"

#include <algorithm>

namespace {

// The sign stays apart from the digits until the last step, because the order codes can put it
// before, after or around them.
struct PlainNumber {
    bool negative = false;
    std::string integer;   // without leading zeros; "" for zero
    std::string fraction;  // exactly the requested number of digits
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a plain decimal text and rounds it half away from zero to `digits` decimals.
bool ParsePlain(const std::string& text, int digits, PlainNumber* number) {
    // Needs at least one digit: "5." and ".5" are accepted, while "", "-" and "." are refused.
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') {
        number->negative = true;
        ++pos;
    }
    std::string integer;
    std::string fraction;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (IsDigit(c)) {
            (point ? fraction : integer).push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // An 'e' ends up here too, so texts with an exponent are refused and the caller has to
            // show them another way.
            return false;
        }
    }
    if (integer.empty() && fraction.empty()) {
        return false;
    }
    digits = std::clamp(digits, 0, 9);
    // Decided before the resize below, which drops the digit it looks at. The first dropped digit
    // is enough: "2.345" at two decimals sees the 5 and becomes "2.35". With the sign held apart,
    // negative values round away from zero in the same way.
    bool roundUp =
        static_cast<int>(fraction.size()) > digits && fraction[static_cast<size_t>(digits)] >= '5';
    fraction.resize(static_cast<size_t>(digits), '0');
    if (roundUp) {
        // Carry through the fraction into the integer part, growing it when all were nines.
        std::string all = integer + fraction;
        // A signed index, so that running past the front shows as -1. "9.995" at two decimals
        // turns "999" into "000" and then "1000", which is split into "10" and "00". For ".5"
        // without decimals the joined text is empty, and the inserted '1' is the whole result.
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0 && all[static_cast<size_t>(i)] == '9'; --i) {
            all[static_cast<size_t>(i)] = '0';
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[static_cast<size_t>(i)];
        }
        // Split from the right, since the carry may have made the text one digit longer while the
        // fraction keeps its length.
        integer = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }
    size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
    // A value that rounds to zero carries no sign.
    if (integer.empty() && fraction.find_first_not_of('0') == std::string::npos) {
        // "-0.004" at two decimals gives "0.00", not "-0.00".
        number->negative = false;
    }
    number->integer = integer;
    number->fraction = fraction;
    return true;
}

// The digits with grouping, separators and leading zero, without any sign.
std::string Body(const PlainNumber& number, int grouping, int leadingZero,
                 const std::string& decimalSeparator, const std::string& thousandSeparator) {
    std::string integer = number.integer;
    // Zero arrives as an empty integer part; with leadingZero 0 a half is written ".50" instead of
    // "0.50".
    if (integer.empty() && leadingZero != 0) {
        integer = "0";
    }
    std::string body;
    if (grouping > 0) {
        size_t size = integer.size();
        size_t group = static_cast<size_t>(grouping);
        for (size_t i = 0; i < size; ++i) {
            // Counting the digits still to come aligns the groups to the right: seven digits in
            // groups of three get separators before the second and fifth digit, as in "1,234,567".
            // The test on i keeps a separator from leading the number.
            if (i > 0 && (size - i) % group == 0) {
                body += thousandSeparator;
            }
            body.push_back(integer[i]);
        }
    } else {
        body = integer;
    }
    // Without decimals the separator is left out too, so the text does not end in a bare point.
    if (!number.fraction.empty()) {
        body += decimalSeparator;
        body += number.fraction;
    }
    return body;
}

// The cases follow the codes listed at LocaleData and must stay in step with them. Code 1 and any
// unknown code give "-1.1".
std::string NegativeNumber(const std::string& body, int order) {
    switch (order) {
        case 0:
            return "(" + body + ")";
        case 2:
            return "- " + body;
        case 3:
            return body + "-";
        case 4:
            return body + " -";
        default:
            return "-" + body;
    }
}

// Here n is the finished body and s the symbol. Code 0 and unknown codes put the symbol directly
// in front.
std::string PositiveMoney(const std::string& n, const std::string& s, int order) {
    switch (order) {
        case 1:
            return n + s;
        case 2:
            return s + " " + n;
        case 3:
            return n + " " + s;
        default:
            return s + n;
    }
}

// Takes the unsigned body, so the sign or the brackets come from here alone. Code 0 and unknown
// codes give "($1.1)".
std::string NegativeMoney(const std::string& n, const std::string& s, int order) {
    switch (order) {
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
            return "(" + s + n + ")";
    }
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table; FormatShortDate tests it first.
int DaysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Pads but does not shorten: 5 with two digits gives "05", 2024 with two digits stays "2024".
void AppendNumber(std::string* out, int value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out->append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    *out += digits;
}

}  // namespace

// Grouping and separators come from the locale's number fields, the orders and the symbol from its
// money fields, and the number of decimals from the caller.
CurrencyFormat CurrencyFormat::FromLocale(const LocaleData& locale, int numDigits) {
    CurrencyFormat format;
    format.numDigits = numDigits;
    format.leadingZero = locale.leadingZero;
    format.grouping = locale.grouping;
    format.decimalSeparator = locale.decimalSeparator;
    format.thousandSeparator = locale.thousandSeparator;
    format.negativeOrder = locale.negativeCurrencyOrder;
    format.positiveOrder = locale.positiveCurrencyOrder;
    format.currencySymbol = locale.currencySymbol;
    return format;
}

// The result has exactly the locale's number of decimals: "1234.5" gives "1,234.50" with the US
// English data and "1.234,50" with the German.
bool CRegionalFormat::FormatNumber(const std::string& number, const LocaleData& locale,
                                   std::string* out) {
    PlainNumber plain;
    if (out == nullptr || !ParsePlain(number, locale.fractionDigits, &plain)) {
        return false;
    }
    std::string body = Body(plain, locale.grouping, locale.leadingZero, locale.decimalSeparator,
                            locale.thousandSeparator);
    *out = plain.negative ? NegativeNumber(body, locale.negativeNumberOrder) : body;
    return true;
}

// With two decimals and the German data, "-1234.5" has the body "1.234,50", and order 8 writes the
// minus in front and the symbol after a space.
bool CRegionalFormat::FormatCurrency(const std::string& number, const CurrencyFormat& format,
                                     std::string* out) {
    PlainNumber plain;
    if (out == nullptr || !ParsePlain(number, format.numDigits, &plain)) {
        return false;
    }
    std::string body = Body(plain, format.grouping, format.leadingZero, format.decimalSeparator,
                            format.thousandSeparator);
    *out = plain.negative ? NegativeMoney(body, format.currencySymbol, format.negativeOrder)
                          : PositiveMoney(body, format.currencySymbol, format.positiveOrder);
    return true;
}

bool CRegionalFormat::FormatShortDate(int day, int month, int year, const LocaleData& locale,
                                      std::string* out) {
    // The order of the tests matters: the month is known to be valid before DaysInMonth uses it.
    // 29 February passes for 2000 but not for 1900.
    if (out == nullptr || year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(month, year)) {
        return false;
    }
    const std::string& picture = locale.shortDatePattern;
    std::string text;
    for (size_t i = 0; i < picture.size();) {
        char c = picture[i];
        if (c == '\'') {
            // Quoted text; two quotes in a row stand for one.
            size_t end = i + 1;
            for (; end < picture.size(); ++end) {
                if (picture[end] == '\'') {
                    if (end + 1 < picture.size() && picture[end + 1] == '\'') {
                        text += '\'';
                        ++end;
                        continue;
                    }
                    break;
                }
                text += picture[end];
            }
            // An unclosed quote runs to the end of the picture; the bound then keeps the index
            // from passing it.
            i = std::min(end + 1, picture.size());
            continue;
        }
        // Equal characters are handled as one run, whose length selects the form. For 5 March
        // 2024, "dd.MM.yyyy" gives "05.03.2024" and "M/d/yyyy" gives "3/5/2024".
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) {
            ++run;
        }
        if (c == 'd') {
            AppendNumber(&text, day, run >= 2 ? 2 : 1);
        } else if (c == 'M') {
            AppendNumber(&text, month, run >= 2 ? 2 : 1);
        } else if (c == 'y') {
            // For 2005, "y" gives "5" and "yy" gives "05"; three or more give the full year.
            if (run <= 2) {
                AppendNumber(&text, year % 100, static_cast<int>(run));
            } else {
                AppendNumber(&text, year, 4);
            }
        } else {
            text.append(run, c);
        }
        i += run;
    }
    *out = text;
    return true;
}
