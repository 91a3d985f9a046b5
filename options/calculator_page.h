#pragma once

#include <QWidget>

#include "options/options_context.h"

class CCalculator;
class QButtonGroup;
class QCheckBox;

// The "Calculator" tab: the engine's notation, entry mode, R.P.N. stack size and the Chain
// mode's repeated equals. Every click reaches the engine at once; the settings store reads the
// values back from the engine when it saves.
class CCalculatorPage : public QWidget {
public:
    // Opening the page already settles the stack size: anything but 4 or 12 becomes 3.
    explicit CCalculatorPage(const OptionsContext& context, QWidget* parent = nullptr);

private:
    CCalculator& m_calculator;
    IOptionsHost& m_host;
    QButtonGroup* m_notation = nullptr;
    QButtonGroup* m_mode = nullptr;
    QButtonGroup* m_stackSize = nullptr;
    QCheckBox* m_repeatedEquals = nullptr;
};
