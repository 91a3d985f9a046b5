#pragma once

#include <array>
#include <memory>
#include <string>

class CChainMode;
class CEntryMode;
class CExpressionEvaluator;
class CNumberFormatter;
class CCalcUtilities;
class CRpnEntryMode;
class IMessageBox;
class IResultObserver;

// Button types: the first half of every key's code (the second is its identifier).
enum ButtonType {
    kBtnDigit = 0,
    kBtnBinaryOperator = 1,
    kBtnFunction = 2,
    kBtnBracket = 3,
    kBtnMemory = 4,
    kBtnEquals = 5,
    kBtnConstant = 6,
    kBtnMemoryKeyMode = 7,
    kBtnClear = 8,
    kBtnClipboard = 9,
    kBtnNumberBase = 10,
    kBtnStack = 11,
};

// Calc modes, the index of the entry mode that receives the keys.
enum CalcMode {
    kModeExpression = 0,
    kModeAlgebraic = 1,
    kModeDal = 2,
    kModeChain = 3,
    kModeRpn = 4,
};

// The one object through which every calculator key is processed, and the source of everything
// the display shows.
class CCalculator {
public:
    // A calculator over the given evaluator, formatter and utilities (all borrowed).
    CCalculator(CExpressionEvaluator& evaluator, CNumberFormatter& formatter,
                CCalcUtilities& utilities);
    ~CCalculator();

    // Where warnings and the stack window go; silent until one is installed (borrowed).
    void SetMessageBox(IMessageBox* messageBox);
    // Told of every finished calculation: an equals, an R.P.N. operation, a converter's value
    // (borrowed; null for none).
    void SetResultObserver(IResultObserver* observer) { m_observer = observer; }

    // A key press from a button: routed, and counted toward the refused-press warning.
    int PressButton(int type, int id);
    // A typed key: routed like a press, but a refusal is never counted.
    int HandleButton(int type, int id);

    // The current mode's value: formatted for the display line with applyLimits (the display
    // limit, the notation, regional format in base 10), or trimmed only without.
    void GetDisplayTexts(std::string* full, std::string* digits, std::string* exponent,
                         bool applyLimits, bool regional);
    // The small line: the pending operator, or the expression in expression mode.
    void GetSecondaryText(std::string* out);
    int GetAngleUnit() const;
    // The current mode's base; each mode keeps its own.
    int GetNumberBase() const;

    // 1 when memory i (0..7) is neither empty nor "0".
    int IsMemoryInUse(int i) const;
    // Memory i written in the current base; "0" when empty.
    void GetMemoryText(std::string* out, int i);
    // Memory i as kept (decimal text); "0" when empty.
    void GetStoredMemoryText(std::string* out, int i) const;
    // Keeps text as memory i unchanged.
    void SetMemoryText(int i, const std::string& text);
    int GetMemoryKeyMode() const { return m_memoryKeyMode; }

    // Replaces the current mode's value.
    int SetValue(const std::string& text);
    // A converter's result becomes the current mode's value, as SetValue, and is reported as
    // a finished calculation whose expression is conversion ("12 in to cm").
    int SetConvertedValue(const std::string& value, const std::string& conversion);
    // A value written in base becomes the current mode's value, converted into the current
    // base first (as a base change converts the display). Refused for a base outside 2..16.
    int SetValueInBase(const std::string& text, int base);
    // Any value is kept; keys reach a mode only for 0..4. The evaluator takes the new mode's base.
    void SetCalcMode(int mode);
    int GetCalcMode() const { return m_calcMode; }
    // Sets the current mode's base (2..16) without converting its value.
    int SetBaseForMode(int base);
    int SetNotation(int notation);
    int GetNotation() const;
    int SetStackSize(int size);
    int GetStackSize() const;
    void SetRepeatedEquals(int flag);
    int GetRepeatedEquals() const;
    // In R.P.N. mode, shows the stack window; otherwise does nothing.
    void ShowStack();

    int GetDisplayLimit() const { return m_displayLimit; }
    // The entry mode at index 0..4 (tests and the options pages read their state).
    CEntryMode* Mode(int index) const;

    static const char* AngleUnitName(int unit);  // "DEG", "RAD", "GRAD"
    static std::string BaseName(int base);       // "BIN", "Base 3", ..., "HEX"

    // The text of the "Invalid Button Press" warning.
    static const char* RefusedWarningText();

private:
    // The mode that receives the keys, or null for a calc mode outside 0..4.
    CEntryMode* Current() const;
    CRpnEntryMode& Rpn() const;
    CChainMode& Chain() const;
    // The display value without limits: what memories, the clipboard and base changes use.
    std::string PlainDisplayValue();
    // Memory i becomes its text plus (or minus) the display value, kept in decimal.
    void AddToMemory(int i, const char* sign);
    void StoreMemory(int i);
    int RecallMemory(int i);
    int Route(int type, int id);
    // Routes a key and reports the calculation it finished, if any.
    int RouteAndReport(int type, int id);
    void Report(const std::string& expression, const std::string& value);
    int PressMemory(int id);
    int PressClipboard(int id);
    int PressNumberBase(int base);
    void ShowRefusedWarning();

    CExpressionEvaluator& m_evaluator;
    CNumberFormatter& m_formatter;
    CCalcUtilities& m_utilities;
    IMessageBox* m_messageBox = nullptr;
    IResultObserver* m_observer = nullptr;
    std::array<std::unique_ptr<CEntryMode>, 5> m_modes;
    int m_calcMode = kModeChain;
    int m_memoryKeyMode = 5;
    std::array<std::string, 8> m_memories;
    int m_displayLimit = 20;
    int m_refusedPresses = 0;
};
