/*
 * Computes the value of an expression text in two steps, Tokenise and then Evaluate. The parsing
 * methods call each other recursively to check the syntax, append tokens in reading order and put
 * each number in an operand slot of its own. Grouping is not settled there: ToPostfix derives it
 * from the numeric order of the token codes. Evaluate then works directly in the slots, so a run
 * can be evaluated once per successful Tokenise; a second pass would reorder a list already in
 * postfix and use overwritten operands.
 */
#include "engine/evaluation_run.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/evaluator_functions.h"
#include "engine/evaluator_tables.h"
#include "engine/expression_evaluator.h"
#include "engine/text_helper.h"

namespace {

bool IsFunction(int code) {
    return code >= token::kUnaryMinus && code <= token::kLastFunction;
}

bool IsBinary(int code) {
    return code >= token::kPlus && code <= token::kRemainder;
}

// Next state of the number recogniser for character c, or -1 when there is no transition.
int NextState(int state, char c) {
    // 'A' counts as a digit here. In a row, 'd' stands for the whole digit class and so never
    // matches the letter d itself.
    bool digit = (c >= '0' && c <= '9') || c == 'A';
    // A row is a string of pairs, the character to match and then the next state as one character
    // counted from '0'.
    for (const char* row = kRecogniserRows[state]; row[0] != '\0' && row[1] != '\0'; row += 2) {
        if ((row[0] == 'd' && digit) || (row[0] != 'd' && row[0] == c)) {
            return row[1] - '0';
        }
    }
    return -1;
}

}  // namespace

CEvaluationRun::CEvaluationRun(CExpressionEvaluator& evaluator) : m_evaluator(evaluator) {
    // Every slot starts at 0, so a function that reads a slot no literal wrote (pct reads
    // slot 1) sees 0 rather than a previous evaluation's value.
    std::fill(std::begin(m_operands), std::end(m_operands), 0.0);
}

bool CEvaluationRun::Tokenise(const char* text, size_t length) {
    if (length > kMaxTextLength) {
        return false;
    }
    m_text = text;
    m_length = length;
    m_pos = 0;
    m_tokenCount = 0;
    m_operandCount = 0;
    // Sum stops at the first character it cannot use, so the position check is what refuses
    // trailing text such as the bracket in "2)".
    return Sum() && m_pos == m_length && Append(token::kEnd);
}

bool CEvaluationRun::Append(int16_t code) {
    if (m_tokenCount >= kMaxTokens) {
        return false;
    }
    m_tokens[m_tokenCount++] = code;
    return true;
}

bool CEvaluationRun::Sum() {
    if (!Product()) {
        return false;
    }
    while (Current() == '+' || Current() == '-') {
        if (!Append(Current() == '+' ? token::kPlus : token::kMinus)) {
            return false;
        }
        ++m_pos;
        if (!Product()) {
            return false;
        }
    }
    return true;
}

bool CEvaluationRun::Product() {
    if (!Chain()) {
        return false;
    }
    for (;;) {
        char c = Current();
        int16_t code;
        // D7h and F7h are the multiplication and division signs in Windows-1252.
        if (c == '*' || c == '\xD7') {
            code = token::kTimes;
        } else if (c == '/' || c == '\xF7') {
            code = token::kDivide;
        } else {
            return true;
        }
        if (!Append(code)) {
            return false;
        }
        ++m_pos;
        if (!Chain()) {
            return false;
        }
    }
}

bool CEvaluationRun::Chain() {
    if (!Primary()) {
        return false;
    }
    for (;;) {
        char c = Current();
        // The operators of this table share one grammar level; any precedence among them comes
        // from their codes in ToPostfix.
        const ChainOperator* op =
            std::find_if(std::begin(kChainOperators), std::end(kChainOperators),
                         [c](const ChainOperator& o) { return o.symbol == c; });
        if (op == std::end(kChainOperators)) {
            return true;
        }
        if (!Append(op->code)) {
            return false;
        }
        ++m_pos;
        if (!Primary()) {
            return false;
        }
    }
}

// Each recursive path appends a token before going deeper, so the token limit also bounds the
// recursion depth.
bool CEvaluationRun::Primary() {
    char c = Current();
    if (c == '-') {
        if (!Append(token::kUnaryMinus)) {
            return false;
        }
        ++m_pos;
        return Primary();
    }
    if (c == '(') {
        if (!Append(token::kOpen)) {
            return false;
        }
        ++m_pos;
        if (!Sum() || Current() != ')') {
            return false;
        }
        ++m_pos;
        return Append(token::kClose);
    }
    if ((c >= 'a' && c <= 'z') || c == '!' || c == 'E') {
        return FunctionOrConstant();
    }
    return Literal();
}

bool CEvaluationRun::FunctionOrConstant() {
    const char* at = m_text + m_pos;
    const size_t left = m_length - m_pos;
    auto startsWith = [at, left](const char* name) {
        size_t n = std::strlen(name);
        return n <= left && std::memcmp(at, name, n) == 0;
    };
    // The code advances in step with the names, so kFunctionNames must keep the order of the token
    // codes. The first match is final: a name that begins another name would have to come after
    // the longer one.
    int16_t code = token::kFirstFunction;
    for (const char* name : kFunctionNames) {
        if (startsWith(name)) {
            if (!Append(code)) {
                return false;
            }
            m_pos += std::strlen(name);
            // The argument is the parenthesised group that must follow the name.
            return Current() == '(' && Primary();
        }
        ++code;
    }
    for (const NamedConstant& constant : kNamedConstants) {
        if (startsWith(constant.name)) {
            m_pos += std::strlen(constant.name);
            return AddOperand(constant.literal, std::strlen(constant.literal));
        }
    }
    return false;
}

bool CEvaluationRun::Literal() {
    int state = 0;
    size_t end = m_pos;
    for (int next; end < m_length && (next = NextState(state, m_text[end])) >= 0; ++end) {
        state = next;
    }
    // There is no stepping back to a shorter number: if the longest run ends in a state that is
    // not accepting, the expression is refused.
    if (state < kFirstAcceptingState) {
        return false;
    }
    const char* literal = m_text + m_pos;
    size_t length = end - m_pos;
    m_pos = end;
    return AddOperand(literal, length);
}

bool CEvaluationRun::AddOperand(const char* literal, size_t length) {
    if (m_operandCount >= kMaxOperands) {
        return false;
    }
    m_operands[m_operandCount] = CTextHelper::ParseDecimal(literal, length);
    // The token carries its slot number: in "2+2" the two literals become kFirstOperand and
    // kFirstOperand + 1. Operand codes must lie above all others, since both later passes
    // recognise them by that bound alone.
    return Append(static_cast<int16_t>(token::kFirstOperand + m_operandCount++));
}

// Reorders the token list in place into postfix by precedence: the output never overtakes the
// input, since every token is read before it is written.
void CEvaluationRun::ToPostfix() {
    int16_t stack[kMaxTokens + 1];
    int top = 0;
    stack[0] = token::kEnd;
    int out = 0;
    for (int in = 0; in < m_tokenCount; ++in) {
        int16_t code = m_tokens[in];
        if (code >= token::kFirstOperand) {
            m_tokens[out++] = code;
        } else if (code == token::kOpen || IsFunction(code)) {
            stack[++top] = code;
        } else if (IsBinary(code)) {
            // A higher code binds tighter, and an equal code is output first, so 8-3-2 groups as
            // (8-3)-2. This needs kOpen to be numbered below the binary operators; otherwise an
            // operator inside a group would pop its bracket. For 2*(3+4) the output is 2 3 4 + *.
            while (top > 0 && stack[top] >= code) {
                m_tokens[out++] = stack[top--];
            }
            stack[++top] = code;
        } else if (code == token::kClose) {
            while (top > 0 && stack[top] != token::kOpen) {
                m_tokens[out++] = stack[top--];
            }
            // The opening bracket is dropped, not output, so postfix holds no brackets. A function
            // before the group stays stacked until a later operator, bracket or the end releases
            // it.
            if (top > 0) {
                --top;
            }
        } else if (code == token::kEnd) {
            while (top > 0) {
                m_tokens[out++] = stack[top--];
            }
            m_tokens[out++] = token::kEnd;
            break;
        }
    }
    m_tokenCount = out;
}

double CEvaluationRun::Evaluate() {
    ToPostfix();
    // The stack holds slot numbers, not values.
    int stack[kMaxOperands];
    int top = -1;
    const int angleUnit = m_evaluator.m_angleUnit;
    for (int i = 0; i < m_tokenCount && m_tokens[i] != token::kEnd; ++i) {
        int code = m_tokens[i];
        if (code >= token::kFirstOperand) {
            if (top + 1 < kMaxOperands) {
                stack[++top] = code - token::kFirstOperand;
            }
        } else if (IsFunction(code) && top >= 0) {
            double& x = m_operands[stack[top]];
            x = ApplyFunction(code, x);
        } else if (IsBinary(code) && top >= 1) {
            double b = m_operands[stack[top--]];
            double& a = m_operands[stack[top]];
            // The result replaces the left operand. In 2+3*4, slot 1 becomes 12 and then slot 0
            // becomes 14; the leftmost literal is in slot 0, so the final value ends up there.
            a = evaluator_functions::ApplyBinary(code, a, b, angleUnit, m_evaluator.m_resultDigits);
        }
    }
    return m_operands[0];
}

double CEvaluationRun::ApplyFunction(int code, double x) {
    if (code == token::kPct) {
        // Slots 0 and 1 are read as they stand at this moment. For 200+pct(10) slot 1 holds 10, so
        // the result is 10 * 200 * 0.01 = 20; for pct(50) alone slot 1 is still 0 and the result
        // is 0.5.
        return m_operands[1] == 0 ? x * 0.01 : x * m_operands[0] * 0.01;
    }
    if (code == token::kRand) {
        // The argument is ignored, though the syntax requires one. A remainder of 123456 gives
        // 1.23456.
        return static_cast<double>(m_evaluator.NextRandom() % 1000000) * 0.00001;
    }
    return evaluator_functions::ApplyFunction(code, x, m_evaluator.m_angleUnit);
}
