#pragma once

#include <array>
#include <string>

#include "engine/line_entry_mode.h"

// Reverse Polish entry: numbers are pushed onto a stack with ENTER (the equals key), a binary
// operator combines the two lowest levels, and function keys act on the shown level X at once.
// The entry of the line modes is X; their digit, constant, value and clear rules hold here too.
class CRpnEntryMode : public CLineEntryMode {
public:
    static constexpr int kRegisters = 20;
    static constexpr int kSmallestStack = 3;
    static constexpr int kLargestStack = 20;

    CRpnEntryMode(CExpressionEvaluator& evaluator, CCalcUtilities& utilities);

    void GetDisplayValue(std::string* out) const override;
    void GetSecondaryText(std::string* out) const override;
    int Digit(int id) override;
    int Function(int id) override;
    int BinaryOperator(int id) override;
    int Equals(int id) override;
    int Bracket(int id) override;
    void Reset() override;

    // Stack depth 3..20 (others refused). A smaller depth keeps the higher registers unseen.
    int SetStackSize(int size);
    int GetStackSize() const { return m_top + 1; }
    // The stack keys: exchange X and Y, roll up, roll down, drop Y.
    int StackOperation(int id);
    // Register k is stack level k + 2: 0 is Y, 1 is Z, 2 is T.
    const std::string& GetRegister(int k) const { return m_registers[k]; }
    // The stack window: its caption and one line per level, highest first.
    void GetStackText(std::string* caption, std::string* text) const;

private:
    // Pushes X: every level moves up one (the highest is lost) and Y takes X.
    void Lift();
    // Every register moves down one level; the highest keeps its value.
    void Drop();

    std::array<std::string, kRegisters> m_registers;
    // Stack depth minus one; registers 0..m_top - 1 are in use and m_top is the spare that the
    // roll keys write through.
    int m_top = 3;
};
