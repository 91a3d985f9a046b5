#pragma once

#include <cstdarg>
#include <string>

// The shared text operations of the system. Texts are single-byte (Windows-1252) strings.
// Inputs are zero-terminated texts; outputs and in-place texts are std::string objects passed by
// pointer. Every operation accepts null pointers: it then does nothing and returns the value its
// comment gives for null.
class CTextHelper {
public:
    CTextHelper() = default;

    std::string* Copy(std::string* dst, const char* src);    // dst = src; null: nothing copied
    int Clear(std::string* dst);                             // 1; null: 0
    std::string* Append(std::string* dst, const char* src);  // dst; null: null
    int Length(const char* text);                            // null: 0
    int IsEmpty(const char* text);                           // 1 for null or ""
    char FirstChar(const char* text);                        // null: 0
    char LastChar(const char* text);                         // 0 for "" and null
    int Compare(const char* a, const char* b);               // byte order; null: -1
    int CompareNoCase(const char* a, const char* b);         // ignoring letter case; null: -1
    int Find(const char* text, const char* part);            // index or -1
    // Searches from index start; -1 when text is shorter than start.
    int FindFrom(const char* text, const char* part, int start);
    // count characters from start; refused (dst unchanged, null returned) past the end.
    std::string* Substring(std::string* dst, const char* src, int start, int count);
    // Like Substring but clamped to the text.
    std::string* Mid(std::string* dst, const char* src, int start, int count);
    std::string* FromIndex(std::string* dst, const char* src, int start);
    std::string* Left(std::string* dst, const char* src, int n);
    std::string* Right(std::string* dst, const char* src, int n);
    void Remove(int start, int count, std::string* text);
    void Insert(std::string* text, const char* part, int pos);
    void TrimLeft(std::string* text);
    void TrimRight(std::string* text);
    void Trim(std::string* text);
    // The standard tokenizer: the first call passes the text, later calls null; null when done.
    const char* Tokenize(const char* text, const char* delimiters);
    // printf-style formatting into dst; 1, or 0 when formatting fails.
    int Format(std::string* dst, const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    int IntToText(std::string* dst, int n);  // as "%i"; characters written
    int ToInt(const char* text);             // leading decimal integer; null: -1
    double ToDouble(const char* text);       // standard conversion; null: -1.0
    // The standard decimal conversion of the first `length` characters (an optional sign,
    // digits with a point, an exponent), stopping at the first character it cannot use: "A"
    // is 0, "1A" is 1. Independent of the process locale; out-of-range values become an
    // infinity or 0.
    static double ParseDecimal(const char* text, size_t length);
    // Decimal text of value with the given significant digits (plain form for small values
    // when it stays short, exponent form "1.e-005" style otherwise). Infinities give
    // "infinity", not-a-number "imaginary", the evaluator's words. 1; null: 0.
    static int FormatDecimal(std::string* dst, double value, int digits);
    int SetInstanceHandle(void* handle);

    // The shared number-to-text conversion g(x, n): n significant digits, plain form for
    // 0.1 <= |x| < 10^n, otherwise "d.ddde+XXX"; trailing zeros dropped, the point kept.
    // Not-a-number and infinities give "nan", "inf" and "-inf".
    static std::string GeneralText(double x, int n);

private:
    void* m_instance = nullptr;
    std::string m_tokenText;
    size_t m_tokenPos = 0;
};
