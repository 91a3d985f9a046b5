#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CCurrencyConverter;

// One day's reference rates of the central bank's daily feed: how many units of each currency
// one euro buys.
struct ReferenceRates {
    std::string date;                                   // "YYYY-MM-DD"
    std::vector<std::pair<std::string, double>> rates;  // currency code, units per euro
};

// Why a feed does or does not become the rate file.
enum class FeedVerdict {
    kAccepted,
    kMalformed,  // no valid date, no rate, or a currency listed twice
    kNoDollar,   // the table's rates are in dollars: without the dollar nothing converts
    kBadRate,    // a rate that is not a positive finite number
    kTooFew,     // far fewer currencies than the feed the held rates came from
    kOlder,      // older than the rates held
    kFuture,     // dated after tomorrow: it would shut out every later feed
};

// "YYYY-MM-DD" naming a real day of the Gregorian calendar; the parts go to the outputs (which
// may be null).
bool ParseIsoDate(std::string_view text, int* year, int* month, int* day);
// Days from 1970-01-01 to the day of a valid "YYYY-MM-DD" (negative before it).
long DayNumber(std::string_view isoDate);

// A rate as the feed writes it: a plain decimal number with "." as the decimal point, whatever
// the process locale says. Anything else, a trailing character included, gives not-a-number.
double ReadFeedRate(std::string_view text);

// Turns the feed into the text of a rate file: the section "Conversions" with the value in US
// dollars of every currency of the table, then the section "Source" with the feed's date, its
// address (source) and how many currencies it listed. A currency the feed lists gets
// rate(USD) / rate(currency); the euro gets rate(USD); a former currency of the euro follows it
// by its fixed conversion rate; every other currency keeps the rate held (the rate file's, or
// the built-in one). held is the table as loaded from the current rate file, today the local
// date ("YYYY-MM-DD"). fileText is set only when the verdict is kAccepted.
FeedVerdict MakeRateFile(const ReferenceRates& feed, const CCurrencyConverter& held,
                         const std::string& source, const std::string& today,
                         std::string* fileText);
