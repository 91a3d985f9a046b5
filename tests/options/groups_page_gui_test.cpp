/*
 * Works the groups page through its check list and its four move buttons, and checks which
 * calculator groups end up in the menu. On opening, the page arranges and ticks its rows from
 * MenuItem and NumberOfWindows, starting from a group order that the fixture keeps between pages.
 * The ticked rows, read from top to bottom, become the new menu when ApplyList is called or, at
 * the latest, when the page is destroyed. That is why several tests hold the page in an inner
 * block and look at settings, messages and groupsChanged after it.
 */
#include "options/groups_page.h"

#include <QPushButton>
#include <QTest>

#include "options/check_list_ctrl.h"
#include "tests/options/options_test_base.h"

namespace {

const char* const kTooMany =
    "Unable to select more then 9 groups.  Only the first 9 groups will be added";
const char* const kNone = "Unable to select 0 groups.  Settings will not be changed";

class GroupsPageTest : public OptionsTest {
protected:
    // The rows as "name" or "name*" when ticked.
    static std::vector<std::string> Rows(const CGroupsPage& page) {
        std::vector<std::string> rows;
        const CCheckListCtrl* list = page.List();
        for (int row = 0; row < list->count(); ++row) {
            rows.push_back(list->RowText(row).toStdString() +
                           (list->RowImage(row) == CCheckListCtrl::kTicked ? "*" : ""));
        }
        return rows;
    }
    static void ClickImage(CCheckListCtrl* list, int row) {
        // The row has to be scrolled into view first, since the click position is taken from the
        // row's rectangle and a hidden row would put it outside the visible area. The click goes
        // to the viewport, which is the widget that receives a Qt item view's mouse events.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->ImageRect(row).center());
    }
    static void ClickName(CCheckListCtrl* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->LabelRect(row).center());
    }
    static QPushButton* Button(CGroupsPage& page, const char* name) {
        return page.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Top, Up, Down, Bottom as "1" (enabled) or "0".
    static std::string Enabled(CGroupsPage& page) {
        // One character is added per button in the order of the loop, so "0011" means the focused
        // row can go down but not up, as on the first row, and "1100" is the reverse for the last.
        std::string state;
        for (const char* name : {"moveTop", "moveUp", "moveDown", "moveBottom"}) {
            state += Button(page, name)->isEnabled() ? '1' : '0';
        }
        return state;
    }
};

TEST_F(GroupsPageTest, DefaultSettingsOpenWithTheNineMenuGroupsTickedFirstInMenuOrder) {
    CGroupsPage page(Context());
    const std::vector<std::string> expected = {
        "Default*", "Algebra*",        "Trigonometry 1*",     "Trigonometry 2*", "Tip Calculator*",
        "Memory*",  "Unit Converter*", "Currency Converter*", "Custom 1*",       "Custom 2",
        "Custom 3", "Constants",       "Stats & Conversions", "Base Conversions"};
    EXPECT_EQ(Rows(page), expected);
    EXPECT_EQ(page.List()->GetFocusedRow(), 0);
    // Row indexes count from 0 and group codes from 1, so with the default order row 4, Tip
    // Calculator, carries code 5.
    EXPECT_EQ(page.List()->RowData(4), 5);  // the row's data is the group code
    EXPECT_EQ(page.List()->ColumnWidth() >= CGroupsPage::kColumnWidth, true);
    // The constant has to agree with the height at which the list really lays out a row.
    EXPECT_EQ(CCheckListCtrl::kRowHeight,
              page.List()->visualItemRect(page.List()->item(0)).height());
    EXPECT_EQ(Enabled(page), "0011");
}

TEST_F(GroupsPageTest, EachOpeningSwapsInPlaceSoTheTableOrderCarriesOver) {
    Settings().NumberOfWindows = 2;
    // Opening swaps the wanted group into place and does not shift the rows between. Code 14
    // trades places with Default, which lands in row 12 where Stats & Conversions was; code 5 then
    // trades with Algebra, which lands in row 13.
    Settings().MenuItem[0] = 14;
    Settings().MenuItem[1] = 5;
    {
        CGroupsPage page(Context());
        const std::vector<std::string> expected = {"Stats & Conversions*",
                                                   "Tip Calculator*",
                                                   "Trigonometry 1",
                                                   "Trigonometry 2",
                                                   "Base Conversions",
                                                   "Unit Converter",
                                                   "Currency Converter",
                                                   "Memory",
                                                   "Custom 1",
                                                   "Custom 2",
                                                   "Custom 3",
                                                   "Constants",
                                                   "Default",
                                                   "Algebra"};
        EXPECT_EQ(Rows(page), expected);
    }
    // Opening and closing the page rearranges the rows but leaves the menu the same, so the host
    // is not told of a change.
    EXPECT_FALSE(m_host.groupsChanged);
    // The next opening starts from that order, not from the first one.
    Settings().NumberOfWindows = 1;
    // Default now sits in row 12, so wanting it first swaps it with Stats & Conversions in row 0.
    // Tip Calculator stays in row 1 but loses its tick, because the menu now holds one group.
    Settings().MenuItem[0] = 1;
    CGroupsPage page(Context());
    EXPECT_EQ(Rows(page)[0], "Default*");
    EXPECT_EQ(Rows(page)[1], "Tip Calculator");
    EXPECT_EQ(Rows(page)[12], "Stats & Conversions");
}

TEST_F(GroupsPageTest, OnlyAClickOnTheImageTicksAndEitherClickFocusesTheRow) {
    CGroupsPage page(Context());
    page.show();
    CCheckListCtrl* list = page.List();
    // Row 9 starts unticked and row 0 ticked, so clicking both names shows that a name click
    // neither sets nor clears a tick.
    ClickName(list, 9);
    EXPECT_EQ(list->GetFocusedRow(), 9);
    EXPECT_EQ(list->RowImage(9), CCheckListCtrl::kUnticked);
    ClickImage(list, 10);
    EXPECT_EQ(list->GetFocusedRow(), 10);
    EXPECT_EQ(list->RowImage(10), CCheckListCtrl::kTicked);
    ClickImage(list, 10);
    EXPECT_EQ(list->RowImage(10), CCheckListCtrl::kUnticked);
    ClickName(list, 0);
    EXPECT_EQ(list->RowImage(0), CCheckListCtrl::kTicked);
    // The keyboard moves the focus but never ticks.
    QTest::keyClick(list, Qt::Key_Space);
    // Space is pressed on row 0 and Down then leads to row 1, so both rows are checked for a
    // changed tick.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->RowImage(0), CCheckListCtrl::kTicked);
    EXPECT_EQ(list->RowImage(1), CCheckListCtrl::kTicked);
}

TEST_F(GroupsPageTest, MoveButtonsFollowTheFocusedRowToEitherEnd) {
    CGroupsPage page(Context());
    page.show();
    CCheckListCtrl* list = page.List();
    const int last = list->count() - 1;
    struct Step {
        const char* button;  // null: a click on row `row`'s name
        int row;             // the focused row afterwards
        const char* enabled;
    };
    // The steps build on one another: the focus left by one step is where the next button starts.
    // Together they reach both ends by a jump and by single moves, and the enabled states are
    // checked after each step.
    const Step steps[] = {
        {nullptr, 5, "1111"},           {"moveTop", 0, "0011"},       {"moveDown", 1, "1111"},
        {"moveUp", 0, "0011"},          {"moveBottom", last, "1100"}, {nullptr, last - 2, "1111"},
        {"moveDown", last - 1, "1111"}, {"moveDown", last, "1100"},   {nullptr, 0, "0011"},
    };
    for (const Step& step : steps) {
        // The text is taken before the step, from the focused row for a button and from the
        // clicked row otherwise. Finding it again at step.row proves that the row itself moved and
        // not just the focus.
        const QString moving = list->RowText(step.button ? list->GetFocusedRow() : step.row);
        if (step.button == nullptr) {
            ClickName(list, step.row);
        } else {
            QTest::mouseClick(Button(page, step.button), Qt::LeftButton);
        }
        EXPECT_EQ(list->GetFocusedRow(), step.row) << (step.button ? step.button : "click");
        EXPECT_EQ(list->RowText(step.row), moving);
        EXPECT_EQ(Enabled(page), step.enabled) << (step.button ? step.button : "click");
    }
    // The moves must neither lose nor duplicate a row.
    EXPECT_EQ(list->count(), 14);
}

TEST_F(GroupsPageTest, ATenthTickedGroupIsRefusedAndTheFirstNineInListOrderTakeTheMenu) {
    Settings().SelectedWindow = 5;
    {
        CGroupsPage page(Context());
        page.show();
        CCheckListCtrl* list = page.List();
        // The click on the image ticks the row and also gives it the focus, which is what moveTop
        // acts on.
        ClickImage(list, 11);  // Constants, to the top
        QTest::mouseClick(page.findChild<QPushButton*>("moveTop"), Qt::LeftButton);
    }
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Groups Error");
    EXPECT_EQ(Messages()[0].text, kTooMany);
    EXPECT_EQ(Settings().NumberOfWindows, 9);
    const std::vector<int> menu(Settings().MenuItem.begin(), Settings().MenuItem.begin() + 9);
    // Ten rows are ticked when the page closes: Constants with code 13, then codes 1 to 9. The
    // first nine are kept, so Custom 1 with code 9 drops out.
    EXPECT_EQ(menu, (std::vector<int>{13, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Settings().SelectedWindow, 0);
    EXPECT_TRUE(m_host.groupsChanged);
}

TEST_F(GroupsPageTest, UntickingEverythingIsRefusedAndLeavesTheMenuAsItWas) {
    // This is a copy of the whole table, so it still holds the old menu when the page has closed.
    const auto menu = Settings().MenuItem;
    Settings().SelectedWindow = 2;
    {
        CGroupsPage page(Context());
        page.show();
        // The default menu occupies the first nine rows, and unticking does not move a row, so the
        // indexes stay right during the loop.
        for (int row = 0; row < 9; ++row) {
            ClickImage(page.List(), row);
        }
    }
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Groups Error");
    EXPECT_EQ(Messages()[0].text, kNone);
    EXPECT_EQ(Settings().MenuItem, menu);
    EXPECT_EQ(Settings().NumberOfWindows, 9);
    EXPECT_EQ(Settings().SelectedWindow, 2);
    EXPECT_FALSE(m_host.groupsChanged);
}

TEST_F(GroupsPageTest, FewerGroupsOrAnotherOrderBecomeTheMenuWithTheFirstGroupShown) {
    Settings().SelectedWindow = 6;
    {
        CGroupsPage page(Context());
        page.show();
        CCheckListCtrl* list = page.List();
        // Untick Trigonometry 2, Tip Calculator and Custom 1; Memory to the top.
        for (const int row : {3, 4, 8}) {
            ClickImage(list, row);
        }
        // Clicking the name gives Memory the focus without clearing its tick.
        ClickName(list, 5);
        QTest::mouseClick(page.findChild<QPushButton*>("moveTop"), Qt::LeftButton);
        page.ApplyList();
        page.ApplyList();  // once only
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Settings().NumberOfWindows, 6);
    const std::vector<int> menu(Settings().MenuItem.begin(), Settings().MenuItem.begin() + 6);
    // From codes 1 to 9, unticking removes 4, 5 and 9, and the move puts 6 in front.
    EXPECT_EQ(menu, (std::vector<int>{6, 1, 2, 3, 7, 8}));
    EXPECT_EQ(Settings().SelectedWindow, 0);
    EXPECT_TRUE(m_host.groupsChanged);
}

TEST_F(GroupsPageTest, StoredCountsOutsideTheTableOpenSafely) {
    for (const int count : {-3, 0, 500}) {
        // Defaults and group order are restored in each round, because the round before has
        // changed the count and its page may have rearranged the order.
        Settings().ApplyDefaults(CAppSettings::kDefaultMenuItems);
        Settings().NumberOfWindows = count;
        m_groupOrder = InitialGroupOrder();
        CGroupsPage page(Context());
        int ticked = 0;
        for (const std::string& row : Rows(page)) {
            ticked += row.back() == '*' ? 1 : 0;
        }
        // A count of zero or less ticks nothing, and 500 is held to the 14 groups that exist.
        EXPECT_EQ(ticked, count <= 0 ? 0 : 14) << count;
        EXPECT_EQ(page.List()->count(), 14);
    }
}

}  // namespace
