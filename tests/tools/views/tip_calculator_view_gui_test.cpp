/*
 * Drives CTipCalculatorView through its saved settings, its two drop lists and the shared
 * calculator, then checks the texts it asks the skin to draw. A test saves list positions, builds
 * a view, sets the calculator's value and calls Paint, which refills the text records that At
 * searches by position. The order matters: the view takes its starting rows from the settings when
 * it is built, while the amounts come from the calculator's value at the time of painting.
 */
#include "tools/views/tip_calculator_view.h"

#include <QCoreApplication>

#include "tests/tools/views/tool_view_test_base.h"

using tool_view_fixture::kTipBackground;
using tool_view_fixture::kViewColor;
using tool_view_fixture::ViewSkin;

namespace {

// A row of the percentage list, not a percentage: row 8 is the one that shows "15 %".
constexpr int kFifteenPercent = 8;

struct Place {
    int x;
    int y;
};
constexpr Place kBill = {230, 13};
constexpr Place kPercent = {111, 62};
constexpr Place kPeople = {230, 62};
constexpr Place kTip = {111, 102};
constexpr Place kPerPerson = {230, 102};

}  // namespace

class TipCalculatorViewTest : public ToolViewTest {
protected:
    // The base set-up has to come first. A fatal failure in SetUp keeps the test body from
    // running, so no test goes on without its skin.
    void SetUp() override {
        ToolViewTest::SetUp();
        ASSERT_TRUE(Load(ViewSkin()));
    }

    // A view that starts from the saved list positions given, under US English.
    std::unique_ptr<CTipCalculatorView> MakeView(int percentage, int numPeople) {
        // Must be set before the view is built, since it reads its starting rows from here. The
        // settings belong to the fixture, so a later call changes them for the views already made
        // as well.
        m_settings.Percentage = percentage;
        m_settings.NumPeople = numPeople;
        auto view =
            std::make_unique<CTipCalculatorView>(Skin().Pictures().tipCalcBackground, kViewColor,
                                                 "TipCalculator", &m_window, ViewContext());
        view->show();
        return view;
    }

    std::string At(const Place& place) const { return TextAtOrNone(place.x, place.y); }

    // Runs the posted events so that work queued by the row change is done before the caller looks
    // at the result. The assertion ends this helper only, not the test that called it.
    void Choose(CSkinDropList& list, int row) {
        ASSERT_NE(list.List(), nullptr);
        list.List()->setCurrentRow(row);
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(TipCalculatorViewTest, LabelsAndAmountsStandAtTheirPlaces) {
    auto view = MakeView(kFifteenPercent, 0);
    m_calculator.SetValue("100");
    Paint(*view);
    struct Label {
        const char* text;
        Place place;
    };
    // Each label starts 8 pixels above its value, for example at 5 over the bill's 13. In the left
    // column the labels end at 109, two pixels before the values at 111.
    const Label labels[] = {
        {"Bill Amount", {230, 5}}, {"Tip Percent", {109, 54}},      {"# of People", {230, 54}},
        {"Tip Amount", {109, 94}}, {"Total Per Person", {230, 94}},
    };
    for (const Label& label : labels) {
        const SkinTextRecord* record = TextAt(label.place.x, label.place.y);
        ASSERT_NE(record, nullptr) << label.text;
        EXPECT_EQ(record->text, label.text);
        EXPECT_EQ(record->height, 12) << label.text;
        EXPECT_EQ(record->weight, 400) << label.text;
    }
    for (const Place& value : {kBill, kPercent, kPeople, kTip, kPerPerson}) {
        const SkinTextRecord* record = TextAt(value.x, value.y);
        ASSERT_NE(record, nullptr) << value.x << "," << value.y;
        EXPECT_EQ(record->height, 20);
        EXPECT_EQ(record->weight, 700);
    }
    // Five labels and five values; the total rules out any text drawn elsewhere.
    EXPECT_EQ(m_texts.records.size(), 10u);
    for (const auto& record : m_texts.records) {
        EXPECT_EQ(record.alignment, 2) << record.text;
    }
    EXPECT_EQ(At(kBill), "$100");
    EXPECT_EQ(At(kPercent), "15 %");
    EXPECT_EQ(At(kPeople), "1");
    EXPECT_EQ(At(kTip), "$15.00");
    EXPECT_EQ(At(kPerPerson), "$115.00");
    EXPECT_EQ(m_last.pixel(120, 40), kTipBackground);
    // Six pixels inside the percentage selector, which the skin places at 4,70, so the button's
    // face must cover the background here.
    EXPECT_EQ(m_last.pixel(4 + 6, 70 + 6), skin_fixture::FacePixel(0, false));
}

TEST_F(TipCalculatorViewTest, AmountsFollowTheCalculatorAndTheLocale) {
    struct TipCase {
        const char* value;
        int percentage;
        int people;
        bool regionalCurrency;
        const char* bill;
        const char* tip;
        const char* perPerson;
    };
    // People are given as list rows, so 2 means three people: 100 plus 15 is 115, and a third of
    // it is $38.33. The regional flag changes the bill alone, as "$90" beside "$30.00" shows. An
    // amount too long for its place becomes "#": the bill still fits with the thirteen characters
    // of "$1,234,567.00" but not with the fourteen of "$12,345,678.00", while the share per person
    // already fails at thirteen.
    const TipCase cases[] = {
        {"100", kFifteenPercent, 2, true, "$100.00", "$15.00", "$38.33"},
        {"90", 0, 2, false, "$90", "$0.00", "$30.00"},
        {"1234567", 0, 0, true, "$1,234,567.00", "$0.00", "#"},
        {"-100", kFifteenPercent, 0, true, "($100.00)", "($15.00)", "($115.00)"},
        {"1234567.5", 0, 0, true, "$1,234,567.50", "$0.00", "#"},  // thirteen characters
        {"12345678", 0, 0, true, "#", "$0.00", "#"},
    };
    for (const TipCase& c : cases) {
        m_settings.RegionalCurrency = c.regionalCurrency ? 1 : 0;
        auto view = MakeView(c.percentage, c.people);
        m_calculator.SetValue(c.value);
        Paint(*view);
        EXPECT_EQ(At(kBill), c.bill) << c.value;
        EXPECT_EQ(At(kTip), c.tip) << c.value;
        EXPECT_EQ(At(kPerPerson), c.perPerson) << c.value;
        EXPECT_EQ(At(kPeople), std::to_string(c.people + 1)) << c.value;
    }
}

TEST_F(TipCalculatorViewTest, ABillWithAnExponentIsDrawnInTwoParts) {
    auto view = MakeView(kFifteenPercent, 0);
    m_calculator.SetValue("1.5e20");
    Paint(*view);
    // The digits move left to end at 193, which leaves room for the smaller exponent to end at
    // 230, where an ordinary bill ends.
    const SkinTextRecord* digits = TextAt(193, 13);
    const SkinTextRecord* exponent = TextAt(230, 13);
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(exponent, nullptr);
    EXPECT_EQ(digits->text, "$1.5");
    EXPECT_EQ(exponent->text, "20");
    EXPECT_EQ(exponent->height, 14);
    EXPECT_EQ(At(kTip), "2.25e+019");  // nine characters still fit
    // The share is 1.5e20 plus 2.25e19, or 1.725e20. Written like the tip it would be
    // "1.725e+020", ten characters and one too many.
    EXPECT_EQ(At(kPerPerson), "#");
}

TEST_F(TipCalculatorViewTest, TheListsChooseAndKeepPercentageAndPeople) {
    auto view = MakeView(0, 0);
    QListWidget* percentages = view->PercentageList().List();
    QListWidget* people = view->PeopleList().List();
    ASSERT_EQ(percentages->count(), 20);
    // The list's texts end with a blank, which the value drawn in the view does not have.
    EXPECT_EQ(percentages->item(0)->text(), "0 % ");
    EXPECT_EQ(percentages->item(19)->text(), "50 % ");
    ASSERT_EQ(people->count(), 20);
    EXPECT_EQ(people->item(0)->text(), "1 Person ");
    EXPECT_EQ(people->item(19)->text(), "20 People ");
    EXPECT_EQ(percentages->currentRow(), 0);
    EXPECT_EQ(view->TipCalculator().GetPercent(), 0);

    Choose(view->PercentageList(), kFifteenPercent);
    Choose(view->PeopleList(), 2);
    // Checked while the view still exists, so a choice has to reach the settings at once and not
    // when the view is closed.
    EXPECT_EQ(m_settings.Percentage, kFifteenPercent);
    EXPECT_EQ(m_settings.NumPeople, 2);
    m_calculator.SetValue("100");
    Paint(*view);
    EXPECT_EQ(At(kPercent), "15 %");
    EXPECT_EQ(At(kPeople), "3");
    EXPECT_EQ(At(kPerPerson), "$38.33");

    // The next view starts where this one was left.
    auto next = MakeView(m_settings.Percentage, m_settings.NumPeople);
    EXPECT_EQ(next->PercentageList().List()->currentRow(), kFifteenPercent);
    EXPECT_EQ(next->PeopleList().List()->currentRow(), 2);
    EXPECT_EQ(next->TipCalculator().GetPeople(), 3);
}

TEST_F(TipCalculatorViewTest, DamagedSavedPositionsStartAtTheFirstRows) {
    // The lists have rows 0 to 19, so 20 is the first position past the end and -1 the last one
    // before the start. Both are replaced by 0 in the settings too, not just in the view.
    auto view = MakeView(20, -1);
    EXPECT_EQ(m_settings.Percentage, 0);
    EXPECT_EQ(m_settings.NumPeople, 0);
    EXPECT_EQ(view->TipCalculator().GetPercent(), 0);
    EXPECT_EQ(view->TipCalculator().GetPeople(), 1);
    EXPECT_EQ(view->PercentageList().List()->currentRow(), 0);
}

// The fixture's own calculator and formatter are tied to its fixed locale, so this test builds a
// second set. The locals are declared in order of dependence and destroyed in reverse, which makes
// the view go first.
TEST_F(TipCalculatorViewTest, MoneyTakesTheUsersLocale) {
    CFixedLocale german(LocaleData::German());
    CNumberFormatter formatter(german);
    CCalculator calculator(m_evaluator, formatter, m_utilities);
    m_settings.Percentage = kFifteenPercent;
    m_settings.NumPeople = 0;
    m_settings.RegionalCurrency = 1;
    CTipCalculatorView view(Skin().Pictures().tipCalcBackground, kViewColor, "TipCalculator",
                            &m_window,
                            ToolViewContext{Context(), calculator, formatter, m_settings});
    calculator.SetValue("100");
    Paint(view);
    // Texts are recorded as single bytes; \x80 is the euro sign in Windows code page 1252.
    EXPECT_EQ(At(kBill), "100,00 \x80");
    EXPECT_EQ(At(kTip), "15,00 \x80");
}
