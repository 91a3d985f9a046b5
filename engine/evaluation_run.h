#pragma once

#include <cstddef>
#include <cstdint>

class CExpressionEvaluator;

// One evaluation of a decimal expression text: the tokeniser, the postfix conversion and the
// evaluation on a stack of operand slots. Every table is sized for the largest text the
// evaluator accepts, and every index into them is checked.
class CEvaluationRun {
public:
    static constexpr size_t kMaxTextLength = 255;
    static constexpr int kMaxTokens = 256;  // the end token included
    static constexpr int kMaxOperands = 129;

    explicit CEvaluationRun(CExpressionEvaluator& evaluator);

    // Reads text into the token list; false on a syntax error (including a text over
    // kMaxTextLength characters, more than kMaxOperands literals or kMaxTokens tokens).
    bool Tokenise(const char* text, size_t length);
    // Evaluates the token list of a successful Tokenise; the result is left in slot 0.
    double Evaluate();
    double Slot0() const { return m_operands[0]; }

private:
    bool Sum();
    bool Product();
    bool Chain();
    bool Primary();
    bool FunctionOrConstant();
    bool Literal();
    bool AddOperand(const char* literal, size_t length);
    bool Append(int16_t code);
    char Current() const { return m_pos < m_length ? m_text[m_pos] : '\0'; }

    void ToPostfix();
    double ApplyFunction(int code, double x);

    CExpressionEvaluator& m_evaluator;
    const char* m_text = nullptr;
    size_t m_length = 0;
    size_t m_pos = 0;
    int16_t m_tokens[kMaxTokens];
    int m_tokenCount = 0;
    double m_operands[kMaxOperands];
    int m_operandCount = 0;
};
