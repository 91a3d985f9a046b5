// The whole window without sight and without a mouse: the calculator worked through the
// accessible tree alone, the result announced by the display, the group menu on F10 and Alt+M,
// and the tool views' lists and rows from the keyboard.
#include <map>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "skin/display_panel.h"
#include "skin/group_codes.h"
#include "skin/skin_drop_list.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/qt/accessibility_active.h"
#include "tools/views/tip_calculator_view.h"
#include "tools/views/unit_converter_view.h"

using main_window_test::MainWindowTest;

namespace {

// One value change as the update handler saw it. The texts are copied while the event is being
// delivered, so later checks read what was said then and not what the widget holds now.
struct Announcement {
    QObject* object;
    QString name;  // of what announced it
    QString value;
};

// The list is a static because Qt takes the update handler as a plain function pointer, which can
// carry no test object. It therefore outlives each test, and SetUp empties it.
std::vector<Announcement>& Announcements() {
    static std::vector<Announcement> announcements;
    return announcements;
}

void RecordValueChange(QAccessibleEvent* event) {
    // This check has to come first: the cast below holds only for events of type ValueChanged. It
    // also keeps other events out of the list, so back() is the last value told.
    if (event->type() == QAccessible::ValueChanged) {
        QAccessibleInterface* iface = event->accessibleInterface();
        // An event whose object has no interface is still recorded, with an empty name, so that no
        // announcement goes uncounted.
        Announcements().push_back(
            {event->object(), iface != nullptr ? iface->text(QAccessible::Name) : QString(),
             static_cast<QAccessibleValueChangeEvent*>(event)->value().toString()});
    }
}

// Every descendant of root that is shown, depth first.
void Shown(QAccessibleInterface* root, std::vector<QAccessibleInterface*>* out) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // An invisible child is skipped together with everything below it, so the buttons of a
        // hidden group are not found through their parent. The root itself is not added to the
        // list.
        if (child != nullptr && child->isValid() && !child->state().invisible) {
            out->push_back(child);
            Shown(child, out);
        }
    }
}

// Gives the first match in depth-first order, or nullptr. Role and name must both fit exactly. The
// tree is walked anew on each call, so a search after a press sees what is shown by then.
QAccessibleInterface* FindShown(QWidget* window, QAccessible::Role role, const QString& name) {
    std::vector<QAccessibleInterface*> all;
    Shown(QAccessible::queryAccessibleInterface(window), &all);
    for (QAccessibleInterface* iface : all) {
        if (iface->role() == role && iface->text(QAccessible::Name) == name) {
            return iface;
        }
    }
    return nullptr;
}

// Answers the menu once it is up: Down as often as given, then Enter.
void ChooseInMenu(int downs, bool* sawMenu) {
    // Call this before the key that opens the menu. The timer fires in whichever event loop is
    // running 50 ms later, so it works even if the opening call returns only once the menu has
    // closed. The flag behind sawMenu must still exist at that time.
    QTimer::singleShot(50, [downs, sawMenu] {
        QWidget* popup = QApplication::activePopupWidget();
        *sawMenu = popup != nullptr;
        // With no pop-up the flag stays false and no key is sent, so the test fails on the flag
        // instead of typing into some other widget.
        if (popup == nullptr) {
            return;
        }
        for (int i = 0; i < downs; ++i) {
            QTest::keyClick(popup, Qt::Key_Down);
        }
        QTest::keyClick(popup, Qt::Key_Return);
    });
}

}  // namespace

// Adds the recording of accessible value changes to the window fixture. It wraps the life of the
// window: set up before a test opens one, and taken down before the base class destroys it.
class MainWindowAccessibleTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Drops what an earlier test left in the static list before the handler can add to it.
        Announcements().clear();
        QAccessible::installUpdateHandler(&RecordValueChange);
        accessibility_test::SetAccessibilityActive(true);
    }
    void TearDown() override {
        // Goes in the reverse order of SetUp. The handler is gone before the base class destroys
        // the window, so nothing said during destruction is recorded.
        accessibility_test::SetAccessibilityActive(false);
        QAccessible::installUpdateHandler(nullptr);
        MainWindowTest::TearDown();
    }

    // Shows the group of code by the arrow keys, as the keyboard user gets there.
    void ShowGroup(int code) {
        // The arrows wrap around the list, so one press per group is enough to reach any listed
        // one, and the bound ends the loop for a code that is not listed. Each press has to
        // settle, since an arrow during a pending slide changes nothing.
        for (int i = 0; i < GroupCountForTest() && Window().CurrentCode() != code; ++i) {
            QTest::keyClick(&Window(), Qt::Key_Down);
            Settle();
        }
        // A failure here returns from this helper only; the calling test goes on with whatever
        // group is shown.
        ASSERT_EQ(Window().CurrentCode(), code);
    }
    int GroupCountForTest() { return Window().GroupCount(); }
};

TEST_F(MainWindowAccessibleTest, ButtonsPressedThroughTheTreeComputeAndTheResultIsAnnounced) {
    CMainWindow& window = OpenShown();
    for (const char* name : {"7", "plus", "2", "equals"}) {
        // Buttons are found by their spoken names, "plus" and not "+", and looked up again for
        // each step rather than kept across presses.
        QAccessibleInterface* button = FindShown(&window, QAccessible::PushButton, name);
        ASSERT_NE(button, nullptr) << name;
        // The press goes through the action interface, as assistive software does it, with no
        // mouse or key event involved.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(DisplayText(), "9");
    QAccessibleInterface* display = FindShown(&window, QAccessible::StaticText, "display");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->text(QAccessible::Value), "9, degrees");
    ASSERT_FALSE(Announcements().empty());
    EXPECT_EQ(Announcements().back().object, Window().Windows().display.data());
    EXPECT_EQ(Announcements().back().value, "9, degrees");
    // Each step was told: 7, then 2, then the result.
    QStringList said;
    // The part before the first comma is the number: "9, degrees" gives "9". The check asks only
    // that 7 and 2 occur, so further announcements in between are allowed.
    for (const Announcement& a : Announcements()) {
        said << a.value.section(QLatin1Char(','), 0, 0);
    }
    EXPECT_TRUE(said.contains("7") && said.contains("2")) << said.join('|').toStdString();

    // Typed keys are announced the same way.
    Announcements().clear();
    // Typing goes on from the result on the display: 9 * 3 = 27. The list was emptied first, so
    // the last entry cannot stem from the button presses.
    QTest::keyClicks(&window, "*3=");
    ASSERT_FALSE(Announcements().empty());
    EXPECT_EQ(Announcements().back().value, "27, degrees");
}

TEST_F(MainWindowAccessibleTest, TheKeypadAndTheGroupAreNamedPanelsOfNamedButtons) {
    CMainWindow& window = OpenShown();
    std::vector<QAccessibleInterface*> all;
    Shown(QAccessible::queryAccessibleInterface(&window), &all);
    int buttons = 0;
    for (QAccessibleInterface* iface : all) {
        if (iface->role() == QAccessible::PushButton) {
            ++buttons;
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
        }
    }
    EXPECT_GE(buttons, 30) << "the keypad and the current group";
    QAccessibleInterface* keypad = FindShown(&window, QAccessible::Grouping, "keypad");
    ASSERT_NE(keypad, nullptr);
    // Only direct children are counted, so the keypad's buttons must sit right under its panel and
    // not under a further level.
    EXPECT_GT(keypad->childCount(), 20);
    // The expected name comes from the table of group codes, so the panel must be called what the
    // menu calls it.
    EXPECT_NE(FindShown(&window, QAccessible::Grouping, GroupCode(Window().CurrentCode()).menuText),
              nullptr);
}

TEST_F(MainWindowAccessibleTest, F10AndAltMOpenTheMenuWhereArrowsChooseAGroup) {
    CMainWindow& window = OpenShown();
    ASSERT_GE(Window().GroupCount(), 3);
    // The two cases differ in the number of Downs, so the second cannot pass on the selection the
    // first one left: two Downs and Enter choose position 1, three choose position 2. Position 2
    // is why at least three groups are needed.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int downs;
    } cases[] = {{Qt::Key_F10, Qt::NoModifier, 2}, {Qt::Key_M, Qt::AltModifier, 3}};
    for (const auto& c : cases) {
        bool sawMenu = false;
        ChooseInMenu(c.downs, &sawMenu);
        QTest::keyClick(&window, c.key, c.modifiers);
        Settle();
        EXPECT_TRUE(sawMenu) << c.downs;
        // The first Down highlights the first entry.
        EXPECT_EQ(Settings().SelectedWindow, c.downs - 1);
    }
    // Alt+M typed nothing, though "m" alone is the minus key.
    EXPECT_EQ(DisplayText(), "0");
}

TEST_F(MainWindowAccessibleTest, TheMenuOpensFromAToolViewToo) {
    CMainWindow& window = OpenShown();
    ShowGroup(kUnitConverterCode);
    bool sawMenu = false;
    ChooseInMenu(1, &sawMenu);
    QTest::keyClick(&window, Qt::Key_F10);
    Settle();
    EXPECT_TRUE(sawMenu);
    // One Down and Enter choose the first entry, position 0, so the selection must have moved off
    // the converter.
    EXPECT_EQ(Settings().SelectedWindow, 0);
}

TEST_F(MainWindowAccessibleTest, TheUnitConverterWorksFromTheKeyboard) {
    CMainWindow& window = OpenShown();
    ShowGroup(kUnitConverterCode);
    // The cast gives nullptr both for an empty slot and for a widget of another type, and the
    // assertion stops the test before the view is used.
    auto* view = dynamic_cast<CUnitConverterView*>(Window().Windows().Group(kUnitConverterCode));
    ASSERT_NE(view, nullptr);
    // A digit other than 0 is put on the display, so that a clear by a stray Escape would show.
    QTest::keyClicks(&window, "2");
    const int category = view->Converter().GetCategory();

    // Alt+1 opens the category list; arrows move without choosing; Escape leaves it as it was.
    CSkinListBox* list = view->CategoryList().List();
    QTest::keyClick(&window, Qt::Key_1, Qt::AltModifier);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(view->Converter().GetCategory(), category);
    EXPECT_EQ(Window().CurrentCode(), kUnitConverterCode) << "an arrow in the list is the list's";
    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(view->Converter().GetCategory(), category);
    EXPECT_EQ(DisplayText(), "2") << "Escape in the list is not the calculator's clear";
    EXPECT_EQ(list->currentRow(), category) << "the row passed over is not kept";

    // Again, and Enter chooses: the next category, and the calculator saw no "=".
    QTest::keyClick(&window, Qt::Key_1, Qt::AltModifier);
    ASSERT_TRUE(list->isVisible());
    // This relies on the Escape above having put the row back: one Down from the current category
    // gives category + 1. Had the passed-over row been kept, it would land one further.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(view->Converter().GetCategory(), category + 1);
    EXPECT_EQ(DisplayText(), "2");

    // Alt+2 and Alt+3 open the unit lists; Alt+4 opens nothing.
    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
    EXPECT_TRUE(view->TopUnitList().List()->isVisible());
    QTest::keyClick(view->TopUnitList().List(), Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
    EXPECT_TRUE(view->BottomUnitList().List()->isVisible());
    QTest::keyClick(view->BottomUnitList().List(), Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_4, Qt::AltModifier);
    // Covers both halves: Alt+4 opened none of the three lists, and the Escapes above closed the
    // two unit lists.
    EXPECT_FALSE(view->CategoryList().IsOpen() || view->TopUnitList().IsOpen() ||
                 view->BottomUnitList().IsOpen());

    // Alt+S turns the rows around as a click on the result row does, and back.
    ASSERT_EQ(view->IsTopRowInput(), 1);
    const int from = view->Converter().GetFromUnit();
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(view->IsTopRowInput(), 0);
    // The top row's unit was the one converted from. With the bottom row as input it becomes the
    // one converted to, so the units keep their rows and only the direction changes.
    EXPECT_EQ(view->Converter().GetToUnit(), from);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(view->IsTopRowInput(), 1);
}

TEST_F(MainWindowAccessibleTest, AToolViewsListsAndRowsHaveNamesRolesAndValues) {
    CMainWindow& window = OpenShown();
    ShowGroup(kUnitConverterCode);
    QTest::keyClicks(&window, "12");
    auto* view = dynamic_cast<CUnitConverterView*>(Window().Windows().Group(kUnitConverterCode));
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Unit Converter");
    // The order matters as well as the content, since child i is compared with entry i. The checks
    // further down use the same positions: 1 is the category list, 4 the input row and 5 the
    // result row.
    const struct {
        QAccessible::Role role;
        const char* name;
    } expected[] = {{QAccessible::ButtonMenu, "menu"},   {QAccessible::ComboBox, "category"},
                    {QAccessible::ComboBox, "top unit"}, {QAccessible::ComboBox, "bottom unit"},
                    {QAccessible::StaticText, "input"},  {QAccessible::StaticText, "result"}};
    // Further children are allowed, but fewer than six end the test before the loop asks for one
    // that is not there.
    ASSERT_GE(iface->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* child = iface->child(i);
        EXPECT_EQ(child->role(), expected[i].role) << i;
        EXPECT_EQ(child->text(QAccessible::Name), expected[i].name) << i;
    }
    // The lists' values are their choices; the rows' what they show, with the unit.
    std::string category;
    view->Converter().GetCategoryName(view->Converter().GetCategory(), &category);
    EXPECT_EQ(iface->child(1)->text(QAccessible::Value).toStdString(), category);
    std::string unit;
    view->Converter().GetFromAbbreviation(&unit);
    // The unit is asked of the converter and not written out, so the check holds for whichever
    // unit the view starts with.
    EXPECT_EQ(iface->child(4)->text(QAccessible::Value).toStdString(), "12 " + unit);
    EXPECT_FALSE(iface->child(5)->text(QAccessible::Value).isEmpty());

    // The display is covered: the rows announce what a key changed.
    Announcements().clear();
    QTest::keyClicks(&window, "0");
    // Later entries overwrite earlier ones, which leaves the last value each name announced. The
    // typed 0 turns 12 into 120.
    std::map<QString, QString> said;
    for (const Announcement& a : Announcements()) {
        said[a.name] = a.value;
    }
    EXPECT_EQ(said["input"].toStdString(), "120 " + unit);
    EXPECT_EQ(said["result"], iface->child(5)->text(QAccessible::Value));
    // A name that announced nothing reads as an empty string from the map, so a silent result row
    // fails here.
    EXPECT_NE(said["result"], QString());

    // The list's press action opens it, as Alt+1 does; its pop-up carries the list's name.
    iface->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(view->CategoryList().List()->isVisible());
    EXPECT_TRUE(iface->child(1)->state().expanded);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(view->CategoryList().List())->text(QAccessible::Name),
        "category");
    QTest::keyClick(view->CategoryList().List(), Qt::Key_Escape);
    EXPECT_FALSE(iface->child(1)->state().expanded);
}

TEST_F(MainWindowAccessibleTest, TheTipCalculatorsListsOpenFromTheKeyboard) {
    CMainWindow& window = OpenShown();
    ShowGroup(kTipCalculatorCode);
    auto* view = dynamic_cast<CTipCalculatorView*>(Window().Windows().Group(kTipCalculatorCode));
    ASSERT_NE(view, nullptr);
    // The number is read beforehand and compared as a difference, so the test does not depend on
    // the default.
    const int people = Settings().NumPeople;
    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
    CSkinListBox* list = view->PeopleList().List();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    // Space chooses the highlighted row, as Enter does in the converter's lists.
    QTest::keyClick(list, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Settings().NumPeople, people + 1);
    // No rows to turn around here: Alt+S does nothing, and types nothing.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    // The display still shows its starting 0, so neither the list's keys nor the Alt combinations
    // reached the calculator as input.
    EXPECT_EQ(DisplayText(), "0");
}
