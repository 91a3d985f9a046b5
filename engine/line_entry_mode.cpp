/*
 * Turns key presses into lines of calculator text and their values. Each bracket level has two
 * lines side by side: one goes to the evaluator, the other records the calculation as the tape
 * writes it. The operand being entered is held apart in m_entry, with its written form in
 * m_entryText, until an operator, a closing bracket or equals joins them to their lines. m_state
 * decides which keys are accepted and whether a digit extends the entry or starts a new one.
 * CDalMode adds functions keyed before their operand; CChainMode works out the line at every
 * operator and can repeat the last one on equals.
 */
#include "engine/line_entry_mode.h"

#include "engine/button_codes.h"
#include "engine/expression_evaluator.h"

namespace {

// An operand as the tape writes it after what the line holds: a negative one after an operator
// in brackets, so 5 - -3 reads 5-(-3).
std::string OperandText(const std::string& line, const std::string& text) {
    const bool afterOperator = !line.empty() && line.back() != '(';
    return afterOperator && !text.empty() && text[0] == '-' ? "(" + text + ")" : text;
}

}  // namespace

CLineEntryMode::CLineEntryMode(CExpressionEvaluator& evaluator, CCalcUtilities& utilities)
    : CEntryMode(evaluator, utilities) {}

bool CLineEntryMode::IsStateIn(int state, std::initializer_list<int> states) {
    for (int s : states) {
        if (s == state) {
            return true;
        }
    }
    return false;
}

void CLineEntryMode::GetDisplayValue(std::string* out) const {
    if (out == nullptr) {
        return;
    }
    *out = IsStateIn(m_state, {kStateCleared, kStateInitial}) ? std::string("0") : m_entry;
}

void CLineEntryMode::GetSecondaryText(std::string* out) const {
    if (out != nullptr) {
        *out = m_indicator;
    }
}

int CLineEntryMode::Digit(int id) {
    if (!IsDigitOfBase(id)) {
        return 0;
    }
    // A key after anything but typing starts a new number.
    if (m_state == kStateEquals) {
        m_indicator.clear();
        m_entry.clear();
    } else if (m_state != kStateTyping) {
        m_entry.clear();
    }
    m_state = kStateTyping;
    EntryIsItsOwnText();
    if (m_entry.size() >= kEntryLimit) {
        return 0;
    }
    if (id == kDigitPoint) {
        if (m_entry.find('.') != std::string::npos) {
            return 0;
        }
        if (m_entry.empty()) {
            m_entry = "0";
        }
    } else if (m_entry == "0") {
        if (id == 0) {
            return 0;
        }
        m_entry.clear();
    }
    m_entry += kDigitTexts[id];
    EntryIsItsOwnText();
    return 1;
}

// Joins the operand to both lines and closes the functions still open on this level: "2×sin(" with
// entry 30 and one pending close becomes "2×sin(30)". Resetting the count keeps a second call from
// adding the brackets again.
void CLineEntryMode::CloseLevel() {
    std::string& line = m_lines[m_level];
    std::string& keys = m_keyLines[m_level];
    const size_t closes = static_cast<size_t>(m_pendingCloses[m_level]);
    line += m_entry;
    line.append(closes, ')');
    keys += OperandText(keys, m_entryText);
    keys.append(closes, ')');
    m_entry.clear();
    m_entryText.clear();
    m_pendingCloses[m_level] = 0;
}

// Leaves the level's value in m_entry and its written form in m_entryText, ready as an operand for
// the level outside. In 2×(3+4) the evaluator then gets 2×7 while the tape keeps 2×(3+4).
void CLineEntryMode::EvaluateLevel() {
    CloseLevel();
    m_entry = Evaluate(m_lines[m_level]);
    m_entryText = m_level > 0 ? "(" + m_keyLines[m_level] + ")" : m_keyLines[m_level];
    m_lines[m_level].clear();
    m_keyLines[m_level].clear();
}

// Callers check m_level against kLevels and use up m_entry beforehand. The outer line stays as it
// is, for instance "2×", until this level is closed.
void CLineEntryMode::OpenLevel() {
    m_state = kStateCleared;
    ++m_level;
    m_lines[m_level].clear();
    m_keyLines[m_level].clear();
    m_pendingCloses[m_level] = 0;
    m_indicator = "(";
}

void CLineEntryMode::RemoveDanglingOperator() {
    // Every operator text is one character, and both lines end in it.
    for (std::string* line : {&m_lines[m_level], &m_keyLines[m_level]}) {
        if (!line->empty()) {
            line->pop_back();
        }
    }
}

// Called before a new operator is written; when one is already last, it gets replaced: 5 + ×
// continues as 5×.
void CLineEntryMode::FinishOperand() {
    if (m_state == kStateOperator) {
        // The entry is empty after an operator: keep the operand that percent refers to.
        RemoveDanglingOperator();
    } else {
        m_lastOperand = m_entry;
    }
    CloseLevel();
}

void CLineEntryMode::WriteOperator(int id) {
    m_state = kStateOperator;
    m_lines[m_level] += kOperatorTexts[id];
    m_keyLines[m_level] += kOperatorTexts[id];
    m_indicator = kOperatorTexts[id];
}

int CLineEntryMode::BinaryOperator(int id) {
    // A function without its operand, or a cleared entry, gives an operator nothing to follow. The
    // equals state passes: the result becomes the first operand of a new line.
    if (id < 0 || id >= kOperatorCount ||
        IsStateIn(m_state, {kStatePrefix, kStateCleared, kStateInitial})) {
        return 0;
    }
    FinishOperand();
    WriteOperator(id);
    return 1;
}

bool CLineEntryMode::AngleOrPercent(int id) {
    if (id == kFunctionSwitchAngle) {
        m_evaluator.SetAngleUnit(3);
        return !m_entry.empty();
    }
    if (m_entry.empty()) {
        // Nothing is shown to act on (an operator or a clear was the last key); converting or
        // scaling nothing would leave a stray value in the middle of the line.
        if (id == kFunctionConvertAngle) {
            m_evaluator.SetAngleUnit(3);
        }
        return false;
    }
    if (id == kFunctionConvertAngle) {
        std::string converted;
        // ConvertAngle starts from the current unit, so it has to run before the unit moves on.
        if (m_evaluator.ConvertAngle(m_entry, &converted)) {
            m_entry = converted;
            EntryIsItsOwnText();
        }
        m_evaluator.SetAngleUnit(3);
        return true;
    }
    // Percent of the operand before "+" or "-" while its second operand is typed: 200 + 10 %
    // makes the entry 20.
    const std::string& line = m_lines[m_level];
    std::string text = m_entry;
    // For 200 + 10 the text is 200×10 with the percent suffix; after × or on an empty line the
    // entry is scaled alone, so 10 becomes 0.1.
    if (m_state == kStateTyping && !line.empty() && (line.back() == '+' || line.back() == '-')) {
        text = m_lastOperand + kOperatorTexts[kOperatorTimes] + m_entry;
    }
    m_entry = Evaluate(text + kPercentSuffix);
    m_entryText += "%";
    return true;
}

// Checks everything that can refuse the key before touching the state, so a refused key changes
// nothing. The function is evaluated at once and its result replaces the entry, while the new
// written form is built around the earlier one, so the tape shows nested functions in full.
int CLineEntryMode::ApplyFunctionNow(int id) {
    if (m_state == kStateOperator) {
        return 0;
    }
    std::string entry = m_entry;
    std::string written = m_entryText;
    if (IsStateIn(m_state, {kStateCleared, kStateInitial})) {
        entry = "0";  // what the display shows
        written = entry;
    }
    if (entry.empty()) {
        return 0;
    }
    const std::string text = std::string(kFunctionTexts[id]) + entry + ")";
    if (text.size() > kFunctionTextLimit) {
        return 0;
    }
    m_state = kStateValue;
    m_indicator.clear();
    m_entry = Evaluate(text);
    m_entryText = WrittenFunction(id, written);
    return 1;
}

// Brackets an operand unless a sign or power can be attached to it as it stands. Digits, A to F, a
// point and an exponent count as plain, so 1e-5 stays bare while -3 becomes (-3).
std::string CLineEntryMode::WrittenAlone(const std::string& operand) {
    bool plain = !operand.empty() && operand[0] != '-';
    for (size_t i = 0; plain && i < operand.size(); ++i) {
        const char c = operand[i];
        const bool exponentSign = (c == '+' || c == '-') && i > 0 && operand[i - 1] == 'e';
        plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '.' || c == 'e' ||
                exponentSign;
    }
    return plain ? operand : "(" + operand + ")";
}

std::string CLineEntryMode::WrittenFunction(int id, const std::string& operand) {
    if (id == kFunctionChangeSign) {
        // A negative number loses its sign; anything else gains one.
        const std::string rest = operand.size() > 1 && operand[0] == '-' ? operand.substr(1) : "";
        // -5 becomes 5 and 5 becomes -5. For -(2+3) the rest is not a plain number, so the whole
        // is wrapped: -(-(2+3)).
        return !rest.empty() && WrittenAlone(rest) == rest ? rest : "-" + WrittenAlone(operand);
    }
    // The index needs the ids of inverse, square and cube to follow each other in the order of
    // kPowerTexts.
    if (id == kFunctionInverse || id == kFunctionSquare || id == kFunctionCube) {
        return WrittenAlone(operand) + kPowerTexts[id - kFunctionInverse];
    }
    return kFunctionTexts[id] + operand + ")";
}

int CLineEntryMode::Function(int id) {
    if (id < 0 || id >= kFunctionCount) {
        return 0;
    }
    if (id == kFunctionConvertAngle || id == kFunctionSwitchAngle || id == kFunctionPercent) {
        AngleOrPercent(id);
        return 1;
    }
    return ApplyFunctionNow(id);
}

int CLineEntryMode::CloseBracket() {
    if (m_level == 0 || IsStateIn(m_state, {kStateOperator, kStatePrefix, kStateEquals,
                                            kStateCleared, kStateInitial})) {
        return 0;
    }
    EvaluateLevel();
    --m_level;
    // The bracket's value is a computed value: a digit now starts a new number instead of
    // extending it.
    m_state = kStateValue;
    m_indicator = ")";
    return 1;
}

int CLineEntryMode::Bracket(int id) {
    if (id == kBracketClose) {
        return CloseBracket();
    }
    // The new level is m_level + 1 and must stay below kLevels, hence the 2.
    if (id != kBracketOpen || m_level + 2 > kLevels) {
        return 0;
    }
    if (IsStateIn(m_state, {kStateTyping, kStateValue})) {
        CLineEntryMode::BinaryOperator(kOperatorTimes);  // 2 ( 3 ) means 2×(3)
    } else if (m_state == kStateEquals) {
        m_entry.clear();
        m_entryText.clear();
    }
    OpenLevel();
    return 1;
}

int CLineEntryMode::Equals(int id) {
    if (id != 0 || IsStateIn(m_state, {kStatePrefix, kStateEquals, kStateCleared, kStateInitial})) {
        return 0;
    }
    if (m_state == kStateOperator) {
        RemoveDanglingOperator();
    }
    // Every open level is closed as if its ")" had been pressed, down to level 0.
    for (; m_level > 0; --m_level) {
        // Each value becomes the operand of the level outside: 2×(3+4 gives 7 here, and then 2×7 =
        // 14 below.
        EvaluateLevel();
    }
    EvaluateLevel();
    m_state = kStateEquals;
    m_indicator = "=";
    m_lastResult = m_entry;
    // Comes before the call below, which replaces the written calculation by the bare result.
    FinishCalculation(m_entryText, m_entry);
    // From here on the result is an operand like a typed one.
    EntryIsItsOwnText();
    return 1;
}

int CLineEntryMode::Constant(int id) {
    std::string value;
    if (id == kConstantLastResult) {
        value = Evaluate(m_lastResult);  // no result yet gives 0
    } else if (id >= 0 && id < kConstantCount && m_base == 10) {
        value = Evaluate(kConstantTexts[id]);
    } else {
        return 0;
    }
    return SetValue(value);
}

int CLineEntryMode::SetValue(const std::string& text) {
    m_entry = text;
    EntryIsItsOwnText();
    m_indicator.clear();
    m_state = kStateValue;
    return 1;
}

int CLineEntryMode::Clear(int id) {
    switch (id) {
        case kClearAll:
        case kClearAllToo:
            Reset();
            return 1;
        case kClearEntry:
            // Drops just the operand: 5 + 3, clear entry, 4 = gives 9. The cleared state has to be
            // set after SetValue, which sets another.
            SetValue("");
            m_state = kStateCleared;
            return 1;
        case kClearLastCharacter:
            // An error word is no number to edit: it goes as a new number would replace it.
            if (CExpressionEvaluator::IsErrorText(m_entry)) {
                SetValue("");
                m_state = kStateCleared;
            } else if (!m_entry.empty()) {
                m_entry.pop_back();
                EntryIsItsOwnText();
            }
            return 1;
        default:
            return 0;
    }
}

void CLineEntryMode::Reset() {
    m_entry.clear();
    m_lastOperand.clear();
    m_indicator.clear();
    for (std::string& line : m_lines) {
        line.clear();
    }
    for (std::string& line : m_keyLines) {
        line.clear();
    }
    m_entryText.clear();
    m_pendingCloses.fill(0);
    m_level = 0;
    m_state = kStateInitial;
}

bool CDalMode::IsPrefixFunction(int id) {
    return (id >= 0 && id <= 11) || (id >= 14 && id <= 17);
}

int CDalMode::Function(int id) {
    if (id < 0 || id >= kFunctionCount) {
        return 0;
    }
    if (id == kFunctionConvertAngle || id == kFunctionSwitchAngle || id == kFunctionPercent) {
        if (AngleOrPercent(id)) {
            m_state = kStateValue;
        }
        return 1;
    }
    if (!IsPrefixFunction(id)) {
        return ApplyFunctionNow(id);
    }
    if (IsStateIn(m_state, {kStateTyping, kStateValue})) {
        CLineEntryMode::BinaryOperator(kOperatorTimes);  // 2 sin 30 means 2×sin(30)
    } else if (m_state == kStateEquals) {
        m_entry.clear();
        m_entryText.clear();
    }
    m_state = kStatePrefix;
    // One more bracket for CloseLevel to close: "sin(cos(" with 30 becomes "sin(cos(30))". The
    // count goes up after BinaryOperator, which closes the earlier functions and sets it to 0.
    ++m_pendingCloses[m_level];
    std::string name = kFunctionTexts[id];
    name.pop_back();  // "sin(" shows as "sin"
    m_indicator = name;
    m_lines[m_level] += kFunctionTexts[id];
    m_keyLines[m_level] += kFunctionTexts[id];
    return 1;
}

// Works strictly from left to right: each operator first works out what stands before it. The key
// line is not shortened, so it still holds 2+3× when the evaluated line is 5×.
int CChainMode::BinaryOperator(int id) {
    if (id < 0 || id >= kOperatorCount || IsStateIn(m_state, {kStateCleared, kStateInitial})) {
        return 0;
    }
    FinishOperand();
    // The line so far becomes its value: 2 + 3 × leaves 5× on the line.
    m_lines[m_level] = Evaluate(m_lines[m_level]);
    WriteOperator(id);
    m_repeatedOperator = kOperatorTexts[id];
    return 1;
}

int CChainMode::Bracket(int id) {
    if (id == kBracketClose) {
        return CloseBracket();
    }
    // A bracket needs an operand or operator before it on its level; a second one right after the
    // first is refused, as OpenLevel leaves the cleared state.
    if (id != kBracketOpen || m_level + 2 > kLevels ||
        IsStateIn(m_state, {kStateEquals, kStateCleared, kStateInitial})) {
        return 0;
    }
    if (IsStateIn(m_state, {kStateTyping, kStateValue})) {
        BinaryOperator(kOperatorTimes);
    }
    OpenLevel();
    return 1;
}

int CChainMode::Equals(int id) {
    if (id != 0) {
        return 0;
    }
    if (IsStateIn(m_state, {kStateCleared, kStateInitial})) {
        return 1;
    }
    // After 2 + 3 = the line becomes "5+" and the entry 3, giving 8, and the next equals gives 11.
    if (m_state == kStateEquals && m_repeatedEquals != 0 && !m_repeatedOperator.empty()) {
        // Equals again: the previous result, the last operator and its operand once more.
        m_lines[m_level] = m_entry + m_repeatedOperator;
        m_keyLines[m_level] = m_lines[m_level];
        m_entry = m_repeatedOperand;
        EntryIsItsOwnText();
        // CLineEntryMode::Equals refuses the equals state, so the repeat must look like a finished
        // operand.
        m_state = kStateValue;
    } else if (m_repeatedEquals != 0) {
        if (IsStateIn(m_state, {kStateTyping, kStateValue})) {
            m_repeatedOperand = m_entry;
        } else if (m_state == kStateOperator) {
            // 5 + = has no second operand, so 5 itself is repeated and the next equals gives 10.
            m_repeatedOperand = m_lastOperand;
        }
    }
    return CLineEntryMode::Equals(id);
}

// An empty operator turns repeating off, so 7 = = after a clear stays 7.
void CChainMode::Reset() {
    CLineEntryMode::Reset();
    m_repeatedOperand.clear();
    m_repeatedOperator.clear();
}
