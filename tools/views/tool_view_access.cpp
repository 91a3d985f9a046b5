// The tool views without a mouse: their controls and readouts as assistive technology sees
// them, and what the keyboard opens and turns around.
#include <QAccessible>
#include <QShowEvent>

#include <utility>

#include "config/app_settings.h"
#include "engine/button_names.h"
#include "engine/calculator.h"
#include "engine/number_formatter.h"
#include "platform/text_qt.h"
#include "skin/skin_drop_list.h"
#include "tools/views/currency_view.h"
#include "tools/views/tip_calculator_view.h"
#include "tools/views/tool_view.h"
#include "tools/views/unit_converter_view.h"

namespace {

// Accepts any row type with these four members, so each converter can keep its own type for its
// row constants.
template <typename Row>
SkinRect ToSkinRect(const Row& row) {
    return {row.left, row.top, row.right, row.bottom};
}

SkinRect RectOf(const CSkinDropList& list) {
    return list.ButtonRect();
}

}  // namespace

// The input comes first whichever row holds it, and only the rectangles trade places: with
// topRowIsInput false, the input gets the bottom rectangle and the result the top one. Item
// indexes therefore keep their meaning after a swap, and RefreshReadouts compares input with
// input.
std::vector<CToolView::Readout> CToolView::InputAndResult(bool topRowIsInput, const SkinRect& top,
                                                          const SkinRect& bottom, std::string input,
                                                          std::string result) {
    return {{"input", std::move(input), topRowIsInput ? top : bottom},
            {"result", std::move(result), topRowIsInput ? bottom : top}};
}

// Items: the menu button, then the selectors, then the readouts.
int CToolView::AccessibleItemCount() {
    // AccessibleItem, PressAccessibleItem and RefreshReadouts count in this same order, so a
    // change here has to be made in all of them. The unit converter has 1 + 3 + 2 = 6 items, or 5
    // without its menu button.
    return (m_menuButtonCreated ? 1 : 0) + SelectorCount() + static_cast<int>(Readouts().size());
}

// Takes each group's size off the index until it falls within one. In the unit converter with a
// menu button, index 4 becomes 3 after the button and 0 after the three selectors, which is the
// input readout. An index past the last readout gives a default Item.
IAccessibleItems::Item CToolView::AccessibleItem(int index) {
    if (m_menuButtonCreated) {
        if (index == 0) {
            return MenuButtonItem(m_menuButton);
        }
        --index;
    }
    const std::vector<Selector> selectors = Selectors();
    Item item;
    if (index < static_cast<int>(selectors.size())) {
        const Selector& selector = selectors[index];
        item.kind = Kind::kDropList;
        item.name = selector.name;
        item.value = selector.list->CurrentText();
        item.rect = RectOf(*selector.list);
        item.pressed = selector.list->IsOpen();
        return item;
    }
    index -= static_cast<int>(selectors.size());
    const std::vector<Readout> readouts = Readouts();
    if (index < static_cast<int>(readouts.size())) {
        item.kind = Kind::kText;
        item.name = readouts[index].name;
        item.value = readouts[index].value;
        item.rect = readouts[index].rect;
    }
    return item;
}

void CToolView::PressAccessibleItem(int index) {
    if (m_menuButtonCreated) {
        if (index == 0) {
            m_menuButton.Press();
            return;
        }
        --index;
    }
    // A readout's index lies beyond the selectors, so OpenSelector refuses it and pressing a
    // readout does nothing.
    OpenSelector(index);
}

void CToolView::RefreshReadouts() {
    update();
    // Nobody listens to a covered view, nor without assistive technology.
    if (!isVisible() || !QAccessible::isActive()) {
        return;
    }
    // Readouts formats its texts anew on each call, and in a converter runs the conversion too, so
    // it is called only once the checks above have passed.
    const std::vector<Readout> readouts = Readouts();
    const int first = (m_menuButtonCreated ? 1 : 0) + SelectorCount();
    // Entries added here start empty, so the first refresh that gets this far reports each readout
    // that has any text.
    m_spokenReadouts.resize(readouts.size());
    for (size_t i = 0; i < readouts.size(); ++i) {
        if (readouts[i].value != m_spokenReadouts[i]) {
            // The old text is moved out before the new one takes its place, as the notification
            // needs both.
            const std::string before = std::move(m_spokenReadouts[i]);
            m_spokenReadouts[i] = readouts[i].value;
            NotifyAccessibleItemTextChange(this, first + static_cast<int>(i), before,
                                           m_spokenReadouts[i]);
        }
    }
}

// A list that was never created also gives false, which happens when an earlier control could not
// be built.
bool CToolView::OpenSelector(int index) {
    const std::vector<Selector> selectors = Selectors();
    if (index < 0 || index >= static_cast<int>(selectors.size()) ||
        !selectors[index].list->IsCreated()) {
        return false;
    }
    selectors[index].list->Press();
    return true;
}

void CToolView::showEvent(QShowEvent* event) {
    // The pop-up lists are the window's children, not the view's: they carry their names.
    for (const Selector& selector : Selectors()) {
        // A selector without a pop-up list is passed over.
        if (CSkinListBox* list = selector.list->List()) {
            list->setAccessibleName(QString::fromLatin1(selector.name));
        }
    }
    QWidget::showEvent(event);
}

std::vector<CToolView::Selector> CUnitConverterView::Selectors() {
    return {{&m_categoryList, "category"},
            {&m_topUnitList, "top unit"},
            {&m_bottomUnitList, "bottom unit"}};
}

std::vector<CToolView::Readout> CUnitConverterView::Readouts() {
    CCalculator& calculator = Calculator();
    std::string plain;
    std::string digits;
    std::string exponent;
    calculator.GetDisplayTexts(&plain, &digits, &exponent, true, false);
    std::string fromUnit;
    m_converter.GetFromAbbreviation(&fromUnit);
    // The input is spoken with the digits of the display, while the conversion below works from
    // the plain text fetched by the second call.
    const std::string input = SpokenNumber(digits, exponent) + " " + fromUnit;

    calculator.GetDisplayTexts(&plain, nullptr, nullptr, false, false);
    std::string converted;
    m_converter.Convert(plain.c_str(), &converted);
    std::string full;
    Formatter().FormatForDisplay(converted, &full, &digits, &exponent, false, 0);
    std::string toUnit;
    m_converter.GetToAbbreviation(&toUnit);
    const std::string result = SpokenNumber(digits, exponent) + " " + toUnit;
    return InputAndResult(m_topRowIsInput != 0, ToSkinRect(kTopRow), ToSkinRect(kBottomRow), input,
                          result);
}

bool CUnitConverterView::SwapRows() {
    // The argument is the new state of the top row: 0 when it is the input now, 1 when it is not.
    Swap(m_topRowIsInput ? 0 : 1);
    return true;
}

std::vector<CToolView::Selector> CCurrencyView::Selectors() {
    return {{&m_topList, "top currency"}, {&m_bottomList, "bottom currency"}};
}

std::vector<CToolView::Readout> CCurrencyView::Readouts() {
    Amount input;
    Amount result;
    FormatAmounts(&input, &result);
    // The m_from code belongs to the input and the m_to code to the result, whichever rows they
    // stand in.
    return InputAndResult(m_topRowIsInput != 0, ToSkinRect(kTopRow), ToSkinRect(kBottomRow),
                          SpokenNumber(input.digits, input.exponent) + " " + m_from.code,
                          SpokenNumber(result.digits, result.exponent) + " " + m_to.code);
}

bool CCurrencyView::SwapRows() {
    Swap(m_topRowIsInput ? 0 : 1);
    return true;
}

std::vector<CToolView::Selector> CTipCalculatorView::Selectors() {
    return {{&m_percentageList, "tip percent"}, {&m_peopleList, "number of people"}};
}

std::vector<CToolView::Readout> CTipCalculatorView::Readouts() {
    std::string full;
    std::string digits;
    std::string exponent;
    Calculator().GetDisplayTexts(&full, &digits, &exponent, false, false);
    // The bill has to be set before the money texts are asked for, since the tip and the share are
    // worked out from it. Reading the readouts thus also updates the calculator that the view
    // holds.
    m_tipCalculator.SetBillText(full.c_str());
    std::string bill;
    m_tipCalculator.GetBillMoneyText(digits, Settings().RegionalCurrency != 0, &bill);
    std::string tip;
    m_tipCalculator.GetTipMoneyText(&tip);
    std::string perPerson;
    m_tipCalculator.GetPerPersonMoneyText(&perPerson);
    // Only the bill carries the display's exponent, and all three are given default rectangles.
    return {{"bill amount", SpokenNumber(bill, exponent), SkinRect()},
            {"tip amount", tip, SkinRect()},
            {"total per person", perPerson, SkinRect()}};
}
