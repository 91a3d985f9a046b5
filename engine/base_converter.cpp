#include "engine/expression_evaluator.h"

#include <cmath>

namespace {

constexpr int64_t kWord = int64_t{1} << 32;
// More wrap-arounds than this give 0 instead of a reduced value.
constexpr int64_t kMaxWraps = 10000;

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return -1;
}

void AppendDecimal(std::string* out, int64_t value) {
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    // Digits of the magnitude in unsigned arithmetic, so the smallest value needs no negation.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--p = '-';
    }
    out->append(p, end);
}

}  // namespace

std::string CBaseConverter::ToDecimal(const std::string& text, int from) const {
    std::string out;
    out.reserve(text.size() * 2 + 1);
    size_t pos = 0;
    bool minus = !text.empty() && text[0] == '-';
    if (minus) {
        out.push_back('-');
        pos = 1;
    }
    // The base is not checked against the digits ("5" in base 2 is 5). A run too long for 64
    // bits wraps around as the machine's signed sum would, keeping its low-order bits, which
    // are the ones the 32-bit word shows.
    const uint64_t base = static_cast<uint64_t>(static_cast<int64_t>(from));
    while (pos < text.size()) {
        if (DigitValue(text[pos]) < 0) {
            out.push_back(text[pos++]);
            continue;
        }
        uint64_t value = 0;
        for (; pos < text.size() && DigitValue(text[pos]) >= 0; ++pos) {
            value = value * base + static_cast<uint64_t>(DigitValue(text[pos]));
        }
        AppendDecimal(&out, static_cast<int64_t>(value));
    }
    return out;
}

std::string CBaseConverter::FromValue(double value, int to) const {
    if (to < 2 || to > 36 || std::isnan(value) || value > 1152921504606846976.0 /* 2^60 */) {
        return "0";
    }
    int64_t f = value < -9223372036854775808.0 ? INT64_MIN : static_cast<int64_t>(value);
    // Negative values and values beyond the word are brought into 0 .. 2^32-1 by whole words
    // (32-bit two's complement), unless that takes more than kMaxWraps steps.
    if (f > kWord - 1) {
        int64_t wraps = (f - (kWord - 1) + kWord - 1) / kWord;
        f = wraps > kMaxWraps ? 0 : f - wraps * kWord;
    } else if (f < 0) {
        if (f < -kMaxWraps * kWord) {
            f = 0;
        } else {
            int64_t wraps = (-f + kWord - 1) / kWord;
            f += wraps * kWord;
        }
    }
    char buffer[72];
    char* end = buffer + sizeof buffer;
    char* p = end;
    uint64_t rest = static_cast<uint64_t>(f);
    do {
        int digit = static_cast<int>(rest % static_cast<uint64_t>(to));
        *--p = static_cast<char>(digit < 10 ? '0' + digit : 55 + digit);
        rest /= static_cast<uint64_t>(to);
    } while (rest != 0);
    return std::string(p, end);
}
