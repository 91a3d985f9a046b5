#pragma once

#include "skin/skin_drop_list.h"
#include "tools/core/tip_calculator.h"
#include "tools/views/tool_view.h"

// The tip calculator over the display and the group band (group code 5): the calculator's value
// as the bill, a tip percentage and a number of people from two lists, and the tip and each
// person's share as money. The lists' positions are kept in the TipCalc settings.
class CTipCalculatorView : public CToolView {
public:
    // The drop lists' messages to the view.
    static constexpr int kPercentageMessage = 1044;
    static constexpr int kPeopleMessage = 1045;

    CTipCalculatorView(CSkinBitmap* background, uint32_t color, const char* name, QWidget* parent,
                       const ToolViewContext& context);

    const CTipCalculator& TipCalculator() const { return m_tipCalculator; }
    CSkinDropList& PercentageList() { return m_percentageList; }
    CSkinDropList& PeopleList() { return m_peopleList; }

protected:
    std::vector<Selector> Selectors() override;
    std::vector<Readout> Readouts() override;
    void OnViewMessage(int number, int row) override;
    void DrawControls(QImage* image, const QRect& r) override;
    void DrawTexts(QImage* image, const QRect& r) override;
    void MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;
    void MouseMove(int x, int y) override;

private:
    bool CreateControls();
    void RestoreSelections();
    void ChoosePercentage(int row);
    void ChoosePeople(int row);
    void DrawLabel(QImage* image, const QRect& r, int x, int y, const char* label);

    CTipCalculator m_tipCalculator;
    CSkinDropList m_percentageList;
    CSkinDropList m_peopleList;
};
