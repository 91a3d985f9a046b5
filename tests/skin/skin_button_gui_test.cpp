#include <QCoreApplication>
#include <QFont>
#include <QListWidget>
#include <QTest>

#include "skin/keypad_panel.h"
#include "skin/raster_ops.h"
#include "skin/skin_button.h"
#include "skin/skin_drop_list.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_test_base.h"

using skin_fixture::FacePixel;
using skin_fixture::FixtureSkin;
using skin_fixture::kLarge;
using skin_fixture::LabelPixel;
using skin_fixture::MessageWindow;

namespace {

constexpr QRgb kPaper = qRgb(7, 8, 9);

QImage Paper(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

}  // namespace

class SkinButtonTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        m_panel = new QWidget(&m_window);
        m_panel->setGeometry(0, 134, 240, 162);
    }

    MessageWindow m_window;
    QWidget* m_panel = nullptr;
};

// K2: style row 0, label column 2. At (10, 20) its face covers 10..49 x 20..43 and its label
// cell 20..39 x 27..36 with the opaque block 22..37 x 29..34.
TEST_F(SkinButtonTest, TheMaskShowsTheFaceWhereBlackAndTheBackgroundWhereWhite) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CSkinButton button;
    ASSERT_TRUE(button.Create(Skin(), 10, 20, "K2", m_panel, &m_window, WM_BUTTON_PRESS, false));
    EXPECT_EQ(button.ButtonRect(), (SkinRect{10, 20, 50, 44}));
    EXPECT_EQ(button.LabelRect(), (SkinRect{20, 27, 40, 37}));

    QImage image = Paper(100, 60);
    button.Draw(&image, 0, 0, 100, 60);
    EXPECT_EQ(image.pixel(15, 40), FacePixel(0, false));
    EXPECT_EQ(image.pixel(10, 20), kPaper);  // white mask corner
    EXPECT_EQ(image.pixel(13, 23), kPaper);
    EXPECT_EQ(image.pixel(14, 23), FacePixel(0, false));
    EXPECT_EQ(image.pixel(25, 30), LabelPixel(2));
    EXPECT_EQ(image.pixel(21, 28), FacePixel(0, false));  // label cell, mask white
    EXPECT_EQ(image.pixel(9, 30), kPaper);
    EXPECT_EQ(image.pixel(50, 30), kPaper);
    EXPECT_EQ(image.pixel(30, 44), kPaper);

    // Pressed: the second face, and the label one row lower.
    ASSERT_TRUE(button.OnLButtonDown(30, 30));
    image = Paper(100, 60);
    button.Draw(&image, 0, 0, 100, 60);
    EXPECT_EQ(image.pixel(15, 40), FacePixel(0, true));
    EXPECT_EQ(image.pixel(25, 29), FacePixel(0, true));
    EXPECT_EQ(image.pixel(25, 30), LabelPixel(2));
    EXPECT_EQ(image.pixel(25, 35), LabelPixel(2));
    EXPECT_EQ(image.pixel(10, 20), kPaper);
}

TEST_F(SkinButtonTest, DrawingIsShiftedByTheRepaintRectanglesCorner) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CSkinButton button;
    ASSERT_TRUE(button.Create(Skin(), 30, 40, "K1", m_panel, &m_window, WM_BUTTON_PRESS, false));
    QImage image = Paper(60, 40);
    button.Draw(&image, 10, 20, 70, 60);
    // The face's top-left corner lands at (20, 20) of the off-screen image.
    EXPECT_EQ(image.pixel(19, 24), kPaper);
    EXPECT_EQ(image.pixel(24, 24), FacePixel(1, false));
    EXPECT_EQ(image.pixel(20 + 39, 20 + 19), FacePixel(1, false));
    EXPECT_EQ(image.pixel(20, 20), kPaper);

    // DrawAt moves both rectangles for the one call only.
    image = Paper(60, 40);
    button.DrawAt(&image, 0, 0, 60, 40, 0, 0);
    EXPECT_EQ(image.pixel(5, 5), FacePixel(1, false));
    EXPECT_EQ(image.pixel(15, 10), LabelPixel(1));
    EXPECT_EQ(button.ButtonRect(), (SkinRect{30, 40, 70, 64}));
}

TEST_F(SkinButtonTest, TheLabelCellIsCutFromItsColumnWithItsMaskBelowIt) {
    FixtureSkin skin;
    // Four label columns 20 wide and 9 high; every mask is clear except column 3's, which is
    // black but for its corner pixel, so only the right cut shows column 3's colour there.
    QImage labels(80, 18, QImage::Format_RGB32);
    for (int x = 0; x < 80; ++x) {
        const int column = x / 20;
        for (int y = 0; y < 9; ++y) {
            labels.setPixel(x, y, LabelPixel(column));
            const bool clear = column != 3 || (x == 60 && y == 0);
            labels.setPixel(x, 9 + y, clear ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    skin.pictures.emplace_back("labels9.png", labels);
    skin.buttonFile.Set("Init", "FntDimensionLarge", "20,9");
    skin.SetButton("L3", 0, 0, 0, 3);
    skin.buttonFile.Set("L3", "FontImageLarge", "labels9.png");
    ASSERT_TRUE(Load(skin));
    CSkinButton button;
    ASSERT_TRUE(button.Create(Skin(), 0, 0, "L3", m_panel, &m_window, WM_BUTTON_PRESS, false));
    QImage image = Paper(60, 40);
    button.Draw(&image, 0, 0, 60, 40);
    const int lx = skin_fixture::kLargeOffsetX;
    const int ly = skin_fixture::kLargeOffsetY;
    EXPECT_EQ(image.pixel(lx, ly), FacePixel(0, false));
    EXPECT_EQ(image.pixel(lx + 1, ly), LabelPixel(3));
    EXPECT_EQ(image.pixel(lx + 19, ly + 8), LabelPixel(3));
    EXPECT_EQ(image.pixel(lx + 19, ly + 9), FacePixel(0, false));
}

TEST_F(SkinButtonTest, PressAndReleasePostsTypeAndIdentifierOnce) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CSkinButton button;
    ASSERT_TRUE(button.Create(Skin(), 10, 10, "K13", m_panel, &m_window, WM_BUTTON_PRESS, false));
    EXPECT_FALSE(button.OnLButtonDown(50, 10));  // the right edge is outside
    EXPECT_FALSE(button.OnLButtonDown(10, 34));  // so is the bottom edge
    EXPECT_TRUE(button.OnLButtonDown(10, 10));
    EXPECT_TRUE(button.OnMouseMove(49, 33));
    // The point of release does not matter once the press held.
    EXPECT_TRUE(button.OnLButtonUp(49, 33));
    EXPECT_FALSE(button.OnLButtonUp(20, 20));
    EXPECT_TRUE(m_window.received.empty());  // posted, not sent
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window.received.size(), 1u);
    EXPECT_EQ(m_window.received[0], (MessageWindow::Received{WM_BUTTON_PRESS, 1, 13}));
}

TEST_F(SkinButtonTest, LeavingTheButtonCancelsThePressForGood) {
    ASSERT_TRUE(Load(FixtureSkin()));
    CKeypadPanel keypad(Context(), Skin().Pictures().background, window_layout::kPanelColor, "Main",
                        &m_window);
    keypad.move(0, 134);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    // K0 sits at (4, 4) of the keypad.
    QTest::mousePress(&keypad, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(keypad.Buttons().Button(0).IsPressed());
    QTest::mouseMove(&keypad, QPoint(60, 60));
    QTest::mouseMove(&keypad, QPoint(20, 20));
    QTest::mouseRelease(&keypad, Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_window.received.empty());
    EXPECT_FALSE(keypad.Buttons().Button(0).IsPressed());
    EXPECT_EQ(keypad.grab().toImage().pixel(20, 20), FacePixel(0, false));

    // A plain click still works afterwards.
    QTest::mouseClick(&keypad, Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window.received.size(), 1u);
    EXPECT_EQ(m_window.received[0], (MessageWindow::Received{WM_BUTTON_PRESS, 0, 0}));
}

TEST_F(SkinButtonTest, EveryKeyOfTheButtonFileIsRequired) {
    const char* buttonKeys[] = {"BtnType",   "BtnId",         "BtnStyle",
                                "FontStyle", "BtnImageLarge", "FontImageLarge"};
    for (const char* key : buttonKeys) {
        FixtureSkin skin;
        skin.buttonFile.Remove("K1", key);
        ASSERT_TRUE(Load(skin));
        CSkinButton button;
        EXPECT_FALSE(button.Create(Skin(), 0, 0, "K1", m_panel, &m_window, WM_BUTTON_PRESS, false))
            << key;
        EXPECT_FALSE(button.OnLButtonDown(5, 5)) << key;
    }
    const char* initKeys[] = {"BtnDimensionLarge", "FntDimensionLarge", "FntOffSetLarge"};
    for (const char* key : initKeys) {
        FixtureSkin skin;
        skin.buttonFile.Remove("Init", key);
        ASSERT_TRUE(Load(skin));
        CSkinButton button;
        EXPECT_FALSE(button.Create(Skin(), 0, 0, "K1", m_panel, &m_window, WM_BUTTON_PRESS, false))
            << key;
        // The small size does not need the large keys.
        EXPECT_TRUE(button.Create(Skin(), 0, 0, "K1", m_panel, &m_window, WM_BUTTON_PRESS, true))
            << key;
    }
    CSkinButton orphan;
    EXPECT_FALSE(orphan.Create(Skin(), 0, 0, "K1", nullptr, &m_window, WM_BUTTON_PRESS, false));
    EXPECT_FALSE(orphan.Create(Skin(), 0, 0, "K1", m_panel, nullptr, WM_BUTTON_PRESS, false));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinButtonTest, BothPicturesAreAskedForAndEachMissingOneIsReported) {
    FixtureSkin skin;
    skin.buttonFile.Set("K1", "BtnImageLarge", "nobutton.png");
    skin.buttonFile.Set("K1", "FontImageLarge", "nolabel.png");
    ASSERT_TRUE(Load(skin));
    CSkinButton button;
    EXPECT_FALSE(button.Create(Skin(), 0, 0, "K1", m_panel, &m_window, WM_BUTTON_PRESS, false));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].second, "Unable to load File: " + m_folder + "Skins/test/nobutton.png");
    EXPECT_EQ(Messages()[1].second, "Unable to load File: " + m_folder + "Skins/test/nolabel.png");
    QImage image = Paper(60, 40);
    button.Draw(&image, 0, 0, 60, 40);
    EXPECT_EQ(image, Paper(60, 40));
}

class SkinDropListTest : public SkinButtonTest {
protected:
    void SetUp() override {
        SkinButtonTest::SetUp();
        ASSERT_TRUE(Load(FixtureSkin()));
        m_panel->setGeometry(0, 0, 240, 134);
        ASSERT_TRUE(
            m_drop.Create(Skin(), 20, 30, "K5", m_panel, &m_window, 1026, 165, false));  // 40 x 24
        m_drop.List()->SetItemHeight(14);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    CSkinDropList m_drop;
};

TEST_F(SkinDropListTest, TheListIsAsHighAsItsRowsPlusOneUpToTheMaximum) {
    CSkinListBox* list = m_drop.List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), &m_window);
    EXPECT_FALSE(list->isVisible());

    EXPECT_TRUE(m_drop.OnLButtonDown(25, 35));
    EXPECT_TRUE(m_drop.IsPressed());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->height(), 20);  // empty
    EXPECT_EQ(list->pos(), QPoint(20, 54));

    // The height follows the rows when the list is laid out, as it is on every opening.
    auto reopen = [&] {
        m_drop.OnLButtonDown(25, 35);
        m_drop.OnLButtonDown(25, 35);
    };
    for (int i = 0; i < 3; ++i) {
        m_drop.AddItem(-1, "m");
    }
    reopen();
    EXPECT_EQ(list->height(), 56);
    m_drop.ResetItems();
    for (int i = 0; i < 20; ++i) {
        m_drop.AddItem(-1, "m");
    }
    reopen();
    EXPECT_EQ(list->height(), 165);
    m_drop.ResetItems();
    EXPECT_EQ(list->height(), 20);
    EXPECT_EQ(list->CurrentWidth(), CSkinListBox::kInitialWidth);

    // A second press on the button closes it; a press elsewhere is not taken.
    EXPECT_TRUE(m_drop.OnLButtonDown(25, 35));
    EXPECT_FALSE(m_drop.IsPressed());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(m_drop.OnLButtonDown(200, 100));
    EXPECT_TRUE(m_drop.OnLButtonDown(25, 35));
    EXPECT_FALSE(m_drop.OnLButtonDown(200, 100));
    EXPECT_FALSE(m_drop.IsPressed());
    EXPECT_FALSE(list->isVisible());
}

TEST_F(SkinDropListTest, TheListGrowsToItsLongestEntryButNeverTo240Pixels) {
    CSkinListBox* list = m_drop.List();
    // A small face leaves little slack in the one "0" the entries get.
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    list->setFont(small);
    const QFontMetrics metrics(list->font());
    // Room for the text, one "0" and the scroll bar at least, and the entry drawn whole.
    const int least = metrics.horizontalAdvance("Kilometres") + metrics.horizontalAdvance("0") +
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    m_drop.AddItem(-1, "Kilometres");
    const int first = list->NeededWidth("Kilometres");
    EXPECT_GE(first, least);
    EXPECT_EQ(list->CurrentWidth(), first);
    // The entry's text with its margins fits beside the scroll bar, so it is never cut short.
    list->ShowList();
    const int margins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    EXPECT_GE(list->viewport()->width(), metrics.horizontalAdvance("Kilometres") + margins);
    list->HideList();
    m_drop.AddItem(-1, "m");  // narrower: no change
    EXPECT_EQ(list->CurrentWidth(), first);
    std::string wide = "W";
    while (list->NeededWidth(QString::fromStdString(wide)) < 240) {
        wide += "W";
    }
    m_drop.AddItem(0, wide.c_str());
    EXPECT_EQ(list->CurrentWidth(), first);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QString::fromStdString(wide));
}

TEST_F(SkinDropListTest, AChoicePostsItsRowClosesTheListAndReleasesTheButton) {
    CSkinListBox* list = m_drop.List();
    for (const char* text : {"Metres", "Feet", "Inches"}) {
        m_drop.AddItem(-1, text);
    }
    m_drop.SetSelection(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_window.received.empty());

    ASSERT_TRUE(m_drop.OnLButtonDown(25, 35));
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window.received.size(), 1u);
    EXPECT_EQ(m_window.received[0], (MessageWindow::Received{1026, 2, 0}));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(m_drop.IsPressed());
    EXPECT_FALSE(m_drop.OnLButtonUp(25, 35));
}

TEST_F(SkinDropListTest, UntilTheListIsMadeItsRowsAndCurrentRowWaitAndComeOutTheSame) {
    // The fixture's list was made at once; this one waits until asked for.
    CSkinDropList later;
    ASSERT_TRUE(later.Create(Skin(), 20, 30, "K5", m_panel, &m_window, 1026, 165, false));
    const auto made = m_window.findChildren<CSkinListBox*>().size();
    struct Step {
        int row;  // an entry put in at this row, or with no text, the current row chosen
        const char* text;
    };
    const Step steps[] = {
        {-1, "Metres"},    {-1, "Feet"}, {1, nullptr},  // Feet current
        {0, "Kilometres"},                              // before it: Feet moves down
        {9, "Inches"},                                  // out of range: appended
        {2, "Yards"},                                   // at its row: Feet moves down
        {4, "Miles"},                                   // after it: Feet stays
    };
    for (const Step& step : steps) {
        for (CSkinDropList* drop : {&m_drop, &later}) {
            if (step.text != nullptr) {
                drop->AddItem(step.row, step.text);
            } else {
                drop->SetSelection(step.row);
            }
        }
        EXPECT_EQ(later.CurrentText(), m_drop.CurrentText());
    }
    EXPECT_EQ(later.CurrentText(), "Feet");
    EXPECT_EQ(m_window.findChildren<CSkinListBox*>().size(), made);

    CSkinListBox* list = later.List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(m_window.findChildren<CSkinListBox*>().size(), made + 1);
    CSkinListBox* reference = m_drop.List();
    ASSERT_EQ(list->count(), reference->count());
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->item(i)->text(), reference->item(i)->text()) << i;
    }
    EXPECT_EQ(list->currentRow(), reference->currentRow());
    EXPECT_EQ(list->CurrentWidth(), reference->CurrentWidth());
    EXPECT_EQ(list->pos(), reference->pos());

    // Emptied and given a row past its end before it is made: no current row.
    CSkinDropList emptied;
    ASSERT_TRUE(emptied.Create(Skin(), 20, 30, "K5", m_panel, &m_window, 1026, 165, false));
    emptied.AddItem(-1, "Metres");
    emptied.SetSelection(0);
    emptied.ResetItems();
    emptied.AddItem(-1, "Feet");
    emptied.SetSelection(1);
    EXPECT_EQ(emptied.CurrentText(), "");
    ASSERT_NE(emptied.List(), nullptr);
    EXPECT_EQ(emptied.List()->count(), 1);
    EXPECT_EQ(emptied.List()->currentRow(), -1);
}
