/*
 * Tests the group menu from its list of entries, through measuring and drawing, to the pop-up and
 * the message sent for a choice. The entry index ties these together: groups come first, six fixed
 * entries follow, measure and draw requests carry the index plus one, and the message carries the
 * index itself. The fixture holds a menu of nine groups, a panel in a recording window and one
 * button. A test first creates the button from a loaded skin, then calls its measure and draw
 * methods directly or opens the pop-up through WithPopup.
 */
#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "skin/group_codes.h"
#include "skin/raster_ops.h"
#include "skin/skin_menu_button.h"
#include "skin/skin_menu_popup.h"
#include "tests/skin/skin_test_base.h"

using skin_fixture::FixtureSkin;
using skin_fixture::MessageWindow;

namespace {

constexpr int kDefaultCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// The highlight expected from a skin that sets no HighlightColor, as the plain fixture skin does
// not.
const QRgb kHighlight = qRgb(0, 0, 156);

// The same formula as the fixture's menu picture, by picture row 0..39; the column does not matter
// there.
QRgb MenuPixel(int y) {
    return qRgb(10, 20 + y, 30);
}

QPoint Centre(const SkinRect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

TEST(GroupMenu, NineGroupsMakeFifteenEntries) {
    SkinGroupMenu menu;
    // The last argument is a position in the list, not a group code: 2 checks the third entry,
    // whose code is 3.
    BuildGroupMenu(&menu, 9, kDefaultCodes, 2);
    // Nine groups and six fixed entries. This has to stop the test on failure, because Item gives
    // null outside the list and the loops below dereference it.
    ASSERT_EQ(menu.count, 15);
    const char* texts[] = {"Default",        "Algebra", "Trigonometry 1", "Trigonometry 2",
                           "Tip Calculator", "Memory",  "Unit Converter", "Currency Converter",
                           "Custom 1"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(menu.Item(i)->text, texts[i]);
        EXPECT_EQ(menu.Item(i)->type, SkinMenuItem::kRadio);
        EXPECT_EQ(menu.Item(i)->checked, i == 2 ? 1 : 0);
        EXPECT_EQ(menu.Item(i)->flags, 0u);
    }
    struct Fixed {
        int index;
        const char* text;
        int type;
        uint32_t flags;
    };
    // The fixed entries start right after the groups, at 9. The two with empty text, 9 and 13, are
    // the separators.
    for (const Fixed& f :
         {Fixed{9, "", 4, 2048}, Fixed{10, "History", 1, 0}, Fixed{11, "Options...", 1, 0},
          Fixed{12, "Help", 1, 0}, Fixed{13, "", 4, 2048}, Fixed{14, "Exit", 1, 0}}) {
        EXPECT_EQ(menu.Item(f.index)->text, f.text);
        EXPECT_EQ(menu.Item(f.index)->type, f.type);
        EXPECT_EQ(menu.Item(f.index)->flags, f.flags);
        EXPECT_EQ(menu.Item(f.index)->checked, 0);
    }
    EXPECT_EQ(menu.Item(15), nullptr);
    EXPECT_EQ(menu.Item(-1), nullptr);
}

TEST(GroupMenu, UnknownCodesReadNullAndTheListIsCutToWhatTheMenuHolds) {
    SkinGroupMenu menu;
    // Codes 14 and 12 are in the table, 0 and 15 are not. The bad ones keep their places, so
    // positions still match the caller's list.
    const int codes[] = {14, 0, 15, 12};
    BuildGroupMenu(&menu, 4, codes, 7);
    // Four groups and the six fixed entries. Position 7 lies past the groups, so no group is
    // checked.
    ASSERT_EQ(menu.count, 10);
    EXPECT_EQ(menu.Item(0)->text, "Stats & Conversions");
    EXPECT_EQ(menu.Item(1)->text, "NULL");
    EXPECT_EQ(menu.Item(2)->text, "NULL");
    EXPECT_EQ(menu.Item(3)->text, "Base Conversions");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu.Item(i)->checked, 0);
    }

    int many[30];
    for (int i = 0; i < 30; ++i) {
        // Runs through codes 1 to 14 and starts again, so the entries have known codes and the
        // list is cut for its length alone.
        many[i] = 1 + i % 14;
    }
    BuildGroupMenu(&menu, 30, many, 0);
    EXPECT_EQ(menu.count, SkinGroupMenu::kSlots);
    // Exit still being last shows that groups are dropped and the fixed entries kept: 14 groups
    // and 6 fixed ones fill places 0 to 19.
    EXPECT_EQ(menu.Item(19)->text, "Exit");
    BuildGroupMenu(&menu, -3, many, 0);
    // A negative count is treated as no groups, leaving the fixed entries.
    EXPECT_EQ(menu.count, 6);
}

TEST(GroupCodes, TheTableIsIndexedByCode) {
    for (int code = kFirstGroupCode; code <= kLastGroupCode; ++code) {
        // Lookup goes by position, so a row inserted or moved out of order in the table would show
        // up here.
        EXPECT_EQ(GroupCode(code).code, code);
    }
    EXPECT_EQ(GroupCode(7).kind, GroupWindowKind::kUnitConverter);
    EXPECT_STREQ(GroupCode(12).section, "BaseConversions");
    // Codes outside the table give a usable record with its own texts, so callers can read the
    // fields without a check.
    EXPECT_STREQ(GroupCode(15).menuText, "NULL");
    EXPECT_STREQ(GroupCode(-1).helpAnchor, "Main_Contents");
}

class SkinMenuTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        BuildGroupMenu(&m_menu, 9, kDefaultCodes, 2);
        // Created before the window is shown, because a child added to a visible parent stays
        // hidden until it is shown itself. The window owns the panel.
        m_panel = new QWidget(&m_window);
        m_panel->setGeometry(0, 0, 240, 54);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    bool CreateButton(const FixtureSkin& skin) {
        // Load has to come first, since the button is created from the loaded skin; if loading
        // fails, Create is not called.
        return Load(skin) && m_button.Create(Skin(), &m_menu, 4, 4, "MenuButton", m_panel,
                                             &m_window, WM_GROUP_MENU, false);
    }

    // Presses the menu button; act runs against the pop-up while it is showing.
    void WithPopup(const std::function<void(CSkinMenuPopup*)>& act) {
        // The press does not return until the pop-up has closed, so act has to be queued before
        // it. The zero timer then fires inside the pop-up's event loop, and ran proves that it
        // found a pop-up.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            CSkinMenuPopup* popup = ShowingPopup();
            if (popup == nullptr) {
                return;
            }
            ran = true;
            act(popup);
            // act may have closed the menu by a click; if not, or if one of its assertions
            // returned early, Escape closes it here.
            if (popup->isVisible()) {
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        // Whatever happens above, the menu must not stay open and hang the test.
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] {
            if (CSkinMenuPopup* popup = ShowingPopup()) {
                popup->close();
            }
        });
        // The timer is local, so it ends with this call and cannot close the pop-up of a later
        // one.
        safety.start(5000);
        // (10, 10) in the panel lies inside the button, which covers x 4..43 and y 4..27.
        EXPECT_TRUE(m_button.OnLButtonDown(10, 10));
        EXPECT_TRUE(ran);
        EXPECT_FALSE(m_button.IsPressed());
        // Delivers messages that are still queued, so that a test can read m_window.received
        // straight after this call.
        QCoreApplication::processEvents();
    }

    // The button creates the pop-up itself, so the test has no pointer to it and searches the
    // top-level widgets.
    static CSkinMenuPopup* ShowingPopup() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* popup = dynamic_cast<CSkinMenuPopup*>(widget);
            if (popup != nullptr && popup->isVisible()) {
                return popup;
            }
        }
        return nullptr;
    }

    // Sends one event directly, which allows a release without a press and points outside the
    // widget. The button is no longer held during a release, hence NoButton in the button state.
    static void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    MessageWindow m_window;
    QWidget* m_panel = nullptr;
    // Declared after the window, so it is destroyed first, while the window and panel it was
    // created with still exist.
    CSkinMenuButton m_button;
};

TEST_F(SkinMenuTest, EntriesAreMeasuredFromTheSkin) {
    ASSERT_TRUE(CreateButton(FixtureSkin()));
    CSkinMenuButton::MeasureItemRequest request;
    request.itemId = 1;
    m_button.MeasureItem(&request);
    // The skin's MenuItemWidth is 120 and the answer is three less, which is why the drawing tests
    // use a width of 117.
    EXPECT_EQ(request.width, 117);
    EXPECT_EQ(request.height, 24);
    request.itemId = 10;  // the separator
    m_button.MeasureItem(&request);
    // A separator ignores the skin's MenuItemHeight of 24.
    EXPECT_EQ(request.height, 5);
}

TEST_F(SkinMenuTest, ThePopupShowsFifteenEntriesAndPostsTheChosenIndex) {
    ASSERT_TRUE(CreateButton(FixtureSkin()));
    struct Case {
        int entry;
        const char* what;
    };
    for (const Case& c : {Case{10, "History"}, Case{11, "Options..."}, Case{12, "Help"},
                          Case{14, "Exit"}, Case{9, "a separator"}, Case{0, "Default"}}) {
        // The window lives through the whole loop; without this the count of one below would fail
        // from the second case on.
        m_window.received.clear();
        WithPopup([&](CSkinMenuPopup* popup) {
            // A failed assertion leaves just this lambda; WithPopup then closes the menu.
            ASSERT_EQ(popup->EntryCount(), 15);
            EXPECT_TRUE(m_button.IsPressed());
            // The pop-up opens below the button (4, 4, 40 x 24 in the panel).
            EXPECT_EQ(popup->pos(), m_panel->mapToGlobal(QPoint(4, 28)));
            QTest::mouseClick(popup, Qt::LeftButton, {}, Centre(popup->EntryRect(c.entry)));
        });
        ASSERT_EQ(m_window.received.size(), 1u) << c.what;
        // The message holds the entry index, not the group code: "Default" sends 0 although its
        // code is 1. A separator sends its index as well.
        EXPECT_EQ(m_window.received[0], (MessageWindow::Received{WM_GROUP_MENU, c.entry, 0}))
            << c.what;
    }
}

TEST_F(SkinMenuTest, CancellingThePopupPostsNothing) {
    ASSERT_TRUE(CreateButton(FixtureSkin()));
    WithPopup([](CSkinMenuPopup* popup) { QTest::keyClick(popup, Qt::Key_Escape); });
    WithPopup([](CSkinMenuPopup* popup) {
        // The release of the opening press lands outside the pop-up and chooses nothing.
        SendMouse(popup, QEvent::MouseButtonRelease, QPoint(-5, -5));
        EXPECT_TRUE(popup->isVisible());
        SendMouse(popup, QEvent::MouseButtonPress, QPoint(-50, -50));
        EXPECT_FALSE(popup->isVisible());
    });
    EXPECT_TRUE(m_window.received.empty());
    EXPECT_FALSE(m_button.OnLButtonDown(100, 40));  // outside the button: no pop-up
}

TEST_F(SkinMenuTest, TheOpeningClicksReleaseNeverChoosesEvenOverAnEntry) {
    ASSERT_TRUE(CreateButton(FixtureSkin()));
    WithPopup([](CSkinMenuPopup* popup) {
        // A menu moved under the pointer gets the opening click's release over an entry.
        SendMouse(popup, QEvent::MouseButtonRelease, Centre(popup->EntryRect(12)));
        EXPECT_TRUE(popup->isVisible());
        QTest::mouseClick(popup, Qt::LeftButton, {}, Centre(popup->EntryRect(10)));
    });
    // Exactly one message, so the release over entry 12 sent nothing.
    ASSERT_EQ(m_window.received.size(), 1u);
    EXPECT_EQ(m_window.received[0], (MessageWindow::Received{WM_GROUP_MENU, 10, 0}));
}

TEST_F(SkinMenuTest, WithoutRoomBelowTheButtonThePopupOpensAboveIt) {
    ASSERT_TRUE(CreateButton(FixtureSkin()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // About 60 rows remain from the window's top to the screen's bottom, while the entries need at
    // least 13 * 24 + 2 * 5 = 322.
    m_window.move(screen.left() + 100, screen.bottom() - 60);
    // Lets the move take effect before positions are mapped to the screen.
    QCoreApplication::processEvents();
    WithPopup([this, screen](CSkinMenuPopup* popup) {
        const QPoint buttonTop = m_panel->mapToGlobal(QPoint(4, 4));
        // The menu's lower edge meets the button's top edge, with the left edges in line.
        EXPECT_EQ(popup->pos(), QPoint(buttonTop.x(), buttonTop.y() - popup->height()));
        EXPECT_GE(popup->pos().y(), screen.top());
    });
}

TEST_F(SkinMenuTest, TheHighlightFollowsTheMouse) {
    ASSERT_TRUE(CreateButton(FixtureSkin()));
    WithPopup([](CSkinMenuPopup* popup) {
        // Passing over three entries shows that 3 and 4 lose the highlight again.
        for (int entry : {3, 4, 5}) {
            QTest::mouseMove(popup, Centre(popup->EntryRect(entry)));
        }
        QCoreApplication::processEvents();
        const QImage image = popup->grab().toImage();
        for (int entry = 0; entry < 9; ++entry) {
            const SkinRect r = popup->EntryRect(entry);
            const QRgb corner = image.pixel(r.left + 1, r.top + 1);
            if (entry == 5) {
                EXPECT_EQ(corner, kHighlight);
            } else {
                // Each entry starts the background picture anew, so one row below its top is
                // picture row 1 wherever the entry stands.
                EXPECT_EQ(corner, MenuPixel(1)) << entry;
            }
        }
    });
}

TEST_F(SkinMenuTest, EntriesAreDrawnWithTheSkinsTextBackgroundAndCheckMark) {
    ASSERT_TRUE(CreateButton(FixtureSkin()));
    TextRecorder texts;
    Skin().SetTextSink(&texts);
    QImage surface = NewSurface(117, 50);
    auto draw = [&](int entry, int action, int height) {
        // White occurs nowhere in the menu picture, so pixels that were not drawn cannot pass for
        // background.
        surface.fill(Qt::white);
        CSkinMenuButton::DrawItemRequest request;
        request.itemId = entry + 1;
        request.action = action;
        request.surface = &surface;
        request.rect = {0, 0, 117, height};
        m_button.DrawItem(request);
    };

    // 24 rows of entry: picture rows 0..23; text 13 high starts 5 rows down, 20 in.
    draw(10, CSkinMenuButton::kDrawEntire, 24);
    for (int y = 0; y < 24; ++y) {
        ASSERT_EQ(surface.pixel(1, y), MenuPixel(y)) << y;
    }
    ASSERT_EQ(texts.records.size(), 1u);
    EXPECT_EQ(texts.records[0].text, "History");
    EXPECT_EQ(texts.records[0].x, 20);
    // Centring 13 rows of text in 24 leaves (24 - 13) / 2 = 5 rows above it, rounded down.
    EXPECT_EQ(texts.records[0].y, 5);
    EXPECT_EQ(texts.records[0].height, 13);
    EXPECT_EQ(texts.records[0].weight, 400);
    EXPECT_EQ(texts.records[0].face, "Tahoma");
    EXPECT_EQ(texts.records[0].color, 0x00FFFFu);  // 255,255,0 as 0x00BBGGRR
    EXPECT_EQ(texts.records[0].alignment, 0);

    // 50 rows: the 40-row picture, then its first 10 rows again.
    draw(10, CSkinMenuButton::kDrawEntire, 50);
    for (int y = 0; y < 50; ++y) {
        ASSERT_EQ(surface.pixel(1, y), MenuPixel(y < 40 ? y : y - 40)) << y;
    }

    // The checked group shows the mark; its white pixels leave the entry alone.
    draw(2, CSkinMenuButton::kDrawEntire, 24);
    const QImage& mark = CSkinMenuButton::CheckMark();
    int blackPixels = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool black = mark.pixel(x, y) == qRgb(0, 0, 0);
            blackPixels += black ? 1 : 0;
            // The mark is 10 x 10 at (5, 7), centred in the 24 rows, and ends at column 14, before
            // the text at 20.
            ASSERT_EQ(surface.pixel(5 + x, 7 + y), black ? qRgb(0, 0, 0) : MenuPixel(7 + y));
        }
    }
    EXPECT_GT(blackPixels, 10);  // the application's own mark, not a blank
    draw(3, CSkinMenuButton::kDrawEntire, 24);
    // Entry 3 is not checked; this point would be pixel (2, 6) of the mark.
    EXPECT_EQ(surface.pixel(7, 13), MenuPixel(13));

    // A separator is the background and a line two rows down, 4 pixels in from each side.
    draw(9, CSkinMenuButton::kDrawEntire, 5);
    EXPECT_EQ(surface.pixel(3, 2), MenuPixel(2));
    EXPECT_EQ(surface.pixel(4, 2), qRgb(0, 0, 0));
    // The line runs from column 4 to 117 - 4 - 1 = 112, both included.
    EXPECT_EQ(surface.pixel(112, 2), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(113, 2), MenuPixel(2));
    EXPECT_EQ(surface.pixel(50, 1), MenuPixel(1));

    // Selected: highlight colour and white text.
    texts.records.clear();
    draw(11, CSkinMenuButton::kSelectionChanged, 24);
    EXPECT_EQ(surface.pixel(1, 1), kHighlight);
    ASSERT_EQ(texts.records.size(), 1u);
    EXPECT_EQ(texts.records[0].color, 0xFFFFFFu);
    // The recorder is a local variable, so the skin must let go of it before the test ends.
    Skin().SetTextSink(nullptr);
}

TEST_F(SkinMenuTest, TheMenuButtonNeedsTheMenuEveryMenuKeyAndItsBackground) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CSkinMenuButton noMenu;
    // The skin is complete here, so the missing menu is the one reason to refuse.
    EXPECT_FALSE(noMenu.Create(Skin(), nullptr, 4, 4, "MenuButton", m_panel, &m_window,
                               WM_GROUP_MENU, false));
    // One key is removed from a fresh skin each time, so a failure points to that key. BtnId
    // stands for the keys that ordinary buttons need too.
    for (const char* key : {"Background", "TextColor", "TextFont", "TextHeight", "TextWeight",
                            "MenuItemHeight", "MenuItemWidth", "BtnId"}) {
        FixtureSkin skin;
        skin.buttonFile.Remove("MenuButton", key);
        ASSERT_TRUE(Load(skin));
        CSkinMenuButton button;
        EXPECT_FALSE(button.Create(Skin(), &m_menu, 4, 4, "MenuButton", m_panel, &m_window,
                                   WM_GROUP_MENU, false))
            << key;
        // The point would hit the button if it existed; after a failed Create the press is refused
        // and no menu opens.
        EXPECT_FALSE(button.OnLButtonDown(10, 10)) << key;
    }
    // A missing key is refused without a message, unlike the missing picture below. This check has
    // to precede that case, which does add one.
    EXPECT_TRUE(Messages().empty());

    FixtureSkin skin;
    // The key is present, but the fixture writes no picture of that name.
    skin.buttonFile.Set("MenuButton", "Background", "nomenu.png");
    ASSERT_TRUE(Load(skin));
    CSkinMenuButton button;
    EXPECT_FALSE(button.Create(Skin(), &m_menu, 4, 4, "MenuButton", m_panel, &m_window,
                               WM_GROUP_MENU, false));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second, "Unable to load File: " + m_folder + "Skins/test/nomenu.png");
}

TEST_F(SkinMenuTest, TheSkinMayColourTheHighlightItsTextAndTheSeparators) {
    FixtureSkin skin;
    skin.buttonFile.Set("MenuButton", "HighlightColor", "255,159,10");
    skin.buttonFile.Set("MenuButton", "HighlightTextColor", "26,26,28");
    skin.buttonFile.Set("MenuButton", "SeparatorColor", "90,90,98");
    ASSERT_TRUE(CreateButton(skin));
    TextRecorder texts;
    Skin().SetTextSink(&texts);
    auto draw = [&](QImage* surface, int entry, int action, int height) {
        CSkinMenuButton::DrawItemRequest request;
        request.itemId = entry + 1;
        request.action = action;
        request.surface = surface;
        request.rect = {0, 0, 117, height};
        m_button.DrawItem(request);
    };
    QImage surface = NewSurface(117, 24);
    surface.fill(Qt::white);
    draw(&surface, 11, CSkinMenuButton::kSelectionChanged, 24);
    EXPECT_EQ(surface.pixel(1, 1), qRgb(255, 159, 10));
    ASSERT_EQ(texts.records.size(), 1u);
    // 26, 26, 28 with blue in the high byte: 28 is 0x1C and 26 is 0x1A.
    EXPECT_EQ(texts.records[0].color, 0x1C1A1Au);
    Skin().SetTextSink(nullptr);

    // A separator on a double-size surface: the line is two device rows, four window pixels in.
    QImage twice = NewSurface(2 * 117, 2 * 5);
    twice.setDevicePixelRatio(2);
    twice.fill(Qt::white);
    draw(&twice, 9, CSkinMenuButton::kDrawEntire, 5);
    // Window row 2 covers device rows 4 and 5. Columns 4 to 112 become 2 * 4 = 8 to 2 * 112 + 1 =
    // 225, and the background's rows are doubled too, hence y / 2.
    for (const int y : {4, 5}) {
        EXPECT_EQ(twice.pixel(8, y), qRgb(90, 90, 98)) << y;
        EXPECT_EQ(twice.pixel(225, y), qRgb(90, 90, 98)) << y;
        EXPECT_EQ(twice.pixel(7, y), MenuPixel(y / 2)) << y;
        EXPECT_EQ(twice.pixel(226, y), MenuPixel(y / 2)) << y;
    }
    EXPECT_EQ(twice.pixel(50, 3), MenuPixel(1));
}
