/*
 * Checks CUnitConverterView from its skin controls to its painted rows, with clicks and list
 * choices made as a user would make them. MakeView writes the saved selections and builds a view
 * from them; the tests then act on it and compare four things that must stay in step: the
 * converter's units, the rows of the two lists, the settings, and the texts and marker of the last
 * Paint. The rule behind most cases is that "from" is the unit of the input row, whichever row
 * that is, so a change of direction exchanges the units while each row keeps its own.
 */
#include "tools/views/unit_converter_view.h"

#include <QCoreApplication>
#include <QTest>

#include "skin/slide_effect.h"
#include "tests/tools/views/tool_view_test_base.h"

using skin_fixture::FixtureSkin;
using tool_view_fixture::kConverterBackground;
using tool_view_fixture::kMarkerHeight;
using tool_view_fixture::kMarkerPixel;
using tool_view_fixture::kMarkerWidth;
using tool_view_fixture::kViewColor;
using tool_view_fixture::ViewSkin;

namespace {

// Rows of the category list and, from kMiles on, of the Distance unit lists. The converter uses
// the same numbers for its categories and units, so one constant serves for both comparisons.
constexpr int kDistance = 0;
constexpr int kTemperature = 1;
constexpr int kComputers = 5;
constexpr int kMiles = 0;
constexpr int kKilometers = 1;
constexpr int kFeet = 2;
constexpr int kMeters = 6;

// Where the rows put their texts: the abbreviation one pixel below the row's top, the value
// eight, both ending at x 230 (the digits at 193 beside an exponent).
constexpr int kTopAbbreviationY = 55;
constexpr int kTopValueY = 62;
constexpr int kBottomAbbreviationY = 95;
constexpr int kBottomValueY = 102;

}  // namespace

class UnitConverterViewTest : public ToolViewTest {
protected:
    void SetUp() override {
        ToolViewTest::SetUp();
        ASSERT_TRUE(Load(ViewSkin()));
    }

    // A view over the loaded skin that starts from the saved selections given; "Clothing..."
    // runs runClothingDialog.
    std::unique_ptr<CUnitConverterView> MakeView(
        int section, int from, int to, int fromSelect,
        CUnitConverterView::ClothingDialogRunner runClothingDialog = nullptr) {
        // The units are given by role and not by row: from belongs to the input row. With
        // fromSelect 1 that is the top row, with 0 the bottom one. All four have to be set before
        // the view is built, which reads them as it starts.
        m_settings.ConvertorSection = section;
        m_settings.ConvertorFrom = from;
        m_settings.ConvertorTo = to;
        m_settings.ConvertorFromSelect = fromSelect;
        auto view = std::make_unique<CUnitConverterView>(
            Skin().Pictures().convBackground, kViewColor, "UnitConverter", &m_window, ViewContext(),
            std::move(runClothingDialog));
        view->show();
        return view;
    }

    // The point is in the view's own coordinates, not the window's.
    void Click(CUnitConverterView& view, int x, int y) {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }

    // The drop list's choice, as the user makes it in its open list.
    void Choose(CSkinDropList& list, int row) {
        // The list must exist, which is not so after a selector has failed to build. A failure
        // here ends the helper but not the calling test.
        ASSERT_NE(list.List(), nullptr);
        list.List()->setCurrentRow(row);
        QCoreApplication::sendPostedEvents();
    }

    // Only the first of the display texts is wanted; null pointers leave the other two out.
    std::string CalculatorValue() {
        std::string value;
        m_calculator.GetDisplayTexts(&value, nullptr, nullptr, false, false);
        return value;
    }

    // Compares the settings object in memory; nothing is read back from its file.
    void ExpectSaved(int section, int from, int to, int fromSelect) {
        EXPECT_EQ(m_settings.ConvertorSection, section);
        EXPECT_EQ(m_settings.ConvertorFrom, from);
        EXPECT_EQ(m_settings.ConvertorTo, to);
        EXPECT_EQ(m_settings.ConvertorFromSelect, fromSelect);
    }

    // Rows selected by the top and bottom unit lists.
    std::pair<int, int> ListRows(CUnitConverterView& view) {
        // The order is top and bottom, not from and to. With the bottom row as the input, the pair
        // therefore reads as to and from.
        return {view.TopUnitList().List()->currentRow(),
                view.BottomUnitList().List()->currentRow()};
    }

    // Checks the four corners of the marker at x 48 and then the pixel just right of it, which
    // must differ so that a wide patch of the same colour does not pass. For y 94 the corners lie
    // at x 48 and 51 and at y 94 and 131, and the pixel outside is 52,94.
    bool MarkerAt(int y) const {
        for (int dy : {0, kMarkerHeight - 1}) {
            for (int dx : {0, kMarkerWidth - 1}) {
                if (m_last.pixel(48 + dx, y + dy) != kMarkerPixel) {
                    return false;
                }
            }
        }
        return m_last.pixel(48 + kMarkerWidth, y) != kMarkerPixel;
    }
};

TEST_F(UnitConverterViewTest, ControlsAndListsComeFromTheSkinAndTheSavedSelections) {
    auto view = MakeView(kDistance, kFeet, kMeters, 1);
    ASSERT_TRUE(view->HasMenuButton());
    // A rectangle is left, top, right and bottom, with the button's size added to its point: 4,4
    // and a size of 40 x 24 give 44,28.
    EXPECT_EQ(view->MenuButton().ButtonRect(), (SkinRect{4, 4, 44, 28}));
    EXPECT_EQ(view->CategoryList().ButtonRect(), (SkinRect{50, 4, 90, 28}));
    EXPECT_EQ(view->TopUnitList().ButtonRect(), (SkinRect{4, 60, 44, 84}));
    EXPECT_EQ(view->BottomUnitList().ButtonRect(), (SkinRect{4, 100, 44, 124}));
    EXPECT_EQ(view->geometry(), QRect(0, 0, 240, 134));
    EXPECT_TRUE(Messages().empty());

    QListWidget* categories = view->CategoryList().List();
    // Twelve categories and, as the last row, the entry that opens the clothing dialog.
    ASSERT_EQ(categories->count(), 13);
    EXPECT_EQ(categories->item(0)->text(), "Distance");
    EXPECT_EQ(categories->item(11)->text(), "Pressure");
    EXPECT_EQ(categories->item(12)->text(), "Clothing...");
    EXPECT_EQ(categories->currentRow(), kDistance);
    ASSERT_EQ(view->TopUnitList().List()->count(), 9);
    EXPECT_EQ(view->TopUnitList().List()->item(0)->text(), "miles");
    EXPECT_EQ(view->BottomUnitList().List()->count(), 9);
    EXPECT_EQ(ListRows(*view), std::make_pair(kFeet, kMeters));
    EXPECT_EQ(view->Converter().GetFromUnit(), kFeet);
    EXPECT_EQ(view->Converter().GetToUnit(), kMeters);

    // With the bottom row as the input each list still shows its own row's unit.
    auto flipped = MakeView(kDistance, kFeet, kMeters, 0);
    // The same saved units as above, but feet, as the input unit, now belongs to the bottom row.
    EXPECT_EQ(ListRows(*flipped), std::make_pair(kMeters, kFeet));
    EXPECT_EQ(flipped->IsTopRowInput(), 0);
}

TEST_F(UnitConverterViewTest, AbsentSelectorPointsFollowThePointBefore) {
    FixtureSkin skin = ViewSkin();
    skin.skinFile.Remove("UnitConverter", "BtnFromLocation");
    skin.skinFile.Remove("UnitConverter", "BtnToLocation");
    ASSERT_TRUE(Load(skin));
    auto view = MakeView(kDistance, 0, 1, 1);
    // With both points gone, the top list takes the category list's 50,4 and the bottom list takes
    // the point of the top one, so all three selectors share one place.
    EXPECT_EQ(view->TopUnitList().ButtonRect(), (SkinRect{50, 4, 90, 28}));
    EXPECT_EQ(view->BottomUnitList().ButtonRect(), (SkinRect{50, 4, 90, 28}));
}

TEST_F(UnitConverterViewTest, AFailedSelectorLeavesTheRestOutButTheViewStillConverts) {
    FixtureSkin skin = ViewSkin();
    // Without its style this button cannot be built. The category list, made earlier, stays, while
    // the bottom list and the marker that would follow are left out as well.
    skin.buttonFile.Remove("ConvertFromButton", "BtnStyle");
    ASSERT_TRUE(Load(skin));
    auto view = MakeView(kDistance, kMiles, kKilometers, 1);
    EXPECT_TRUE(view->CategoryList().IsCreated());
    EXPECT_FALSE(view->TopUnitList().IsCreated());
    EXPECT_FALSE(view->BottomUnitList().IsCreated());
    EXPECT_EQ(view->Marker(), nullptr);
    m_calculator.SetValue("2");
    Paint(*view);
    // Two miles at 1.609344 km each. The conversion rests on the saved units and needs no unit
    // list.
    EXPECT_EQ(TextAtOrNone(230, kBottomValueY), "3.218688");
    Click(*view, 60, 60);  // where the missing list would be: nothing breaks
}

TEST_F(UnitConverterViewTest, PaintShowsCategoryRowsAndTheMarkerAtTheResultRow) {
    auto view = MakeView(kDistance, kMiles, kKilometers, 1);
    m_calculator.SetValue("1");
    Paint(*view);
    // The category's name ends at 231, one pixel to the right of the texts in the rows.
    const SkinTextRecord* category = TextAt(231, 10);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->text, "Distance");
    EXPECT_EQ(category->height, 20);
    EXPECT_EQ(category->weight, 700);
    const SkinTextRecord* from = TextAt(230, kTopAbbreviationY);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->text, "mi");
    EXPECT_EQ(from->height, 12);
    EXPECT_EQ(from->weight, 400);
    EXPECT_EQ(TextAtOrNone(230, kTopValueY), "1");
    EXPECT_EQ(TextAtOrNone(230, kBottomAbbreviationY), "km");
    EXPECT_EQ(TextAtOrNone(230, kBottomValueY), "1.609344");
    for (const auto& record : m_texts.records) {
        EXPECT_EQ(record.alignment, 2) << record.text;
        EXPECT_EQ(record.color, 0u) << record.text;
    }
    // The category, two abbreviations and two values; nothing else may be drawn as text.
    EXPECT_EQ(m_texts.records.size(), 5u);
    // The marker starts at the top of the row that holds the result: 94 for the bottom row, 54 for
    // the top one.
    EXPECT_TRUE(MarkerAt(94));
    EXPECT_FALSE(MarkerAt(54));
    EXPECT_EQ(m_last.pixel(120, 40), kConverterBackground);
    EXPECT_EQ(m_last.pixel(5 + 4, 61 + 4), skin_fixture::FacePixel(0, false));  // top unit list
}

TEST_F(UnitConverterViewTest, AClickOnTheResultRowSwapsValueAndDirection) {
    auto view = MakeView(kDistance, kMiles, kKilometers, 1);
    m_calculator.SetValue("1");
    Click(*view, 100, 60);  // the input row: nothing happens
    EXPECT_EQ(CalculatorValue(), "1");
    ExpectSaved(kDistance, kMiles, kKilometers, 1);

    // The bottom row shows the result here, so this click makes its value the calculator's and
    // turns the direction round.
    Click(*view, 100, 110);
    EXPECT_EQ(CalculatorValue(), "1.609344");
    EXPECT_EQ(view->IsTopRowInput(), 0);
    EXPECT_EQ(view->Converter().GetFromUnit(), kKilometers);
    EXPECT_EQ(view->Converter().GetToUnit(), kMiles);
    // Units and direction are exchanged together. Exchanging only one of them would make the rows
    // trade their units, which the list rows checked next would show.
    ExpectSaved(kDistance, kKilometers, kMiles, 0);
    // Each row keeps its unit: the clicked row is now the input with the converted value.
    EXPECT_EQ(ListRows(*view), std::make_pair(kMiles, kKilometers));
    Paint(*view);
    EXPECT_EQ(TextAtOrNone(230, kBottomAbbreviationY), "km");
    EXPECT_EQ(TextAtOrNone(230, kBottomValueY), "1.609344");
    EXPECT_EQ(TextAtOrNone(230, kTopAbbreviationY), "mi");
    // The table's kilometre-to-mile cell is not the exact inverse of its mile-to-kilometre one.
    EXPECT_EQ(TextAtOrNone(230, kTopValueY), "0.99999999961");
    EXPECT_TRUE(MarkerAt(54));
    EXPECT_FALSE(MarkerAt(94));

    // And back: the top row's value becomes the calculator's.
    Click(*view, 100, 60);
    // The row draws this result cut to thirteen characters, "0.99999999961", but the click hands
    // over the longer value. Taking the number from the drawn text would lose the last digit.
    EXPECT_EQ(CalculatorValue(), "0.999999999618");
    ExpectSaved(kDistance, kMiles, kKilometers, 1);
    EXPECT_EQ(ListRows(*view), std::make_pair(kMiles, kKilometers));
}

TEST_F(UnitConverterViewTest, RowEdgesCountAsInside) {
    struct EdgeCase {
        QPoint point;
        bool swaps;  // with the top row as the input
    };
    // The bottom row reaches from 48 to 237 across and from 94 to 131 down, both ends included.
    // The points at 47, 238, 93 and 132 lie one pixel outside, and 92 falls in the gap between the
    // rows. The corners 48,54 and 237,91 belong to the top row, which is the input here and so
    // does not react.
    const EdgeCase cases[] = {
        {{48, 94}, true},   {{237, 131}, true}, {{48, 131}, true},   {{237, 94}, true},
        {{48, 54}, false},  {{237, 91}, false}, {{47, 100}, false},  {{238, 100}, false},
        {{100, 93}, false}, {{100, 92}, false}, {{100, 132}, false},
    };
    for (const EdgeCase& c : cases) {
        // Each case needs a new view and value, because a swap changes the direction, the saved
        // units and the calculator.
        auto view = MakeView(kDistance, kMiles, kKilometers, 1);
        m_calculator.SetValue("1");
        Click(*view, c.point.x(), c.point.y());
        EXPECT_EQ(view->IsTopRowInput(), c.swaps ? 0 : 1) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(CalculatorValue(), c.swaps ? "1.609344" : "1")
            << c.point.x() << "," << c.point.y();
    }
    // The same edges of the top row swap back when the bottom row is the input.
    for (const QPoint& p : {QPoint(48, 54), QPoint(237, 91)}) {
        // Miles stay in the top row as before; only the direction differs, which makes the top row
        // the result.
        auto view = MakeView(kDistance, kKilometers, kMiles, 0);
        Click(*view, p.x(), p.y());
        EXPECT_EQ(view->IsTopRowInput(), 1) << p.x() << "," << p.y();
    }
}

TEST_F(UnitConverterViewTest, ChoosingACategoryResetsTheUnitsWhateverTheDirection) {
    for (int fromSelect : {1, 0}) {
        auto view = MakeView(kDistance, kFeet, kMeters, fromSelect);
        // This point lies inside the category button, which covers 50 to 90 across and 4 to 28
        // down.
        view->CategoryList().OnLButtonDown(60, 10);  // open the list
        ASSERT_TRUE(view->CategoryList().List()->isVisible());
        Choose(view->CategoryList(), kComputers);
        EXPECT_FALSE(view->CategoryList().List()->isVisible());
        EXPECT_EQ(view->Converter().GetCategory(), kComputers);
        // A new category starts from its first two units, since the old rows, feet and metres,
        // mean nothing in it. The direction is kept.
        EXPECT_EQ(view->Converter().GetFromUnit(), 0);
        EXPECT_EQ(view->Converter().GetToUnit(), 1);
        ExpectSaved(kComputers, 0, 1, fromSelect);
        EXPECT_EQ(view->TopUnitList().List()->count(), 8);
        EXPECT_EQ(view->BottomUnitList().List()->count(), 8);
        // The input unit is 0 in both directions, so with the bottom row as the input it is the
        // bottom list that shows row 0.
        EXPECT_EQ(ListRows(*view), fromSelect ? std::make_pair(0, 1) : std::make_pair(1, 0));
        Paint(*view);
        EXPECT_EQ(TextAtOrNone(231, 10), "Computers");
    }
}

TEST_F(UnitConverterViewTest, EachUnitListSetsTheUnitOfItsRow) {
    struct UnitCase {
        int fromSelect;
        bool topList;
        int from;
        int to;
    };
    // A list changes the unit of its own row, and the direction decides whether that is from or
    // to. In the third case the bottom row is the input, so the top list sets the target: miles
    // stay and kilometres become feet.
    const UnitCase cases[] = {
        {1, true, kFeet, kKilometers},
        {1, false, kMiles, kFeet},
        {0, true, kMiles, kFeet},
        {0, false, kFeet, kKilometers},
    };
    for (const UnitCase& c : cases) {
        auto view = MakeView(kDistance, kMiles, kKilometers, c.fromSelect);
        Choose(c.topList ? view->TopUnitList() : view->BottomUnitList(), kFeet);
        EXPECT_EQ(view->Converter().GetFromUnit(), c.from);
        EXPECT_EQ(view->Converter().GetToUnit(), c.to);
        ExpectSaved(kDistance, c.from, c.to, c.fromSelect);
    }
}

TEST_F(UnitConverterViewTest, ClothingOpensTheDialogAndComesBackToDistance) {
    // Declared before the view because the view holds a callback that refers to it; locals are
    // destroyed in reverse order, so the vector outlives the view.
    std::vector<QWidget*> parents;
    auto view =
        MakeView(kTemperature, 2, 0, 0, [&](QWidget* parent) { parents.push_back(parent); });
    Choose(view->CategoryList(), CUnitConverterView::kClothingRow);
    ASSERT_EQ(parents.size(), 1u);
    // The dialog's parent is the main window and not the view.
    EXPECT_EQ(parents[0], &m_window);
    EXPECT_EQ(view->Converter().GetCategory(), kDistance);
    // The units go back to the first two, as with any other category, while the saved direction 0
    // is left alone.
    ExpectSaved(kDistance, 0, 1, 0);
    EXPECT_EQ(view->CategoryList().List()->currentRow(), kDistance);
    EXPECT_EQ(view->TopUnitList().List()->count(), 9);
    Paint(*view);
    EXPECT_EQ(TextAtOrNone(231, 10), "Distance");

    // Without a dialog installed the category still goes back to Distance.
    auto plain = MakeView(kTemperature, 2, 0, 0);
    Choose(plain->CategoryList(), kComputers);
    Choose(plain->CategoryList(), CUnitConverterView::kClothingRow);
    EXPECT_EQ(plain->Converter().GetCategory(), kDistance);
    // Still the one call made by the first view: the second view has no runner and must not reach
    // the other's.
    EXPECT_EQ(parents.size(), 1u);
}

TEST_F(UnitConverterViewTest, ValuesAreCutToFourteenCharactersAndExponentsDrawnApart) {
    // The same unit on both sides leaves the number unchanged, so a difference between the rows
    // comes from their length limits.
    auto view = MakeView(kComputers, 0, 0, 1);  // bytes to bytes
    m_calculator.SetValue("123456789.123456789");
    Paint(*view);
    std::string full;
    m_calculator.GetDisplayTexts(&full, nullptr, nullptr, true, false);
    // Guards the check below: with a text of fourteen characters or fewer there would be nothing
    // to cut.
    ASSERT_GT(full.size(), 14u);
    EXPECT_EQ(TextAtOrNone(230, kTopValueY), full.substr(0, 14));
    EXPECT_EQ(TextAtOrNone(230, kBottomValueY).size(), 13u);  // the result's own limit

    m_calculator.SetValue("1.5e200");
    Paint(*view);
    // With an exponent the digits end at 193 and the smaller exponent ends at 230, in the input
    // row and in the result row alike.
    const SkinTextRecord* digits = TextAt(193, kTopValueY);
    const SkinTextRecord* exponent = TextAt(230, kTopValueY);
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(exponent, nullptr);
    EXPECT_EQ(digits->text, "1.5");
    EXPECT_EQ(digits->height, 20);
    EXPECT_EQ(exponent->text, "200");
    EXPECT_EQ(exponent->height, 14);
    EXPECT_EQ(TextAtOrNone(193, kBottomValueY), "1.5");
    EXPECT_EQ(TextAtOrNone(230, kBottomValueY), "200");
}

TEST_F(UnitConverterViewTest, RegionalDisplayStillConvertsTheWholeNumber) {
    CFixedLocale german(LocaleData::German());
    CNumberFormatter formatter(german);
    // The calculator and the view share this German formatter, so the input and the result are
    // written by the same rules.
    CCalculator calculator(m_evaluator, formatter, m_utilities);
    m_settings.ConvertorSection = kDistance;
    m_settings.ConvertorFrom = kKilometers;
    m_settings.ConvertorTo = kMeters;
    m_settings.ConvertorFromSelect = 1;
    m_settings.RegionalSettings = 1;
    CUnitConverterView view(Skin().Pictures().convBackground, kViewColor, "UnitConverter",
                            &m_window,
                            ToolViewContext{Context(), calculator, formatter, m_settings});
    calculator.SetValue("1234.5");
    Paint(view);
    EXPECT_EQ(TextAtOrNone(230, kTopValueY), "1.234,50");
    // Read from the display text, "1.234,50" would have converted as 1.234 km.
    EXPECT_EQ(TextAtOrNone(230, kBottomValueY), "1.234.500,00");
}

TEST_F(UnitConverterViewTest, DamagedSavedSelectionsFallBackToWhatTheCategoryHas) {
    // None of these can be used: there are 13 category rows, no unit 99 or -3, and a direction is
    // 0 or 1. The fallback is Distance with the units 0 and 1 and the top row as input, and it
    // replaces the damaged values in the settings as well.
    auto view = MakeView(40, 99, -3, 7);
    EXPECT_EQ(view->Converter().GetCategory(), kDistance);
    ExpectSaved(kDistance, 0, 1, 1);
    EXPECT_EQ(ListRows(*view), std::make_pair(0, 1));
}

TEST_F(UnitConverterViewTest, TheBandIsCapturedBeforeTheTextsAndSlidesInBelowTheDisplay) {
    auto view = MakeView(kDistance, kMiles, kKilometers, 1);
    CSlideEffect& slide = m_slide;
    // With a capture pending but no slide, the next paint only keeps the band, so the two steps
    // can be checked apart.
    slide.SetCapturePending(true);
    slide.SetSlidePending(false);
    m_texts.records.clear();
    // Grabbing the widget makes it paint, and that paint uses up the pending capture.
    const QImage shown = view->grab().toImage();
    EXPECT_FALSE(slide.IsCapturePending());
    ASSERT_TRUE(slide.HasOldBand());
    const QImage& band = slide.OldBand();
    // The band runs from y 54, the top of the upper row, to the view's lower edge: 134 less 54 is
    // 80. A point of the view is therefore found 54 pixels higher in the band, and the marker's 94
    // becomes 40.
    EXPECT_EQ(band.size(), QSize(240, 80));
    EXPECT_EQ(band.pixel(48, 94 - 54), kMarkerPixel);
    // No text in the kept band: the right part of the value rows is plain background.
    for (int y = 0; y < 80; ++y) {
        // The range starts to the right of the selectors and the marker and takes in the area
        // before x 230, where the values end, so a band captured after the texts would show them
        // here.
        for (int x = 120; x < 236; ++x) {
            ASSERT_EQ(band.pixel(x, y), kConverterBackground) << x << "," << y;
        }
    }
    // The same paint did ask for texts, so their absence from the band comes from the order of
    // drawing.
    EXPECT_FALSE(m_texts.records.empty());
    EXPECT_EQ(shown.pixel(48, 94), kMarkerPixel);

    // The slide is drawn on the window, so the window has to be on screen before the repaint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    int frames = 0;
    slide.SetFrameHook([&](int, const QImage&) { ++frames; });
    slide.SetSpeed(CSlideEffect::kFast);
    slide.SetSlidePending(true);
    // repaint() paints at once instead of queueing, so the pending flag can be checked on the next
    // line.
    view->repaint();
    EXPECT_FALSE(slide.IsSlidePending());
    // Gives any late frame time to arrive, so the count below would catch too many frames as well
    // as too few.
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, CSlideEffect::kSteps);
}
