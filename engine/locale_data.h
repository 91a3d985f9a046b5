#pragma once

#include <string>

// The user's regional number, money and date conventions, as the formatting code needs them.
// Texts are Windows-1252. Order codes follow the desktop's numbering:
//   negativeNumberOrder  0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
//   positiveCurrencyOrder 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $"
//   negativeCurrencyOrder 0 "($1.1)", 1 "-$1.1", 2 "$-1.1", 3 "$1.1-", 4 "(1.1$)", 5 "-1.1$",
//                         6 "1.1-$", 7 "1.1$-", 8 "-1.1 $", 9 "-$ 1.1", 10 "1.1 $-",
//                         11 "$ 1.1-", 12 "$ -1.1", 13 "1.1- $", 14 "($ 1.1)", 15 "(1.1 $)"
struct LocaleData {
    // Numbers.
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    int grouping = 3;  // digits per group; 0 means no grouping
    int leadingZero = 1;
    int fractionDigits = 2;
    int negativeNumberOrder = 1;
    // Money.
    std::string currencySymbol = "$";
    std::string monetaryDecimalSeparator = ".";
    std::string monetaryThousandSeparator = ",";
    int monetaryGrouping = 3;
    int currencyDigits = 2;
    int positiveCurrencyOrder = 0;
    int negativeCurrencyOrder = 0;
    // Dates: a short-date picture of d, dd, M, MM, yy, yyyy and literal characters.
    std::string shortDatePattern = "M/d/yyyy";

    static LocaleData UsEnglish() { return LocaleData(); }
    static LocaleData German() {
        LocaleData d;
        d.decimalSeparator = ",";
        d.thousandSeparator = ".";
        d.currencySymbol = "\x80";  // the euro sign in Windows-1252
        d.monetaryDecimalSeparator = ",";
        d.monetaryThousandSeparator = ".";
        d.positiveCurrencyOrder = 3;
        d.negativeCurrencyOrder = 8;
        d.shortDatePattern = "dd.MM.yyyy";
        return d;
    }
};

// Where the user's conventions come from: the desktop's locale in the application, a fixed
// LocaleData in tests and in the command-line tools.
class ILocale {
public:
    virtual ~ILocale() = default;
    virtual LocaleData Data() const = 0;
};

class CFixedLocale : public ILocale {
public:
    explicit CFixedLocale(LocaleData data = LocaleData()) : m_data(std::move(data)) {}
    LocaleData Data() const override { return m_data; }

private:
    LocaleData m_data;
};
