/*
 * Builds one expression text key by key and turns it into a result when equals is pressed. Number,
 * function, operator, bracket and value keys take a base text, class its last character with
 * LastClass, and either return 0 or hand the new piece to Append, which stores text and state
 * together. Equals evaluates the stored text and keeps the answer twice, as the shown result and
 * as the last answer that later keys can build on. The state decides what the next key starts
 * from: after equals, Working gives an empty text, while BinaryOperator takes the last answer.
 */
#include "engine/expression_entry_mode.h"

#include <cstring>

#include "engine/button_codes.h"
#include "engine/calc_utilities.h"
#include "engine/expression_evaluator.h"

namespace {

// Characters after which a binary operator or a function may follow; "-" and the closing
// characters have classes of their own.
constexpr const char* kOperatorCharacters =
    "+\xD7/*\xF7"
    "Ee\xB2r^CPRX<Y&|xn%";
// The byte \xB2 stands in both lists, so LastClass must test this one first: after 5² an operator
// may follow but a digit may not.
constexpr const char* kClosingCharacters = ")\xB2\xB3\xB9";

// strchr also finds a string's terminating zero, so without the first test a zero character would
// count as a member of every set.
bool Contains(const char* set, char c) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

}  // namespace

CExpressionEntryMode::CExpressionEntryMode(CExpressionEvaluator& evaluator,
                                           CCalcUtilities& utilities)
    : CEntryMode(evaluator, utilities) {}

// Typing leaves m_result alone, so the main line keeps the previous result, or 0 when there is
// none, until equals, an angle conversion, a clear or a base change sets it.
void CExpressionEntryMode::GetDisplayValue(std::string* out) const {
    if (out != nullptr) {
        *out = m_result.empty() ? std::string("0") : m_result;
    }
}

void CExpressionEntryMode::GetSecondaryText(std::string* out) const {
    if (out != nullptr) {
        *out = m_expression;
    }
}

CExpressionEntryMode::CharClass CExpressionEntryMode::LastClass(
    const std::string& expression) const {
    if (expression.empty()) {
        return CharClass::kEmpty;
    }
    const char c = expression.back();
    if (c >= '0' && c <= '9') {
        return CharClass::kDigit;
    }
    // A capital letter is a digit where the base has it (E in hexadecimal) and an operator
    // where it does not (E in decimal).
    if (c >= 'A' && c <= 'Z' && c - 'A' + 10 < m_base) {
        return CharClass::kDigit;
    }
    // Minus has its own class because an operand may begin after it, as after other operators,
    // while BinaryOperator accepts it as well.
    if (c == '-') {
        return CharClass::kMinus;
    }
    if (c == '(') {
        return CharClass::kOpen;
    }
    if (Contains(kClosingCharacters, c)) {
        return CharClass::kClosing;
    }
    if (c == '.') {
        return CharClass::kPoint;
    }
    if (Contains(kOperatorCharacters, c)) {
        return CharClass::kOperator;
    }
    return CharClass::kOther;
}

bool CExpressionEntryMode::StartsOperand(CharClass c) {
    return c == CharClass::kEmpty || c == CharClass::kOperator || c == CharClass::kMinus ||
           c == CharClass::kOpen;
}

// m_expression itself is not emptied here, so a key refused after equals leaves the shown
// expression and answer in place.
std::string CExpressionEntryMode::Working() const {
    return m_state == kStateEquals ? std::string() : m_expression;
}

// A refusal changes neither text nor state. With 250 characters stored, a piece of 5 is accepted
// (255) and one of 6 is refused.
int CExpressionEntryMode::Append(const std::string& expression, const std::string& text,
                                 int state) {
    if (expression.size() + text.size() > kExpressionLimit) {
        return 0;
    }
    m_expression = expression + text;
    m_state = state;
    return 1;
}

// Scans backwards and stops at the first character that is not a digit of the base: "1.5" gives
// true, "1.5+2" stops at the plus and gives false.
bool CExpressionEntryMode::NumberHasPoint(const std::string& expression) const {
    for (size_t i = expression.size(); i > 0; --i) {
        const char c = expression[i - 1];
        if (c == '.') {
            return true;
        }
        const bool digit =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z' && c - 'A' + 10 < m_base);
        if (!digit) {
            return false;
        }
    }
    return false;
}

int CExpressionEntryMode::Digit(int id) {
    if (!IsDigitOfBase(id)) {
        return 0;
    }
    const std::string expression = Working();
    const CharClass last = LastClass(expression);
    if (id == kDigitPoint) {
        // A point where a number may begin gets its leading zero, so "5+" becomes "5+0.".
        if (StartsOperand(last)) {
            return Append(expression, "0.", kStateTyping);
        }
        if (last != CharClass::kDigit || NumberHasPoint(expression)) {
            return 0;
        }
    } else if (last == CharClass::kClosing || last == CharClass::kOther) {
        return 0;
    }
    return Append(expression, kDigitTexts[id], kStateTyping);
}

int CExpressionEntryMode::Function(int id) {
    if (id < 0 || id >= kFunctionCount) {
        return 0;
    }
    const std::string expression = Working();
    const CharClass last = LastClass(expression);
    switch (id) {
        case kFunctionConvertAngle:
        case kFunctionSwitchAngle:
            if (id == kFunctionConvertAngle) {
                std::string converted;
                // The conversion must come before SetAngleUnit(3), since it reads the unit that
                // call advances: 180 in degrees becomes its radian value, then the unit moves to
                // radians. A result over 32 characters is not converted, yet the unit still
                // advances.
                if (m_evaluator.ConvertAngle(m_result, &converted)) {
                    m_result = converted;
                }
            }
            m_evaluator.SetAngleUnit(3);
            // After equals this empties the expression, while the result stays on the main line.
            m_expression = expression;
            m_state = kStatePrefix;
            return 1;
        case kFunctionChangeSign:
            // A leading minus where a value may begin.
            return StartsOperand(last)
                       ? Append(expression, kOperatorTexts[kOperatorMinus], kStatePrefix)
                       : 0;
        case kFunctionInverse:
        case kFunctionSquare:
        case kFunctionCube:
            // These are written behind a value, unlike the named functions below. Indexing
            // kPowerTexts by the offset from kFunctionInverse needs the three ids to be
            // consecutive and in the table's order.
            if (last == CharClass::kDigit || last == CharClass::kMinus ||
                last == CharClass::kClosing || last == CharClass::kPoint) {
                return Append(expression, kPowerTexts[id - kFunctionInverse], kStatePrefix);
            }
            return 0;
        default:
            break;
    }
    if (m_base != 10 || !StartsOperand(last)) {
        return 0;
    }
    const char* text = id == kFunctionPercent ? kPercentFunctionText : kFunctionTexts[id];
    return Append(expression, text, kStatePrefix);
}

int CExpressionEntryMode::BinaryOperator(int id) {
    if (id < 0 || id >= kOperatorCount) {
        return 0;
    }
    // After equals the next operation continues from the answer.
    const std::string expression = m_state == kStateEquals ? m_lastAnswer : m_expression;
    // An empty text is refused here, so an expression cannot begin with a binary operator; a
    // leading minus comes from the change-sign key.
    const CharClass last = LastClass(expression);
    if (last != CharClass::kDigit && last != CharClass::kMinus && last != CharClass::kClosing &&
        last != CharClass::kPoint) {
        return 0;
    }
    return Append(expression, kOperatorTexts[id], kStateOperator);
}

int CExpressionEntryMode::Bracket(int id) {
    const std::string expression = Working();
    const CharClass last = LastClass(expression);
    if (id == kBracketOpen) {
        if (m_base != 10 || !StartsOperand(last)) {
            return 0;
        }
        return Append(expression, "(", kStateBracket);
    }
    if (id == kBracketClose) {
        // A closing bracket needs an unmatched opening one and a finished value before it: "(2+3"
        // accepts one, "(2+3)" refuses another, and "(" alone refuses it too.
        if (m_utilities.CountOpen(expression.c_str()) <=
                m_utilities.CountClose(expression.c_str()) ||
            (last != CharClass::kDigit && last != CharClass::kClosing &&
             last != CharClass::kPoint)) {
            return 0;
        }
        return Append(expression, ")", kStateBracket);
    }
    return 0;
}

int CExpressionEntryMode::Constant(int id) {
    const std::string expression = Working();
    if (!StartsOperand(LastClass(expression))) {
        return 0;
    }
    // Handled ahead of the base test below, so the last answer can be inserted in any base, while
    // the named constants need base 10.
    if (id == kConstantLastResult) {
        // The answer is a value like any other: it goes where a value may begin.
        return m_lastAnswer.empty() ? 0 : Append(expression, m_lastAnswer, kStateValue);
    }
    if (id < 0 || id >= kConstantCount || m_base != 10) {
        return 0;
    }
    return Append(expression, kConstantTexts[id], kStateValue);
}

int CExpressionEntryMode::Equals(int id) {
    if (id != 0) {
        return 0;
    }
    // Equals again on the same expression gives the same result; the tape has it already.
    const bool again = m_state == kStateEquals;
    // Works on m_expression in place, so the small line and the finished calculation carry the
    // same text that was evaluated.
    m_utilities.CloseGroups(&m_expression);
    m_result = Evaluate(m_expression);
    m_lastAnswer = m_result;
    m_state = kStateEquals;
    if (!again && !m_expression.empty()) {
        FinishCalculation(m_expression, m_result);
    }
    return 1;
}

int CExpressionEntryMode::SetValue(const std::string& text) {
    // Values arrive written in the mode's base (recalled memories, the value a base change
    // converts), so they are taken in every base; refusing them outside base 10 would lose the
    // shown value when the base changes.
    const std::string expression = Working();
    if (!StartsOperand(LastClass(expression))) {
        return 0;
    }
    return Append(expression, text, kStateValue);
}

int CExpressionEntryMode::Clear(int id) {
    switch (id) {
        case kClearAll:
            // m_lastAnswer is left alone here and in Reset, so the last-result key still works
            // after clearing.
            m_expression.clear();
            m_result.clear();
            m_state = kStateCleared;
            return 1;
        case kClearLastCharacter:
            if (!m_expression.empty()) {
                m_expression.pop_back();
            }
            return 1;
        case kClearAllToo:
        case kClearEntry:
            return 1;  // this mode has no entry apart from the expression
        default:
            return 0;
    }
}

void CExpressionEntryMode::Reset() {
    m_expression.clear();
    m_result.clear();
    m_state = kStateInitial;
}

void CExpressionEntryMode::OnBaseChanged() {
    // Only a shown answer is evaluated again; in other states the expression is still being
    // entered and the result text stays as it was.
    if (m_state == kStateEquals) {
        m_result = Evaluate(m_expression);
    }
}
