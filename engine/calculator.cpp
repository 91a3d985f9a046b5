/*
 * Takes key presses as (type, identifier) pairs and passes them to the entry mode that is current.
 * Around the modes it keeps what they have in common: the memories, the memory-key mode and the
 * count of refused presses. PressButton and HandleButton both run through RouteAndReport, which
 * lets Route act and then hands a finished calculation to the observer. The current mode supplies
 * the value, and the formatter makes the display texts from it. Memories hold base 10 text and are
 * converted to and from the current mode's base, so they outlast a change of base or mode.
 */
#include "engine/calculator.h"

#include "engine/button_codes.h"
#include "engine/calc_utilities.h"
#include "engine/entry_mode.h"
#include "engine/expression_entry_mode.h"
#include "engine/expression_evaluator.h"
#include "engine/line_entry_mode.h"
#include "engine/message_box.h"
#include "engine/number_formatter.h"
#include "engine/result_observer.h"
#include "engine/rpn_entry_mode.h"

namespace {

// The third refused press in a row raises the warning.
constexpr int kRefusedPressesForWarning = 3;
// In this mode each memory-group key adds the display to its own memory.
constexpr int kDefaultMemoryKeyMode = 5;

constexpr const char* kRefusedCaption = "Invalid Button Press";
constexpr const char* kRefusedText =
    "The button you are trying to press is currently not avaliable to use.\n"
    "Some buttons are only avaliable in specific calculator modes, for example RPN.  And some "
    "buttons are not avaliable when using alternate calculator numerical bases (ie, in Binary "
    "Mode).\n"
    "To see which buttons each mode offers, choose \"Help\" in the group menu to open the help "
    "file Numvex.htm.";

// The memory-key mode after a press of type 7 with identifier id, from mode m.
int NextMemoryKeyMode(int m, int id) {
    // Modes 0, 3 and 4 switch off again on a second press: from 5, identifier 3 gives 3, and then
    // 5. Identifiers 0 and 1 also combine: either one pressed in the other's mode gives 2, and
    // from 2 each leads to its own mode.
    switch (id) {
        case 0:
            return m == 0 ? 5 : m == 1 ? 2 : 0;
        case 1:
            return m == 0 ? 2 : m == 1 ? 5 : 1;
        case 3:
        case 4:
        case 5:
            return m == id ? 5 : id;
        default:
            return kDefaultMemoryKeyMode;
    }
}

}  // namespace

CCalculator::CCalculator(CExpressionEvaluator& evaluator, CNumberFormatter& formatter,
                         CCalcUtilities& utilities)
    : m_evaluator(evaluator), m_formatter(formatter), m_utilities(utilities) {
    // The slot decides the type: Rpn() and Chain() cast their slots without a check, so these
    // assignments must keep each class at its own index.
    m_modes[kModeExpression] = std::make_unique<CExpressionEntryMode>(evaluator, utilities);
    m_modes[kModeAlgebraic] = std::make_unique<CAlgebraicMode>(evaluator, utilities);
    m_modes[kModeDal] = std::make_unique<CDalMode>(evaluator, utilities);
    m_modes[kModeChain] = std::make_unique<CChainMode>(evaluator, utilities);
    m_modes[kModeRpn] = std::make_unique<CRpnEntryMode>(evaluator, utilities);
    for (auto& mode : m_modes) {
        mode->Reset();
    }
    // Follows the resets, so the evaluator starts with the base the mode has after them. Current()
    // is not tested here, so m_calcMode must already start as a valid index.
    m_evaluator.SetNumberBase(Current()->GetBaseOfMode());
}

// Defined here, where the mode classes are complete types, which unique_ptr needs in order to
// delete them.
CCalculator::~CCalculator() = default;

void CCalculator::SetMessageBox(IMessageBox* messageBox) {
    m_messageBox = messageBox;
}

CEntryMode* CCalculator::Current() const {
    return Mode(m_calcMode);
}

// SetCalcMode stores its argument unchecked, so an index without a mode is possible and gives null
// here. Callers either test for null or run behind the test in Route.
CEntryMode* CCalculator::Mode(int index) const {
    return index >= 0 && index < static_cast<int>(m_modes.size()) ? m_modes[index].get() : nullptr;
}

CRpnEntryMode& CCalculator::Rpn() const {
    // Works whichever mode is current, so the stack size can be read and set while another mode
    // receives the keys.
    return static_cast<CRpnEntryMode&>(*m_modes[kModeRpn]);
}

CChainMode& CCalculator::Chain() const {
    return static_cast<CChainMode&>(*m_modes[kModeChain]);
}

// Refusals count only when they follow one another: two refused presses, an accepted one and
// another refused one leave the count at 1. Showing the warning also starts the count again, so
// the next one takes three more.
int CCalculator::PressButton(int type, int id) {
    const int accepted = RouteAndReport(type, id);
    if (accepted) {
        m_refusedPresses = 0;
    } else if (++m_refusedPresses >= kRefusedPressesForWarning) {
        m_refusedPresses = 0;
        ShowRefusedWarning();
    }
    return accepted;
}

// Acts and reports like PressButton, but a refusal neither counts toward the warning nor resets
// the count.
int CCalculator::HandleButton(int type, int id) {
    return RouteAndReport(type, id);
}

int CCalculator::RouteAndReport(int type, int id) {
    CEntryMode* mode = Current();
    if (mode != nullptr) {
        // Only what this key finishes counts.
        mode->TakeFinishedCalculation(nullptr, nullptr);
    }
    const int accepted = Route(type, id);
    std::string expression;
    std::string value;
    if (mode != nullptr && mode->TakeFinishedCalculation(&expression, &value)) {
        Report(expression, value);
    }
    return accepted;
}

// Mode and base are read at the time of the report, so for a key press they are those in force
// after the key has acted.
void CCalculator::Report(const std::string& expression, const std::string& value) {
    if (m_observer == nullptr) {
        return;
    }
    CalcResult result;
    result.expression = expression;
    result.value = value;
    result.mode = m_calcMode;
    result.base = GetNumberBase();
    m_observer->OnResult(result);
}

void CCalculator::ShowRefusedWarning() {
    if (m_messageBox != nullptr) {
        m_messageBox->ShowMessage(kRefusedCaption, kRefusedText);
    }
}

const char* CCalculator::RefusedWarningText() {
    return kRefusedText;
}

int CCalculator::Route(int type, int id) {
    // This key changes nothing but the calculator's own state, so it comes before the mode lookup
    // and is accepted even when m_calcMode has no mode.
    if (type == kBtnMemoryKeyMode) {
        m_memoryKeyMode = NextMemoryKeyMode(m_memoryKeyMode, id);
        return 1;
    }
    CEntryMode* mode = Current();
    if (mode == nullptr) {
        return 0;
    }
    const bool decimal = mode->GetBaseOfMode() == 10;
    switch (type) {
        case kBtnDigit:
            return id >= 0 && id <= kDigitPoint ? mode->Digit(id) : 0;
        case kBtnBinaryOperator:
            // In base 16, "+", "-", times and divide (0 to 3) go through, while "^" (4) and those
            // after it are refused.
            if (id < 0 || id >= kOperatorCount || (id >= kFirstDecimalOperator && !decimal)) {
                return 0;
            }
            return mode->BinaryOperator(id);
        case kBtnFunction:
            if (id < 0 || id >= kFunctionCount || !decimal) {
                return 0;
            }
            // The reset happens before the mode answers, so it stays even if the mode refuses the
            // function. Digits, operators and brackets leave the memory-key mode alone.
            m_memoryKeyMode = kDefaultMemoryKeyMode;
            return mode->Function(id);
        case kBtnBracket:
            return id == kBracketOpen || id == kBracketClose ? mode->Bracket(id) : 0;
        case kBtnMemory:
            return PressMemory(id);
        case kBtnEquals:
            // Equals never counts toward the warning, even where the mode ignores it.
            mode->Equals(id);
            return 1;
        case kBtnConstant:
            return mode->Constant(id);
        case kBtnClear:
            if (id < kClearAll || id > kClearLastCharacter) {
                return 0;
            }
            // Backspace corrects an entry and leaves a chosen memory action waiting; the other
            // clear keys cancel it.
            if (id != kClearLastCharacter) {
                m_memoryKeyMode = kDefaultMemoryKeyMode;
            }
            return mode->Clear(id);
        case kBtnClipboard:
            return PressClipboard(id);
        case kBtnNumberBase:
            return PressNumberBase(id);
        case kBtnStack:
            return m_calcMode == kModeRpn ? Rpn().StackOperation(id) : 0;
        default:
            return 0;
    }
}

// With applyLimits false the text takes the FormatUnlimited path, where neither the display limit
// nor the regional flag plays a part. Memories, copying and base changes use this text, so they do
// not depend on what fits the display.
std::string CCalculator::PlainDisplayValue() {
    std::string value;
    GetDisplayTexts(&value, nullptr, nullptr, false, false);
    return value;
}

// The index must be within 0 to kMemoryCount - 1; PressMemory checks the key's range before
// working it out. A display of "FF" in base 16 is stored as 255.
void CCalculator::StoreMemory(int i) {
    m_memoryKeyMode = kDefaultMemoryKeyMode;
    m_evaluator.EvaluateInBases(PlainDisplayValue(), &m_memories[i], GetNumberBase(), 10);
}

int CCalculator::RecallMemory(int i) {
    m_memoryKeyMode = kDefaultMemoryKeyMode;
    std::string text;
    GetMemoryText(&text, i);
    return Current()->SetValue(text);
}

// The sum is put together as text in the current base and then evaluated into base 10: memory 5,
// display 3 and sign "-" give "5-3", which stores 2. An empty memory joins in as "0". An empty
// display value adds no sign, so no operator is left without its right side.
void CCalculator::AddToMemory(int i, const char* sign) {
    m_memoryKeyMode = kDefaultMemoryKeyMode;
    const std::string value = PlainDisplayValue();
    std::string sum;
    GetMemoryText(&sum, i);
    if (!value.empty()) {
        sum += sign + value;
    }
    m_evaluator.EvaluateInBases(sum, &m_memories[i], GetNumberBase(), 10);
}

int CCalculator::PressMemory(int id) {
    if (id >= kMemoryStoreFirst && id < kMemoryStoreFirst + kMemoryCount) {
        StoreMemory(id - kMemoryStoreFirst);
        return 1;
    }
    if (id >= kMemoryRecallFirst && id < kMemoryRecallFirst + kMemoryCount) {
        return RecallMemory(id - kMemoryRecallFirst);
    }
    if (id == kMemoryClearFirst) {
        m_memories[0].clear();
        return 1;
    }
    if (id == kMemoryAddFirst || id == kMemoryAddAgain) {
        AddToMemory(0, "+");
        return 1;
    }
    if (id == kMemorySubtractFirst) {
        AddToMemory(0, "-");
        return 1;
    }
    if (id >= kMemoryGroupFirst && id < kMemoryGroupFirst + kMemoryCount) {
        // The memory group's keys do what the memory-key mode says.
        const int i = id - kMemoryGroupFirst;
        // Storing, recalling and adding each set the memory-key mode back to 5, so a chosen action
        // lasts for one group key.
        switch (m_memoryKeyMode) {
            case 0:
                AddToMemory(i, "-");
                return 1;
            case 3:
                return RecallMemory(i);
            case 4:
                StoreMemory(i);
                return 1;
            case 5:
                AddToMemory(i, "+");
                return 1;
            default:
                AddToMemory(0, "+");
                return 1;
        }
    }
    return 0;
}

int CCalculator::PressClipboard(int id) {
    switch (id) {
        case kClipboardCopyValue:
            return m_utilities.CopyText(PlainDisplayValue().c_str());
        case kClipboardCopyExpression: {
            // Other modes refuse this key, which then counts as a refused press.
            if (m_calcMode != kModeExpression) {
                return 0;
            }
            std::string expression;
            Current()->GetSecondaryText(&expression);
            return m_utilities.CopyText(expression.c_str());
        }
        case kClipboardPaste: {
            std::string text;
            m_utilities.PasteText(&text);
            // The pasted text is taken as being in the current base; SetValueInBase is the way in
            // for text of another base.
            return Current()->SetValue(text);
        }
        default:
            return 0;
    }
}

// The value is read first, because Clear wipes it. From 10 to 16, a display of 255 is cleared,
// converted to "FF", entered again, and the mode's base is then switched. Pressing the base
// already in force is accepted and leaves the entry untouched.
int CCalculator::PressNumberBase(int base) {
    if (base < kLowestBase || base > kHighestBase) {
        return 0;
    }
    const int oldBase = GetNumberBase();
    if (base == oldBase) {
        return 1;
    }
    const std::string value = PlainDisplayValue();
    m_memoryKeyMode = kDefaultMemoryKeyMode;
    CEntryMode* mode = Current();
    mode->Clear(kClearAll);
    std::string converted;
    m_evaluator.EvaluateInBases(value, &converted, oldBase, base);
    mode->SetValue(converted);
    SetBaseForMode(base);
    return 1;
}

// The value starts as "0", so the display still shows a number when there is no current mode. The
// regional flag matters only in base 10 with limits applied.
void CCalculator::GetDisplayTexts(std::string* full, std::string* digits, std::string* exponent,
                                  bool applyLimits, bool regional) {
    std::string value = "0";
    if (const CEntryMode* mode = Current()) {
        mode->GetDisplayValue(&value);
    }
    if (!applyLimits) {
        m_formatter.FormatUnlimited(value, full, digits, exponent);
    } else if (GetNumberBase() == 10) {
        m_formatter.FormatForDisplay(value, full, digits, exponent, regional, m_displayLimit);
    } else {
        m_formatter.FormatInBase(value, full, digits, exponent, m_displayLimit);
    }
}

void CCalculator::GetSecondaryText(std::string* out) {
    if (out == nullptr) {
        return;
    }
    out->clear();
    if (const CEntryMode* mode = Current()) {
        mode->GetSecondaryText(out);
    }
}

int CCalculator::GetAngleUnit() const {
    return m_evaluator.GetAngleUnit();
}

int CCalculator::GetNumberBase() const {
    const CEntryMode* mode = Current();
    return mode != nullptr ? mode->GetBaseOfMode() : m_evaluator.GetNumberBase();
}

int CCalculator::IsMemoryInUse(int i) const {
    if (i < 0 || i >= kMemoryCount) {
        return 0;
    }
    // The test is on the text, so a memory holding exactly "0" counts as unused, like an empty
    // one.
    return !m_memories[i].empty() && m_memories[i] != "0";
}

void CCalculator::GetMemoryText(std::string* out, int i) {
    if (out == nullptr) {
        return;
    }
    if (i < 0 || i >= kMemoryCount || m_memories[i].empty()) {
        *out = "0";
        return;
    }
    m_evaluator.EvaluateInBases(m_memories[i], out, 10, GetNumberBase());
}

// Gives the memory as it is kept, in base 10, whereas GetMemoryText converts it to the current
// base: a stored 255 reads "255" here and "FF" there in base 16.
void CCalculator::GetStoredMemoryText(std::string* out, int i) const {
    if (out == nullptr) {
        return;
    }
    *out = i >= 0 && i < kMemoryCount && !m_memories[i].empty() ? m_memories[i] : "0";
}

// The text is stored without conversion, so it must be in base 10, as GetMemoryText will read it.
// An index out of range is ignored.
void CCalculator::SetMemoryText(int i, const std::string& text) {
    if (i >= 0 && i < kMemoryCount) {
        m_memories[i] = text;
    }
}

int CCalculator::SetValue(const std::string& text) {
    CEntryMode* mode = Current();
    return mode != nullptr ? mode->SetValue(text) : 0;
}

// This entry does not pass through RouteAndReport, so it reports for itself, with the conversion
// in the place of the expression. A refused value is not reported.
int CCalculator::SetConvertedValue(const std::string& value, const std::string& conversion) {
    if (!SetValue(value)) {
        return 0;
    }
    Report(conversion, value);
    return 1;
}

// "FF" given with base 16 enters 255 in a decimal mode. When the bases agree, the text reaches the
// mode without passing through the evaluator.
int CCalculator::SetValueInBase(const std::string& text, int base) {
    if (base < kLowestBase || base > kHighestBase) {
        return 0;
    }
    const int current = GetNumberBase();
    if (base == current) {
        return SetValue(text);
    }
    std::string converted;
    m_evaluator.EvaluateInBases(text, &converted, base, current);
    return SetValue(converted);
}

void CCalculator::SetCalcMode(int mode) {
    // Must come before the Current() call below, which looks the mode up by this index. An index
    // without a mode leaves the evaluator's base as it was, and GetNumberBase then falls back on
    // it.
    m_calcMode = mode;
    // The evaluator is shared: it follows the base of the mode that now receives the keys.
    if (const CEntryMode* current = Current()) {
        m_evaluator.SetNumberBase(current->GetBaseOfMode());
    }
}

// Each mode has a base of its own, so this affects the current mode alone; switching modes brings
// the other mode's base back.
int CCalculator::SetBaseForMode(int base) {
    CEntryMode* mode = Current();
    return mode != nullptr ? mode->SetBase(base) : 0;
}

int CCalculator::SetNotation(int notation) {
    return m_formatter.SetNotation(notation);
}

int CCalculator::GetNotation() const {
    return m_formatter.GetNotation();
}

int CCalculator::SetStackSize(int size) {
    return Rpn().SetStackSize(size);
}

int CCalculator::GetStackSize() const {
    return Rpn().GetStackSize();
}

void CCalculator::SetRepeatedEquals(int flag) {
    // The flag lives in the chain mode, whichever mode is current.
    Chain().SetRepeatedEquals(flag);
}

int CCalculator::GetRepeatedEquals() const {
    return Chain().GetRepeatedEquals();
}

void CCalculator::ShowStack() {
    if (m_calcMode != kModeRpn || m_messageBox == nullptr) {
        return;
    }
    std::string caption;
    std::string text;
    Rpn().GetStackText(&caption, &text);
    m_messageBox->ShowMessage(caption, text);
}

const char* CCalculator::AngleUnitName(int unit) {
    return unit >= 0 && unit <= 2 ? kAngleUnitNames[unit] : "";
}

std::string CCalculator::BaseName(int base) {
    // The table starts at base 2, so base 16 reads entry 14, "HEX". The range test keeps the index
    // inside the table.
    return base >= kLowestBase && base <= kHighestBase ? kBaseNames[base - kLowestBase] : "";
}
