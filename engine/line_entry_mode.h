#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "engine/entry_mode.h"

// The modes that keep the number being typed (the entry) apart from the expression: binary
// operators and brackets build one expression line per bracket level, and a level is evaluated
// when it is closed. The base class holds the rules the modes share, which are the Algebraic
// mode's: operators are collected and the whole line is evaluated at equals, with operator
// precedence; function keys apply at once to the entry.
class CLineEntryMode : public CEntryMode {
public:
    static constexpr int kLevels = 20;
    // A typed number stops growing at this many characters.
    static constexpr size_t kEntryLimit = 20;
    // Longest text an immediate function key evaluates (function, entry and ")").
    static constexpr size_t kFunctionTextLimit = 40;

    CLineEntryMode(CExpressionEvaluator& evaluator, CCalcUtilities& utilities);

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

    const std::string& GetEntry() const { return m_entry; }
    int GetLevel() const { return m_level; }
    const std::string& GetLine(int level) const { return m_lines[level]; }

protected:
    // Percent scales by this, written as an operation so that it works on any entry.
    static constexpr const char* kPercentSuffix =
        "\xD7"
        "0.01";

    // Appends the entry and the level's pending ")" to the line of the current level.
    void CloseLevel();
    // Closes the current level and evaluates its line into the entry; the line is emptied.
    void EvaluateLevel();
    // "(": a new, empty level becomes current.
    void OpenLevel();
    // ")" once the state allows it: the level is evaluated into the entry and left.
    int CloseBracket();
    // Removes the operator that ends the current line, so another can replace it.
    void RemoveDanglingOperator();
    // Before a binary operator: the entry goes onto the line (after another operator, that
    // operator is dropped instead, so the new one replaces it).
    void FinishOperand();
    // The operator id ends the line and shows on the small line.
    void WriteOperator(int id);
    // The angle keys and percent, which act on the entry; true when the entry had a value to
    // act on (an empty entry is left alone, only the unit switches).
    bool AngleOrPercent(int id);
    // A function key applied to the entry at once: function text + entry + ")".
    int ApplyFunctionNow(int id);
    // The entry changed to a value that stands for itself (typed, supplied or converted).
    void EntryIsItsOwnText() { m_entryText = m_entry; }
    // How the history tape writes function id applied to operand: "sqrt(9)", "3²", "-5".
    static std::string WrittenFunction(int id, const std::string& operand);
    // operand as the tape writes it where a sign or a power would bind to its first part:
    // a plain number as it is, anything else in brackets.
    static std::string WrittenAlone(const std::string& operand);
    static bool IsStateIn(int state, std::initializer_list<int> states);

    std::string m_entry;
    std::string m_lastOperand;  // the entry when the last binary operator was pressed
    std::string m_indicator;    // the secondary line: last operator, bracket, "=" or function
    std::string m_lastResult;   // the value of the last equals
    std::array<std::string, kLevels> m_lines;
    std::array<int, kLevels> m_pendingCloses{};
    int m_level = 0;
    // The keys as the history tape writes them: how the entry came about ("sqrt(9)", "(2+3)",
    // "10%") and each level's line as typed, which Chain never collapses into its value.
    std::string m_entryText;
    std::array<std::string, kLevels> m_keyLines;
};

class CAlgebraicMode final : public CLineEntryMode {
public:
    using CLineEntryMode::CLineEntryMode;
};

// Direct algebraic logic: the trigonometric, hyperbolic, logarithmic and abs keys are written
// before their argument (sin 30 = gives the sine of 30); the other function keys apply at once.
class CDalMode : public CLineEntryMode {
public:
    using CLineEntryMode::CLineEntryMode;
    int Function(int id) override;

    // True for the function keys that D.A.L. writes before their argument.
    static bool IsPrefixFunction(int id);
};

// Simple chain arithmetic: the line is evaluated at each operator, so operations run left to
// right without precedence; a second equals repeats the last operation when the flag is set.
class CChainMode : public CLineEntryMode {
public:
    using CLineEntryMode::CLineEntryMode;
    int BinaryOperator(int id) override;
    int Equals(int id) override;
    int Bracket(int id) override;
    void Reset() override;

    void SetRepeatedEquals(int flag) { m_repeatedEquals = flag; }
    int GetRepeatedEquals() const { return m_repeatedEquals; }

private:
    std::string m_repeatedOperand;
    std::string m_repeatedOperator;
    int m_repeatedEquals = 1;
};
