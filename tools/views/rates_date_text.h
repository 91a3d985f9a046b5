#pragma once

#include <string>

#include "tools/views/rate_download_qt.h"

class CCurrencyConverter;
class CSkinResources;

// How old the rates in use are, as the currency view and the options page tell the user.
struct RatesAge {
    enum class Kind {
        kBuiltIn,  // no rate file gave a rate: the table's own rates serve
        kDated,    // a rate file that names the day of its rates
        kUndated,  // a rate file that does not (one a rate server sent as it is)
    };
    // Rates more than this many days before today are marked as old.
    static constexpr int kOldAfterDays = 7;

    Kind kind = Kind::kBuiltIn;
    RateDownloadDate date;  // the day of the rates, when dated
    bool old = false;
};

RatesAge GetRatesAge(const CCurrencyConverter& converter, const RateDownloadDate& today);

// "Built-in rates", or "Rates of " and the day in the user's short date format, followed by
// " (old)" for old ones; empty for undated rates, whose age only the last update tells.
std::string RatesDateText(const RatesAge& age, CSkinResources& skin);
