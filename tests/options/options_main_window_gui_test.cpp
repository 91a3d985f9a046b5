// The options sheet run from the main window's group menu, and what the main window does with
// what the sheet changed.
#include <algorithm>
#include <functional>
#include <string>

#include <QTest>
#include <QTimer>

#include "config/ini/ini_file.h"
#include "options/calculator_page.h"
#include "options/check_list_ctrl.h"
#include "options/customize_page.h"
#include "options/groups_page.h"
#include "options/options_sheet.h"
#include "options/skins_page.h"
#include "platform/app_message.h"
#include "skin/display_panel.h"
#include "skin/group_panel.h"
#include "tests/app/main_window_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using main_window_test::MainWindowTest;

// Runs a real options sheet inside a real main window. OpenWithSheet installs the runner,
// RunOptions opens the sheet through the group menu and hands it an action, and the tests then
// look at the window, the settings and the skin files. What the fixture members hold carries over
// between sheets of one test.
class OptionsFromMainWindowTest : public MainWindowTest {
protected:
    using Action = std::function<void(COptionsSheet&)>;

    CMainWindow& OpenWithSheet() {
        CMainWindow& window = OpenShown();
        // The window keeps this runner and calls it when the options command arrives. Capturing
        // the window by reference works because the runner is stored in the very window it refers
        // to.
        window.SetOptionsRunner([this, &window](bool onCurrency) {
            AppObjects& objects = Objects();
            // The context is put together anew for each sheet, so a sheet opened after a skin
            // change gets the current objects. The group order is the fixture's, which lets it
            // carry over from one sheet to the next.
            const OptionsContext context{
                objects.settings, objects.calculator, objects.Skin(),     window,
                m_groupOrder,     objects.currency,   objects.downloader, objects.rateState};
            COptionsSheet sheet(context, onCurrency, &window);
            // The tab is noted before the action runs, as the action may switch to another one.
            m_openedOn.push_back(sheet.CurrentTab());
            // exec() blocks until the sheet closes, so the work is queued first and runs inside
            // the sheet's own event loop. Closing afterwards is what lets exec() return; an ASSERT
            // that fails in the action leaves just the action, so the sheet still closes.
            QTimer::singleShot(0, &sheet, [this, &sheet] {
                if (m_action) {
                    m_action(sheet);
                }
                sheet.close();
            });
            sheet.exec();
        });
        return window;
    }

    // Chooses "Options..." in the group menu; the action works the sheet, which then closes.
    void RunOptions(const Action& action) {
        m_action = action;
        // Positions below GroupCount() choose a group and the options entry lies 2 past that
        // count, which is 11 with nine groups. The count is read at the time of the call because
        // the tests change it.
        PostAppMessage(&Window(), WM_GROUP_MENU, Window().GroupCount() + 2, 0);
        // The posted message is handled here, so the sheet opens, runs the action and closes
        // within this call. The action may refer to the caller's local variables, so it is dropped
        // straight afterwards.
        Settle();
        m_action = nullptr;
    }

    template <typename Page>
    static Page& PageOf(COptionsSheet& sheet, int tab) {
        // The tab must be the one that holds a Page, since the result is dereferenced.
        auto* page = dynamic_cast<Page*>(sheet.Page(tab));
        EXPECT_NE(page, nullptr) << tab;
        return *page;
    }
    static void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void ChooseSkin(COptionsSheet& sheet, const QString& name) {
        QListWidget* list = PageOf<CSkinsPage>(sheet, COptionsSheet::kSkinsTab).List();
        // An exact match is asked for and one hit demanded, so a skin whose name merely contains
        // the text cannot be chosen by mistake.
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found[0]);
    }
    // Puts a button of a source group at a position of the custom group shown in the page.
    static void AddButton(COptionsSheet& sheet, int position, const char* group,
                          const char* button) {
        auto& page = PageOf<CCustomizePage>(sheet, COptionsSheet::kCustomizeTab);
        // The offset moves the point from the position's corner to its inside, and ToWidget then
        // converts it to the widget's coordinates. This click picks the target position, so it has
        // to come before Add.
        const QPoint at = page.Positions().at(position) + QPoint(3, 3);
        QTest::mouseClick(&page, Qt::LeftButton, {}, CCustomizePage::ToWidget(at));
        auto* source = page.findChild<QComboBox*>("sourceGroup");
        // The group is set before the button is looked up, so that the search runs in the list
        // belonging to that group.
        source->setCurrentIndex(source->findText(QString::fromLatin1(group)));
        auto* buttons = page.findChild<QComboBox*>("sourceButton");
        buttons->setCurrentIndex(buttons->findText(QString::fromLatin1(button)));
        QTest::mouseClick(page.findChild<QPushButton*>("add"), Qt::LeftButton);
    }
    std::string OnDisk(const std::string& iniFile, const char* section, const char* key) {
        // The file is read afresh, so the answer is what was saved and not what the skin holds in
        // memory. A file that does not load and a missing key both give "<absent>".
        CIniFile file;
        std::string value = "<absent>";
        if (file.Load(m_folder + "Skins/" + iniFile)) {
            file.GetString(&value, section, key, "<absent>");
        }
        return value;
    }

    Action m_action;
    GroupOrder m_groupOrder = InitialGroupOrder();
    std::vector<int> m_openedOn;
};

TEST_F(OptionsFromMainWindowTest, TheSheetOpensOnCurrencyOnlyWhileTheCurrencyConverterIsShown) {
    CMainWindow& window = OpenWithSheet();
    RunOptions(nullptr);
    // Default groups: the currency converter is at position 7.
    PostAppMessage(&window, WM_GROUP_MENU, 7, 0);
    Settle();
    // Positions count from 0 and codes from 1 in the default menu, so position 7 shows code 8.
    ASSERT_EQ(window.CurrentCode(), 8);
    RunOptions(nullptr);
    EXPECT_EQ(m_openedOn,
              (std::vector<int>{COptionsSheet::kGeneralTab, COptionsSheet::kCurrencyTab}));
    // Nothing changed: the current group stays.
    EXPECT_EQ(window.CurrentCode(), 8);
}

// Keeps the texts the display asks to be drawn.
class DisplayTexts : public ISkinTextSink {
public:
    void OnSkinText(const SkinTextRecord& record) override { texts.push_back(record.text); }
    bool Has(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<std::string> texts;
};

TEST_F(OptionsFromMainWindowTest, RegionalNumbersShowOnTheDisplayWhileTheSheetIsStillOpen) {
    OpenWithSheet();
    Settings().RegionalSettings = 0;
    Calc().SetValue("1234567");
    DisplayTexts shown;
    // The sink is a local object, so it must be taken off the skin again before this test returns.
    Objects().skin.SetTextSink(&shown);
    bool before = false;
    bool after = false;
    RunOptions([&](COptionsSheet& sheet) {
        CDisplayPanel* display = Window().Windows().display;
        display->repaint();
        before = shown.Has("1234567");
        Click(sheet.findChild<QCheckBox*>("regionalSettings"));
        shown.texts.clear();
        // The repaint is forced here, so this test is about the text that gets drawn; whether the
        // page asks for the repaint itself is left to the next test.
        display->repaint();
        // The user's format, as the fixed locale of the test gives it.
        after = shown.Has("1,234,567.00");
    });
    Objects().skin.SetTextSink(nullptr);
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
    EXPECT_EQ(Settings().RegionalSettings, 1);
}

// Each option that changes how the value is shown repaints the display on its own, while the
// sheet is still open: nothing but the event loop runs between the click and the check.
TEST_F(OptionsFromMainWindowTest, NotationAndModeRepaintTheDisplayWhileTheSheetIsStillOpen) {
    for (const char* button : {"notationScientific", "notationEngineering", "modeRpn"}) {
        OpenWithSheet();
        // A calculator mode survives a restart, so the one chosen in the previous round would
        // still be set. Starting from chain mode and notation 0 makes every button in the list a
        // real change.
        Calc().SetCalcMode(kModeChain);
        Calc().SetNotation(0);
        Calc().SetValue("1234567");
        Window().Windows().display->repaint();
        DisplayTexts shown;
        Objects().skin.SetTextSink(&shown);
        std::string full;
        std::string digits;
        std::string exponent;
        RunOptions([&](COptionsSheet& sheet) {
            Click(sheet.findChild<QRadioButton*>(button));
            Calc().GetDisplayTexts(&full, &digits, &exponent, true, false);
            // Texts drawn up to now are thrown away, so what counts is a repaint that is still
            // pending and that processEvents carries out.
            shown.texts.clear();
            QCoreApplication::processEvents();
        });
        Objects().skin.SetTextSink(nullptr);
        // If the option left the text as it was, the check below could not tell an old drawing
        // from a new one.
        EXPECT_NE(full, "1234567") << button;
        // A number with an exponent is drawn as its digits and its exponent.
        EXPECT_TRUE(shown.Has(exponent.empty() ? full : digits))
            << button << ": the display was not repainted to show " << full;
        CloseWindow();
    }
}

TEST_F(OptionsFromMainWindowTest, ChangedGroupsRebuildTheMenuAndThePanelsFromTheFirstGroup) {
    CMainWindow& window = OpenWithSheet();
    // The window is moved off the first group so that the return to group 0 after the change can
    // be seen.
    PostAppMessage(&window, WM_GROUP_MENU, 2, 0);
    Settle();
    RunOptions([](COptionsSheet& sheet) {
        CCheckListCtrl* list = PageOf<CGroupsPage>(sheet, COptionsSheet::kGroupsTab).List();
        // Untick Trigonometry 2, Tip Calculator and Custom 1, then Memory to the top.
        for (const int row : {3, 4, 8}) {
            list->SetRowImage(row, CCheckListCtrl::kUnticked);
        }
        // With the focus on row 5, Memory, moveTop puts it in front of the five other groups still
        // ticked.
        list->SetFocusedRow(5);
        QTest::mouseClick(sheet.findChild<QPushButton*>("moveTop"), Qt::LeftButton);
    });
    EXPECT_EQ(Settings().NumberOfWindows, 6);
    EXPECT_EQ(window.GroupCount(), 6);
    // The menu holds the six groups followed by six further entries.
    EXPECT_EQ(Objects().groupMenu.count, 6 + 6);
    EXPECT_EQ(Objects().groupMenu.Item(0)->text, "Memory");
    EXPECT_EQ(Settings().SelectedWindow, 0);
    EXPECT_EQ(window.CurrentCode(), 6);
    ASSERT_NE(Group(6), nullptr);
    EXPECT_FALSE(Group(6)->isHidden());
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(OptionsFromMainWindowTest, AnotherSkinIsLoadedOnlyAfterTheOldOneKeptItsCustomEdits) {
    CMainWindow& window = OpenWithSheet();
    PostAppMessage(&window, WM_GROUP_MENU, 3, 0);
    Settle();
    const std::string darkBefore = OnDisk("Dark.ini", "Custom1", "Btn1");
    RunOptions([](COptionsSheet& sheet) {
        // The edit comes before the skin change in the same sheet, so it belongs to the default
        // skin and must be saved there before Dark is loaded.
        AddButton(sheet, 0, "Default", "Pi");
        ChooseSkin(sheet, QStringLiteral("Dark"));
    });
    EXPECT_EQ(OnDisk("default.ini", "Custom1", "Btn1"), "Pi");
    EXPECT_EQ(OnDisk("Dark.ini", "Custom1", "Btn1"), darkBefore);
    EXPECT_EQ(Settings().IniFile, "Dark.ini");
    EXPECT_EQ(Objects().skin.SkinFolder(), m_folder + "Skins/Dark/");
    // The fallback here is empty while OnDisk uses "<absent>", so the comparison holds only if
    // Dark.ini really defines this key.
    EXPECT_EQ(Objects().skin.GetSkinString("Custom1", "Btn1", ""), darkBefore);
    EXPECT_EQ(Settings().SelectedWindow, 0);
    EXPECT_EQ(window.CurrentCode(), 1);
    ASSERT_NE(Group(9), nullptr);
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(OptionsFromMainWindowTest, WhatANewUserSetsIsThereAfterExitAndANewStart) {
    OpenWithSheet();
    RunOptions([](COptionsSheet& sheet) {
        Click(PageOf<CCalculatorPage>(sheet, COptionsSheet::kCalculatorTab)
                  .findChild<QRadioButton*>("modeRpn"));
        // Six groups: Constants first, then Default, Algebra, Trigonometry 1, Memory, Custom 1.
        CCheckListCtrl* list = PageOf<CGroupsPage>(sheet, COptionsSheet::kGroupsTab).List();
        // These rows are Trigonometry 2, Tip Calculator, Unit Converter and Currency Converter.
        // Nine less four, plus Constants from row 11, leaves six.
        for (const int row : {3, 4, 6, 7}) {
            list->SetRowImage(row, CCheckListCtrl::kUnticked);
        }
        list->SetRowImage(11, CCheckListCtrl::kTicked);
        list->SetFocusedRow(11);
        QTest::mouseClick(sheet.findChild<QPushButton*>("moveTop"), Qt::LeftButton);
        AddButton(sheet, 0, "Trig1", "Sin");
        AddButton(sheet, 1, "Trig1", "Cos");
        AddButton(sheet, 2, "Trig1", "Tan");
    });
    // Going to another skin and back makes the default skin load again, so the three added buttons
    // must have come through its file to be there afterwards.
    RunOptions([](COptionsSheet& sheet) { ChooseSkin(sheet, QStringLiteral("Dark")); });
    EXPECT_EQ(Settings().IniFile, "Dark.ini");
    RunOptions([](COptionsSheet& sheet) { ChooseSkin(sheet, QStringLiteral("default")); });
    EXPECT_EQ(Settings().IniFile, "default.ini");
    EXPECT_EQ(Objects().skin.GetSkinString("Custom1", "Btn3", ""), "Tan");
    CloseWindow();

    // A second start sees nothing of the first window's state except what was stored, so the
    // checks from here on cover both saving and loading.
    CMainWindow& window = Open();
    EXPECT_EQ(Calc().GetCalcMode(), 4);
    EXPECT_EQ(Settings().IniFile, "default.ini");
    EXPECT_EQ(window.GroupCount(), 6);
    const std::vector<int> menu(Settings().MenuItem.begin(), Settings().MenuItem.begin() + 6);
    EXPECT_EQ(menu, (std::vector<int>{13, 1, 2, 3, 6, 9}));
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others are then converted to it.
    for (const auto& [key, value] : {std::pair{"Btn1", "Sin"}, {"Btn2", "Cos"}, {"Btn3", "Tan"}}) {
        EXPECT_EQ(OnDisk("default.ini", "Custom1", key), value);
        EXPECT_EQ(Objects().skin.GetSkinString("Custom1", key, ""), value);
    }
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(OptionsFromMainWindowTest, UntickingKeepHistoryClearsTheTapeAtOnceAndKeepsNothingMore) {
    OpenWithSheet();
    const QString tape = QString::fromStdString(m_folder + "History.txt");
    for (char c : std::string("2+3=")) {
        QTest::keyClick(&Window(), c);
    }
    // The tape has to exist before the box is unticked, or its absence later would prove nothing.
    ASSERT_TRUE(QFile::exists(tape));
    bool goneWhileOpen = false;
    RunOptions([&](COptionsSheet& sheet) {
        auto* box = sheet.Page(COptionsSheet::kGeneralTab)->findChild<QCheckBox*>("keepHistory");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        Click(box);
        // This is read inside the action, while the sheet is still open, so clearing the tape on
        // closing would not be enough.
        goneWhileOpen = !QFile::exists(tape);
    });
    EXPECT_TRUE(goneWhileOpen);
    EXPECT_EQ(Settings().KeepHistory, 0);
    // A second calculation after the option is off must not bring the file back.
    for (char c : std::string("4+5=")) {
        QTest::keyClick(&Window(), c);
    }
    EXPECT_FALSE(QFile::exists(tape));
    CloseWindow();
    // The stored value is read after the window has closed, which shows that the choice outlasts
    // the session.
    EXPECT_EQ(ReadStored("General", "KeepHistory"), 0);
}

}  // namespace
