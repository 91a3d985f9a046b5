// The skinned panels as assistive technology reads them through QAccessible: each built
// button a push button named by what it does, whose press action does what a click does; the
// display a read-only text of its number and indicators that announces every change.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "platform/app_message.h"
#include "skin/display_panel.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/skin_accessible.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_test_base.h"
#include "tests/support/qt/accessibility_active.h"

using skin_fixture::FixtureSkin;
using skin_fixture::MessageWindow;

namespace {

constexpr uint32_t kPanelColor = window_layout::kPanelColor;

// What the tests need from one accessibility event, copied out while the handler runs because the
// event object belongs to its sender.
struct RecordedEvent {
    QAccessible::Event type;
    QObject* object;
    QString value;  // the new value, the inserted text of a text update, the focus's name
};

// The update handler is a plain function with no context argument, so its results go to this one
// list. It outlives each test, which is why SetUp empties it.
std::vector<RecordedEvent>& Recorded() {
    static std::vector<RecordedEvent> events;
    return events;
}

// Stands in for delivery to the platform while installed. The event type decides which subclass
// the cast may use; other types are recorded with an empty value.
void RecordEvent(QAccessibleEvent* event) {
    QString value;
    if (event->type() == QAccessible::ValueChanged) {
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    } else if (event->type() == QAccessible::TextUpdated) {
        value = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    } else if (event->type() == QAccessible::Focus) {
        // Focus may concern a child such as a menu entry, which has no widget of its own, so the
        // name comes from the event's interface and not from its object.
        QAccessibleInterface* iface = event->accessibleInterface();
        value = iface != nullptr ? iface->text(QAccessible::Name) : QString();
    }
    Recorded().push_back({event->type(), event->object(), value});
}

// Qt caches the interface and owns it, so callers compare and keep the pointer but never delete
// it.
QAccessibleInterface* Iface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QAccessibleInterface* iface) {
    return iface->text(QAccessible::Name);
}

// In widget coordinates; the screen checks and mouse clicks both start from this point.
QPoint Centre(const SkinRect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

class SkinAccessibleTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        InstallSkinAccessibility();
        // Drops whatever an earlier test left in the shared list.
        Recorded().clear();
        QAccessible::installUpdateHandler(&RecordEvent);
        accessibility_test::SetAccessibilityActive(true);
        const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        BuildGroupMenu(&m_menu, 9, codes, 0);
    }

    void TearDown() override {
        // Undone in the reverse order of SetUp: accessibility goes quiet first, then the handler
        // is removed.
        accessibility_test::SetAccessibilityActive(false);
        QAccessible::installUpdateHandler(nullptr);
        SkinTest::TearDown();
    }

    // Panels post their messages, so pending events are run before looking. The result is a copy,
    // which lets a test keep one list while clearing the window's own for the next action. Calling
    // it again without clearing returns the earlier messages too.
    std::vector<MessageWindow::Received> Received() {
        QCoreApplication::processEvents();
        return m_window.received;
    }

    CFixedLocale m_locale;
    CExpressionEvaluator m_evaluator;
    CNumberFormatter m_formatter{m_locale};
    CCalcUtilities m_utilities;
    // Depends on the evaluator, formatter and utilities above, and so follows them in declaration
    // order.
    CCalculator m_calculator{m_evaluator, m_formatter, m_utilities};
    MessageWindow m_window;
};

TEST_F(SkinAccessibleTest, KeypadButtonsArePushButtonsNamedByWhatTheyDo) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CKeypadPanel keypad(Context(), Skin().Pictures().background, kPanelColor, "Main", &m_window);
    keypad.setAccessibleName(QStringLiteral("keypad"));
    m_window.show();
    QAccessibleInterface* panel = Iface(&keypad);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Name(panel), "keypad");
    ASSERT_EQ(panel->childCount(), 20);

    // K0..K9 are the digits, K10..K19 binary operators 10..19 of which 18 and 19 do not exist.
    const struct {
        // Serves both as the child's position in the accessible panel and as the button's position
        // in the keypad.
        int index;
        const char* name;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {9, "9"},
                 {10, "polar to x"},
                 {13, "and"},
                 {17, "remainder"},
                 // A code the table does not know still makes a button with a name.
                 {18, "key 1 18"}};
    for (const auto& c : cases) {
        QAccessibleInterface* button = panel->child(c.index);
        ASSERT_NE(button, nullptr) << c.index;
        EXPECT_TRUE(button->isValid());
        EXPECT_EQ(Name(button), c.name) << c.index;
        EXPECT_EQ(button->role(), QAccessible::PushButton) << c.index;
        EXPECT_EQ(button->parent(), panel);
        EXPECT_EQ(panel->indexOfChild(button), c.index);
        // A screen reader may hold on to a child between calls, so repeated requests have to give
        // the same object and not a fresh one.
        EXPECT_EQ(panel->child(c.index), button) << "the same child every time";
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_EQ(button->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});

        // Where the button is painted, in screen pixels, and found there.
        const SkinRect& r = keypad.Buttons().Button(c.index).ButtonRect();
        // The button's rectangle is relative to the keypad, while accessibility works in screen
        // pixels, so only the corner is mapped and the size is kept.
        EXPECT_EQ(button->rect(),
                  QRect(keypad.mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height())));
        const QPoint centre = keypad.mapToGlobal(Centre(r));
        // The reverse lookup: a point on the screen has to lead back to the same child.
        EXPECT_EQ(panel->childAt(centre.x(), centre.y()), button) << c.index;
    }
    // Twenty buttons have indexes 0 to 19, so 20 is the first one past the end and gives null.
    EXPECT_EQ(panel->child(20), nullptr);
}

TEST_F(SkinAccessibleTest, ThePressActionPostsWhatAClickPosts) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CKeypadPanel keypad(Context(), Skin().Pictures().background, kPanelColor, "Main", &m_window);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    // One digit and one binary operator, so that the comparison covers two button types.
    for (int index : {7, 12}) {
        m_window.received.clear();
        const QPoint centre = Centre(keypad.Buttons().Button(index).ButtonRect());
        QTest::mouseClick(&keypad, Qt::LeftButton, Qt::NoModifier, centre);
        const auto clicked = Received();
        // Exactly one message must arrive, or the comparison below could pass with two empty
        // lists.
        ASSERT_EQ(clicked.size(), 1u) << index;

        m_window.received.clear();
        Iface(&keypad)->child(index)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        // The whole lists are compared, so the message number and both parameters have to agree.
        EXPECT_EQ(Received(), clicked) << index;
    }
    // The last pass of the loop was for K12 and nothing has been cleared since, so its message is
    // still in the window.
    EXPECT_EQ(Received().front().number, WM_BUTTON_PRESS);
    EXPECT_EQ(Received().front().wParam, 1);  // K12: type 1, identifier 12
    EXPECT_EQ(Received().front().lParam, 12);
}

TEST_F(SkinAccessibleTest, AGroupPanelsChildrenFollowItsCurrentGroup) {
    FixtureSkin skin;
    // A button whose section is missing is left out; the names stay with the buttons.
    skin.skinFile.Set("Default", "Btn2", "NoSuchButton");
    ASSERT_TRUE(Load(skin));
    CGroupPanel panel(Context(), nullptr, kPanelColor, &m_window);
    panel.LoadGroup("Default");
    QAccessibleInterface* iface = Iface(&panel);
    ASSERT_NE(iface, nullptr);
    // Btn1 is built, Btn2 has no section, and the buttons after it are not reached, which leaves
    // one child.
    EXPECT_EQ(iface->childCount(), 1) << "the build stops at the missing section";
    EXPECT_EQ(Name(iface->child(0)), "0");
    ASSERT_TRUE(panel.LoadGroup("Algebra"));
    // The same interface is asked again after the group changed, so the children have to be looked
    // up at each call and not remembered from the first group.
    ASSERT_EQ(iface->childCount(), 12);
    EXPECT_EQ(Name(iface->child(0)), "0");
    EXPECT_EQ(Name(iface->child(11)), "rectangular to angle");
    EXPECT_EQ(iface->child(11)->role(), QAccessible::PushButton);
}

TEST_F(SkinAccessibleTest, TheDisplayReadsTheNumberAndItsIndicators) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CDisplayPanel display(Context(), m_calculator, Skin().Pictures().background, kPanelColor,
                          "Display", &m_window);
    QAccessibleInterface* iface = Iface(&display);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_EQ(Name(iface), "display");
    ASSERT_NE(iface->textInterface(), nullptr);

    struct Step {
        // Button type and identifier, passed to PressButton in this order.
        std::vector<std::pair<int, int>> keys;
        const char* spoken;
    };
    // Each step's keys follow the previous steps'.
    const Step steps[] = {
        {{}, "0, degrees"},
        {{{0, 7}, {1, 0}, {0, 2}, {5, 0}}, "9, degrees"},
        {{{2, 18}}, "minus 9, degrees"},
        {{{2, 13}}, "minus 9, radians"},
        {{{4, 1}}, "minus 9, radians, memory 2"},
        {{{10, 16}}, "FFFFFFF7, hexadecimal, memory 2"},
    };
    for (const Step& step : steps) {
        for (const auto& key : step.keys) {
            m_calculator.PressButton(key.first, key.second);
        }
        // The panel is neither repainted nor refreshed after the keys, so the text has to be made
        // from the calculator's state when asked. In the steps, 7 + 2 gives 9, the sign key makes
        // it minus 9, and storing at index 1 is spoken as memory 2. In base 16 the angle unit is
        // dropped and minus 9 reads as 32-bit two's complement: 2^32 - 9 = FFFFFFF7.
        EXPECT_EQ(iface->text(QAccessible::Value), step.spoken);
        // An end of -1 asks for the text up to its last character.
        EXPECT_EQ(iface->textInterface()->text(0, -1), step.spoken);
        // The expected strings are plain ASCII, so their byte count equals Qt's character count.
        EXPECT_EQ(iface->textInterface()->characterCount(),
                  static_cast<int>(std::string(step.spoken).size()));
    }
}

TEST_F(SkinAccessibleTest, EveryChangeOfTheReadoutIsAnnouncedOnce) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CDisplayPanel display(Context(), m_calculator, Skin().Pictures().background, kPanelColor,
                          "Display", &m_window);
    // Lets the panel take note of its starting text, so that this first reading is not mistaken
    // for a change later.
    display.RefreshReadout();
    Recorded().clear();

    for (const auto& key : std::vector<std::pair<int, int>>{{0, 7}, {1, 0}, {0, 2}}) {
        m_calculator.PressButton(key.first, key.second);
        // Refreshed after each key, so that the equals key below is compared with the reading of
        // the typed 2 and not with the starting 0.
        display.RefreshReadout();
    }
    Recorded().clear();
    m_calculator.PressButton(5, 0);  // equals
    display.RefreshReadout();
    // One change makes two events, the new value and then the updated text, so that a reader
    // listening for either kind hears it. Both carry the complete reading, not just the part that
    // differs.
    ASSERT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Recorded()[0].type, QAccessible::ValueChanged);
    EXPECT_EQ(Recorded()[0].object, &display);
    EXPECT_EQ(Recorded()[0].value, "9, degrees");
    EXPECT_EQ(Recorded()[1].type, QAccessible::TextUpdated);
    EXPECT_EQ(Recorded()[1].value, "9, degrees");

    // A repaint that changes nothing says nothing.
    Recorded().clear();
    display.RefreshReadout();
    // The announcement depends on the text having changed, not on RefreshReadout being called.
    EXPECT_TRUE(Recorded().empty());
    // An indicator is part of what is said.
    m_calculator.PressButton(4, 0);  // store in memory 1
    display.RefreshReadout();
    ASSERT_FALSE(Recorded().empty());
    // The number is still 9; the added memory alone makes the reading differ.
    EXPECT_EQ(Recorded()[0].value, "9, degrees, memory 1");
}

TEST_F(SkinAccessibleTest, TheMenuButtonOpensTheMenuWhoseArrowsChoose) {
    ASSERT_TRUE(Load(FixtureSkin()));
    auto* display = new CDisplayPanel(Context(), m_calculator, Skin().Pictures().background,
                                      kPanelColor, "Display", &m_window);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    QAccessibleInterface* iface = Iface(display);
    // The menu button is the display's single child; the number and its indicators belong to the
    // display's own text.
    ASSERT_EQ(iface->childCount(), 1);
    QAccessibleInterface* menu = iface->child(0);
    EXPECT_EQ(menu->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(Name(menu), "menu");
    EXPECT_TRUE(menu->text(QAccessible::Description).contains("F10"));
    EXPECT_TRUE(menu->state().hasPopup);
    ASSERT_NE(menu->actionInterface(), nullptr);
    EXPECT_TRUE(menu->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));

    // Once the menu is up: down twice and Enter choose the second entry.
    bool sawMenu = false;
    // An open menu runs its own event loop, so the keys have to come from a timer that fires
    // inside it. The flag is captured by reference and stays alive because the wait below ends
    // before the test returns.
    QTimer::singleShot(50, [&sawMenu] {
        QWidget* popup = QApplication::activePopupWidget();
        sawMenu = popup != nullptr;
        if (popup != nullptr) {
            // Nothing is highlighted at first, so the first Down goes to entry 0 and the second to
            // entry 1.
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    m_window.received.clear();
    menu->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(m_window.received.empty()) << "the menu waits until the caller is answered";
    // Runs the delayed opening and then the 50 ms timer; 200 ms leaves room for both.
    QTest::qWait(200);
    // Tells a menu that never opened apart from one that opened but sent no choice.
    EXPECT_TRUE(sawMenu);
    const auto received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].number, WM_GROUP_MENU);
    // The position in the menu counted from 0: the second entry gives 1, although its code in
    // SetUp is 2.
    EXPECT_EQ(received[0].wParam, 1);
}

TEST_F(SkinAccessibleTest, TheOpenMenuIsAPopupOfNamedEntriesWhoseHighlightIsAnnounced) {
    ASSERT_TRUE(Load(FixtureSkin()));
    auto* display = new CDisplayPanel(Context(), m_calculator, Skin().Pictures().background,
                                      kPanelColor, "Display", &m_window);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));

    // Nine groups, a separator, History, Options..., Help, a separator and Exit.
    QStringList names;
    std::vector<QAccessible::Role> roles;
    QStringList focused;
    // Set before the menu opens, because OpenGroupMenu does not return until the menu has closed.
    // The captured locals therefore outlive the callback.
    QTimer::singleShot(50, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) {
            return;
        }
        QAccessibleInterface* menu = Iface(popup);
        // Checks in here are non-fatal: a fatal one would leave the callback before the Return
        // key, and the menu would stay open with OpenGroupMenu still waiting.
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        for (int i = 0; i < menu->childCount(); ++i) {
            names << Name(menu->child(i));
            roles.push_back(menu->child(i)->role());
        }
        // Events from the opening of the menu are dropped, so only the four key presses are
        // counted.
        Recorded().clear();
        // Up from nothing is the last entry; the arrows pass over the separators and around.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}) {
            QTest::keyClick(popup, key);
        }
        for (const RecordedEvent& event : Recorded()) {
            if (event.type == QAccessible::Focus) {
                focused << event.value;
            }
        }
        // Looks for the entry whose state says it is focused, to confirm that the state agrees
        // with the last announcement.
        QAccessibleInterface* current = nullptr;
        for (int i = 0; i < menu->childCount(); ++i) {
            if (menu->child(i)->state().focused) {
                current = menu->child(i);
            }
        }
        focused << QStringLiteral("now %1").arg(current != nullptr ? Name(current) : QString());
        // Chooses the highlighted entry and closes the menu, which lets OpenGroupMenu return.
        QTest::keyClick(popup, Qt::Key_Return);
    });
    m_window.received.clear();
    display->OpenGroupMenu();

    // 9 groups + 1 separator + 3 entries + 1 separator + Exit = 15. It is also the check that
    // fails if no popup was found, and being fatal it guards the indexing below.
    ASSERT_EQ(names.size(), 15);
    EXPECT_EQ(names[0], "Default");
    EXPECT_EQ(names[10], "History");
    EXPECT_EQ(names[14], "Exit");
    EXPECT_EQ(roles[0], QAccessible::MenuItem);
    EXPECT_EQ(roles[9], QAccessible::Separator);
    EXPECT_EQ(roles[13], QAccessible::Separator);
    // Four moves, four announcements: Exit, Help, Exit, then around to the first group.
    EXPECT_EQ(focused, QStringList({"Exit", "Help", "Exit", "Default", "now Default"}));
    const auto received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].number, WM_GROUP_MENU);
    // The highlight ended on Default, the first entry, whose position is 0.
    EXPECT_EQ(received[0].wParam, 0);
}
