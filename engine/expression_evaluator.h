#pragma once

#include <cstdint>
#include <string>

// Moves integer digit runs between number bases (word width 32 bits).
class CBaseConverter {
public:
    // Rewrites every run of 0-9/A-Z in text (read in base `from`) as its decimal form; a leading
    // minus is kept in front; other characters are copied. Works on at most 39 characters.
    std::string ToDecimal(const std::string& text, int from) const;
    // The value truncated to an integer and written in base `to` (negative values in 32-bit
    // two's complement; values above 2^60 or not a number give "0").
    std::string FromValue(double value, int to) const;
};

// Evaluates a line of calculator text (2+sin(30)×3²) into a number and its display text.
// One instance for the whole run holds the angle unit, the number base and the result digits.
class CExpressionEvaluator {
public:
    CExpressionEvaluator();  // seeds the random generator from the clock's seconds

    static constexpr const char* kSyntaxError = "syntax error";
    static constexpr const char* kInfinity = "infinity";
    static constexpr const char* kImaginary = "imaginary";
    // True for the three words a result can be instead of a number.
    static bool IsErrorText(const std::string& text) {
        return text == kSyntaxError || text == kInfinity || text == kImaginary;
    }

    // Evaluates text with the current number base as input and output base. The result text
    // ("syntax error", "infinity", "imaginary" or the value) goes to out (null: nowhere). An
    // empty text gives 0. A text over 255 characters, or over 39 outside base 10, is a syntax
    // error, as are more than 129 literals or 256 tokens.
    double Evaluate(const std::string& text, std::string* out);
    // The same with explicit bases (2..36; others give "syntax error"). An infinite or
    // not-a-number result gives "infinity" or "imaginary" in every output base.
    double EvaluateInBases(const std::string& text, std::string* out, int inputBase,
                           int outputBase);

    // 0 degrees, 1 radians, 2 grads; 3 cycles to the next unit; other values are stored as given.
    int SetAngleUnit(int unit);
    int GetAngleUnit() const { return m_angleUnit; }
    // Refused (0) outside 2..36.
    int SetNumberBase(int base);
    int GetNumberBase() const { return m_numberBase; }
    int GetResultDigits() const { return m_resultDigits; }
    // Converts a shown value from the current angle unit to the next one in the cycle (the unit
    // itself is not changed); "" counts as "0". Refused (0, nothing written) for a text over
    // 32 characters. With a unit outside 0..2 the value is evaluated unchanged.
    int ConvertAngle(const std::string& valueText, std::string* out);

    // Reseeds the random generator (tests).
    void SeedRandom(unsigned seed);

private:
    uint32_t NextRandom();

    int m_angleUnit = 0;
    int m_numberBase = 10;
    int m_resultDigits = 15;
    uint32_t m_randomState = 1;
    CBaseConverter m_baseConverter;
    friend class CEvaluationRun;
};
