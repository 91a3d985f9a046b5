/*
 * Builds a page of three radio groups and a check box from small tables and sets them from the
 * calculator engine. The page keeps no copy of the values: its click handlers pass the new one
 * straight to an engine setter. The radio groups share one builder, ChoiceBox, and one selector,
 * Check. The handlers listen to click signals, which setChecked does not raise, so filling in the
 * page does not echo back through them.
 */
#include "options/calculator_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/options_host.h"
#include "engine/calculator.h"
#include "options/page_geometry.h"
#include "skin/skin_resources.h"

namespace {

// One radio button: its label, the number the engine uses for the choice, and the Qt object name
// it can be found by.
struct Choice {
    const char* text;
    int value;
    const char* name;
};

// clang-format off
constexpr Choice kNotations[] = {
    {"Normal",      0, "notationNormal"},
    {"Fixed",       1, "notationFixed"},
    {"Scientific",  2, "notationScientific"},
    {"Engineering", 3, "notationEngineering"},
};
constexpr Choice kModes[] = {
    {"Algebraic",      kModeAlgebraic, "modeAlgebraic"},
    {"D.A.L.",         kModeDal,       "modeDal"},
    {"Chain (simple)", kModeChain,     "modeChain"},
    {"R.P.N.",         kModeRpn,       "modeRpn"},
};
constexpr Choice kStackSizes[] = {
    {"3",  3,  "stack3"},
    {"4",  4,  "stack4"},
    {"12", 12, "stack12"},
};
// clang-format on

// A group box of radio buttons, one per choice, whose ids are the choices' values.
template <size_t N>
QGroupBox* ChoiceBox(const char* title, const Choice (&choices)[N], QButtonGroup* group,
                     QWidget* parent) {
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(box);
    for (const Choice& choice : choices) {
        auto* button = new QRadioButton(QString::fromLatin1(choice.text), box);
        button->setObjectName(QString::fromLatin1(choice.name));
        // The value serves as the button's id, so idClicked delivers the engine's own number
        // without a lookup: a click on "12" in the stack group reports 12, not position 2.
        group->addButton(button, choice.value);
        layout->addWidget(button);
    }
    return box;
}

// button() gives null for an id the group does not have, and the group then stays as it was.
void Check(QButtonGroup* group, int value) {
    if (QAbstractButton* button = group->button(value)) {
        button->setChecked(true);
    }
}

}  // namespace

CCalculatorPage::CCalculatorPage(const OptionsContext& context, QWidget* parent)
    : QWidget(parent), m_calculator(context.calculator), m_host(context.host) {
    setFixedSize(kOptionPageWidth, kOptionPageHeight);
    m_notation = new QButtonGroup(this);
    m_mode = new QButtonGroup(this);
    m_stackSize = new QButtonGroup(this);
    QGroupBox* notation = ChoiceBox("Notation", kNotations, m_notation, this);
    QGroupBox* mode = ChoiceBox("Calculator Mode", kModes, m_mode, this);
    QGroupBox* stack = ChoiceBox("RPN Stack Size", kStackSizes, m_stackSize, this);
    m_repeatedEquals = new QCheckBox(QStringLiteral("Repeated Equals (Chain Only)"), this);
    m_repeatedEquals->setObjectName(QStringLiteral("repeatedEquals"));
    context.skin.skin.SetChildFonts(this);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(notation, 1, Qt::AlignTop);
    boxes->addWidget(mode, 1, Qt::AlignTop);
    boxes->addWidget(stack, 1, Qt::AlignTop);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addLayout(boxes);
    page->addSpacing(6);
    page->addWidget(m_repeatedEquals);
    page->addStretch();

    Check(m_notation, m_calculator.GetNotation());
    // Mode 0 has no button, so then none is checked.
    Check(m_mode, m_calculator.GetCalcMode());
    const int stackSize = m_calculator.GetStackSize();
    if (stackSize == 12 || stackSize == 4) {
        Check(m_stackSize, stackSize);
    } else {
        // A size of 8, for example, has no button; writing 3 back keeps the engine in step with
        // the button checked next.
        m_calculator.SetStackSize(3);
        Check(m_stackSize, 3);
    }
    m_repeatedEquals->setChecked(m_calculator.GetRepeatedEquals() != 0);

    // The display behind the sheet shows the value in the new notation or mode at once.
    connect(m_notation, &QButtonGroup::idClicked, this, [this](int notation) {
        m_calculator.SetNotation(notation);
        // The setter has to come first, so that the host refreshes with the engine already in the
        // new notation.
        m_host.RefreshReadouts();
    });
    connect(m_mode, &QButtonGroup::idClicked, this, [this](int mode) {
        m_calculator.SetCalcMode(mode);
        m_host.RefreshReadouts();
    });
    // Unlike the two handlers above, this one leaves the readouts alone and only stores the size.
    connect(m_stackSize, &QButtonGroup::idClicked, this,
            [this](int size) { m_calculator.SetStackSize(size); });
    connect(m_repeatedEquals, &QCheckBox::clicked, this,
            [this](bool on) { m_calculator.SetRepeatedEquals(on ? 1 : 0); });
}
