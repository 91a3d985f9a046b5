/*
 * Holds what the entry modes share: the number base, the digit check, and a one-place store that a
 * key handler fills and the caller empties after the key.
 */
#include "engine/entry_mode.h"

#include "engine/button_codes.h"
#include "engine/expression_evaluator.h"

#include <utility>

CEntryMode::CEntryMode(CExpressionEvaluator& evaluator, CCalcUtilities& utilities)
    : m_evaluator(evaluator), m_utilities(utilities) {}

CEntryMode::~CEntryMode() = default;

int CEntryMode::SetBase(int base) {
    if (base < kLowestBase || base > kHighestBase) {
        return 0;
    }
    m_base = base;
    m_evaluator.SetNumberBase(base);
    OnBaseChanged();
    return 1;
}

std::string CEntryMode::Evaluate(const std::string& text) const {
    std::string result;
    m_evaluator.EvaluateInBases(text, &result, m_base, m_base);
    return result;
}

// The point has the highest id and is tested apart from the digits. Base 8 accepts ids 0 to 7 and
// refuses the point.
bool CEntryMode::IsDigitOfBase(int id) const {
    if (id < 0 || id > kDigitPoint) {
        return false;
    }
    return id == kDigitPoint ? m_base == 10 : id < m_base;
}

bool CEntryMode::TakeFinishedCalculation(std::string* expression, std::string* value) {
    if (!m_finished) {
        return false;
    }
    m_finished = false;
    if (expression != nullptr) {
        *expression = std::move(m_finishedExpression);
    }
    if (value != nullptr) {
        *value = std::move(m_finishedValue);
    }
    // A moved-from string has unspecified content, and a null output leaves the text in place, so
    // both are emptied explicitly.
    m_finishedExpression.clear();
    m_finishedValue.clear();
    return true;
}

// An earlier calculation that was not taken is overwritten.
void CEntryMode::FinishCalculation(std::string expression, std::string value) {
    m_finished = true;
    m_finishedExpression = std::move(expression);
    m_finishedValue = std::move(value);
}
