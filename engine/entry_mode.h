#pragma once

#include <string>

class CCalcUtilities;
class CExpressionEvaluator;

// The state of an entry mode: what the last key did. The values are shared by every mode.
enum EntryState {
    kStateTyping = 0,    // a number is being typed
    kStateOperator = 1,  // a binary operator was the last key
    kStatePrefix = 2,    // a function was the last key
    kStateBracket = 3,   // a bracket was the last key (expression mode)
    kStateEquals = 5,    // equals (or ENTER) was the last key
    kStateValue = 6,     // the entry holds a computed or supplied value
    kStateCleared = 8,   // an opening bracket or a clear was the last key
    kStateInitial = 12,  // after a reset
};

// One way of turning key presses into expressions. The calculator routes the keys of the current
// calc mode to one of these; every mode keeps its own state, and its own number base, while
// another mode is current. Operations that take a key answer nonzero when the key is accepted;
// a refused key changes nothing.
class CEntryMode {
public:
    // The evaluator and the utilities are borrowed.
    CEntryMode(CExpressionEvaluator& evaluator, CCalcUtilities& utilities);
    virtual ~CEntryMode();
    CEntryMode(const CEntryMode&) = delete;
    CEntryMode& operator=(const CEntryMode&) = delete;

    // The value text of the main display line.
    virtual void GetDisplayValue(std::string* out) const = 0;
    // The small line: the pending operator, or the expression in expression mode.
    virtual void GetSecondaryText(std::string* out) const = 0;
    virtual int Digit(int id) = 0;
    virtual int Function(int id) = 0;
    virtual int BinaryOperator(int id) = 0;
    virtual int Equals(int id) = 0;
    virtual int Bracket(int id) = 0;
    virtual int Constant(int id) = 0;
    // Replaces the displayed value (memory recall, paste, converted values).
    virtual int SetValue(const std::string& text) = 0;
    virtual int Clear(int id) = 0;
    // Empties every buffer of the mode.
    virtual void Reset() = 0;

    // The mode's number base (2..16; others refused); also made the evaluator's base, since the
    // calculator only sets the base of the current mode.
    int SetBase(int base);
    int GetBaseOfMode() const { return m_base; }
    int GetState() const { return m_state; }

    // The calculation the last key finished, if it finished one: its expression as the tape
    // writes it and its value. Handed out once; either output may be null to drop it.
    bool TakeFinishedCalculation(std::string* expression, std::string* value);

protected:
    // A key produced a result: what it calculated, and the value it gave.
    void FinishCalculation(std::string expression, std::string value);
    // Called after the base changed.
    virtual void OnBaseChanged() {}
    // The result text of text evaluated in the mode's base.
    std::string Evaluate(const std::string& text) const;
    // True for a digit key (0..16) that the mode's base accepts: digits below the base, and the
    // point in base 10 only.
    bool IsDigitOfBase(int id) const;

    CExpressionEvaluator& m_evaluator;
    CCalcUtilities& m_utilities;
    int m_state = kStateInitial;
    int m_base = 10;

private:
    bool m_finished = false;
    std::string m_finishedExpression;
    std::string m_finishedValue;
};
