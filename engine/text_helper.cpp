/*
 * Edits, searches, splits and converts single-byte texts without consulting the process locale in
 * its own character tests and number parsing. The slicing calls funnel into Mid, which clamps its
 * range, while Substring refuses a bad one. Numbers are read by ParseDecimal and written by
 * GeneralText, whose fixed exponent layout FormatDecimal takes apart again to write small values
 * plainly. Tokenize keeps its text and position in the object between calls, so one object can
 * split only one text at a time.
 */
#include "engine/text_helper.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The white space of the single-byte code page: the C locale's set, independent of setlocale().
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Folds A to Z only, so accented Windows-1252 letters still differ by case in CompareNoCase.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Decimal exponent of the first significant digit of a decimal text such as "0.00123e-5":
// decides whether a value out of range of double overflows (> 0) or underflows.
long MagnitudeOf(const char* begin, const char* end) {
    // For "0.00123e-5" there are no integer digits and two leading fraction zeros, so the result
    // is -5 - 2 - 1 = -8. For "120e400" three integer digits give 400 + 3 - 1 = 402.
    const char* p = begin;
    long integerDigits = 0;
    long leadingFractionZeros = 0;
    bool seenNonZero = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (*p != '0' || seenNonZero) {
            seenNonZero = true;
            ++integerDigits;
        }
    }
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            // Once a nonzero digit has been seen, further fraction digits cannot change the
            // magnitude.
            if (seenNonZero) {
                continue;
            }
            if (*p == '0') {
                ++leadingFractionZeros;
            } else {
                seenNonZero = true;
            }
        }
    }
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) {
            ++p;
        }
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            // The cap keeps a very long exponent from overflowing long; it is far beyond the range
            // of double, so the sign of the answer holds for texts of ordinary length.
            exponent = std::min(exponent * 10 + (*p - '0'), 100000L);
        }
        exponent = negative ? -exponent : exponent;
    }
    return integerDigits > 0 ? exponent + integerDigits - 1 : exponent - leadingFractionZeros - 1;
}

}  // namespace

std::string* CTextHelper::Copy(std::string* dst, const char* src) {
    if (dst != nullptr && src != nullptr) {
        dst->assign(src);
    }
    return dst;
}

int CTextHelper::Clear(std::string* dst) {
    if (dst == nullptr) {
        return 0;
    }
    dst->clear();
    return 1;
}

std::string* CTextHelper::Append(std::string* dst, const char* src) {
    if (dst == nullptr || src == nullptr) {
        return nullptr;
    }
    dst->append(src);
    return dst;
}

int CTextHelper::Length(const char* text) {
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

int CTextHelper::IsEmpty(const char* text) {
    return (text == nullptr || text[0] == '\0') ? 1 : 0;
}

char CTextHelper::FirstChar(const char* text) {
    return text == nullptr ? '\0' : text[0];
}

char CTextHelper::LastChar(const char* text) {
    // Without the test for an empty text, the index below would fall before its start.
    if (text == nullptr || text[0] == '\0') {
        return '\0';
    }
    return text[std::strlen(text) - 1];
}

int CTextHelper::Compare(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return -1;
    }
    // strcmp promises only a sign, so the result is reduced to -1, 0 or 1. A null operand also
    // gives -1 and cannot be told from "less".
    return Sign(std::strcmp(a, b));
}

int CTextHelper::CompareNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return -1;
    }
    for (;; ++a, ++b) {
        // Compared as unsigned, so bytes above 127 sort after ASCII. The loop ends at the first
        // difference or at the shared terminator, which gives 0.
        unsigned char ca = static_cast<unsigned char>(LowerAscii(*a));
        unsigned char cb = static_cast<unsigned char>(LowerAscii(*b));
        if (ca != cb || ca == 0) {
            return Sign(static_cast<int>(ca) - static_cast<int>(cb));
        }
    }
}

int CTextHelper::Find(const char* text, const char* part) {
    return FindFrom(text, part, 0);
}

int CTextHelper::FindFrom(const char* text, const char* part, int start) {
    // A start equal to the length is allowed: an empty part is then found at that index, any other
    // part is not.
    if (text == nullptr || part == nullptr || start < 0 || Length(text) < start) {
        return -1;
    }
    const char* found = std::strstr(text + start, part);
    // The index counts from the beginning of text, not from start.
    return found == nullptr ? -1 : static_cast<int>(found - text);
}

std::string* CTextHelper::Substring(std::string* dst, const char* src, int start, int count) {
    if (dst == nullptr || src == nullptr || start < 0 || count < 0) {
        return nullptr;
    }
    int length = Length(src);
    // Written as a subtraction because start + count could overflow. A start at the very end with
    // count 0 is accepted and gives an empty text.
    if (start > length || count > length - start) {
        return nullptr;
    }
    dst->assign(src + start, static_cast<size_t>(count));
    return dst;
}

std::string* CTextHelper::Mid(std::string* dst, const char* src, int start, int count) {
    if (dst == nullptr || src == nullptr) {
        return nullptr;
    }
    int length = Length(src);
    // start is clamped first, so length - start cannot be negative as the upper bound for count.
    start = std::clamp(start, 0, length);
    count = std::clamp(count, 0, length - start);
    // The source may be dst's own buffer.
    std::string part(src + start, static_cast<size_t>(count));
    dst->swap(part);
    return dst;
}

std::string* CTextHelper::FromIndex(std::string* dst, const char* src, int start) {
    if (src == nullptr) {
        return nullptr;
    }
    int length = Length(src);
    // length - start cannot overflow: a negative start counts as 0 in Mid.
    return Mid(dst, src, start, start < 0 ? length : length - start);
}

std::string* CTextHelper::Left(std::string* dst, const char* src, int n) {
    return Mid(dst, src, 0, n);
}

std::string* CTextHelper::Right(std::string* dst, const char* src, int n) {
    if (src == nullptr) {
        return nullptr;
    }
    int length = Length(src);
    // Clamped here as well, because n also determines the start: asking for 10 of "abc" starts at
    // 0 and returns the whole text.
    n = std::clamp(n, 0, length);
    return Mid(dst, src, length - n, n);
}

void CTextHelper::Remove(int start, int count, std::string* text) {
    if (text == nullptr || count <= 0) {
        return;
    }
    // A negative start becomes 0 without shortening count: start -2 and count 3 turn "abcdef" into
    // "def".
    size_t from = static_cast<size_t>(std::max(start, 0));
    if (from >= text->size()) {
        return;
    }
    text->erase(from, static_cast<size_t>(count));
}

void CTextHelper::Insert(std::string* text, const char* part, int pos) {
    if (text == nullptr || part == nullptr) {
        return;
    }
    // A position past the end appends, and a negative one inserts at the front;
    // std::string::insert would throw for a position beyond the size.
    size_t at = std::min(static_cast<size_t>(std::max(pos, 0)), text->size());
    text->insert(at, part);
}

void CTextHelper::TrimLeft(std::string* text) {
    if (text == nullptr) {
        return;
    }
    size_t first = 0;
    while (first < text->size() && IsSpace((*text)[first])) {
        ++first;
    }
    text->erase(0, first);
}

void CTextHelper::TrimRight(std::string* text) {
    if (text == nullptr) {
        return;
    }
    size_t end = text->size();
    while (end > 0 && IsSpace((*text)[end - 1])) {
        --end;
    }
    text->resize(end);
}

void CTextHelper::Trim(std::string* text) {
    // Trimming the right end first leaves fewer characters for TrimLeft to move.
    TrimRight(text);
    TrimLeft(text);
}

const char* CTextHelper::Tokenize(const char* text, const char* delimiters) {
    if (delimiters == nullptr) {
        return nullptr;
    }
    if (text != nullptr) {
        // Works on a private copy, so the caller's text is not modified. Returned tokens point
        // into this copy and must not be used after a call that passes a new text.
        m_tokenText.assign(text);
        m_tokenPos = 0;
    }
    size_t size = m_tokenText.size();
    // Skips a whole run of delimiters, so "a,,b" split at "," gives "a" and "b" with no empty
    // token between them.
    while (m_tokenPos < size && std::strchr(delimiters, m_tokenText[m_tokenPos]) != nullptr) {
        ++m_tokenPos;
    }
    if (m_tokenPos >= size) {
        m_tokenPos = size;
        return nullptr;
    }
    size_t begin = m_tokenPos;
    while (m_tokenPos < size && std::strchr(delimiters, m_tokenText[m_tokenPos]) == nullptr) {
        ++m_tokenPos;
    }
    // Like the standard tokenizer, the delimiter after the token is overwritten in the copy.
    if (m_tokenPos < size) {
        // Moving past the written zero lets the next call resume behind it, while the returned
        // pointer reads as a terminated text of its own.
        m_tokenText[m_tokenPos++] = '\0';
    }
    return m_tokenText.c_str() + begin;
}

int CTextHelper::Format(std::string* dst, const char* fmt, ...) {
    if (dst == nullptr || fmt == nullptr) {
        return 0;
    }
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass for long results needs its own copy,
    // taken beforehand.
    va_copy(copy, args);
    char small[256];
    int needed = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    int result = 0;
    // The strict comparison leaves room for the terminator: up to 255 characters fit here, and 256
    // take the heap buffer. dst is assigned only after formatting, so it stays unchanged on
    // failure.
    if (needed >= 0 && static_cast<size_t>(needed) < sizeof small) {
        dst->assign(small, static_cast<size_t>(needed));
        result = 1;
    } else if (needed >= 0) {
        std::vector<char> big(static_cast<size_t>(needed) + 1);
        if (std::vsnprintf(big.data(), big.size(), fmt, copy) == needed) {
            dst->assign(big.data(), static_cast<size_t>(needed));
            result = 1;
        }
    }
    va_end(copy);
    return result;
}

int CTextHelper::IntToText(std::string* dst, int n) {
    if (dst == nullptr) {
        return 0;
    }
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    // to_chars writes no terminator, so the end pointer supplies the length. The longest int,
    // -2147483648, takes 11 of the 16 characters.
    dst->assign(buffer, result.ptr);
    return static_cast<int>(result.ptr - buffer);
}

int CTextHelper::ToInt(const char* text) {
    if (text == nullptr) {
        return -1;
    }
    while (IsSpace(*text)) {
        ++text;
    }
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    // Accumulated as a negative number, whose range is the larger one; beyond it the value
    // saturates instead of overflowing.
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // "2147483648" accumulates to -2147483648, is negated to 2147483648 and then clamped to
        // 2147483647. The floor keeps the next multiplication by 10 well inside long long, however
        // many digits follow.
        value = std::max(value * 10 - (*text - '0'), static_cast<long long>(INT_MIN) - 1);
    }
    if (!negative) {
        value = -value;
    }
    return static_cast<int>(
        std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

double CTextHelper::ToDouble(const char* text) {
    if (text == nullptr) {
        return -1.0;
    }
    while (IsSpace(*text)) {
        ++text;
    }
    // ParseDecimal does not skip blanks itself, which is why they are passed over first.
    return ParseDecimal(text, std::strlen(text));
}

double CTextHelper::ParseDecimal(const char* text, size_t length) {
    const char* p = text;
    const char* end = text + length;
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a plus. The check that follows
    // then refuses a second sign, so "+-5" gives 0.
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Only the decimal form: no "inf", "nan" or hexadecimal, and never the locale's separator.
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.')) {
        return 0.0;
    }
    double value = 0.0;
    auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        return 0.0;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched when out of range, so the text itself decides: "1e400"
        // has magnitude 400 and becomes an infinity, "1e-400" becomes 0.
        value = MagnitudeOf(p, result.ptr) > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

std::string CTextHelper::GeneralText(double x, int n) {
    if (std::isnan(x)) {
        return "nan";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-inf" : "inf";
    }
    if (x == 0.0) {
        return "0.";
    }
    // The upper limit keeps the result within the buffer: 99 digits, a point and an exponent such
    // as "e+308" need 105 characters.
    n = std::clamp(n, 1, 99);
    // Correctly rounded n significant digits: "d.ddd...e+XX".
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                std::chars_format::scientific, n - 1);
    const char* ePos = static_cast<const char*>(std::memchr(buffer, 'e', result.ptr - buffer));
    int exponent = 0;
    // from_chars reads a minus but not a plus, so only the plus is stepped over.
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), result.ptr, exponent);
    std::string digits;
    digits.reserve(static_cast<size_t>(n));
    for (const char* p = buffer; p < ePos; ++p) {
        if (*p != '.') {
            digits.push_back(*p);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string text = x < 0 ? "-" : "";
    // The exponent is the one after rounding: 9.996 with three digits becomes 1.00e+01 and prints
    // as "10.", while 1234 has exponent 3, above n - 1 = 2, and prints as "1.23e+003".
    if (exponent >= -1 && exponent <= n - 1) {
        if (exponent == -1) {
            text += "0.";
            text += digits;
        } else {
            size_t integerDigits = static_cast<size_t>(exponent) + 1;
            // Puts back zeros that were stripped as trailing but stand before the point: 100 is
            // left with the digit "1" and needs two more.
            if (digits.size() < integerDigits) {
                digits.append(integerDigits - digits.size(), '0');
            }
            text.append(digits, 0, integerDigits);
            text += '.';
            text.append(digits, integerDigits, std::string::npos);
        }
    } else {
        text += digits[0];
        text += '.';
        text.append(digits, 1, std::string::npos);
        // A double's decimal exponent has at most three digits.
        int magnitude = std::abs(exponent);
        text += 'e';
        text += exponent < 0 ? '-' : '+';
        // The exponent has three digits even when small, as in "e-005"; FormatDecimal relies on
        // this width when it cuts the text from its end.
        text += static_cast<char>('0' + magnitude / 100);
        text += static_cast<char>('0' + magnitude / 10 % 10);
        text += static_cast<char>('0' + magnitude % 10);
    }
    return text;
}

int CTextHelper::FormatDecimal(std::string* dst, double value, int digits) {
    if (dst == nullptr) {
        return 0;
    }
    // The evaluator shows its own words for these; using the same ones keeps them recognisable
    // wherever else a converted value appears.
    if (std::isnan(value)) {
        dst->assign("imaginary");
        return 1;
    }
    if (std::isinf(value)) {
        dst->assign("infinity");
        return 1;
    }
    bool negative = value < 0;
    // The sign is set aside and put back at the end, so the positions counted below start at the
    // first digit. Negative zero is not below 0 and gives "0".
    double magnitude = std::fabs(value);
    std::string t = GeneralText(magnitude, digits);
    bool exponentForm = t.find('e') != std::string::npos;
    // The last test covers values that round up to 0.1: 0.09996 with three digits is already "0.1"
    // and has no exponent to take apart. The point is dropped only at the very end, so "12."
    // becomes "12" but "1.e+020" keeps it.
    if (magnitude >= 0.1 || magnitude == 0.0 || !exponentForm) {
        if (!t.empty() && t.back() == '.') {
            t.pop_back();
        }
    } else {
        int length = static_cast<int>(t.size());
        // Only negative exponents get here, so the last three characters give the number of
        // places: 5 for "1.23e-005".
        int k = std::atoi(t.c_str() + length - 3);
        // "1.23e-005" has k 5 and length 9, so 13 is compared with digits + 2. With 15 digits it
        // becomes "0.0000123"; with 10 it keeps the exponent form.
        if (k + length - 1 < std::clamp(digits, 1, 99) + 2) {
            std::string digitText;
            // The last five characters are the exponent part, such as "e-005".
            for (int i = 0; i < length - 5; ++i) {
                if (t[static_cast<size_t>(i)] != '.') {
                    digitText.push_back(t[static_cast<size_t>(i)]);
                }
            }
            t = "0.";
            t.append(static_cast<size_t>(k - 1), '0');
            t += digitText;
        }
    }
    dst->assign(negative ? "-" : "");
    dst->append(t);
    return 1;
}

int CTextHelper::SetInstanceHandle(void* handle) {
    if (handle == nullptr) {
        return 0;
    }
    m_instance = handle;
    return 1;
}
