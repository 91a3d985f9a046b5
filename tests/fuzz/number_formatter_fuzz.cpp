// Value texts reach the formatter from the evaluator, typed entries, pasted text and stored
// memories: format arbitrary text in every notation, regional or not, with a limit chosen by
// the input's first bytes.
#include "engine/number_formatter.h"
#include "engine/regional_format.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    static CNumberFormatter us{CFixedLocale(LocaleData::UsEnglish())};
    static CNumberFormatter german{CFixedLocale(LocaleData::German())};
    CNumberFormatter& formatter = data[0] & 1 ? german : us;
    const int limit = data[1] % 40;
    const std::string value(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::string full;
    std::string digits;
    std::string exponent;
    for (int notation = 0; notation < 4; ++notation) {
        formatter.SetNotation(notation);
        formatter.FormatForDisplay(value, &full, &digits, &exponent, false, limit);
        formatter.FormatForDisplay(value, &full, &digits, &exponent, true, limit);
        formatter.ApplyNotation(value, &full, notation, limit - 7);
    }
    formatter.FormatInBase(value, &full, &digits, &exponent, limit);
    formatter.FormatUnlimited(value, &full, &digits, &exponent);
    formatter.FormatCurrency(value, "$", &full, &digits, &exponent, true, limit);
    formatter.FormatCurrency(value, "\x80", &full, &digits, &exponent, false, limit);
    CRegionalFormat::FormatShortDate(data[0] % 33, data[1] % 14, 1990 + (data[0] >> 3),
                                     formatter.Locale(), &full);
    return 0;
}
