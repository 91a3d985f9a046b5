#include "engine/expression_evaluator.h"

#include <cmath>
#include <ctime>

#include "engine/evaluation_run.h"
#include "engine/evaluator_tables.h"
#include "engine/text_helper.h"

namespace {

// A non-decimal expression is converted to decimal on a buffer of this size.
constexpr size_t kMaxNonDecimalLength = 39;
// ConvertAngle refuses longer value texts.
constexpr size_t kMaxAngleValueLength = 32;

bool HasHighByte(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

// Replaces the display symbols by evaluator syntax, row by row. No replacement contains or
// creates the symbol it replaces, so one pass per row finds every occurrence.
std::string RewriteSymbols(const std::string& text) {
    if (!HasHighByte(text)) {
        return text;
    }
    std::string current = text;
    for (const SymbolRewrite& row : kSymbolRewrites) {
        std::string found(row.found);
        if (current.find(found) == std::string::npos) {
            continue;
        }
        std::string next;
        next.reserve(current.size() + 8);
        size_t from = 0;
        for (size_t pos; (pos = current.find(found, from)) != std::string::npos;) {
            next.append(current, from, pos - from);
            next += row.replacement;
            from = pos + found.size();
        }
        next.append(current, from, std::string::npos);
        current.swap(next);
    }
    return current;
}

}  // namespace

CExpressionEvaluator::CExpressionEvaluator() {
    // The seconds field of the clock: whole-minute time zones leave it the same in local time.
    SeedRandom(static_cast<unsigned>(std::time(nullptr) % 60));
}

void CExpressionEvaluator::SeedRandom(unsigned seed) {
    m_randomState = seed;
}

uint32_t CExpressionEvaluator::NextRandom() {
    // The classic linear congruential generator of the desktop's C library: 0..32767.
    m_randomState = m_randomState * 214013u + 2531011u;
    return (m_randomState >> 16) & 0x7FFFu;
}

double CExpressionEvaluator::Evaluate(const std::string& text, std::string* out) {
    return EvaluateInBases(text, out, m_numberBase, m_numberBase);
}

double CExpressionEvaluator::EvaluateInBases(const std::string& text, std::string* out,
                                             int inputBase, int outputBase) {
    std::string ignored;
    std::string& result = out != nullptr ? *out : ignored;
    // Each rewrite keeps or lengthens the text, so a text already too long is refused at once.
    if (inputBase < 2 || inputBase > 36 || outputBase < 2 || outputBase > 36 ||
        text.size() > CEvaluationRun::kMaxTextLength) {
        result = kSyntaxError;
        return 0.0;
    }
    std::string expression = RewriteSymbols(text);
    if (inputBase != 10) {
        if (expression.size() > kMaxNonDecimalLength) {
            result = kSyntaxError;
            return 0.0;
        }
        expression = m_baseConverter.ToDecimal(expression, inputBase);
    }
    if (expression.empty()) {
        // Callers rely on this: a memory store right after an operator key, a recall of a
        // last result that does not exist yet.
        result = "0";
        return 0.0;
    }
    CEvaluationRun run(*this);
    if (!run.Tokenise(expression.data(), expression.size())) {
        result = kSyntaxError;
        return run.Slot0();
    }
    double value = run.Evaluate();
    // Checked in every output base: an error shown as a number would pass for a result.
    if (std::isnan(value)) {
        result = kImaginary;
    } else if (std::isinf(value)) {
        result = kInfinity;
    } else if (outputBase == 10) {
        CTextHelper::FormatDecimal(&result, value, m_resultDigits);
    } else {
        result = m_baseConverter.FromValue(value, outputBase);
    }
    return value;
}

int CExpressionEvaluator::SetAngleUnit(int unit) {
    if (unit == 3) {
        // A unit stored from outside the cycle restarts it at degrees.
        m_angleUnit = (m_angleUnit == 0 || m_angleUnit == 1) ? m_angleUnit + 1 : 0;
    } else {
        m_angleUnit = unit;
    }
    return 1;
}

int CExpressionEvaluator::SetNumberBase(int base) {
    if (base < 2 || base > 36) {
        return 0;
    }
    m_numberBase = base;
    return 1;
}

int CExpressionEvaluator::ConvertAngle(const std::string& valueText, std::string* out) {
    if (out == nullptr || valueText.size() > kMaxAngleValueLength) {
        return 0;
    }
    std::string expression = valueText.empty() ? "0" : valueText;
    switch (m_angleUnit) {
        case 0:  // degrees to radians
            expression += "*(3.141592653589793238)/180.0";
            break;
        case 1:  // radians to grads
            expression += "*200.0/(3.141592653589793238)";
            break;
        case 2:  // grads to degrees
            expression += "*9.0/10.0";
            break;
        default:
            break;
    }
    Evaluate(expression, out);
    return 1;
}
