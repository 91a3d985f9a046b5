#pragma once

#include <string>

#include "engine/locale_data.h"
#include "engine/regional_format.h"

// Turns value texts into display texts: notation, regional format, display limit, exponent split.
class CNumberFormatter {
public:
    // The locale is read once, here; the formatter keeps a snapshot.
    explicit CNumberFormatter(const ILocale& locale);

    enum Notation { kNormal = 0, kFixed = 1, kScientific = 2, kEngineering = 3 };

    int SetNotation(int notation);
    int GetNotation() const { return m_notation; }

    // Writes value in the given notation with the given digits; refused (0) for notation
    // outside 0..3. An empty value gives "". A value without a point gets one (before its
    // exponent, if it has one).
    int ApplyNotation(const std::string& value, std::string* out, int notation, int digits) const;
    // Drops trailing fraction zeros, a trailing point and an "e+000"/"e-000" exponent.
    static void TrimNumber(const std::string& text, std::string* out);
    // The decimal display. Any of the outputs may be null. "syntax error", "infinity" and
    // "imaginary" pass unchanged. With regional on, the locale's number format when the result
    // fits the limit (0: no limit); a value too long for the limit is then shown in Scientific.
    int FormatForDisplay(const std::string& value, std::string* full, std::string* digits,
                         std::string* exponent, bool regional, int limit) const;
    // A value in another base: the value, or "Display too large" beyond limit (0: no limit).
    int FormatInBase(const std::string& value, std::string* full, std::string* digits,
                     std::string* exponent, int limit) const;
    // The trimmed value, no notation and no limit; the error texts pass unchanged.
    int FormatUnlimited(const std::string& value, std::string* full, std::string* digits,
                        std::string* exponent) const;
    // A money amount with a currency symbol (which becomes the currency format's symbol).
    // Regional: the currency format when it fits limit + 2; otherwise Scientific. Not
    // regional: Fixed to limit less the symbol's length. The error texts pass unchanged.
    int FormatCurrency(const std::string& value, const std::string& symbol, std::string* full,
                       std::string* digits, std::string* exponent, bool regional, int limit);
    // text without its exponent, cut to limit characters (limit - 2 beside an exponent); limit
    // 0: no cut.
    static void DigitPart(const std::string& text, std::string* out, int limit);
    // "" without exponent; otherwise its sign and digits, a plus sign removed ("-005", "015").
    static void ExponentPart(const std::string& text, std::string* out);

    const LocaleData& Locale() const { return m_locale; }
    // The money format, with the symbol of the last FormatCurrency.
    const CurrencyFormat& GetCurrencyFormat() const { return m_currencyFormat; }

private:
    int m_notation = kNormal;
    int m_notationDigits = 13;
    LocaleData m_locale;
    CurrencyFormat m_currencyFormat;
};
