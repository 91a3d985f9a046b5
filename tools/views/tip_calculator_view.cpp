/*
 * Shows the bill, the chosen tip percentage and number of people, and the amounts that follow from
 * them. The constructor builds two drop lists, then fills them and restores the saved choices. A
 * new choice arrives as a message, goes to the tip calculator and the settings, and asks for a
 * repaint. Painting takes the bill from the calculator's display afresh, so a changed bill reaches
 * the tip and the share at the next paint.
 */
#include "tools/views/tip_calculator_view.h"

#include "config/app_settings.h"
#include "engine/calculator.h"
#include "engine/number_formatter.h"
#include "engine/regional_format.h"
#include "skin/skin_keys.h"

namespace {

constexpr int kPercentageListHeight = 165;
constexpr int kPeopleListHeight = 150;
constexpr int kLabelHeight = 12;
constexpr int kLabelWeight = 400;
constexpr int kExponentSmaller = 6;

// Right edges and tops of the labels and values, in view pixels.
constexpr int kRight = 230;
constexpr int kBillLabelTop = 5;
constexpr int kBillTop = 13;
// With an exponent the bill's digits end 37 pixels left of kRight (230 - 193), which leaves that
// strip for the exponent.
constexpr int kBillBesideExponentRight = 193;
constexpr int kLeftLabelRight = 109;
constexpr int kLeftValueRight = 111;
constexpr int kUpperLabelTop = 54;
constexpr int kUpperValueTop = 62;
constexpr int kLowerLabelTop = 94;
constexpr int kLowerValueTop = 102;

}  // namespace

CTipCalculatorView::CTipCalculatorView(CSkinBitmap* background, uint32_t color, const char* name,
                                       QWidget* parent, const ToolViewContext& context)
    : CToolView(background, color, name != nullptr ? name : "TipCalculator", parent, context) {
    // The lists have to be created before the saved choices can be filled into them.
    CreateControls();
    RestoreSelections();
}

// A control that cannot be built leaves the one after it out; the view works with the rest.
bool CTipCalculatorView::CreateControls() {
    QPoint point = MenuButtonPoint();
    if (!HasMenuButton()) {
        return false;
    }
    // The menu button's point goes into the lookup of the first list's place, and that result into
    // the lookup of the second's, so the order of the two matters.
    point = SkinPoint(skin_keys::kPercentageLocation, point);
    std::string section = SkinString(skin_keys::kPercentage, skin_keys::kPercentageDefault);
    if (!m_percentageList.Create(Skin(), point.x(), point.y(), section.c_str(), this, this,
                                 kPercentageMessage, kPercentageListHeight, false)) {
        return false;
    }
    point = SkinPoint(skin_keys::kNumPeopleLocation, point);
    section = SkinString(skin_keys::kNumPeople, skin_keys::kNumPeopleDefault);
    return m_peopleList.Create(Skin(), point.x(), point.y(), section.c_str(), this, this,
                               kPeopleMessage, kPeopleListHeight, false);
}

void CTipCalculatorView::RestoreSelections() {
    CAppSettings& settings = Settings();
    // A damaged position falls back to the list's first row, so that the list and the amounts
    // agree.
    if (!m_tipCalculator.SetPercentIndex(settings.Percentage)) {
        // The setting is replaced as well, because the same field gives the list its selection
        // further down.
        settings.Percentage = 0;
        m_tipCalculator.SetPercentIndex(0);
    }
    if (!m_tipCalculator.SetPeopleIndex(settings.NumPeople)) {
        settings.NumPeople = 0;
        m_tipCalculator.SetPeopleIndex(0);
    }
    std::string text;
    // Items are added under their index in the tip calculator, the numbering that the saved choice
    // uses too.
    for (int i = 0; i < CTipCalculator::kPercentItemCount; ++i) {
        if (m_tipCalculator.GetPercentItemText(i, &text)) {
            m_percentageList.AddItem(i, text.c_str());
        }
    }
    // Selected only now, when the rows the position refers to have been added.
    m_percentageList.SetSelection(settings.Percentage);
    for (int i = 0; i < CTipCalculator::kPeopleItemCount; ++i) {
        if (m_tipCalculator.GetPeopleItemText(i, &text)) {
            m_peopleList.AddItem(i, text.c_str());
        }
    }
    m_peopleList.SetSelection(settings.NumPeople);
    m_tipCalculator.SetMoneyFormat(CurrencyFormat::FromLocale(Formatter().Locale()));
}

void CTipCalculatorView::OnViewMessage(int number, int row) {
    if (number == kPercentageMessage) {
        ChoosePercentage(row);
    } else if (number == kPeopleMessage) {
        ChoosePeople(row);
    }
}

void CTipCalculatorView::ChoosePercentage(int row) {
    // The setting follows only when the tip calculator accepts the row, so a refused row is not
    // saved and causes no repaint.
    if (m_tipCalculator.SetPercentIndex(row)) {
        Settings().Percentage = row;
        update();
    }
}

void CTipCalculatorView::ChoosePeople(int row) {
    if (m_tipCalculator.SetPeopleIndex(row)) {
        Settings().NumPeople = row;
        update();
    }
}

void CTipCalculatorView::MouseDown(int x, int y) {
    // The position goes to both lists and the menu button without a hit test here, so each control
    // has to judge it by itself.
    m_percentageList.OnLButtonDown(x, y);
    m_peopleList.OnLButtonDown(x, y);
    MenuButton().OnLButtonDown(x, y);
}

void CTipCalculatorView::MouseUp(int x, int y) {
    m_percentageList.OnLButtonUp(x, y);
    m_peopleList.OnLButtonUp(x, y);
    MenuButton().OnLButtonUp(x, y);
}

void CTipCalculatorView::MouseMove(int x, int y) {
    m_percentageList.OnMouseMove(x, y);
    m_peopleList.OnMouseMove(x, y);
    MenuButton().OnMouseMove(x, y);
}

void CTipCalculatorView::DrawControls(QImage* image, const QRect& r) {
    // QRect::right() is left + width - 1, so the outside edges are computed instead: left 10 and
    // width 100 give 110, not 109.
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    m_percentageList.Draw(image, r.left(), r.top(), right, bottom);
    m_peopleList.Draw(image, r.left(), r.top(), right, bottom);
}

// Labels move by CaptionShift() and values by ValueShift(), so the top constants are positions
// before the shift.
void CTipCalculatorView::DrawLabel(QImage* image, const QRect& r, int x, int y, const char* label) {
    DrawText(image, r, x, y + CaptionShift(), kLabelHeight, kLabelWeight, label);
}

void CTipCalculatorView::DrawTexts(QImage* image, const QRect& r) {
    // The bill is read first: every other amount follows from it.
    std::string full;
    std::string digits;
    std::string exponent;
    Calculator().GetDisplayTexts(&full, &digits, &exponent, false, false);
    // The full text sets the bill for the calculation, while the bill's money text is made from
    // the digits alone, as the exponent is drawn beside them.
    m_tipCalculator.SetBillText(full.c_str());
    std::string text;
    m_tipCalculator.GetBillMoneyText(digits, Settings().RegionalCurrency != 0, &text);
    DrawLabel(image, r, kRight, kBillLabelTop, "Bill Amount");
    if (exponent.empty()) {
        DrawText(image, r, kRight, kBillTop + ValueShift(), TextHeight(), TextWeight(), text);
    } else {
        DrawText(image, r, kBillBesideExponentRight, kBillTop + ValueShift(), TextHeight(),
                 TextWeight(), text);
        // The exponent takes over the right edge in a smaller text: with a TextHeight() of 20 it
        // is drawn at 14.
        DrawText(image, r, kRight, kBillTop + ValueShift(), TextHeight() - kExponentSmaller,
                 TextWeight(), exponent);
    }

    DrawLabel(image, r, kLeftLabelRight, kUpperLabelTop, "Tip Percent");
    m_tipCalculator.GetPercentText(&text);
    DrawText(image, r, kLeftValueRight, kUpperValueTop + ValueShift(), TextHeight(), TextWeight(),
             text);

    DrawLabel(image, r, kRight, kUpperLabelTop, "# of People");
    m_tipCalculator.GetPeopleText(&text);
    DrawText(image, r, kRight, kUpperValueTop + ValueShift(), TextHeight(), TextWeight(), text);

    DrawLabel(image, r, kLeftLabelRight, kLowerLabelTop, "Tip Amount");
    m_tipCalculator.GetTipMoneyText(&text);
    DrawText(image, r, kLeftValueRight, kLowerValueTop + ValueShift(), TextHeight(), TextWeight(),
             text);

    DrawLabel(image, r, kRight, kLowerLabelTop, "Total Per Person");
    m_tipCalculator.GetPerPersonMoneyText(&text);
    DrawText(image, r, kRight, kLowerValueTop + ValueShift(), TextHeight(), TextWeight(), text);
}
