// The main window's notification-area services without a desktop: where the notification area
// is taken to be, whether windows animate, the caption's flight, hiding and showing a window, and
// the help file's address.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/caption_animation.h"
#include "app/help.h"
#include "app/tray_icon.h"
#include "tests/skin/skin_test_base.h"

namespace {

class TrayIconTest : public SkinTest {
protected:
    // Returns nothing because ASSERT_TRUE can be used only in a void function. The content does
    // not matter to the tests, just that the file exists.
    void WriteHelpFile() {
        QFile file(QString::fromStdString(m_folder) + "Numvex.htm");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }

    // GoogleTest builds a new fixture for each test, so an animation override set in one test does
    // not reach the next.
    CTrayIcon m_tray;
};

TEST_F(TrayIconTest, TrayRectLiesInTheLowerRightOfTheWorkAreaWithoutAnIcon) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect tray = m_tray.GetTrayRect();
    EXPECT_TRUE(work.contains(tray)) << tray.x() << "," << tray.y();
    // QRect::right() is left + width - 1. In a work area of 800 by 800 at 0,0 the rectangle starts
    // at 650,770 and both its right and bottom are 799, the same as the area's.
    EXPECT_EQ(tray.right(), work.right());
    EXPECT_EQ(tray.bottom(), work.bottom());
    EXPECT_EQ(tray.width(), 150);
    EXPECT_EQ(tray.height(), 30);
}

TEST_F(TrayIconTest, AnimationFollowsTheOverrideAndIsOffWithoutAScreen) {
    EXPECT_EQ(m_tray.IsAnimationOn(), 0);  // the offscreen platform shows nothing
    m_tray.SetAnimationOverride(1);
    EXPECT_EQ(m_tray.IsAnimationOn(), 1);
    m_tray.SetAnimationOverride(0);
    EXPECT_EQ(m_tray.IsAnimationOn(), 0);
}

// Position and width move in a straight line from the window to the tray, while the height stays
// at 22 even though the tray rectangle is 24 high.
TEST_F(TrayIconTest, CaptionFliesFromTheWindowsCaptionToTheTray) {
    const QRect window(100, 50, 240, 320);
    const QRect tray(600, 570, 24, 24);
    EXPECT_EQ(CCaptionAnimation::FrameAt(window, tray, 0.0), QRect(100, 50, 240, 22));
    EXPECT_EQ(CCaptionAnimation::FrameAt(window, tray, 1.0), QRect(600, 570, 24, 22));
    const QRect middle = CCaptionAnimation::FrameAt(window, tray, 0.5);
    // Halfway, x is 100 + 500 / 2 = 350, y is 50 + 520 / 2 = 310 and the width is (240 + 24) / 2 =
    // 132.
    EXPECT_EQ(middle, QRect(350, 310, 132, 22));
    // Progress beyond 1.0 is held at the end, so a late frame cannot carry the caption past the
    // tray.
    EXPECT_EQ(CCaptionAnimation::FrameAt(window, tray, 7.0),
              CCaptionAnimation::FrameAt(window, tray, 1.0));
}

TEST_F(TrayIconTest, AnimatedHideAndShowEndWithTheWindowsStateAndRestoreLandsFirst) {
    // Without the override the offscreen platform has animation off and no flight would take
    // place.
    m_tray.SetAnimationOverride(1);
    QWidget window;
    window.resize(240, 296);
    window.show();
    m_tray.AnimateToTray(&window);
    // Hiding does not wait for the flight: the window is gone as soon as the call returns. Showing
    // does wait, which is why it is polled for below.
    EXPECT_TRUE(window.isHidden());
    m_tray.AnimateFromTray(&window);
    // The window appears when the caption has landed.
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 5000);
    // A hide during a flight back lands that flight first, so nothing shows afterwards.
    m_tray.AnimateFromTray(&window);
    m_tray.AnimateToTray(&window);
    EXPECT_TRUE(window.isHidden());
    // Waits longer than a whole flight, so that a show left over from the flight back would have
    // happened by now.
    QTest::qWait(CCaptionAnimation::kDurationMs + 100);
    EXPECT_TRUE(window.isHidden());
}

TEST_F(TrayIconTest, WithoutANotificationAreaNoIconIsAdded) {
    QWidget owner;
    m_tray.Add(&owner, 1074, QIcon());
    EXPECT_FALSE(m_tray.IsAdded());
    EXPECT_EQ(m_tray.Icon(), nullptr);
    // Remove has to cope with an icon that was never added.
    m_tray.Remove();
    EXPECT_FALSE(m_tray.IsAdded());
}

TEST_F(TrayIconTest, HelpOpensTheApplicationsHelpFileAtTheTopicsAnchor) {
    WriteHelpFile();
    std::vector<QUrl> opened;
    // Takes the place of the desktop's opener and records each address; returning true reports
    // that the help was shown.
    SetHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_EQ(OpenHelp(m_folder, "file:Numvex.htm#Currency Options"), 1);
    // An empty anchor and a null topic both open the file itself, with no fragment in the address.
    EXPECT_EQ(OpenHelp(m_folder, "file:Numvex.htm#"), 1);
    EXPECT_EQ(OpenHelp(m_folder, nullptr), 1);
    // The opener holds a reference to the local vector, so it has to be taken out before the test
    // ends.
    SetHelpOpener(nullptr);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].toLocalFile(), QString::fromStdString(m_folder) + "Numvex.htm");
    EXPECT_EQ(opened[0].fragment(), "Currency Options");
    // The space is kept in the decoded fragment and becomes %20 only in the encoded address.
    EXPECT_TRUE(opened[0].toString(QUrl::FullyEncoded).endsWith("#Currency%20Options"));
    EXPECT_FALSE(opened[1].hasFragment());
    EXPECT_FALSE(opened[2].hasFragment());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TrayIconTest, HelpThatCannotBeShownSaysSoAndNamesTheFile) {
    const std::string expected = "Unable to open the help file " + m_folder + "Numvex.htm";
    // Nothing on the desktop opens the file.
    WriteHelpFile();
    SetHelpOpener([](const QUrl&) { return false; });
    // The result is 1 even when the help could not be shown; the failure is seen in the message
    // alone.
    EXPECT_EQ(OpenHelp(m_folder, "file:Numvex.htm#Unit"), 1);
    // The file is missing: no browser is even asked.
    QFile::remove(QString::fromStdString(m_folder) + "Numvex.htm");
    bool asked = false;
    // The assignment is also the return value, so this opener would report success if it were
    // called.
    SetHelpOpener([&](const QUrl&) { return asked = true; });
    EXPECT_EQ(OpenHelp(m_folder, "file:Numvex.htm#Unit"), 1);
    SetHelpOpener(nullptr);
    EXPECT_FALSE(asked);
    // Each of the two failures gives one message, and both name the full path without the topic's
    // anchor.
    ASSERT_EQ(Messages().size(), 2u);
    for (const auto& [caption, text] : Messages()) {
        EXPECT_EQ(caption, "Numvex");
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
