// The history tape in the running application: what typing and the converters put on it, its
// file across a restart, the window (opened from the keyboard, the group menu and the tray
// menu) with its search, use, copy, delete and clear, its look from the skin, and "Keep
// history".
#include <algorithm>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/history_model.h"
#include "app/history_style.h"
#include "app/history_window.h"
#include "engine/cp1252.h"
#include "engine/history_tape.h"
#include "platform/app_message.h"
#include "skin/group_codes.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/file_text.h"

namespace {

using main_window_test::MainWindowTest;

// Drives the running main window with key events and looks at the tape from two sides: FileEntries
// reads the file on disk, Rows reads what the window's list shows. Tests often check both, because
// a change can reach one and not the other. Settings and files that a start should see have to be
// stored before OpenShown.
class HistoryWindowTest : public MainWindowTest {
protected:
    std::string TapeFile() const { return m_folder + "History.txt"; }

    // Typed into the calculator; "\x1B" is Escape (clear all).
    void Type(const std::string& text) {
        // Each character becomes a press and release on the main window, so the tape is fed the
        // way a user feeds it. Typing "2+3=" makes four clicks, and the last one puts the entry on
        // the tape.
        for (char c : text) {
            if (c == '\x1B') {
                QTest::keyClick(&Window(), Qt::Key_Escape);
            } else {
                QTest::keyClick(&Window(), c);
            }
        }
    }

    // The tape file's entries as "expression = result", oldest first.
    std::vector<std::string> FileEntries() const {
        // A fresh tape is built from the file on every call, so the answer is what is on disk and
        // not what the running window holds in memory.
        CHistoryTape tape(TapeFile());
        std::vector<std::string> entries;
        for (const HistoryEntry& entry : tape.Entries()) {
            // The tape's text has one byte per character, with × as D7. It is turned into UTF-8 to
            // match the literals the tests compare with, such as "4×5 = 20".
            entries.push_back(Cp1252ToUtf8(entry.expression + " = " + entry.result));
        }
        return entries;
    }

    // The window's rows as shown, oldest first.
    static std::vector<std::string> Rows(const CHistoryWindow& history) {
        std::vector<std::string> rows;
        // This is the model the list displays, so an active search narrows the rows returned here,
        // while FileEntries still gives the whole tape.
        QAbstractItemModel* model = history.List()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.push_back(model->index(row, 0).data().toString().toStdString());
        }
        return rows;
    }

    CHistoryWindow& OpenHistory() {
        // The shortcut goes to the main window, which must already be open. After a restart the
        // window has to be fetched again, as a reference from the earlier run does not carry over.
        QTest::keyClick(&Window(), Qt::Key_H, Qt::ControlModifier);
        CHistoryWindow* history = Window().HistoryWindow();
        EXPECT_NE(history, nullptr);
        EXPECT_TRUE(history != nullptr && history->isVisible());
        return *history;
    }

    // The copied text is in the same one-byte encoding as the tape, unlike Rows and FileEntries: a
    // copied 4×5 arrives as the bytes 34 D7 35.
    std::string Clipboard() { return m_start->clipboard.GetText(); }
};

TEST_F(HistoryWindowTest, TypedCalculationsAreKeptAndShownAfterARestart) {
    OpenShown();
    Type("2+3=");
    Type("4*5=");
    EXPECT_EQ(FileEntries(), (std::vector<std::string>{"2+3 = 5", "4×5 = 20"}));
    // The file is written at each equals; nothing waits for the end.
    const std::string text = ReadFile(TapeFile());
    // One line per entry: two calculations give two line ends, and the application is still
    // running when they are counted.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    CloseWindow();

    OpenShown();
    CHistoryWindow& history = OpenHistory();
    EXPECT_EQ(history.windowTitle(), "Numvex History");
    // The rows of the second run can only come from the file, as nothing has been typed since the
    // restart.
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"2+3 = 5", "4×5 = 20"}));
    // The newest is chosen, at the bottom.
    ASSERT_NE(history.Chosen(), nullptr);
    EXPECT_EQ(history.Chosen()->value, "20");
    EXPECT_EQ(history.focusWidget(), history.List());
}

TEST_F(HistoryWindowTest, AnEntryKeepsItsModeBaseTimeAndTheResultAsTheDisplayShowedIt) {
    // Both settings are stored before the start. Mode 1 is the algebraic one, where × and ÷ go
    // before +: the sum below is 1500 + 0.333. Worked strictly from left to right it would be 1501
    // ÷ 3, about 500.33.
    Store("Calculator", "CalcMode", 1);
    Store("General", "RegionalSettings", 1);
    OpenShown();
    // The entry's time is in whole seconds and is taken somewhere between these two readings. The
    // comparisons below include both ends, since all three often fall in the same second.
    const int64_t before = QDateTime::currentSecsSinceEpoch();
    Type("1000*1.5+1/3=");
    const int64_t after = QDateTime::currentSecsSinceEpoch();
    CHistoryTape tape(TapeFile());
    ASSERT_EQ(tape.Entries().size(), 1u);
    const HistoryEntry& entry = tape.Entries()[0];
    // The literal is cut after each hex escape because an escape takes in every hex digit that
    // follows it: "\xD71" would be read as one character, not as × and 1.
    EXPECT_EQ(entry.expression,
              "1000\xD7"
              "1.5+1\xF7"
              "3");
    EXPECT_EQ(entry.mode, 1);
    EXPECT_EQ(entry.base, 10);
    EXPECT_GE(entry.time, before);
    EXPECT_LE(entry.time, after);
    // The display's regional text; the plain value for reuse.
    EXPECT_EQ(entry.result.substr(0, 6), "1,500.");
    // Only the first ten characters are compared, so the number of digits kept after them is left
    // open. The plain value has no thousands comma, while the result above does.
    EXPECT_EQ(entry.value.substr(0, 10), "1500.33333");
    EXPECT_TRUE(CHistoryModel::Description(entry).startsWith("Algebraic, Decimal, "));
}

TEST_F(HistoryWindowTest, TheGroupMenuAndTheTrayMenuOpenTheWindowToo) {
    CMainWindow& window = OpenShown();
    // The position is counted from the number of groups, so the test holds however many groups the
    // menu lists before it.
    PostAppMessage(&window, WM_GROUP_MENU, window.GroupCount() + 1, 0);  // "History"
    Settle();
    ASSERT_NE(window.HistoryWindow(), nullptr);
    EXPECT_TRUE(window.HistoryWindow()->isVisible());
    // Beside the calculator, not over it.
    EXPECT_FALSE(window.HistoryWindow()->frameGeometry().intersects(window.frameGeometry()));
    // Closed first, so that the check at the end shows that the tray menu opened it again.
    window.HistoryWindow()->close();
    EXPECT_FALSE(window.HistoryWindow()->isVisible());

    // The icon's menu runs its own loop: it is worked once it shows, and never left open.
    QStringList texts;
    int waited = 0;
    QTimer poll;
    // The timer keeps firing inside the menu's own loop, where the code after Settle cannot run.
    // At 10 ms a tick it gives up after about 300 ticks, some three seconds, if no menu appears.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (++waited > 300) {
                poll.stop();
            }
            return;
        }
        // Stopped before anything is triggered, so that no later tick finds the same menu and
        // works it a second time.
        poll.stop();
        for (QAction* action : menu->actions()) {
            texts << action->text();
        }
        // The second item is "History". The size check keeps a shorter menu from being read past
        // its end; the comparison of the texts then reports it.
        if (menu->actions().size() > 1) {
            menu->actions().at(1)->trigger();
        }
        // Triggering an action from code does not close the menu. Closing it ends its loop and
        // lets Settle return.
        menu->close();
    });
    // Started before the message is posted, since the menu takes over control once the message is
    // handled.
    poll.start(10);
    PostAppMessage(&window, WM_TRAY_NOTIFY, 0, CTrayIcon::kRightButtonDown);
    Settle();
    // If the menu never showed, the list is still empty and this comparison fails.
    EXPECT_EQ(texts, (QStringList{"Restore", "History", "Exit"}));
    EXPECT_TRUE(window.HistoryWindow()->isVisible());
}

TEST_F(HistoryWindowTest, EnterUsesTheChosenResultAndCtrlCAndTheButtonsCopy) {
    OpenShown();
    Type("2+3=");
    Type("4*5=");
    // Cut in two because 7 is a hex digit and would join the escape. Escape clears the calculator
    // and 7 leaves a number on the display, which the used result must replace.
    Type(
        "\x1B"
        "7");
    CHistoryWindow& history = OpenHistory();
    QListView* list = history.List();
    // The window opens with the newest entry chosen, 4×5, so one step up reaches 2+3.
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(history.Chosen()->value, "5");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(DisplayText(), "5");
    // It is a value like a typed one: the calculation goes on from it.
    Type("*2=");
    EXPECT_EQ(DisplayText(), "10");

    QTest::keyClick(list, Qt::Key_Up);  // the tape grew by 5×2; the window follows the newest
    ASSERT_EQ(history.Chosen()->value, "20");
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "20");
    // The buttons are found by object name. If a name changes in the window, findChild returns
    // null and the click has no target.
    QTest::mouseClick(history.findChild<QPushButton*>("copyExpression"), Qt::LeftButton);
    EXPECT_EQ(Clipboard(),
              "4\xD7"
              "5");
    // From 4×5 one step up is 2+3 again, so both the copy and the use below give 5.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::mouseClick(history.findChild<QPushButton*>("copyResult"), Qt::LeftButton);
    EXPECT_EQ(Clipboard(), "5");
    QTest::mouseClick(history.findChild<QPushButton*>("use"), Qt::LeftButton);
    EXPECT_EQ(DisplayText(), "5");
}

TEST_F(HistoryWindowTest, DeleteRemovesTheChosenEntryFromTheWindowAndTheFileAndClearAllEmpties) {
    OpenShown();
    Type("1+1=");
    Type("2+2=");
    Type("3+3=");
    CHistoryWindow& history = OpenHistory();
    QListView* list = history.List();
    // The choice moves from 3+3 to 2+2, so the deletion hits a middle entry and has a neighbour on
    // both sides.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"1+1 = 2", "3+3 = 6"}));
    EXPECT_EQ(FileEntries(), (std::vector<std::string>{"1+1 = 2", "3+3 = 6"}));
    // The entry that took its place is chosen.
    EXPECT_EQ(history.Chosen()->value, "6");
    // Now the last entry goes, with none after it to take its place.
    QTest::mouseClick(history.findChild<QPushButton*>("delete"), Qt::LeftButton);
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"1+1 = 2"}));

    QTest::mouseClick(history.findChild<QPushButton*>("clearAll"), Qt::LeftButton);
    EXPECT_TRUE(Rows(history).empty());
    // Clearing removes the file itself; an empty file left behind would fail here.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TapeFile())));
    for (const char* name : {"use", "copyResult", "copyExpression", "delete", "clearAll"}) {
        // With no entries there is nothing chosen to use, copy or delete and nothing to clear, so
        // each button has to be off.
        EXPECT_FALSE(history.findChild<QPushButton*>(name)->isEnabled()) << name;
    }
    // The next calculation starts a new tape.
    Type("5+5=");
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"5+5 = 10"}));
}

TEST_F(HistoryWindowTest, TheSearchFieldFiltersAsTheUserTypesAndTypingInTheListSearches) {
    OpenShown();
    Type("12+30=");
    Type("4*5=");
    Type("100-58=");
    CHistoryWindow& history = OpenHistory();
    QTest::keyClicks(history.List(), "42");  // typed in the list: goes to the search field
    EXPECT_EQ(history.SearchField()->text(), "42");
    // The search looks at results as well as expressions: neither expression contains 42, but both
    // results are 42. 4×5 = 20 drops out, and the newest match becomes the chosen one.
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"12+30 = 42", "100-58 = 42"}));
    EXPECT_EQ(history.Chosen()->expression, "100-58");
    // The arrows in the search field move in the list, and Enter uses what they chose.
    QTest::keyClick(history.SearchField(), Qt::Key_Up);
    EXPECT_EQ(history.Chosen()->expression, "12+30");
    // Escape works in two steps. With text in the field it only clears the search and brings back
    // the three rows; the window stays open.
    QTest::keyClick(history.SearchField(), Qt::Key_Escape);
    EXPECT_EQ(history.SearchField()->text(), "");
    EXPECT_EQ(history.VisibleCount(), 3);
    QTest::keyClicks(history.SearchField(), "nothing like it");
    EXPECT_EQ(history.VisibleCount(), 0);
    // Chosen is null when the search leaves no row, so its callers have to check before they read
    // the entry.
    EXPECT_EQ(history.Chosen(), nullptr);
    EXPECT_FALSE(history.findChild<QPushButton*>("use")->isEnabled());
    // Escape with an empty search closes the window.
    history.SearchField()->clear();
    QTest::keyClick(history.SearchField(), Qt::Key_Escape);
    EXPECT_FALSE(history.isVisible());
}

TEST_F(HistoryWindowTest, AResultIsUsedInTheBaseTheCalculatorShowsNowAndAnErrorCannotBeUsed) {
    OpenShown();
    // The base is switched between the two calculations, so the tape holds one entry in base 16
    // and one in base 10.
    Calc().PressButton(kBtnNumberBase, 16);
    Type("F+F=");  // 1E
    Calc().PressButton(kBtnNumberBase, 10);
    Type("1/0=");
    CHistoryWindow& history = OpenHistory();
    ASSERT_EQ(Rows(history), (std::vector<std::string>{"F+F = 1E", "1÷0 = infinity"}));
    EXPECT_FALSE(history.findChild<QPushButton*>("use")->isEnabled());
    // The disabled button is not the only guard: UseChosen itself refuses an error and returns
    // false.
    EXPECT_FALSE(history.UseChosen());
    QTest::keyClick(history.List(), Qt::Key_Up);
    EXPECT_TRUE(history.UseChosen());
    // The entry remembers its own base, so 1E is read as base 16 and shown in the current base 10:
    // 16 + 14 = 30.
    EXPECT_EQ(DisplayText(), "30");
}

TEST_F(HistoryWindowTest, AConversionSentToTheCalculatorIsKept) {
    CMainWindow& window = OpenShown();
    Type(
        "\x1B"
        "2");
    // Default groups: the unit converter is at position 6, distance from miles to kilometres.
    PostAppMessage(&window, WM_GROUP_MENU, 6, 0);
    Settle();
    QWidget* view = Group(kUnitConverterCode);
    ASSERT_NE(view, nullptr);
    // The point lies in the lower value row of the converter views, which spans x 48 to 237 and y
    // 94 to 131. Clicking there sends the result to the calculator.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, 110));  // the result row
    ASSERT_EQ(FileEntries().size(), 1u);
    EXPECT_EQ(FileEntries()[0].substr(0, 2), "2 ");
    // Only the shape "2 ... to ..." is checked, which leaves the wording of the units free.
    EXPECT_NE(FileEntries()[0].find(" to "), std::string::npos) << FileEntries()[0];
    // The 3 skips the length of " = ", leaving the result, which must equal what the calculator
    // received.
    EXPECT_EQ(FileEntries()[0].substr(FileEntries()[0].find(" = ") + 3), DisplayText());
}

TEST_F(HistoryWindowTest, KeepHistoryOffClearsTheTapeAndKeepsNothingUntilItIsOnAgain) {
    OpenShown();
    Type("1+2=");
    CHistoryWindow& history = OpenHistory();
    ASSERT_EQ(Rows(history).size(), 1u);
    // The change is made in memory and takes effect through ApplyLiveSettings, with the history
    // window still open, so its rows must empty along with the file.
    Settings().KeepHistory = 0;
    Window().ApplyLiveSettings();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TapeFile())));
    EXPECT_TRUE(Rows(history).empty());
    Type("3+4=");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TapeFile())));
    EXPECT_TRUE(Rows(history).empty());

    Settings().KeepHistory = 1;
    Window().ApplyLiveSettings();
    Type("5+6=");
    // Only the new entry is there: neither 1+2 nor 3+4 was held back in memory and written later.
    EXPECT_EQ(FileEntries(), (std::vector<std::string>{"5+6 = 11"}));
}

TEST_F(HistoryWindowTest, AStartWithKeepHistoryOffClearsWhatAnEarlierRunKept) {
    // The fields are separated by tabs: time, mode, base and expression, then two for the result
    // and its plain value, which are equal here.
    WriteFile(TapeFile(), "2025-01-01T00:00:00Z\t3\t10\t1+1\t2\t2\n");
    Store("General", "KeepHistory", 0);
    OpenShown();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TapeFile())));
}

TEST_F(HistoryWindowTest, ADamagedTapeFileShowsItsGoodEntries) {
    // The second line has no fields at all and the third has 9 as its mode; both are dropped. The
    // last one, with mode 0 and base 16, is kept, so a bad line does not stop the reading of those
    // after it.
    WriteFile(TapeFile(),
              "2025-01-01T00:00:00Z\t3\t10\t1+1\t2\t2\n"
              "\xFF\xFE garbage\n"
              "2025-01-01T00:00:05Z\t9\t10\t2+2\t4\t4\n"
              "2025-01-01T00:00:09Z\t0\t16\tA+1\tB\tB\n");
    OpenShown();
    CHistoryWindow& history = OpenHistory();
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"1+1 = 2", "A+1 = B"}));
    Type("2*3=");
    EXPECT_EQ(FileEntries(), (std::vector<std::string>{"1+1 = 2", "A+1 = B", "2×3 = 6"}));
}

TEST_F(HistoryWindowTest, TheWindowIsAccessibleThroughItsStandardWidgets) {
    OpenShown();
    Type("2+3=");
    CHistoryWindow& history = OpenHistory();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(history.List());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "History");
    // The row count is asserted first, because the first child is read right after it.
    ASSERT_GE(list->childCount(), 1);
    QAccessibleInterface* row = list->child(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), "2+3 = 5");
    // Only the start is compared; the mode and base are known here, while the text goes on after
    // them.
    EXPECT_TRUE(row->text(QAccessible::Description).startsWith("Chain, Decimal, "));
    QAccessibleInterface* search = QAccessible::queryAccessibleInterface(history.SearchField());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->text(QAccessible::Name), "Search the history");
    for (const char* name : {"use", "copyResult", "copyExpression", "delete", "clearAll"}) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(history.findChild<QPushButton*>(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->role(), QAccessible::Button) << name;
        // The name is what a screen reader speaks, so a button must not be left without one.
        EXPECT_FALSE(button->text(QAccessible::Name).isEmpty()) << name;
    }
}

TEST_F(HistoryWindowTest, F1InTheWindowOpensTheHistoryTopic) {
    OpenShown();
    CHistoryWindow& history = OpenHistory();
    QTest::keyClick(history.List(), Qt::Key_F1);
    // The fixture records the help requests, and the fragment tells which topic was asked for.
    ASSERT_EQ(m_helpOpened.size(), 1u);
    EXPECT_EQ(m_helpOpened[0].fragment(), "History");
}

TEST_F(HistoryWindowTest, TheWindowTakesTheSkinsDisplayColours) {
    for (const char* skin : {"default.ini", "Dark.ini"}) {
        // The skin is chosen before the start, so each pass is a full run of its own and has to be
        // closed before the next one begins.
        StoreString("General", "IniFile", skin);
        OpenShown();
        CHistoryWindow& history = OpenHistory();
        const QPalette palette = history.List()->palette();
        const HistoryStyle style = HistoryStyle::Read(Objects().skin);
        // The expected colour is worked out from the skin's own background picture, so redrawing a
        // skin does not break the test.
        const QColor display =
            HistoryStyle::DisplayColor(Objects().skin.Pictures().background->Image());
        EXPECT_EQ(palette.color(QPalette::Base), display) << skin;
        EXPECT_EQ(palette.color(QPalette::Text), style.text) << skin;
        // The ratio runs from 1 for equal colours to 21 for black on white, so this is a lower
        // limit that both skins must meet.
        EXPECT_GE(
            HistoryStyle::Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)),
            3.0)
            << skin;
        CloseWindow();
    }
}

TEST_F(HistoryWindowTest, TheSkinsHistoryKeysComeFirstAndUnreadableTextBecomesBlackOrWhite) {
    const std::string skinFile = m_folder + "Skins/default.ini";
    // The section is added to the end of the skin's existing text, which is read in full before
    // the file is written over. This has to happen before the start for the window to pick it up.
    WriteFile(skinFile, ReadFile(skinFile) +
                            "[History]\r\nBackColor=10,20,30\r\nTextColor=250,240,230\r\n"
                            "SelectColor=255,200,0\r\nTextFont=DejaVu Serif\r\n");
    OpenShown();
    CSkinResources& skin = Objects().skin;
    HistoryStyle style = HistoryStyle::Read(skin);
    EXPECT_EQ(style.background, QColor(10, 20, 30));
    EXPECT_EQ(style.text, QColor(250, 240, 230));
    EXPECT_EQ(style.highlight, QColor(255, 200, 0));
    EXPECT_EQ(style.highlightedText, QColor(10, 20, 30));  // the background, which reads on it
    EXPECT_EQ(style.face, "DejaVu Serif");
    CHistoryWindow& history = OpenHistory();
    EXPECT_EQ(history.List()->palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(history.List()->palette().color(QPalette::Highlight), QColor(255, 200, 0));
    EXPECT_EQ(history.List()->font().family(), "DejaVu Serif");

    // Colours the background would swallow.
    skin.SetSkinString("History", "TextColor", "12,22,32");
    // The loaded skin is changed in memory, so the style has to be read again. Both colours are
    // only 2 away from the background 10,20,30 in each channel.
    skin.SetSkinString("History", "SelectColor", "12,22,32");
    style = HistoryStyle::Read(skin);
    // The background is dark, so white is the replacement that can be read.
    EXPECT_EQ(style.text, QColor(Qt::white));
    // The selection colour is kept as the skin gives it; only the text drawn on it is replaced.
    EXPECT_EQ(style.highlight, QColor(12, 22, 32));
    EXPECT_EQ(style.highlightedText, QColor(Qt::white));
}

TEST(HistoryStyle, TheDisplayColourIsWhatMostOfTheDisplayStripShows) {
    QImage picture(240, 296, QImage::Format_RGB32);
    // The red area left below the strip is 240 × 242 = 58080 pixels, more than the whole strip, so
    // counting over the entire picture would answer red.
    picture.fill(qRgb(200, 0, 0));  // the keypad and the band
    for (int y = 0; y < 54; ++y) {
        for (int x = 0; x < 240; ++x) {
            // Mostly one light colour, a border of another and the display's text in a third.
            const bool border = x < 4 || y < 4;
            // The strip has 240 × 54 = 12960 pixels. The border takes 1160 and this text block 99
            // × 19 = 1881, which leaves 9919 for the light colour.
            const bool text = x > 100 && x < 200 && y > 30 && y < 50;
            picture.setPixel(x, y,
                             border ? qRgb(0, 0, 90)
                             : text ? qRgb(20, 20, 20)
                                    : qRgb(240, 242, 236));
        }
    }
    // The answer must be exactly the light colour; an average of the strip would be pulled darker
    // by the border and the text.
    const QColor colour = HistoryStyle::DisplayColor(picture);
    EXPECT_EQ(colour.red(), 240);
    EXPECT_EQ(colour.green(), 242);
    EXPECT_EQ(colour.blue(), 236);
    // Pictures drawn at twice the size have a strip twice as high.
    EXPECT_EQ(HistoryStyle::DisplayColor(picture.scaled(480, 592)), colour);
    // An empty picture gives an invalid colour instead of a made-up one, so callers can test for
    // it.
    EXPECT_FALSE(HistoryStyle::DisplayColor(QImage()).isValid());
    EXPECT_DOUBLE_EQ(HistoryStyle::Contrast(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(HistoryStyle::Contrast(QColor(1, 2, 3), QColor(1, 2, 3)), 1.0);
}

}  // namespace
