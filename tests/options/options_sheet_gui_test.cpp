#include "options/options_sheet.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "options/check_list_ctrl.h"
#include "options/groups_page.h"
#include "tests/options/options_test_base.h"

namespace {

// The tabs whose page is on screen.
std::vector<int> ShownPages(const COptionsSheet& sheet) {
    std::vector<int> shown;
    for (int tab = 0; tab < COptionsSheet::kTabCount; ++tab) {
        if (sheet.Page(tab) != nullptr && sheet.Page(tab)->isVisible()) {
            shown.push_back(tab);
        }
    }
    return shown;
}

class OptionsSheetTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        ASSERT_TRUE(LoadShippedSkin()) << "build numvex_skins first";
    }
};

TEST_F(OptionsSheetTest, OpensOnCurrencyOnlyWhenAsked) {
    for (const bool onCurrency : {false, true}) {
        COptionsSheet sheet(Context(), onCurrency);
        sheet.show();
        const int expected = onCurrency ? COptionsSheet::kCurrencyTab : COptionsSheet::kGeneralTab;
        EXPECT_EQ(sheet.CurrentTab(), expected) << onCurrency;
        EXPECT_EQ(ShownPages(sheet), std::vector<int>{expected}) << onCurrency;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OptionsSheetTest, SixTabsInOrderShowingExactlyOnePageAtATime) {
    COptionsSheet sheet(Context(), false);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Numvex Options"));
    const QStringList texts = {"General", "Calculator", "Groups", "Customize", "Currency", "Skins"};
    ASSERT_EQ(sheet.Tabs()->count(), texts.size());
    for (int tab = 0; tab < texts.size(); ++tab) {
        EXPECT_EQ(sheet.Tabs()->tabText(tab), texts[tab]);
        EXPECT_NE(sheet.Page(tab), nullptr) << tab;
    }
    // As the user clicks the tabs: General, Skins, back to General, then every tab.
    const std::vector<int> clicks = {5, 0, 1, 2, 3, 4, 5, 0};
    for (const int tab : clicks) {
        QTest::mouseClick(sheet.Tabs()->tabBar(), Qt::LeftButton, {},
                          sheet.Tabs()->tabBar()->tabRect(tab).center());
        EXPECT_EQ(sheet.CurrentTab(), tab);
        EXPECT_EQ(ShownPages(sheet), std::vector<int>{tab}) << "after clicking tab " << tab;
    }
}

TEST_F(OptionsSheetTest, F1AsksTheHelpForTheTopicOfTheShownTab) {
    struct Case {
        int tab;
        const char* topic;
    };
    const Case cases[] = {
        {COptionsSheet::kGeneralTab, "file:Numvex.htm#General"},
        {COptionsSheet::kCalculatorTab, "file:Numvex.htm#Main_Contents"},
        {COptionsSheet::kGroupsTab, "file:Numvex.htm#Groups"},
        {COptionsSheet::kCustomizeTab, "file:Numvex.htm#Custom Options"},
        {COptionsSheet::kCurrencyTab, "file:Numvex.htm#Currency Options"},
        {COptionsSheet::kSkinsTab, "file:Numvex.htm#Skins"},
    };
    COptionsSheet sheet(Context(), false);
    sheet.show();
    for (const Case& c : cases) {
        EXPECT_STREQ(COptionsSheet::HelpTopic(c.tab), c.topic);
        sheet.Tabs()->setCurrentIndex(c.tab);
        m_helpUrls.clear();
        // Pressed on the page, the key travels up to the sheet as it would from any control.
        QTest::keyClick(sheet.Page(c.tab), Qt::Key_F1);
        ASSERT_EQ(m_helpUrls.size(), 1u) << c.topic;
        EXPECT_EQ(m_helpUrls[0].fileName(), QStringLiteral("Numvex.htm"));
        EXPECT_EQ(m_helpUrls[0].fragment().toStdString(),
                  std::string(c.topic).substr(std::string("file:Numvex.htm#").size()));
    }
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(OptionsSheetTest, EscapeClosesAndTheGroupsPageHasAppliedItsListBeforeExecReturns) {
    COptionsSheet sheet(Context(), false);
    auto* groups = dynamic_cast<CGroupsPage*>(sheet.Page(COptionsSheet::kGroupsTab));
    ASSERT_NE(groups, nullptr);
    // Algebra before Default.
    groups->List()->SetFocusedRow(1);
    groups->List()->MoveRow(1, 0);
    Settings().SelectedWindow = 3;
    QTimer::singleShot(0, &sheet, [&sheet] { QTest::keyClick(&sheet, Qt::Key_Escape); });
    sheet.exec();
    EXPECT_FALSE(sheet.isVisible());
    for (int tab = 0; tab < COptionsSheet::kTabCount; ++tab) {
        EXPECT_EQ(sheet.Page(tab), nullptr) << tab;
    }
    EXPECT_TRUE(m_host.groupsChanged);
    EXPECT_FALSE(m_host.skinChanged);
    EXPECT_EQ(Settings().MenuItem[0], 2);
    EXPECT_EQ(Settings().MenuItem[1], 1);
    EXPECT_EQ(Settings().NumberOfWindows, 9);
    EXPECT_EQ(Settings().SelectedWindow, 0);
}

TEST_F(OptionsSheetTest, ClosingWithoutChangesRaisesNeitherFlagNorChangesSettings) {
    const auto menu = Settings().MenuItem;
    Settings().SelectedWindow = 4;
    {
        COptionsSheet sheet(Context(), true);
        sheet.show();
        for (int tab = 0; tab < COptionsSheet::kTabCount; ++tab) {
            sheet.Tabs()->setCurrentIndex(tab);
        }
        sheet.close();
        EXPECT_FALSE(sheet.isVisible());
    }
    EXPECT_FALSE(m_host.skinChanged);
    EXPECT_FALSE(m_host.groupsChanged);
    EXPECT_EQ(Settings().MenuItem, menu);
    EXPECT_EQ(Settings().NumberOfWindows, 9);
    EXPECT_EQ(Settings().SelectedWindow, 4);
    EXPECT_EQ(Settings().IniFile, "default.ini");
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
