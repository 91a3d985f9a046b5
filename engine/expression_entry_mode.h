#pragma once

#include <string>

#include "engine/entry_mode.h"

// The typed-expression mode: keys write one expression text as typed (shown on the small line),
// and equals evaluates it into the result (shown on the main line).
class CExpressionEntryMode : public CEntryMode {
public:
    // Expressions longer than this are refused; the evaluator reads no more.
    static constexpr size_t kExpressionLimit = 255;

    CExpressionEntryMode(CExpressionEvaluator& evaluator, CCalcUtilities& utilities);

    void GetDisplayValue(std::string* out) const override;
    void GetSecondaryText(std::string* out) const override;
    int Digit(int id) override;
    int Function(int id) override;
    int BinaryOperator(int id) override;
    int Equals(int id) override;
    int Bracket(int id) override;
    int Constant(int id) override;
    int SetValue(const std::string& text) override;
    int Clear(int id) override;
    void Reset() override;

    // What the last character of an expression allows next.
    enum class CharClass { kEmpty, kDigit, kOperator, kMinus, kOpen, kClosing, kPoint, kOther };
    CharClass LastClass(const std::string& expression) const;

protected:
    void OnBaseChanged() override;

private:
    // The text a key builds on: after equals the next number or function starts afresh.
    std::string Working() const;
    // True where a number, a function or an opening bracket may begin.
    static bool StartsOperand(CharClass c);
    // expression + text becomes the expression, unless that grows past the limit.
    int Append(const std::string& expression, const std::string& text, int state);
    // True when the number at the end of expression already has a point.
    bool NumberHasPoint(const std::string& expression) const;

    std::string m_result;
    std::string m_expression;
    std::string m_lastAnswer;
};
