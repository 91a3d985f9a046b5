#include "tools/views/rate_answer.h"

#include "tools/core/currency_converter.h"
#include "tools/core/reference_rates.h"
#include "tools/views/rate_download_rules.h"
#include "tools/views/reference_rates_xml.h"

std::string RateFileFromAnswer(const std::string& answer, const std::string& heldPath,
                               const std::string& address, const std::string& today) {
    if (IsUsableRateFile(answer)) {
        return answer;
    }
    ReferenceRates feed;
    if (!ReadReferenceRatesXml(answer, &feed)) {
        return std::string();
    }
    // The held rates as the application reads them: a currency the feed leaves out keeps its
    // rate, and the held date and count judge the feed.
    CCurrencyConverter held;
    held.LoadRates(heldPath);
    std::string fileText;
    if (MakeRateFile(feed, held, address, today, &fileText) != FeedVerdict::kAccepted) {
        return std::string();
    }
    return fileText;
}
