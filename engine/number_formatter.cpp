/*
 * Turns a value text into the strings a calculator display shows: the whole text, its digit part
 * and its exponent part. The work is done on characters; the numeric value is consulted only to
 * choose between written forms. A decimal value goes through notation and trimming, then either
 * takes the regional format or is split into digits and exponent and cut to the limit, while error
 * texts skip all of that. Notation, locale snapshot and money format are kept between calls, and
 * formatting a money amount replaces the stored currency symbol.
 */
#include "engine/number_formatter.h"

#include <algorithm>
#include <cmath>

#include "engine/expression_evaluator.h"
#include "engine/regional_format.h"
#include "engine/text_helper.h"

namespace {

// The desktop's formatting writes into buffers of these sizes (the terminator included); a
// result that does not fit counts as a failure.
constexpr size_t kNumberBufferSize = 40;
// The size tests use <, so the longest accepted money text has 31 characters and the longest
// number text 39.
constexpr size_t kCurrencyBufferSize = 32;
// Separators and the currency symbol are kept in 16-character buffers.
constexpr size_t kSeparatorLength = 15;
// A digit part longer than this after an engineering shift is cut.
constexpr size_t kEngineeringDigits = 16;

// Tested before a text is taken apart: "syntax error" holds an 'e', so DigitPart and ExponentPart
// would read its tail as an exponent.
bool IsSpecialText(const std::string& value) {
    return CExpressionEvaluator::IsErrorText(value);
}

// Serves size comparisons alone. The displayed digits are copied from the text, so binary rounding
// of the double does not reach them.
double ValueOf(const std::string& text) {
    return CTextHelper::ParseDecimal(text.data(), text.size());
}

// A number text taken apart: sign, mantissa (digits and point) and exponent.
struct NumberParts {
    bool negative = false;
    std::string mantissa;
    bool hasExponent = false;
    int exponent = 0;
};

// "-1.5e-003" gives negative, mantissa "1.5" and exponent -3. Only a lower-case 'e' marks an
// exponent.
NumberParts Split(const std::string& text) {
    NumberParts parts;
    size_t pos = 0;
    if (!text.empty() && text[0] == '-') {
        parts.negative = true;
        pos = 1;
    }
    size_t e = text.find('e', pos);
    parts.mantissa = text.substr(pos, e == std::string::npos ? std::string::npos : e - pos);
    if (e != std::string::npos) {
        parts.hasExponent = true;
        size_t p = e + 1;
        bool negativeExponent = p < text.size() && text[p] == '-';
        if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
            ++p;
        }
        int magnitude = 0;
        for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
            // The cap keeps the int from overflowing on a long run of digits: 99999 * 10 + 9 still
            // fits and is cut back to 99999.
            magnitude = std::min(magnitude * 10 + (text[p] - '0'), 99999);
        }
        parts.exponent = negativeExponent ? -magnitude : magnitude;
    }
    return parts;
}

// "e+", "e-" and at least three exponent digits.
std::string ExponentText(bool negative, int magnitude) {
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return std::string(negative ? "e-" : "e+") + digits;
}

// The exponent is counted from digit positions, not from a logarithm: "123.45" has three integer
// digits and becomes "1.2345e+002", "0.05" has two leading zeros and becomes "5.e-002". A text
// that already has an exponent is returned as it is, even when its mantissa is not normalised.
std::string Scientific(const std::string& value) {
    NumberParts parts = Split(value);
    if (parts.hasExponent) {
        return value;
    }
    std::string digits;
    // Starting at the full length makes a text without a point count as all integer digits.
    size_t integerDigits = parts.mantissa.size();
    for (size_t i = 0; i < parts.mantissa.size(); ++i) {
        if (parts.mantissa[i] == '.') {
            integerDigits = std::min(integerDigits, i);
        } else {
            digits.push_back(parts.mantissa[i]);
        }
    }
    if (digits.size() <= 1) {
        return value;
    }
    double v = ValueOf(value);
    std::string exponent;
    // Exactly 1 and -1 take the other branch, where no zeros are found: "1.0" becomes "1.0e-000",
    // and TrimNumber later drops that zero exponent.
    if (v > 1 || v < -1) {
        exponent = ExponentText(false, static_cast<int>(integerDigits) - 1);
    } else {
        size_t zeros = digits.find_first_not_of('0');
        if (zeros == std::string::npos) {
            return value;  // zero written with several digits
        }
        // With one 0 before the point, the number of leading zeros is also the distance of the
        // first significant digit from the units place, hence the exponent.
        digits.erase(0, zeros);
        exponent = ExponentText(true, static_cast<int>(zeros));
    }
    std::string text = parts.negative ? "-" : "";
    text += digits[0];
    text += '.';
    text.append(digits, 1, std::string::npos);
    return text + exponent;
}

// Moves the point of the scientific form right by one or two places so that the exponent becomes a
// multiple of three: "1.2345e+004" gives "12.345e+003" and "5.e-002" gives "50.e-003".
std::string Engineering(const std::string& value) {
    std::string text = Scientific(value);
    NumberParts parts = Split(text);
    if (!parts.hasExponent) {
        return text;
    }
    int k = std::abs(parts.exponent);
    int n = k % 3;
    if (n == 0) {
        return text;
    }
    bool positive = parts.exponent >= 0;
    // The point moves right in both cases, so a negative exponent has to grow in magnitude: for
    // -4, n is 1, the shift is 2 and the new exponent is -6.
    int shift = positive ? n : 3 - n;
    int newMagnitude = positive ? k - n : k + 3 - n;
    std::string digits;
    size_t point = std::string::npos;
    for (char c : parts.mantissa) {
        if (c == '.') {
            point = digits.size();
        } else {
            digits.push_back(c);
        }
    }
    if (point == std::string::npos) {
        point = digits.size();
    }
    point += static_cast<size_t>(shift);
    if (digits.size() < point) {
        // Zeros fill the places the point moves past; without them substr(point) below would start
        // beyond the end and throw.
        digits.append(point - digits.size(), '0');
    }
    std::string mantissa = digits.substr(0, point) + "." + digits.substr(point);
    // Both shifts cut an over-long digit part the same way.
    if (mantissa.size() > kEngineeringDigits) {
        mantissa.resize(kEngineeringDigits);
    }
    return (parts.negative ? "-" : "") + mantissa + ExponentText(!positive, newMagnitude);
}

std::string Normal(const std::string& value, int digits) {
    return ValueOf(value) > std::pow(10.0, digits) ? Scientific(value) : value;
}

// For 13 digits the window runs from 10^-9 to 10^12, both ends excluded. Below 3 digits it is
// empty, so the value goes to Normal.
std::string Fixed(const std::string& value, int digits) {
    double magnitude = std::fabs(ValueOf(value));
    // The negated form also sends a NaN to Normal, since a NaN fails both comparisons.
    if (!(magnitude > std::pow(10.0, 4 - digits) && magnitude < std::pow(10.0, digits - 1))) {
        return Normal(value, digits);
    }
    NumberParts parts = Split(value);
    std::string text = parts.mantissa;
    if (parts.hasExponent && parts.exponent != 0) {
        // Written out without exponent: the point moves by the exponent, zeros fill the gap.
        std::string digitText;
        long point = static_cast<long>(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '.') {
                point = static_cast<long>(i);
            } else {
                digitText.push_back(text[i]);
            }
        }
        // "1.5e+003" moves the point from 1 to 4 and gives "1500."; "2.5e-003" moves it to -2 and
        // gives "0.0025".
        point += parts.exponent;
        if (point <= 0) {
            text = "0." + std::string(static_cast<size_t>(-point), '0') + digitText;
        } else {
            size_t at = static_cast<size_t>(point);
            if (digitText.size() < at) {
                digitText.append(at - digitText.size(), '0');
            }
            text = digitText.substr(0, at) + "." + digitText.substr(at);
        }
    }
    // Cut, not rounded, to the digits' count of characters.
    if (digits > 0 && text.size() > static_cast<size_t>(digits)) {
        // The count includes the point but not the sign, which Split took off and the return puts
        // back. The window's upper bound leaves at most digits - 1 integer digits, so the cut
        // falls on the fraction.
        text.resize(static_cast<size_t>(digits));
    }
    return (parts.negative ? "-" : "") + text;
}

// full = the digit part and, when there is an exponent, "e", its sign and its digits.
void JoinFull(const std::string& digits, const std::string& exponent, std::string* full) {
    if (full == nullptr) {
        return;
    }
    *full = digits;
    // Reverses ExponentPart, which removes the plus: "009" is written as "e+009", "-005" as
    // "e-005".
    if (!exponent.empty()) {
        *full += 'e';
        if (exponent[0] != '-') {
            *full += '+';
        }
        *full += exponent;
    }
}

// For results shown whole. The exponent output is emptied so that nothing of an earlier value
// stays in it.
void SetOutputs(const std::string& text, std::string* full, std::string* digits,
                std::string* exponent) {
    if (full != nullptr) {
        *full = text;
    }
    if (digits != nullptr) {
        *digits = text;
    }
    if (exponent != nullptr) {
        exponent->clear();
    }
}

}  // namespace

// Only the money format's separators and symbol are shortened; m_locale keeps its texts at full
// length, and FormatForDisplay passes those on.
CNumberFormatter::CNumberFormatter(const ILocale& locale) : m_locale(locale.Data()) {
    m_currencyFormat = CurrencyFormat::FromLocale(m_locale);
    m_currencyFormat.decimalSeparator.resize(
        std::min(m_currencyFormat.decimalSeparator.size(), kSeparatorLength));
    m_currencyFormat.thousandSeparator.resize(
        std::min(m_currencyFormat.thousandSeparator.size(), kSeparatorLength));
    m_currencyFormat.currencySymbol.resize(
        std::min(m_currencyFormat.currencySymbol.size(), kSeparatorLength));
}

// Stores any number untested; the range is checked in ApplyNotation, at the time of formatting.
int CNumberFormatter::SetNotation(int notation) {
    m_notation = notation;
    return 1;
}

int CNumberFormatter::ApplyNotation(const std::string& value, std::string* out, int notation,
                                    int digits) const {
    if (out == nullptr || notation < kNormal || notation > kEngineering) {
        return 0;
    }
    if (value.empty()) {
        out->clear();
        return 1;
    }
    std::string text = value;
    if (text.find('.') == std::string::npos) {
        // The point goes before an exponent, so "5e-002" becomes "5.e-002".
        text.insert(std::min(text.find('e'), text.size()), ".");
    }
    // FormatCurrency can pass a negative count, since it subtracts the symbol's length. The bounds
    // keep the powers of ten within a double's range.
    digits = std::clamp(digits, -99, 99);
    switch (notation) {
        case kNormal:
            *out = Normal(text, digits);
            break;
        case kFixed:
            *out = Fixed(text, digits);
            break;
        case kScientific:
            *out = Scientific(text);
            break;
        default:
            *out = Engineering(text);
            break;
    }
    return 1;
}

// Zeros are dropped only beside an exponent: "1.500e+003" becomes "1.5e+003", while "2.50" keeps
// its zero and "5." loses just the point.
void CNumberFormatter::TrimNumber(const std::string& text, std::string* out) {
    if (out == nullptr) {
        return;
    }
    size_t e = text.find('e');
    if (e == std::string::npos) {
        *out = text;
        if (!out->empty() && out->back() == '.') {
            out->pop_back();
        }
        return;
    }
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e);
    // Without this test the zeros of an integer mantissa would go, and "100e+003" would turn into
    // "1e+003".
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') {
            mantissa.pop_back();
        }
        if (!mantissa.empty() && mantissa.back() == '.') {
            mantissa.pop_back();
        }
    }
    *out = mantissa;
    if (exponent != "e+000" && exponent != "e-000") {
        *out += exponent;
    }
}

int CNumberFormatter::FormatForDisplay(const std::string& value, std::string* full,
                                       std::string* digits, std::string* exponent, bool regional,
                                       int limit) const {
    if (IsSpecialText(value)) {
        SetOutputs(value, full, digits, exponent);
        return 1;
    }
    std::string noted;
    if (!ApplyNotation(value, &noted, m_notation, m_notationDigits)) {
        noted = value;  // a notation stored from outside 0..3 shows the value as it is
    }
    std::string t;
    TrimNumber(noted, &t);
    // Measured before regional formatting, to tell a value that is too long in itself from one
    // that only the separators make too long. With limit 13, "1234567890.5" fits although
    // "1,234,567,890.50" does not, and it is then shown ungrouped.
    const bool fits = limit <= 0 || t.size() <= static_cast<size_t>(limit);
    if (regional) {
        std::string formatted;
        // FormatNumber refuses a text with an exponent, so scientific and engineering results go
        // on to the split below and keep '.' as their point.
        if (CRegionalFormat::FormatNumber(t, m_locale, &formatted) &&
            formatted.size() < kNumberBufferSize &&
            (limit <= 0 || formatted.size() <= static_cast<size_t>(limit))) {
            SetOutputs(formatted, full, digits, exponent);
            return 1;
        }
        if (!fits) {
            std::string scientific;
            // With limit 13, "1234567890.12345" becomes "1.23456789012345e+009" here; DigitPart
            // then keeps 11 characters, and full reads "1.234567890e+009".
            ApplyNotation(t, &scientific, kScientific, m_notationDigits);
            TrimNumber(scientific, &t);
        }
    }
    std::string digitText;
    std::string exponentText;
    DigitPart(t, &digitText, limit);
    ExponentPart(t, &exponentText);
    JoinFull(digitText, exponentText, full);
    if (digits != nullptr) {
        *digits = digitText;
    }
    if (exponent != nullptr) {
        *exponent = exponentText;
    }
    return 1;
}

// The text is not split at an 'e', which is a digit in base 16. The message is written whole, even
// where it is longer than the limit.
int CNumberFormatter::FormatInBase(const std::string& value, std::string* full, std::string* digits,
                                   std::string* exponent, int limit) const {
    bool tooLarge = limit > 0 && value.size() > static_cast<size_t>(limit);
    SetOutputs(tooLarge ? std::string("Display too large") : value, full, digits, exponent);
    return 1;
}

int CNumberFormatter::FormatUnlimited(const std::string& value, std::string* full,
                                      std::string* digits, std::string* exponent) const {
    // The error texts are no numbers: taken apart they would lose their words.
    if (IsSpecialText(value)) {
        SetOutputs(value, full, digits, exponent);
        return 1;
    }
    std::string trimmed;
    TrimNumber(value, &trimmed);
    if (digits != nullptr) {
        DigitPart(trimmed, digits, 0);
    }
    if (exponent != nullptr) {
        ExponentPart(trimmed, exponent);
    }
    if (full != nullptr) {
        *full = trimmed;
    }
    return 1;
}

int CNumberFormatter::FormatCurrency(const std::string& value, const std::string& symbol,
                                     std::string* full, std::string* digits, std::string* exponent,
                                     bool regional, int limit) {
    // Stored before the error test, so the symbol changes even when the value is an error text.
    m_currencyFormat.currencySymbol = symbol.substr(0, kSeparatorLength);
    if (IsSpecialText(value)) {
        SetOutputs(value, full, digits, exponent);
        return 1;
    }
    const int symbolLength = static_cast<int>(m_currencyFormat.currencySymbol.size());
    std::string t;
    if (regional) {
        std::string formatted;
        // An exponent makes this fail as well: "1.5e+003" with "$" falls through to the split and
        // ends as "$1.5e+003".
        if (CRegionalFormat::FormatCurrency(value, m_currencyFormat, &formatted) &&
            formatted.size() < kCurrencyBufferSize &&
            (limit <= 0 || formatted.size() <= static_cast<size_t>(limit) + 2)) {
            SetOutputs(formatted, full, digits, exponent);
            return 1;
        }
        std::string scientific;
        ApplyNotation(value, &scientific, kScientific, m_notationDigits);
        TrimNumber(scientific, &t);
    } else {
        std::string fixed;
        // The symbol's width is taken off first: limit 13 with "$" asks Fixed for 12 characters.
        ApplyNotation(value, &fixed, kFixed, limit - symbolLength);
        TrimNumber(fixed, &t);
    }
    std::string digitText;
    std::string exponentText;
    // limit 0 leaves the digits uncut; a symbol that takes the whole width leaves no digit.
    const int cut = limit - symbolLength;
    // Limit 3 with "CHF" leaves a cut of 0, which DigitPart would take to mean uncut, so this case
    // is handled apart.
    if (limit > 0 && cut <= 0) {
        digitText.clear();
    } else {
        DigitPart(t, &digitText, limit <= 0 ? 0 : cut);
    }
    // Added after the cut, so the symbol itself is not shortened by the limit.
    digitText.insert(0, m_currencyFormat.currencySymbol);
    ExponentPart(t, &exponentText);
    JoinFull(digitText, exponentText, full);
    if (digits != nullptr) {
        *digits = digitText;
    }
    if (exponent != nullptr) {
        *exponent = exponentText;
    }
    return 1;
}

void CNumberFormatter::DigitPart(const std::string& text, std::string* out, int limit) {
    if (out == nullptr) {
        return;
    }
    size_t e = text.find('e');
    *out = text.substr(0, e);
    // Only 0 means uncut here. A negative limit is raised to a cut of 0 and empties the digits, so
    // FormatCurrency passes 0 for limits below zero.
    if (limit != 0) {
        int cut = std::max(e == std::string::npos ? limit : limit - 2, 0);
        if (out->size() > static_cast<size_t>(cut)) {
            out->resize(static_cast<size_t>(cut));
        }
    }
}

void CNumberFormatter::ExponentPart(const std::string& text, std::string* out) {
    if (out == nullptr) {
        return;
    }
    size_t e = text.find('e');
    out->clear();
    if (e == std::string::npos) {
        return;
    }
    for (size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] != '+') {
            out->push_back(text[i]);
        }
    }
}
