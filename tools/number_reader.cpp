#include "tools/number_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars leaves the value alone when it is out of range; strtod gives infinity for an
// overflow and zero for an underflow. Tell them apart by the decimal magnitude of the text.
double OutOfRangeValue(const char* first, const char* last) {
    const char* p = first;
    long magnitude = 0;  // position of the first significant digit relative to the point
    bool seenPoint = false;
    bool seenSignificant = false;
    long digitsBeforePoint = 0;
    long zerosAfterPoint = 0;
    for (; p < last && (IsDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (*p != '0' || seenSignificant) {
            seenSignificant = true;
            if (!seenPoint) {
                ++digitsBeforePoint;
            }
        } else if (seenPoint) {
            ++zerosAfterPoint;
        }
    }
    magnitude = digitsBeforePoint > 0 ? digitsBeforePoint : -zerosAfterPoint;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+')) {
            ++p;
        }
        long exponent = 0;
        for (; p < last && IsDigit(*p); ++p) {
            if (exponent < 1000000) {
                exponent = exponent * 10 + (*p - '0');
            }
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

double ReadNumber(const char* text) {
    if (text == nullptr) {
        return 0.0;
    }
    const char* p = text;
    while (IsSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // from_chars takes its own minus sign; one sign has been read already.
    if (*p == '+' || *p == '-') {
        return 0.0;
    }
    const char* last = p + std::strlen(p);
    double value = 0.0;
    std::from_chars_result result = std::from_chars(p, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        return 0.0;
    }
    if (result.ec == std::errc::result_out_of_range) {
        value = OutOfRangeValue(p, result.ptr);
    }
    return negative ? -value : value;
}
