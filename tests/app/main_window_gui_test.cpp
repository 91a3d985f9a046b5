// The main window's message flow, group switching by the menu and the arrow keys, and typed
// keys, on the shipped default skin.
#include <string>
#include <vector>

#include <QKeyEvent>
#include <QTest>

#include "engine/button_codes.h"
#include "platform/app_message.h"
#include "platform/click_sound.h"
#include "resources/app_resources.h"
#include "skin/display_panel.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/skin_bitmap.h"
#include "tests/app/main_window_fixture.h"

namespace {

using main_window_test::MainWindowTest;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // Counts from its construction on, so create it once the window has settled if the first
    // paints are not to count. Qt drops a destroyed filter by itself, so the counter may go before
    // the widget does.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }
};

// Posts the message and runs the event loop once, so the window has handled it on return. A slide
// it started may still be pending; callers that go on switching groups call Settle as well.
void Post(CMainWindow& window, int number, intptr_t wParam, intptr_t lParam) {
    PostAppMessage(&window, number, wParam, lParam);
    QCoreApplication::processEvents();
}

TEST_F(MainWindowTest, DefaultStartShowsTheFirstGroupAndCreatesTheRestOneMessageLater) {
    // Open initialises the window without showing it or running events afterwards. Nothing may
    // process events before the loop over codes 2 to 14, or the posted message would already have
    // made the other panels.
    CMainWindow& window = Open();
    EXPECT_EQ(window.windowTitle(), "Numvex");
    EXPECT_EQ(window.size(), QSize(240, 296));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);

    CWindowSlots& windows = Window().Windows();
    ASSERT_TRUE(windows.keypad);
    ASSERT_TRUE(windows.display);
    ASSERT_NE(Group(1), nullptr);
    EXPECT_EQ(static_cast<CGroupPanel*>(Group(1))->GroupName(), "Default");
    EXPECT_FALSE(Group(1)->isHidden());
    EXPECT_FALSE(windows.display->isHidden());
    // The bands join without a gap: the group starts at 54 and is 80 high, so it ends at 134,
    // where the keypad starts, and 134 + 162 = 296 is the window's height.
    EXPECT_EQ(Group(1)->geometry(), QRect(0, 54, 240, 80));
    EXPECT_EQ(windows.keypad->geometry(), QRect(0, 134, 240, 162));
    for (int code = 2; code <= 14; ++code) {
        EXPECT_EQ(Group(code), nullptr) << "code " << code << " before message 1065";
    }

    QCoreApplication::processEvents();
    // The list 1..9 and the two custom groups the list leaves out; 12..14 are not listed.
    for (int code : {2, 3, 4, 6, 9, 10, 11}) {
        ASSERT_NE(Group(code), nullptr) << "code " << code;
        EXPECT_TRUE(Group(code)->isHidden()) << "code " << code;
    }
    for (int code : {12, 13, 14}) {
        EXPECT_EQ(Group(code), nullptr) << "code " << code;
    }
    EXPECT_EQ(static_cast<CGroupPanel*>(Group(11))->GroupName(), "Custom3");
    EXPECT_TRUE(m_messages.messages.empty());
    // Nine listed groups and six further entries. The custom groups 10 and 11 have panels but no
    // entry of their own among the nine.
    EXPECT_EQ(Objects().groupMenu.count, 9 + 6);
    EXPECT_EQ(Objects().groupMenu.Item(0)->checked, 1);
}

TEST_F(MainWindowTest, ButtonPressReachesTheCalculatorAndRepaintsTheDisplay) {
    CMainWindow& window = OpenShown();
    // Made after OpenShown has settled, so the paints of the start are not counted and the check
    // below sees those that follow the press.
    PaintCounter paints(Window().Windows().display);
    Post(window, WM_BUTTON_PRESS, kBtnDigit, 7);
    QTest::qWait(20);
    EXPECT_EQ(DisplayText(), "7");
    EXPECT_GT(paints.paints, 0);

    // Pressed buttons count refusals: the third one in a row warns.
    Calc().SetBaseForMode(2);
    // A 9 is no digit in base 2, so all three presses are refused. Exactly one warning is
    // expected: the first two refusals stay silent.
    for (int i = 0; i < 3; ++i) {
        Post(window, WM_BUTTON_PRESS, kBtnDigit, 9);
    }
    EXPECT_EQ(m_start->warnings.messages.size(), 1u);
}

TEST_F(MainWindowTest, ButtonPressesClickWhenSoundsAreOnAndTypedKeysNever) {
    CMainWindow& window = OpenShown();
    CClickSound& sound = Objects().clickSound;
    sound.Start(TickWave(), QUrl());
    // The waits below are worked out from this length, so a sound of length 0 would make them
    // meaningless.
    ASSERT_GT(sound.DurationTicks(), 0);
    // Each press comes after the previous click has ended, so none is skipped for overlapping.
    auto press = [&](int digit) {
        // Dividing by 10000 turns the sound's ticks into the milliseconds qWait takes: 500000
        // ticks would give 50, and 20 more are added as a margin.
        QTest::qWait(static_cast<int>(sound.DurationTicks() / 10000) + 20);
        Post(window, WM_BUTTON_PRESS, kBtnDigit, digit);
    };
    Settings().PlaySounds = 1;
    const int before = sound.Clicks();
    press(1);
    EXPECT_EQ(sound.Clicks(), before + 1);
    Settings().PlaySounds = 0;
    press(2);
    EXPECT_EQ(sound.Clicks(), before + 1);
    Settings().PlaySounds = 1;
    // The wait matters although no click is expected: without it a click skipped for overlapping
    // could pass for a typed key that makes no sound.
    QTest::qWait(static_cast<int>(sound.DurationTicks() / 10000) + 20);
    QTest::keyClick(&window, '3');
    EXPECT_EQ(sound.Clicks(), before + 1);
    // All three digits arrived, so the sound setting and the way of entry affect the click alone.
    EXPECT_EQ(DisplayText(), "123");
}

TEST_F(MainWindowTest, AKeypadButtonClickIsPressedOnce) {
    CMainWindow& window = OpenShown();
    CKeypadPanel* keypad = Window().Windows().keypad;
    // Find a digit button's position by its code in the skin, then click it.
    const CSkinButton* seven = nullptr;
    // The button is looked up by type and id, so the test does not depend on where the skin places
    // it.
    for (int i = 0; i < keypad->Buttons().Count(); ++i) {
        const CSkinButton& b = keypad->Buttons().Button(i);
        if (b.ButtonType() == kBtnDigit && b.ButtonId() == 7) {
            seven = &b;
        }
    }
    ASSERT_NE(seven, nullptr);
    const SkinRect& r = seven->ButtonRect();
    // The middle of the button's rectangle, used in the keypad's own coordinates because the click
    // is sent to the keypad.
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mouseClick(keypad, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    // A click handled twice would show "77".
    EXPECT_EQ(DisplayText(), "7");
    (void)window;
}

// One step of the menu test. Both from and entry are positions in the menu, not group codes; a
// direction of 1 slides in from the top and 0 from the bottom.
struct MenuCase {
    int from;
    int entry;
    int direction;
};

TEST_F(MainWindowTest, MenuChoiceSwitchesGroupsWithTheSlideDirectionOfTheMove) {
    CMainWindow& window = OpenShown();
    // The cases form a chain: each starts at the position where the one before ended, which the
    // first assertion in the loop checks. A new case has to fit in at its place.
    const MenuCase cases[] = {
        {0, 1, 1},  // down the list: from the top
        {1, 0, 0},  // up the list: from the bottom
        {0, 0, 1},  // the current group again replays the slide from the top
        {0, 8, 1},
    };
    for (const MenuCase& c : cases) {
        ASSERT_EQ(Settings().SelectedWindow, c.from);
        Post(window, WM_GROUP_MENU, c.entry, 0);
        EXPECT_EQ(Settings().SelectedWindow, c.entry);
        EXPECT_EQ(Objects().slide.Direction(), c.direction) << c.from << "->" << c.entry;
        // Settings().MenuItem turns a menu position into the code of the group shown there.
        const int code = Settings().MenuItem[c.entry];
        EXPECT_FALSE(Group(code)->isHidden());
        // Only codes whose panels the start creates are listed, since each one is dereferenced
        // without a check for null.
        for (int other : {1, 2, 3, 4, 6, 9}) {
            if (other != code) {
                EXPECT_TRUE(Group(other)->isHidden()) << other;
            }
        }
        EXPECT_EQ(Objects().groupMenu.Item(c.entry)->checked, 1);
        // When the current group is chosen again its entry is both the old and the new one, and it
        // has to stay checked.
        if (c.from != c.entry) {
            EXPECT_EQ(Objects().groupMenu.Item(c.from)->checked, 0);
        }
        // The slide has to finish before the next case posts its choice.
        Settle();
    }
}

TEST_F(MainWindowTest, AViewWithoutItsWindowHidesTheDisplayAndLeavesTheArrowsWorking) {
    CMainWindow& window = OpenShown();
    const int unitConverter = 6;  // position of code 7
    ASSERT_EQ(Settings().MenuItem[unitConverter], 7);
    Post(window, WM_GROUP_MENU, unitConverter, 0);
    Settle();
    // Both outcomes are accepted: without a window for code 7 the display must be hidden, and with
    // one that window must be shown.
    if (Group(7) == nullptr) {
        EXPECT_TRUE(Window().Windows().display->isHidden());
    } else {
        EXPECT_FALSE(Group(7)->isHidden());
    }
    // Neither flag may be left set, even if there was no window to slide in, because a pending
    // slide would make the arrows below do nothing.
    EXPECT_FALSE(Objects().slide.IsSlidePending());
    EXPECT_FALSE(Objects().slide.IsCapturePending());
    // A button group afterwards brings the Display panel back.
    QTest::keyClick(&window, Qt::Key_Down);
    Settle();
    EXPECT_EQ(Settings().SelectedWindow, unitConverter + 1);
    QTest::keyClick(&window, Qt::Key_Up);
    Settle();
    QTest::keyClick(&window, Qt::Key_Up);
    Settle();
    // The arrows went from position 6 to 7, back to 6 and on to 5. That last one is code 6, a
    // button group, so the display must be back.
    EXPECT_EQ(Settings().SelectedWindow, unitConverter - 1);
    EXPECT_FALSE(Window().Windows().display->isHidden());
    EXPECT_FALSE(Group(6)->isHidden());
}

TEST_F(MainWindowTest, ArrowKeysWrapAroundTheListWithTheirDirections) {
    CMainWindow& window = OpenShown();
    QTest::keyClick(&window, Qt::Key_Up);
    // Nine entries take positions 0 to 8, so Up from 0 ends at 8. The direction follows the key
    // and not the positions: going by the numbers, 0 to 8 would count as a move down.
    EXPECT_EQ(Settings().SelectedWindow, 8);
    EXPECT_EQ(Objects().slide.Direction(), 0);
    EXPECT_EQ(window.OldPosition(), 0);
    Settle();
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(Settings().SelectedWindow, 0);
    EXPECT_EQ(Objects().slide.Direction(), 1);
    EXPECT_FALSE(Group(1)->isHidden());
    EXPECT_TRUE(Group(9)->isHidden());
}

TEST_F(MainWindowTest, ArrowKeyWhileASlideIsPendingChangesNothing) {
    CMainWindow& window = OpenShown();
    QTest::keyClick(&window, Qt::Key_Down);
    ASSERT_EQ(Settings().SelectedWindow, 1);
    // No Settle comes before this on purpose. Even with scrolling off the slide stays pending
    // until the events have run, and the second arrow has to fall into that gap.
    ASSERT_TRUE(Objects().slide.IsSlidePending());
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(Settings().SelectedWindow, 1);
    Settle();
    QTest::keyClick(&window, Qt::Key_Down);
    // The ignored arrow was dropped and not queued: otherwise the selection would now be 3.
    EXPECT_EQ(Settings().SelectedWindow, 2);
}

TEST_F(MainWindowTest, AtStartTheRemainingPanelsWaitUntilTheFirstGroupHasSlidIn) {
    // Open is called directly here, because OpenShown would store scrolling as off and no frames
    // would be played.
    Store("General", "Scrolling", CSlideEffect::kNormal);
    CMainWindow& window = Open();
    int framesWithTheRest = 0;
    int frames = 0;
    // The hook is set before the window is shown, so that it sees the very first frame.
    Objects().slide.SetFrameHook([&](int, const QImage&) {
        ++frames;
        framesWithTheRest += Group(2) != nullptr ? 1 : 0;
    });
    window.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    QCoreApplication::processEvents();
    // The full number of frames shows that the slide really ran; without this the zero below would
    // also pass if no frame had been drawn.
    EXPECT_EQ(frames, CSlideEffect::kSteps);
    EXPECT_EQ(framesWithTheRest, 0) << "the remaining panels were made while the group slid in";
    ASSERT_NE(Group(2), nullptr);
    EXPECT_TRUE(Group(2)->isHidden());
    EXPECT_FALSE(window.windowIcon().isNull()) << "the icon comes with the remaining panels";
}

TEST_F(MainWindowTest, AtStartTheFirstGroupSlidesInOverTheSkinsEmptyBand) {
    Store("General", "Scrolling", CSlideEffect::kNormal);
    CMainWindow& window = Open();
    QImage first;
    Objects().slide.SetFrameHook([&](int step, const QImage& band) {
        if (step == 0) {
            first = band;
        }
    });
    window.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    ASSERT_FALSE(first.isNull());
    const QImage& background = Objects().skin.Pictures().background->Image();
    // Step 0 has no incoming rows: all of it is what the band showed before, the background.
    for (const QPoint p : {QPoint(3, 2), QPoint(120, 40), QPoint(236, 77)}) {
        // The band's row 0 lies at kTop in the background picture, so point (3, 2) is compared
        // with the pixel at (3, kTop + 2). The mask drops the alpha byte and leaves the colour.
        EXPECT_EQ(first.pixel(p) & 0xffffffu,
                  background.pixel(p.x(), CGroupPanel::kTop + p.y()) & 0xffffffu)
            << p.x() << "," << p.y();
    }
}

TEST_F(MainWindowTest, MenuSwitchAtNormalSpeedPlaysTheWholeSlide) {
    Store("General", "Scrolling", CSlideEffect::kNormal);
    CMainWindow& window = Open();
    window.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    std::vector<int> steps;
    // Set after the start has settled, so the first group's slide is not among the steps. Steps
    // are numbered from 0, which makes kSteps - 1 the last.
    Objects().slide.SetFrameHook([&](int step, const QImage&) { steps.push_back(step); });
    Post(window, WM_GROUP_MENU, 1, 0);
    Settle();
    ASSERT_EQ(steps.size(), static_cast<size_t>(CSlideEffect::kSteps));
    EXPECT_EQ(steps.front(), 0);
    EXPECT_EQ(steps.back(), CSlideEffect::kSteps - 1);
}

void Type(QWidget* window, const std::string& text) {
    for (char c : text) {
        QTest::keyClick(window, c);
    }
}

TEST_F(MainWindowTest, TypedCharactersFollowTheKeyboardMap) {
    CMainWindow& window = OpenShown();
    struct Case {
        const char* typed;
        const char* display;
    };
    // Letters stand in for the operators: k adds, m subtracts, j multiplies, o divides, and n and
    // the comma give the decimal point. A capital K does nothing, so "2K3" leaves 23. The mode at
    // start works from left to right: 7-2*3 is (7-2)*3 = 15.
    const Case cases[] = {
        {"2k3=", "5"},     {"2K3", "23"},  {"9m4=", "5"},     {"6j7=", "42"},   {"8o2=", "4"},
        {"1n5+1=", "2.5"}, {"1,5", "1.5"}, {"2^10=", "1024"}, {"7-2*3=", "15"}, {"1/4=", "0.25"},
    };
    for (const Case& c : cases) {
        // Escape clears the previous case, so the cases do not depend on each other.
        QTest::keyClick(&window, Qt::Key_Escape);
        Type(&window, c.typed);
        EXPECT_EQ(DisplayText(), c.display) << c.typed;
    }
    EXPECT_TRUE(m_start->warnings.messages.empty());
}

TEST_F(MainWindowTest, EnterActsAsEqualsExactlyOnce) {
    CMainWindow& window = OpenShown();
    // With repeated equals a second "=" would add 3 again.
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&window, Qt::Key_Escape);
        Type(&window, "2+3");
        QTest::keyClick(&window, enter);
        // A second equals would give 8.
        EXPECT_EQ(DisplayText(), "5");
    }
}

TEST_F(MainWindowTest, EditingAndClipboardKeys) {
    CMainWindow& window = OpenShown();
    Type(&window, "123");
    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(DisplayText(), "12");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(DisplayText(), "0");
    Type(&window, "2+37");
    QTest::keyClick(&window, Qt::Key_Delete);
    Type(&window, "4=");
    // Delete dropped only the number being typed: of "2+37" the "2+" was kept, and the 4 made it
    // 2+4 = 6. Escape above clears to 0 instead.
    EXPECT_EQ(DisplayText(), "6");

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    // Read from the fixture's clipboard in memory, so the test leaves the desktop's own clipboard
    // alone.
    EXPECT_EQ(m_start->clipboard.GetText(), "6");
    m_start->clipboard.SetText("42");
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(DisplayText(), "42");

    // Brackets and percent reach the calculator as their keys do.
    Calc().SetCalcMode(kModeAlgebraic);
    QTest::keyClick(&window, Qt::Key_Escape);
    Type(&window, "2*(3+4)=");
    EXPECT_EQ(DisplayText(), "14");
    QTest::keyClick(&window, Qt::Key_Escape);
    Type(&window, "200+10%=");
    std::string expected;
    {
        // A second calculator over the same folder, but with a settings file of its own, is given
        // the same presses directly. The test thus compares typed keys with button codes and does
        // not fix what percent should yield.
        main_window_test::Start twin(m_folder, m_folder + "twin.conf");
        CCalculator& calculator = twin.objects.calculator;
        calculator.SetCalcMode(kModeAlgebraic);
        // One pair per typed character of "200+10%=", in the same order. If the text is changed,
        // the pairs have to change with it.
        for (auto key :
             {std::pair{0, 2}, {0, 0}, {0, 0}, {1, 0}, {0, 1}, {0, 0}, {2, 30}, {5, 0}}) {
            calculator.HandleButton(key.first, key.second);
        }
        std::string d;
        std::string e;
        calculator.GetDisplayTexts(&expected, &d, &e, false, false);
    }
    EXPECT_EQ(DisplayText(), expected);
}

TEST_F(MainWindowTest, TypedKeysNeverWarnOfRefusedPresses) {
    Store("Calculator", "CalcBase", 2);
    CMainWindow& window = OpenShown();
    // Four refused digits, one more than the three that bring up the warning when buttons are
    // pressed. The base is stored before the window opens, so the calculator starts in it.
    Type(&window, "9999");
    EXPECT_EQ(DisplayText(), "0");
    EXPECT_TRUE(m_start->warnings.messages.empty());
}

TEST_F(MainWindowTest, F1OpensTheHelpAtTheShownGroupsTopic) {
    CMainWindow& window = OpenShown();
    QTest::keyClick(&window, Qt::Key_F1);
    Post(window, WM_GROUP_MENU, 1, 0);
    Settle();
    // "Help" in the menu: after the groups and a separator, the third fixed entry.
    Post(window, WM_GROUP_MENU, window.GroupCount() + 3, 0);
    // The fixture's opener only records the addresses, one for F1 and one for the menu. With nine
    // groups at positions 0 to 8 the separator is 9 and the fixed entries start at 10, so 9 + 3 =
    // 12 is the third.
    ASSERT_EQ(m_helpOpened.size(), 2u);
    EXPECT_TRUE(m_helpOpened[0].toLocalFile().endsWith("/Numvex.htm"));
    EXPECT_EQ(m_helpOpened[0].fragment(), "BG Default");
    // The second topic follows the group shown when help was asked for, so the switch to position
    // 1 has to settle first.
    EXPECT_EQ(m_helpOpened[1].fragment(), "BG Algebra");
}

}  // namespace
