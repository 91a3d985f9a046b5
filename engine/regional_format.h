#pragma once

#include <string>

#include "engine/locale_data.h"

// A money format: what the desktop's currency formatting takes besides the amount.
struct CurrencyFormat {
    int numDigits = 2;
    int leadingZero = 1;
    int grouping = 3;  // digits per group; 0 means no grouping
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    int negativeOrder = 0;  // the numbering of LocaleData::negativeCurrencyOrder
    int positiveOrder = 0;  // the numbering of LocaleData::positiveCurrencyOrder
    std::string currencySymbol = "$";

    // The locale's number separators, grouping and leading zero, its currency symbol and
    // orders, and the given number of decimals.
    static CurrencyFormat FromLocale(const LocaleData& locale, int numDigits = 2);
};

// Regional formatting of numbers, money and dates, computed from LocaleData alone so that a
// result is the same on every machine. Number inputs are plain decimal texts: an optional
// leading "-", digits and at most one "."; anything else (an exponent form, a letter, a blank)
// is refused.
class CRegionalFormat {
public:
    // The number with every number setting of the locale: its fraction digits (rounded half
    // away from zero: 3.14159 with two gives 3.14), grouping, separators, leading zero and
    // negative order. False, out unchanged, for a text that is not a plain number.
    static bool FormatNumber(const std::string& number, const LocaleData& locale, std::string* out);
    // The amount in the given money format. False, out unchanged, as for FormatNumber.
    static bool FormatCurrency(const std::string& number, const CurrencyFormat& format,
                               std::string* out);
    // The date in the locale's short-date picture (d, dd, M, MM, y, yy, yyyy, text in single
    // quotes, anything else literal). False, out unchanged, for a date that does not exist or
    // a year outside 1601..9999.
    static bool FormatShortDate(int day, int month, int year, const LocaleData& locale,
                                std::string* out);
};
