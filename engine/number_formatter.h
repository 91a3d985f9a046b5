#pragma once

#include <string>

#include "platform/locale_data.h"

// Turns value texts into display texts: notation, regional format, display limit, exponent split.
class CNumberFormatter {
public:
    // The shared formatter; it takes its locale from the source installed before the first call
    // (the desktop's in the application), or US English conventions when none was installed.
    static CNumberFormatter& Instance();
    static void SetLocaleSource(const ILocale* locale);
    // The locale is read once, here; the formatter keeps a snapshot.
    explicit CNumberFormatter(const ILocale& locale);

    enum Notation { kNormal = 0, kFixed = 1, kScientific = 2, kEngineering = 3 };

    int SetNotation(int notation);
    int GetNotation() const { return m_notation; }

    // Writes value in the given notation with the given digits; refused (0) for notation
    // outside 0..3. An empty value gives "".
    int ApplyNotation(const std::string& value, std::string* out, int notation, int digits) const;
    // Drops trailing fraction zeros, a trailing point and an "e+000"/"e-000" exponent.
    static void TrimNumber(const std::string& text, std::string* out);
    // The decimal display. Any of the outputs may be null.
    int FormatForDisplay(const std::string& value, std::string* full, std::string* digits,
                         std::string* exponent, bool regional, int limit) const;
    // A value in another base: the value, or "Display too large" beyond limit (0: no limit).
    int FormatInBase(const std::string& value, std::string* full, std::string* digits,
                     std::string* exponent, int limit) const;
    int FormatUnlimited(const std::string& value, std::string* full, std::string* digits,
                        std::string* exponent) const;
    // A money amount with a currency symbol.
    int FormatCurrency(const std::string& value, const std::string& symbol, std::string* full,
                       std::string* digits, std::string* exponent, bool regional, int limit);
    static void DigitPart(const std::string& text, std::string* out, int limit);
    static void ExponentPart(const std::string& text, std::string* out);

    const LocaleData& Locale() const { return m_locale; }

private:
    int m_notation = kNormal;
    int m_notationDigits = 13;
    LocaleData m_locale;
    std::string m_currencySymbol;
};
