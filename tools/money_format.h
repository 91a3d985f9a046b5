#pragma once

#include <string>

#include "platform/locale_data.h"

// How money amounts are written: the desktop's currency format with a fixed number of decimals.
struct MoneyFormat {
    int decimals = 2;
    int leadingZero = 1;
    int grouping = 3;  // digits per group; 0 means no grouping
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    int negativeOrder = 0;  // the negative currency orders of LocaleData
    int positiveOrder = 0;  // the positive currency orders of LocaleData
    std::string currencySymbol = "$";

    // Two decimals and the locale's number separators, grouping, leading zero, currency symbol
    // and currency orders. The texts are kept whole, however long the locale's are.
    static MoneyFormat FromLocale(const LocaleData& locale);
};

// Writes a plain decimal number text (an optional "-", digits, an optional "." and digits; no
// exponent, no spaces) as money: rounded half away from zero to the format's decimals, grouped,
// with the symbol and sign placed by the format's orders. 0 (out unchanged) for any other text
// or a null out, as the desktop's currency formatting refuses it.
int FormatMoney(const std::string& number, const MoneyFormat& format, std::string* out);
