#include "tools/core/reference_rates.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "tools/core/currency_converter.h"

namespace {

// Units of the former currencies of the euro per euro, as fixed when each country joined.
struct FixedRate {
    const char* code;
    double perEuro;
};
constexpr FixedRate kEuroFixedRates[] = {
    {"ATS", 13.7603}, {"BEF", 40.3399},  {"DEM", 1.95583},  {"ESP", 166.386},  {"FIM", 5.94573},
    {"FRF", 6.55957}, {"IEP", 0.787564}, {"ITL", 1936.27},  {"LUF", 40.3399},  {"NLG", 2.20371},
    {"PTE", 200.482}, {"GRD", 340.750},  {"SIT", 239.640},  {"CYP", 0.585274}, {"MTL", 0.429300},
    {"SKK", 30.1260}, {"EEK", 15.6466},  {"LVL", 0.702804}, {"LTL", 3.45280},  {"HRK", 7.53450},
    {"BGN", 1.95583},
};

constexpr char kDollar[] = "USD";
constexpr char kEuro[] = "EUR";
constexpr char kLineEnd[] = "\r\n";

// A feed that lists fewer than three quarters of the currencies of the feed before it is taken
// for a damaged one, not for a bank that stopped quoting a few currencies.
constexpr int kKeptShareNumerator = 3;
constexpr int kKeptShareDenominator = 4;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

const double* FindFeedRate(const ReferenceRates& feed, const std::string& code) {
    for (const auto& [feedCode, rate] : feed.rates) {
        if (feedCode == code) {
            return &rate;
        }
    }
    return nullptr;
}

const FixedRate* FindFixedRate(const std::string& code) {
    for (const FixedRate& fixed : kEuroFixedRates) {
        if (code == fixed.code) {
            return &fixed;
        }
    }
    return nullptr;
}

// The shortest plain decimal text that reads back as exactly the same number.
std::string RateText(double value) {
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

}  // namespace

bool ParseIsoDate(std::string_view text, int* year, int* month, int* day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(text[i])) {
            return false;
        }
    }
    const int y = Digits(text.substr(0, 4));
    const int m = Digits(text.substr(5, 2));
    const int d = Digits(text.substr(8, 2));
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) {
        return false;
    }
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDaysInMonth[m - 1] + (m == 2 && leap ? 1 : 0)) {
        return false;
    }
    if (year != nullptr) {
        *year = y;
    }
    if (month != nullptr) {
        *month = m;
    }
    if (day != nullptr) {
        *day = d;
    }
    return true;
}

long DayNumber(std::string_view isoDate) {
    int y = 1970;
    int m = 1;
    int d = 1;
    ParseIsoDate(isoDate, &y, &m, &d);
    // Days from civil: the year is counted from March, so the leap day ends it.
    const long year = m <= 2 ? y - 1 : y;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153L * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

double ReadFeedRate(std::string_view text) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // from_chars takes no sign of its own but reads "inf" and "nan": only digits and a point
    // may begin a rate.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) {
        return notANumber;
    }
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return notANumber;
    }
    return value;
}

FeedVerdict MakeRateFile(const ReferenceRates& feed, const CCurrencyConverter& loaded,
                         const std::string& source, const std::string& today,
                         std::string* fileText) {
    if (!ParseIsoDate(feed.date, nullptr, nullptr, nullptr) || feed.rates.empty()) {
        return FeedVerdict::kMalformed;
    }
    // The bank's day may run one ahead of the user's; a later one is a server's mistake.
    const bool knowsToday = ParseIsoDate(today, nullptr, nullptr, nullptr);
    const auto afterTomorrow = [&](const std::string& date) {
        return knowsToday && DayNumber(date) > DayNumber(today) + 1;
    };
    if (afterTomorrow(feed.date)) {
        return FeedVerdict::kFuture;
    }
    CCurrencyConverter builtIn;
    if (loaded.GetCurrencyCount() == 0) {
        builtIn.LoadRates(std::string());
    }
    const CCurrencyConverter& held = loaded.GetCurrencyCount() == 0 ? builtIn : loaded;
    std::set<std::string> codes;
    for (const auto& [code, rate] : feed.rates) {
        if (!codes.insert(code).second) {
            return FeedVerdict::kMalformed;
        }
    }
    const double* dollar = FindFeedRate(feed, kDollar);
    if (dollar == nullptr) {
        return FeedVerdict::kNoDollar;
    }
    for (const auto& [code, rate] : feed.rates) {
        if (!std::isfinite(rate) || rate <= 0.0) {
            return FeedVerdict::kBadRate;
        }
    }
    const int listed = static_cast<int>(feed.rates.size());
    if (listed * kKeptShareDenominator < held.GetListedCount() * kKeptShareNumerator) {
        return FeedVerdict::kTooFew;
    }
    // Both dates are "YYYY-MM-DD", so their texts sort as the days do. A held date after
    // tomorrow came from a server's mistake and shuts nothing out.
    const std::string& heldDate = held.GetRatesDate();
    if (!heldDate.empty() && !afterTomorrow(heldDate) && feed.date < heldDate) {
        return FeedVerdict::kOlder;
    }

    std::string text = "[";
    text += CCurrencyConverter::kRateSection;
    text += "]";
    text += kLineEnd;
    for (int i = 0; i < held.GetCurrencyCount(); ++i) {
        std::string code;
        std::string name;
        std::string symbol;
        held.GetCurrency(i, &code, &name, &symbol);
        double rate = held.GetRate(i);
        if (const double* perEuro = FindFeedRate(feed, code)) {
            rate = *dollar / *perEuro;
        } else if (code == kEuro) {
            rate = *dollar;
        } else if (const FixedRate* fixed = FindFixedRate(code)) {
            rate = *dollar / fixed->perEuro;
        }
        text += code + "=" + RateText(rate) + kLineEnd;
    }
    text += "[";
    text += CCurrencyConverter::kSourceSection;
    text += "]";
    text += kLineEnd;
    text += std::string(CCurrencyConverter::kSourceDateKey) + "=" + feed.date + kLineEnd;
    text += std::string(CCurrencyConverter::kSourceAddressKey) + "=" + source + kLineEnd;
    text +=
        std::string(CCurrencyConverter::kSourceCountKey) + "=" + std::to_string(listed) + kLineEnd;
    *fileText = std::move(text);
    return FeedVerdict::kAccepted;
}
