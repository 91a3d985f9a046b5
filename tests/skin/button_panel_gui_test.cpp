/*
 * Builds keypad and group panels from small fixture skins and checks which buttons they get, where
 * these lie, what is painted and what is reported. A test alters the skin's texts, loads the skin
 * and then creates the panels, which read the loaded skin, so changes must come before loading
 * unless a reload is the point. Problems are collected as caption and text pairs, while button
 * presses are posted to the message window and arrive once events are processed. Sections count
 * buttons and coordinates from one, the button set from zero.
 */
#include <QCoreApplication>
#include <QTest>

#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_test_base.h"

using skin_fixture::BackgroundPixel;
using skin_fixture::FacePixel;
using skin_fixture::FixtureSkin;
using skin_fixture::kLarge;
using skin_fixture::kSmall;
using skin_fixture::MessageWindow;

namespace {

// A grey with 140 in each component, as the check of a panel without a background shows.
constexpr uint32_t kPanelColor = window_layout::kPanelColor;

}  // namespace

class ButtonPanelTest : public SkinTest {
protected:
    // Stands in for the main window and records what the panels post to it. It outlives the
    // panels, which are locals of the tests.
    MessageWindow m_window;
};

// For a group the step from large to small cells lies between 11 and 12 buttons. The keypad
// ignores that limit, even with 30.
TEST_F(ButtonPanelTest, TwelveButtonsMakeAGroupSmallButTheKeypadIsAlwaysLarge) {
    FixtureSkin skin;
    // The keypad with 30 buttons still uses the large cells.
    skin.skinFile.Set("MainLocations", "NumberOfButtons", "30");
    // The fixture names 20 keypad buttons. Without these entries the 21st would have no name and
    // building would stop there.
    for (int i = 21; i <= 30; ++i) {
        skin.skinFile.Set("Main", "Btn" + std::to_string(i), "K1");
    }
    ASSERT_TRUE(Load(skin));
    CKeypadPanel keypad(Context(), Skin().Pictures().background, kPanelColor, "Main", &m_window);
    EXPECT_EQ(keypad.Buttons().Count(), 30);
    EXPECT_FALSE(keypad.Buttons().Button(29).IsSmall());
    EXPECT_EQ(keypad.Buttons().Button(29).ButtonRect().Width(), kLarge.buttonW);

    CGroupPanel eleven(Context(), Skin().Pictures().background, kPanelColor, &m_window);
    ASSERT_TRUE(eleven.LoadGroup("Default"));
    EXPECT_EQ(eleven.Buttons().Count(), 11);
    EXPECT_FALSE(eleven.Buttons().Button(0).IsSmall());
    EXPECT_EQ(eleven.Buttons().Button(0).ButtonRect().Height(), kLarge.buttonH);

    CGroupPanel twelve(Context(), Skin().Pictures().background, kPanelColor, &m_window);
    ASSERT_TRUE(twelve.LoadGroup("Algebra"));
    EXPECT_EQ(twelve.Buttons().Count(), 12);
    EXPECT_TRUE(twelve.Buttons().Button(11).IsSmall());
    const SkinRect& label = twelve.Buttons().Button(0).LabelRect();
    // The label starts at the button's corner (5, 10) plus the small offset, and right and bottom
    // are that start plus the label's size.
    EXPECT_EQ(label, (SkinRect{5 + skin_fixture::kSmallOffsetX, 10 + skin_fixture::kSmallOffsetY,
                               5 + skin_fixture::kSmallOffsetX + kSmall.labelW,
                               10 + skin_fixture::kSmallOffsetY + kSmall.labelH}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ButtonPanelTest, AnAbsentCoordinateRepeatsThePreviousOne) {
    FixtureSkin skin;
    // Coord2 belongs to button index 1. Index 2 has lost its own entry and must land on the same
    // spot, while index 3 shows that a later entry takes effect again.
    skin.skinFile.Set("LargeButtonLocations", "Coord2", "10,10");
    skin.skinFile.Remove("LargeButtonLocations", "Coord3");
    skin.skinFile.Set("LargeButtonLocations", "Coord4", "50,10");
    skin.skinFile.Remove("LargeButtonLocations", "Coord1");
    ASSERT_TRUE(Load(skin));
    CGroupPanel panel(Context(), nullptr, kPanelColor, &m_window);
    ASSERT_TRUE(panel.LoadGroup("Default"));
    EXPECT_EQ(panel.Buttons().Button(0).ButtonRect().left, 0);  // the first defaults to 0,0
    EXPECT_EQ(panel.Buttons().Button(0).ButtonRect().top, 0);
    // Taken over from Coord2: 10 + 40 gives the right edge and 10 + 24 the bottom, so both edges
    // are exclusive.
    EXPECT_EQ(panel.Buttons().Button(2).ButtonRect(), (SkinRect{10, 10, 50, 34}));
    EXPECT_EQ(panel.Buttons().Button(3).ButtonRect(), (SkinRect{50, 10, 90, 34}));
}

TEST_F(ButtonPanelTest, TheLowerIndexTakesAPressInAnOverlapAndTheHigherIsPaintedOnTop) {
    FixtureSkin skin;
    skin.skinFile.Set("LargeButtonLocations", "Coord1", "0,0");
    skin.skinFile.Set("LargeButtonLocations", "Coord2", "20,10");  // K1, the other style
    ASSERT_TRUE(Load(skin));
    CGroupPanel panel(Context(), nullptr, kPanelColor, &m_window);
    ASSERT_TRUE(panel.LoadGroup("Default"));
    // Button 0 covers (0, 0) to (40, 24) and button 1 covers (20, 10) to (60, 34), so (30, 20)
    // lies in both. The search for a press must stop at the first hit, while painting goes on so
    // that the later button covers the earlier.
    panel.Buttons().OnLButtonDown(30, 20);
    EXPECT_TRUE(panel.Buttons().HasCapture());
    EXPECT_EQ(panel.Buttons().CapturedIndex(), 0);
    EXPECT_TRUE(panel.Buttons().Button(0).IsPressed());
    EXPECT_FALSE(panel.Buttons().Button(1).IsPressed());
    panel.Buttons().OnLButtonUp(30, 20);
    EXPECT_FALSE(panel.Buttons().HasCapture());

    const QImage image = panel.Compose(QRect(0, 0, 240, 80));
    // Also inside both buttons, and the two have different styles, so the colour tells which was
    // painted last.
    EXPECT_EQ(image.pixel(36, 14), FacePixel(1, false));  // button 2 over button 1
    EXPECT_EQ(image.pixel(5, 5), FacePixel(0, false));
    // The press was posted, not sent, so nothing is recorded before this call.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window.received.size(), 1u);
    // One press and release give a single message, from the button that had the capture.
    EXPECT_EQ(m_window.received[0], (MessageWindow::Received{WM_BUTTON_PRESS, 0, 0}));
}

TEST_F(ButtonPanelTest, PanelsShowTheirRowsOfTheBackgroundOrTheirPlainColour) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CKeypadPanel keypad(Context(), Skin().Pictures().background, kPanelColor, "Main", &m_window);
    CGroupPanel group(Context(), Skin().Pictures().background, kPanelColor, &m_window);
    ASSERT_TRUE(group.LoadGroup("Default"));
    CGroupPanel plain(Context(), nullptr, kPanelColor, &m_window);
    ASSERT_TRUE(plain.LoadGroup("Default"));

    // (2, 2) of each panel lies outside every button.
    EXPECT_EQ(keypad.Compose(QRect(0, 0, 240, 162)).pixel(2, 2), BackgroundPixel(2, 136));
    EXPECT_EQ(group.Compose(QRect(0, 0, 240, 80)).pixel(2, 2), BackgroundPixel(2, 56));
    EXPECT_EQ(plain.Compose(QRect(0, 0, 240, 80)).pixel(2, 2), qRgb(140, 140, 140));
    // A partial repaint composes only its rectangle, from the matching rows.
    const QImage part = keypad.Compose(QRect(100, 150, 40, 12));
    EXPECT_EQ(part.size(), QSize(40, 12));
    // The image starts at the rectangle's corner, so its pixel (0, 11) is panel pixel (100, 161),
    // which shows background row 295.
    EXPECT_EQ(part.pixel(0, 11), BackgroundPixel(100, 134 + 161));
}

TEST_F(ButtonPanelTest, ARelayedButtonReachesTheMainWindowAsAButtonPress) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CGroupPanel group(Context(), nullptr, kPanelColor, &m_window);
    CKeypadPanel keypad(Context(), nullptr, kPanelColor, "Main", &m_window);
    // Goes to the panel, not the window. The panel must pass both numbers on unchanged under the
    // other message.
    PostAppMessage(&group, WM_RELAY_BUTTON, 3, 7);
    PostAppMessage(&keypad, WM_RELAY_BUTTON, 8, 1);
    QCoreApplication::processEvents();
    // The first round delivers the relay to the panels. The second leaves room for what they post
    // in turn.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window.received.size(), 2u);
    EXPECT_EQ(m_window.received[0], (MessageWindow::Received{WM_BUTTON_PRESS, 3, 7}));
    EXPECT_EQ(m_window.received[1], (MessageWindow::Received{WM_BUTTON_PRESS, 8, 1}));
}

TEST_F(ButtonPanelTest, ZeroButtonsAreReportedAndThePanelShowsItsBackgroundOnly) {
    FixtureSkin skin;
    // The number of buttons comes from the section that Location names, so without it the count is
    // zero and the group cannot load.
    skin.skinFile.Remove("Default", "Location");  // finds no coordinate section
    ASSERT_TRUE(Load(skin));
    CGroupPanel panel(Context(), Skin().Pictures().background, kPanelColor, &m_window);
    EXPECT_FALSE(panel.LoadGroup("Default"));
    ASSERT_EQ(Messages().size(), 1u);
    // Caption and text really are this way round.
    EXPECT_EQ(Messages()[0].first, "Num of Buttons = 0");
    EXPECT_EQ(Messages()[0].second, "Error");
    EXPECT_EQ(panel.Buttons().Count(), 0);
    const QImage image = panel.Compose(QRect(0, 0, 240, 80));
    // This point lies inside the first button of the usual layout, so seeing background row 54 +
    // 20 here shows that no face was drawn.
    EXPECT_EQ(image.pixel(20, 20), BackgroundPixel(20, 74));
}

TEST_F(ButtonPanelTest, AFailingButtonIsReportedAndNoneAfterItIsBuilt) {
    FixtureSkin skin;
    // Btn4 is index 3, the number the message gives.
    skin.skinFile.Set("Default", "Btn4", "Missing");
    ASSERT_TRUE(Load(skin));
    CGroupPanel panel(Context(), nullptr, kPanelColor, &m_window);
    EXPECT_FALSE(panel.LoadGroup("Default"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "Error");
    EXPECT_EQ(Messages()[0].second, "Button Name: Missing\nIndex: 3\n Num of Buttons: 11");
    // The count stays at the planned 11 although three buttons were built. It does not say how
    // many are usable, so IsCreated must be asked for each.
    EXPECT_EQ(panel.Buttons().Count(), 11);
    EXPECT_TRUE(panel.Buttons().Button(2).IsCreated());
    EXPECT_FALSE(panel.Buttons().Button(3).IsCreated());
    EXPECT_FALSE(panel.Buttons().Button(4).IsCreated());
    // Button 5's place takes no press.
    const SkinRect r = {(4 % 6) * 40, 8, (4 % 6) * 40 + 40, 32};
    // Index 4 would lie at (160, 8) to (200, 32), and the press goes to (180, 28). A place without
    // a created button must not take the capture.
    panel.Buttons().OnLButtonDown(r.left + 20, r.top + 20);
    EXPECT_FALSE(panel.Buttons().HasCapture());
}

TEST_F(ButtonPanelTest, AFailingPictureIsReportedAgainByTheRetry) {
    FixtureSkin skin;
    skin.SetButton("Broken", 0, 0, 0, 0);
    // The group has 11 buttons and so uses the large cells, which makes the large picture the one
    // that is missed.
    skin.buttonFile.Set("Broken", "BtnImageLarge", "gone.png");
    skin.skinFile.Set("Default", "Btn2", "Broken");
    ASSERT_TRUE(Load(skin));
    CGroupPanel panel(Context(), nullptr, kPanelColor, &m_window);
    EXPECT_FALSE(panel.LoadGroup("Default"));
    const std::string missing = "Unable to load File: " + m_folder + "Skins/test/gone.png";
    // Picture, button, picture again: the retry repeats the complaint about the file but adds no
    // second one about the button.
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages()[0].second, missing);
    EXPECT_EQ(Messages()[1].second, "Button Name: Broken\nIndex: 1\n Num of Buttons: 11");
    EXPECT_EQ(Messages()[2].second, missing);
}

TEST_F(ButtonPanelTest, MoreThanSixtyButtonsAreCutToSixty) {
    FixtureSkin skin;
    // The section keeps its name, yet the buttons come out small, as checked below: the count
    // decides the size, not the section's name.
    skin.skinFile.Set("LargeButtonLocations", "NumberOfButtons", "75");
    for (int i = 1; i <= 75; ++i) {
        // The remainder keeps the names within K0 to K19, which the fixture defines, so no button
        // fails for want of a section.
        skin.skinFile.Set("Default", "Btn" + std::to_string(i), "K" + std::to_string(i % 20));
    }
    ASSERT_TRUE(Load(skin));
    CGroupPanel panel(Context(), nullptr, kPanelColor, &m_window);
    EXPECT_TRUE(panel.LoadGroup("Default"));
    EXPECT_EQ(panel.Buttons().Count(), CButtonSet::kMaxButtons);
    EXPECT_TRUE(panel.Buttons().Button(59).IsCreated());
    EXPECT_TRUE(panel.Buttons().Button(59).IsSmall());
    EXPECT_TRUE(Messages().empty());
    // Nothing is compared here. Painting a full set of 60 simply has to work.
    panel.Compose(QRect(0, 0, 240, 80));
}

TEST_F(ButtonPanelTest, ReloadingAGroupAfterItsSectionChangedRebuildsIt) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CGroupPanel panel(Context(), nullptr, kPanelColor, &m_window);
    ASSERT_TRUE(panel.LoadGroup("Algebra"));
    EXPECT_TRUE(panel.Buttons().Button(11).IsCreated());
    // Changes the loaded skin, not the fixture, so the panel can notice it without the skin being
    // loaded again. The group now takes its count and places from the layout with 11 buttons.
    ASSERT_EQ(Skin().SetSkinString("Algebra", "Location", "LargeButtonLocations"), 1);
    // A null name reloads the group the panel already shows, and the name is kept.
    ASSERT_TRUE(panel.LoadGroup(nullptr));
    EXPECT_EQ(panel.GroupName(), "Algebra");
    // From 12 to 11 buttons crosses the size limit, so the group also changes from small to large
    // cells.
    EXPECT_EQ(panel.Buttons().Count(), 11);
    EXPECT_FALSE(panel.Buttons().Button(0).IsSmall());
    // Nothing of the longer layout is left over.
    EXPECT_FALSE(panel.Buttons().Button(11).IsCreated());
}
