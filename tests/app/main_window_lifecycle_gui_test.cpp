// The main window's life: the saved position, teardown writing the settings and the skin file,
// hiding in the notification area ("-m", close, restore), the options sheet's reactions, the
// automatic rate download check and group lists the settings should not hold.
#include <QEnterEvent>
#include <QFile>
#include <QScreen>
#include <QTest>

#include "platform/app_message.h"
#include "platform/click_sound.h"
#include "skin/display_panel.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/currency_window_env.h"
#include "tests/support/http_test_server.h"
#include "tests/support/proxy_environment.h"
#include "tools/core/currency_converter.h"
#include "tools/views/currency_downloader.h"
#include "tools/views/rate_download_view.h"

namespace {

using main_window_test::MainWindowTest;

// A file that cannot be opened reads as an empty array, so looking for text in a missing file
// gives false instead of an error.
QByteArray ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each case stores a position, opens a new window and checks where it landed. The limits are built
// from the virtual desktop of the running platform, so the test does not depend on a fixed screen
// size.
TEST_F(MainWindowTest, SavedPositionOnTheScreenIsRestoredAndOneOutsideStaysCentred) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    struct Case {
        int left;
        int top;
        bool kept;
    };
    // The far ends are inclusive. On a desktop of 800 by 800 starting at 0,0 the second case is
    // 800,800 and is kept, while the fourth has a top of 801 and is refused.
    const Case cases[] = {
        {desktop.left() + 10, desktop.top() + 20, true},
        {desktop.left() + desktop.width(), desktop.top() + desktop.height(), true},  // ends count
        {desktop.left() - 5000, desktop.top() + 20, false},
        {desktop.left() + 10, desktop.top() + desktop.height() + 1, false},
        {-1, desktop.top(), false},
    };
    // Both values are stored before Open, because the window takes its position from the settings
    // while it is being opened. Closing a window saves settings too, so every pass has to store
    // its own pair again.
    for (const Case& c : cases) {
        Store("General", "WindowPositionLeft", c.left);
        Store("General", "WindowPositionTop", c.top);
        CMainWindow& window = Open();
        if (c.kept) {
            EXPECT_EQ(window.pos(), QPoint(c.left, c.top));
            EXPECT_EQ(Settings().WindowPositionLeft, c.left);
        } else {
            // A refused position is replaced by one centred in the primary screen's work area, not
            // in the whole virtual desktop. Subtracting 120,148, half of 240 by 296, turns the
            // centre into a top left corner: an area of 800 by 600 at 0,0 has its centre at
            // 399,299, which gives 279,151.
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_EQ(window.pos(), area.center() - QPoint(120, 148)) << c.left << "," << c.top;
            // The refused value does not stay in the settings either; the left position goes back
            // to -1.
            EXPECT_EQ(Settings().WindowPositionLeft, -1);
        }
        CloseWindow();
    }
}

// Changes one thing of each kind that has to survive (position, selected group, a memory, a skin
// string), exits through the menu and then reads the files back from disk.
TEST_F(MainWindowTest, ExitSavesPositionSettingsAndTheSkinFileThenEnds) {
    CMainWindow& window = OpenShown();
    window.move(33, 44);
    // The first argument is a zero-based position in the group list, not a group code: position 3
    // shows group 4 here. The message is only queued, so nothing has changed until processEvents
    // delivers it.
    PostAppMessage(&window, WM_GROUP_MENU, 3, 0);
    QCoreApplication::processEvents();
    // Memories are counted from 0 in the program but from 1 in the settings, so index 2 is read
    // back below as "Memory3".
    Calc().SetMemoryText(2, "12.5");
    // An edit of the skin in memory, as the Customize page makes them.
    Objects().skin.SetSkinString("Custom1", "Btn1", "BtnMarker");
    // Six fixed entries follow the groups, at GroupCount() + 0 to GroupCount() + 5, and this is
    // the last of them.
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 5, 0);  // "Exit"
    QCoreApplication::processEvents();

    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(window.IsTornDown());
    EXPECT_EQ(ReadStored("Menu", "SelectedWindow"), 3);
    // The window object still exists after its teardown, so its frame can be compared with what
    // was saved. For a top-level widget pos() is the frame's corner as well, which is why the next
    // start can be checked with pos().
    EXPECT_EQ(ReadStored("General", "WindowPositionLeft"), window.frameGeometry().left());
    EXPECT_EQ(ReadStored("General", "WindowPositionTop"), window.frameGeometry().top());
    CQtRegistryStore store(SettingsFile());
    std::string memory;
    store.ReadString(main_window_test::kRoot + "Memory", "Memory3", &memory, 32);
    EXPECT_EQ(memory, "12.5");
    // The edit was made in memory alone, so finding it in the file shows that the exit wrote the
    // skin out.
    EXPECT_TRUE(ReadFile(m_folder + "Skins/default.ini").contains("Btn1=BtnMarker"));

    // The next start finds the group and the position again.
    CloseWindow();
    CMainWindow& next = Open();
    EXPECT_EQ(Settings().SelectedWindow, 3);
    EXPECT_EQ(next.pos(), QPoint(ReadStored("General", "WindowPositionLeft"),
                                 ReadStored("General", "WindowPositionTop")));
    // Position 3 was stored and not the code, so the same list leads back to group 4.
    EXPECT_FALSE(Group(4)->isHidden());
}

// Covers two more ways out besides the menu's "Exit": the posted exit command, and the end of the
// window object with no command at all.
TEST_F(MainWindowTest, TheExitCommandAndClosingTheWindowObjectBothSave) {
    CMainWindow& window = OpenShown();
    PostAppMessage(&window, kCommandExit, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_exits, 1);
    EXPECT_NE(ReadStored("Menu", "NumberOfWindows"), -12345);

    // Dropping the file that the first exit wrote makes the second half depend on a save of its
    // own.
    QFile::remove(QString::fromStdString(SettingsFile()));
    Open();
    Calc().SetMemoryText(0, "7");
    // No exit command is posted this time; CloseWindow alone has to bring the memory into the
    // file.
    CloseWindow();
    CQtRegistryStore store(SettingsFile());
    std::string memory;
    store.ReadString(main_window_test::kRoot + "Memory", "Memory1", &memory, 32);
    EXPECT_EQ(memory, "7");
}

// Two rounds are run so that a restore must leave the window able to go into the tray again.
TEST_F(MainWindowTest, ClosingHidesInTheTrayAndRestoreShowsTheWindowAgain) {
    CMainWindow& window = OpenShown();
    for (int round = 0; round < 2; ++round) {
        // QWidget::close() returns false when the close event is refused. The window is hidden all
        // the same, so closing it is a move to the tray and not an end.
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isHidden());
        EXPECT_TRUE(window.IsInTray());
        // Nothing shows a window that lives in the tray.
        window.show();
        EXPECT_TRUE(window.isHidden());
        PostAppMessage(&window, kCommandRestore, 0, 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isHidden());
        EXPECT_FALSE(window.IsInTray());
        EXPECT_FALSE(window.Tray().IsAdded());
    }
    // A double click on the icon restores; other clicks do not.
    window.close();
    // The last argument carries the mouse action on the icon. A single button release must leave
    // the window hidden, and the double click that follows brings it back.
    PostAppMessage(&window, WM_TRAY_NOTIFY, 0, CTrayIcon::kLeftButtonUp);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isHidden());
    PostAppMessage(&window, WM_TRAY_NOTIFY, 0, CTrayIcon::kLeftDoubleClick);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isHidden());
    // None of the closes above may have counted as an exit.
    EXPECT_EQ(m_exits, 0);
}

// The switch is found by a search through the whole command line that ignores case. The third line
// has no argument at all, yet "-m" occurs inside the folder name "tools-my", and that starts in
// the tray too.
TEST_F(MainWindowTest, MinusMAnywhereInTheCommandLineStartsInTheTray) {
    for (const char* commandLine : {"/opt/numvex/numvex -m", "numvex -M", "/x/tools-my/numvex"}) {
        CMainWindow& window = Open(QString::fromLatin1(commandLine));
        EXPECT_FALSE(window.windowIcon().isNull()) << "the tray icon takes the window's icon";
        // ShowWindow is the normal way to bring the window up after Open; with the switch given it
        // must leave the window hidden and in the tray.
        window.ShowWindow();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isHidden()) << commandLine;
        EXPECT_TRUE(window.IsInTray());
        PostAppMessage(&window, kCommandRestore, 0, 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isHidden());
        CloseWindow();
    }
    // "--other" is an argument without "-m" in it, so the window comes up normally.
    CMainWindow& plain = Open(QStringLiteral("/usr/bin/numvex --other"));
    plain.ShowWindow();
    EXPECT_FALSE(plain.isHidden());
    EXPECT_FALSE(plain.IsInTray());
}

// The runner takes the place of the options sheet and changes no setting, so the menu command must
// leave the panels as they are.
TEST_F(MainWindowTest, OptionsClosedUntouchedRebuildsNothing) {
    CMainWindow& window = OpenShown();
    std::vector<bool> runs;
    window.SetOptionsRunner([&](bool currency) { runs.push_back(currency); });
    QWidget* keypad = Window().Windows().keypad;
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 2, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(runs.size(), 1u);
    // The flag tells whether the sheet should open on the currency page; it is false because the
    // first group is showing, not the currency converter.
    EXPECT_FALSE(runs[0]);
    EXPECT_EQ(Window().Windows().keypad, keypad);
    // A null override cursor means that no wait cursor was left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, TheClickPlayerComesUpOnlyOnceTheSoundsAreOn) {
    Store("General", "PlaySounds", 0);
    CMainWindow& window = OpenShown();
    CClickSound& sound = Objects().clickSound;
    // Gives the test a known start, whatever opening the window did with the player.
    sound.Stop();
    int soundsAfterOptions = 0;
    // The lambda reads soundsAfterOptions by reference at the time it runs. The same runner
    // therefore acts as a sheet that leaves the sounds off the first time and one that turns them
    // on the second time.
    window.SetOptionsRunner([&](bool) { Settings().PlaySounds = soundsAfterOptions; });
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 2, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sound.IsStarted()) << "the options closed with the sounds still off";
    soundsAfterOptions = 1;
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 2, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sound.IsStarted()) << "the sounds were turned on in the options";
    sound.Stop();
}

// With the sounds on, the player is started by the pointer entering one of the window's widgets,
// and neither by key presses nor by other windows. The enter events are sent by hand, so the real
// pointer plays no part.
TEST_F(MainWindowTest, TheClickPlayerWaitsForThePointer) {
    Store("General", "PlaySounds", 1);
    CMainWindow& window = OpenShown();
    CClickSound& sound = Objects().clickSound;
    // A window shown under the pointer has it from the start; this one begins without it.
    sound.Stop();
    QTest::keyClick(&window, '7');
    EXPECT_FALSE(sound.IsStarted()) << "typed keys never click, so they need no audio";

    // The pointer over another window of the application starts nothing either.
    QWidget other;
    QEnterEvent elsewhere(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&other, &elsewhere);
    EXPECT_FALSE(sound.IsStarted());

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event goes to the keypad, a child, and not to the main window itself, so the window has
    // to notice the pointer on its panels as well.
    QCoreApplication::sendEvent(Window().Windows().keypad, &enter);
    EXPECT_TRUE(sound.IsStarted()) << "the pointer reached the keypad";
    sound.Stop();

    // The player was stopped just before, so the same enter event would start it again if the
    // setting were not looked at.
    Settings().PlaySounds = 0;
    QCoreApplication::sendEvent(Window().Windows().keypad, &enter);
    EXPECT_FALSE(sound.IsStarted()) << "with the sounds off nothing comes up";
}

TEST_F(MainWindowTest, OptionsWithNewGroupsRebuildTheMenuAndPanels) {
    CMainWindow& window = OpenShown();
    // Position 2 is selected first, so that the test can see what the rebuild does with a
    // selection that still fits the new list.
    PostAppMessage(&window, WM_GROUP_MENU, 2, 0);
    QCoreApplication::processEvents();
    // Cuts the list down to the codes 12, 13 and 14 and asks for the rebuild from inside the
    // runner, while the options command is still being handled.
    window.SetOptionsRunner([&](bool) {
        Settings().NumberOfWindows = 3;
        Settings().MenuItem[0] = 12;
        Settings().MenuItem[1] = 13;
        Settings().MenuItem[2] = 14;
        window.RebuildGroupsAfterOptions();
    });
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 2, 0);
    QCoreApplication::processEvents();
    // Panels other than the first one shown are built by a later message, so one more pass is made
    // for what the first pass left in the queue.
    QCoreApplication::processEvents();
    // Three groups and the six fixed entries make nine.
    EXPECT_EQ(Objects().groupMenu.count, 3 + 6);
    EXPECT_EQ(Objects().groupMenu.Item(0)->text, "Base Conversions");
    EXPECT_EQ(Objects().groupMenu.Item(2)->checked, 1);
    // Position 2 is still valid among three entries and is kept, but it now means code 14, so that
    // is the panel expected to be visible.
    EXPECT_EQ(Settings().SelectedWindow, 2);
    ASSERT_NE(Group(14), nullptr);
    EXPECT_FALSE(Group(14)->isHidden());
    EXPECT_NE(Group(12), nullptr);
    // Group 1 is no longer listed, so its panel must be gone and not merely hidden.
    EXPECT_EQ(Group(1), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, OptionsWithAnotherSkinKeepTheOldSkinsEditsAndLoadTheNewOne) {
    CMainWindow& window = OpenShown();
    PostAppMessage(&window, WM_GROUP_MENU, 3, 0);
    QCoreApplication::processEvents();
    window.SetOptionsRunner([&](bool) {
        // The Customize page edits the active skin, then the Skins page picks another one.
        Objects().skin.SetSkinString("Custom2", "Btn1", "BtnMarker");
        // The name changes while the skin in memory still holds edits of the old one. The reload
        // has to write them to default.ini, the file they came from, before it loads Dark.ini;
        // writing them under the new name would put BtnMarker into the wrong skin.
        Settings().IniFile = "Dark.ini";
        window.ReloadSkinAfterOptions();
    });
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 2, 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ReadFile(m_folder + "Skins/default.ini").contains("Btn1=BtnMarker"));
    EXPECT_FALSE(ReadFile(m_folder + "Skins/Dark.ini").contains("BtnMarker"));
    // Unlike a change of the group list, a change of skin goes back to the first group: position 3
    // was selected before and 0 is expected now.
    EXPECT_EQ(Settings().SelectedWindow, 0);
    EXPECT_EQ(Settings().IniFile, "Dark.ini");
    EXPECT_NE(Objects().skin.SkinFolder().find("Skins/Dark/"), std::string::npos);
    ASSERT_NE(Group(1), nullptr);
    EXPECT_FALSE(Group(1)->isHidden());
    EXPECT_EQ(Objects().groupMenu.Item(0)->checked, 1);
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(MainWindowTest, OptionsOpenOnTheCurrencyPageFromTheCurrencyConverter) {
    CMainWindow& window = OpenShown();
    std::vector<bool> runs;
    window.SetOptionsRunner([&](bool currency) { runs.push_back(currency); });
    PostAppMessage(&window, WM_GROUP_MENU, 7, 0);  // code 8
    // Both messages are queued before either is handled. They arrive in order, so the converter is
    // already the current group when the options open.
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 2, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0]);
}

// Stands for the currency view in its slot.
class FakeCurrencyView : public QWidget, public IRateDownloadView {
public:
    using QWidget::QWidget;
    // Counts the calls and downloads nothing, so the test sees each start the window asks for.
    int StartDownload() override { return ++starts; }
    int starts = 0;
};

TEST_F(MainWindowTest, AutomaticDownloadStartsOnFocusOnlyWhileDue) {
    CMainWindow& window = OpenShown();
    // The window is the parent and so deletes the view; the test must not delete it.
    auto* view = new FakeCurrencyView(&window);
    Window().Windows().SetGroup(8, view);
    Objects().rateState.downloadedInThisRun = false;
    Settings().AutoDownload = 1;
    // Sent directly to the window, this event stands for gaining the focus, and it is handled
    // before sendEvent returns.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_EQ(view->starts, 1);
    // One condition is changed at a time. First a download already made in this run blocks the
    // start with the option on, then the option being off blocks it with no download made. The
    // count stays at 1 both times.
    Objects().rateState.downloadedInThisRun = true;
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_EQ(view->starts, 1);
    Objects().rateState.downloadedInThisRun = false;
    Settings().AutoDownload = 0;
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_EQ(view->starts, 1);
}

// The currency view is built one message after the first group unless it is the first group:
// the download due at start must wait for the view, not for the window to regain the focus.
TEST_F(MainWindowTest, AutomaticDownloadStartsAtStartOnceTheCurrencyViewIsBuilt) {
    HttpTestServer server;
    server.SetResponse("/currency.ini", TestResponse::Answer(200, currency_window_env::kNewRates));
    ScopedProxyEnvironment environment;
    const std::string rateFile = m_folder + "Currency/Currency.ini";
    struct Case {
        int autoDownload;
        int selectedPosition;  // 7 shows the currency converter (code 8) first
        bool fetches;
    };
    // The position changes only when the currency view is built, at once for 7 and one message
    // later for 0. Whether a fetch happens must follow AutoDownload alone.
    const Case cases[] = {{1, 0, true}, {1, 7, true}, {0, 0, false}, {0, 7, false}};
    for (const Case& c : cases) {
        // Without a rate file at the start, the file's existence afterwards tells whether this
        // case fetched.
        QFile::remove(QString::fromStdString(rateFile));
        Store("Currency", "AutoDownload", c.autoDownload);
        Store("Currency", "UseProxy", 0);
        Store("Menu", "SelectedWindow", c.selectedPosition);
        StoreString("Currency", "RateServer", server.Url("/currency.ini"));
        // No download has succeeded today yet: the case before saved today's date.
        Store("Currency", "Download_Year", 2004);
        // One server serves all four cases and its count keeps growing, so each case looks at the
        // difference.
        const int requestsBefore = server.RequestCount();

        // Never shown, so the window never gains the focus.
        CMainWindow& window = Open();
        EXPECT_EQ(Group(8) != nullptr, c.selectedPosition == 7);
        QCoreApplication::processEvents();  // the remaining panels
        ASSERT_NE(Group(8), nullptr);
        // The download runs in a worker, so the file, the state and the rates may be read only
        // after it has finished.
        ASSERT_TRUE(currency_window_env::WaitForWorker(Objects().downloader));
        EXPECT_FALSE(window.isVisible());

        const std::string label = "AutoDownload " + std::to_string(c.autoDownload) + ", position " +
                                  std::to_string(c.selectedPosition);
        if (c.fetches) {
            EXPECT_EQ(ReadFile(rateFile), currency_window_env::kNewRates) << label;
            EXPECT_TRUE(Objects().rateState.downloadedInThisRun) << label;
            std::string eur;
            Objects().currency.GetRateText(1, &eur);
            EXPECT_EQ(eur, "2.500000") << label;
            EXPECT_EQ(server.RequestCount() - requestsBefore, 2) << label;  // probe and fetch
        } else {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(rateFile))) << label;
            EXPECT_EQ(server.RequestCount(), requestsBefore) << label;
        }
        CloseWindow();
    }
}

// The download due at start waits for start-up to be over, never for a change of focus.
TEST_F(MainWindowTest, TheDownloadDueAtStartWaitsUntilStartUpIsOver) {
    HttpTestServer server;
    server.SetResponse("/currency.ini", TestResponse::Answer(200, currency_window_env::kNewRates));
    ScopedProxyEnvironment environment;
    Store("Currency", "AutoDownload", 1);
    Store("Currency", "UseProxy", 0);
    Store("Currency", "Download_Year", 2004);
    StoreString("Currency", "RateServer", server.Url("/currency.ini"));
    // Has to be set before Open. It leaves a span of 300 ms in which the view already exists but
    // no request may have been made.
    m_startupDownloadDelayMs = 300;
    Open();
    QCoreApplication::processEvents();  // the remaining panels, the currency view among them
    ASSERT_NE(Group(8), nullptr);
    EXPECT_FALSE(Objects().downloader.IsRunning());
    EXPECT_EQ(server.RequestCount(), 0) << "nothing is fetched while the window comes up";

    // Events must keep running for the delayed start to happen, so the loop pumps them instead of
    // sleeping. The deadline of 20 seconds ends the wait if the requests never come.
    QDeadlineTimer deadline(20000);
    while (server.RequestCount() < 2 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The second request being counted does not mean that its answer has been dealt with, so the
    // worker is waited for before the state is checked.
    ASSERT_TRUE(currency_window_env::WaitForWorker(Objects().downloader));
    EXPECT_EQ(server.RequestCount(), 2);  // probe and fetch
    EXPECT_TRUE(Objects().rateState.downloadedInThisRun);
}

TEST_F(MainWindowTest, GroupListsTheSettingsShouldNotHoldStillGiveAWorkingWindow) {
    // A selection beyond the list falls back to the first group; a code listed twice has one
    // window; an unknown code shows nothing.
    Store("Menu", "NumberOfWindows", 4);
    Store("Menu", "SelectedWindow", 7);
    Store("Menu", "MenuItem0", 2);
    Store("Menu", "MenuItem1", 2);
    Store("Menu", "MenuItem2", 77);
    Store("Menu", "MenuItem3", 3);
    CMainWindow& window = OpenShown();
    EXPECT_EQ(Settings().SelectedWindow, 0);
    EXPECT_FALSE(Group(2)->isHidden());
    // Moves from position 0 to 1. Both hold code 2 and share one panel, which must not be hidden
    // as the old group after being shown as the new one.
    QTest::keyClick(&window, Qt::Key_Down);
    Settle();
    EXPECT_FALSE(Group(2)->isHidden());
    QTest::keyClick(&window, Qt::Key_Down);
    Settle();
    EXPECT_EQ(Settings().SelectedWindow, 2);
    // Position 2 holds the unknown code 77: the selection does move there, but the previous panel
    // and the display are hidden and nothing takes their place.
    EXPECT_TRUE(Group(2)->isHidden());
    EXPECT_TRUE(Window().Windows().display->isHidden());
    QTest::keyClick(&window, Qt::Key_Down);
    Settle();
    EXPECT_EQ(Settings().SelectedWindow, 3);
    EXPECT_FALSE(Group(3)->isHidden());
    // Going on to a known code brings the display back, so an unknown entry does not block the way
    // through the list.
    EXPECT_FALSE(Window().Windows().display->isHidden());
    EXPECT_EQ(Objects().groupMenu.Item(2)->text, "NULL");
}

TEST_F(MainWindowTest, AnEmptyGroupListLeavesTheMenusFixedEntriesWorking) {
    Store("Menu", "NumberOfWindows", 0);
    CMainWindow& window = OpenShown();
    ASSERT_EQ(Settings().NumberOfWindows, 0);
    EXPECT_EQ(window.GroupCount(), 0);
    EXPECT_EQ(Objects().groupMenu.count, 6);
    // With no groups there is no position to step to, so both keys must leave the selection at 0.
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Up);
    EXPECT_EQ(Settings().SelectedWindow, 0);
    int runs = 0;
    window.SetOptionsRunner([&](bool) { ++runs; });
    PostAppMessage(&window, WM_GROUP_MENU, 2, 0);  // "Options..." after the separator and "History"
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

}  // namespace
