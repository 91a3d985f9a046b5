#include "tools/core/number_reader.h"

#include <charconv>
#include <cstring>

#include "engine/text_helper.h"

double ReadNumber(const char* text) {
    if (text == nullptr) {
        return 0.0;
    }
    text += std::strspn(text, " \t\n\v\f\r");
    const size_t length = std::strlen(text);
    // The calculator's reader takes the decimal form only; strtod also reads "inf", "infinity"
    // and "nan" in any letter case, which the display's "infinity" and a rate file may hold.
    const char* p = *text == '+' || *text == '-' ? text + 1 : text;
    if (*p != '\0' && std::strchr("iInN", *p) != nullptr) {
        double value = 0.0;
        if (std::from_chars(p, text + length, value).ec != std::errc()) {
            return 0.0;
        }
        return *text == '-' ? -value : value;
    }
    return CTextHelper::ParseDecimal(text, length);
}
