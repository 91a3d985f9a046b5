/*
 * Works out the age of the rates in use and puts it into words. The age comes from the converter's
 * count of file rates and its date text, compared with the given day; the wording then needs only
 * that age and the skin's date format.
 */
#include "tools/views/rates_date_text.h"

#include <QDate>

#include "skin/skin_resources.h"
#include "tools/core/currency_converter.h"
#include "tools/core/reference_rates.h"

RatesAge GetRatesAge(const CCurrencyConverter& converter, const RateDownloadDate& today) {
    RatesAge age;
    if (converter.GetFileRateCount() == 0) {
        return age;
    }
    if (!ParseIsoDate(converter.GetRatesDate(), &age.date.year, &age.date.month, &age.date.day)) {
        age.kind = RatesAge::Kind::kUndated;
        return age;
    }
    age.kind = RatesAge::Kind::kDated;
    const QDate day(age.date.year, age.date.month, age.date.day);
    const QDate now(today.year, today.month, today.day);
    // Rates of the 1st are not old on the 8th (7 days) but are on the 9th (8 days); an invalid
    // today leaves them unmarked.
    age.old = now.isValid() && day.daysTo(now) > RatesAge::kOldAfterDays;
    return age;
}

std::string RatesDateText(const RatesAge& age, CSkinResources& skin) {
    switch (age.kind) {
        case RatesAge::Kind::kBuiltIn:
            return "Built-in rates";
        case RatesAge::Kind::kUndated:
            return std::string();
        case RatesAge::Kind::kDated:
            break;
    }
    std::string date;
    skin.FormatShortDate(&date, age.date.day, age.date.month, age.date.year);
    return "Rates of " + date + (age.old ? " (old)" : "");
}
