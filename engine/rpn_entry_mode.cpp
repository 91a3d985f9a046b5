/*
 * Carries out stack arithmetic key by key: X lives in m_entry and the levels above it in
 * m_registers, with Y first. The entry state decides whether the next digit pushes X before a new
 * number starts, so the keys that leave a result in X also have to set the state. Operators and
 * functions build a text, have it evaluated, put the answer back in X and pass the written form to
 * FinishCalculation. Lift and Drop do the shifting for digits, ENTER, operators and part of the
 * stack keys.
 */
#include "engine/rpn_entry_mode.h"

#include "engine/button_codes.h"
#include "engine/expression_evaluator.h"

CRpnEntryMode::CRpnEntryMode(CExpressionEvaluator& evaluator, CCalcUtilities& utilities)
    : CLineEntryMode(evaluator, utilities) {
    // Zeros rather than empty texts, so an operator on a fresh stack has an operand: 5 + evaluates
    // 0+5.
    m_registers.fill("0");
}

void CRpnEntryMode::GetDisplayValue(std::string* out) const {
    if (out != nullptr) {
        *out = m_entry.empty() ? std::string("0") : m_entry;
    }
}

void CRpnEntryMode::GetSecondaryText(std::string* out) const {
    if (out != nullptr) {
        out->clear();
    }
}

void CRpnEntryMode::Lift() {
    // Runs from the highest level down so that a register is read before it is overwritten; the
    // other direction would copy Y into all of them.
    for (int i = m_top - 1; i >= 1; --i) {
        m_registers[i] = m_registers[i - 1];
    }
    m_registers[0] = m_entry;
}

void CRpnEntryMode::Drop() {
    // At depth 4, Z moves to Y and T to Z while T stays, so repeated operators keep finding the
    // old top value.
    for (int i = 0; i <= m_top - 2; ++i) {
        m_registers[i] = m_registers[i + 1];
    }
}

int CRpnEntryMode::Digit(int id) {
    // Checked before Lift, so a refused digit leaves the stack alone.
    if (!IsDigitOfBase(id)) {
        return 0;
    }
    // A number typed after a result pushes the result; after ENTER it replaces the copy in X.
    if (IsStateIn(m_state, {kStateOperator, kStatePrefix, kStateValue})) {
        Lift();
    }
    return CLineEntryMode::Digit(id);
}

int CRpnEntryMode::Function(int id) {
    if (id < 0 || id >= kFunctionCount) {
        return 0;
    }
    if (id == kFunctionConvertAngle || id == kFunctionSwitchAngle) {
        if (id == kFunctionConvertAngle) {
            std::string converted;
            if (m_evaluator.ConvertAngle(m_entry, &converted)) {
                m_entry = converted;
            }
        }
        m_evaluator.SetAngleUnit(3);
        // Makes the next digit push this X instead of extending it.
        m_state = kStateValue;
        return 1;
    }
    if (id == kFunctionPercent) {
        if (!m_entry.empty()) {
            const std::string x = m_entry;
            m_entry = Evaluate(x + kPercentSuffix);
            FinishCalculation(x + "%", m_entry);
        }
        return 1;
    }
    m_state = kStatePrefix;
    const std::string x = m_entry.empty() ? std::string("0") : m_entry;
    m_entry = Evaluate(kFunctionTexts[id] + x + ")");
    // A sign change edits X rather than calculating with it.
    if (id != kFunctionChangeSign) {
        FinishCalculation(WrittenFunction(id, x), m_entry);
    }
    return 1;
}

int CRpnEntryMode::BinaryOperator(int id) {
    if (id < 0 || id >= kOperatorCount) {
        return 0;
    }
    // A reference to the register, not a copy: Drop has to wait until y has served both the
    // calculation and the tape text.
    const std::string& y = m_registers[0];
    if (y.empty()) {
        // X stays as it is.
    } else if (m_entry.empty()) {
        m_entry = y;
    } else {
        const std::string x = m_entry;
        m_entry = Evaluate(y + kOperatorTexts[id] + x);  // 5 ENTER 3 - gives 2
        // The tape writes the operation as an expression, a negative X in brackets.
        FinishCalculation(y + kOperatorTexts[id] + (x[0] == '-' ? "(" + x + ")" : x), m_entry);
    }
    m_lastResult = m_entry;
    m_state = kStateOperator;
    Drop();
    return 1;
}

int CRpnEntryMode::Equals(int id) {
    if (id != 0 || m_entry.empty()) {
        return 0;
    }
    // This state is not one that Digit lifts on, so 5 ENTER 3 ends with 5 in Y and 3 in X, without
    // a second push.
    m_state = kStateEquals;
    Lift();
    return 1;
}

int CRpnEntryMode::Bracket(int) {
    return 0;
}

void CRpnEntryMode::Reset() {
    CLineEntryMode::Reset();
    m_lastResult.clear();
    m_registers.fill("0");
}

int CRpnEntryMode::SetStackSize(int size) {
    if (size < kSmallestStack || size > kLargestStack) {
        return 0;
    }
    // The largest size, 20, gives 19, the last slot of the array, which must exist as the spare
    // for roll up.
    m_top = size - 1;
    return 1;
}

int CRpnEntryMode::StackOperation(int id) {
    switch (id) {
        case kStackExchange: {
            std::string x = m_entry.empty() ? std::string("0") : m_entry;
            m_entry = m_registers[0].empty() ? std::string("0") : m_registers[0];
            m_registers[0] = x;
            break;
        }
        case kStackRollUp: {
            // At depth 4, X 1, Y 2, Z 3, T 4 become X 4, Y 1, Z 2, T 3; the spare register catches
            // T on the way.
            for (int i = m_top; i >= 1; --i) {
                m_registers[i] = m_registers[i - 1];
            }
            m_registers[0] = m_entry;
            m_entry = m_registers[m_top];  // the old highest level
            break;
        }
        case kStackRollDown: {
            // The same start gives X 2, Y 3, Z 4, T 1: Drop leaves the top level doubled, and the
            // old X then overwrites it.
            const std::string x = m_entry;
            m_entry = m_registers[0];
            Drop();
            m_registers[m_top - 1] = x;
            break;
        }
        case kStackDrop:
            Drop();
            break;
        default:
            return 0;
    }
    // A number being typed is finished once the stack moves, so the next digit starts a new
    // one instead of extending the value that now sits in X.
    if (m_state == kStateTyping) {
        m_state = kStateValue;
    }
    return 1;
}

void CRpnEntryMode::GetStackText(std::string* caption, std::string* text) const {
    const int depth = GetStackSize();
    if (caption != nullptr) {
        *caption = "Stack Size is:  " + std::to_string(depth);
    }
    if (text == nullptr) {
        return;
    }
    text->clear();
    // Level n sits in register n - 2. Levels from 5 up have numbers, the lower ones letters; Z
    // needs no check because the depth is at least 3.
    for (int level = depth; level >= 5; --level) {
        *text += std::to_string(level) + ": " + m_registers[level - 2] + "\n";
    }
    if (depth >= 4) {
        *text += "T: " + m_registers[2] + "\n";
    }
    *text += "Z: " + m_registers[1] + "\n";
    *text += "Y: " + m_registers[0] + "\n";
    *text += "X: " + (m_entry.empty() ? std::string("0") : m_entry) + "\n";
}
