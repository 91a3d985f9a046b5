/*
 * Drives the clothing size dialog the way a user does, through its type list and one size list for
 * each region. Choosing a type refills the size lists and shows only the regions that type has;
 * closing a size list moves the others to the same row. Most tests work on a dialog that is merely
 * shown, while those that run it modally schedule their actions beforehand, because the call
 * blocks until the dialog ends. The last test saves pictures.
 */
#include "options/clothing_dialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/tools/views/tool_view_test_base.h"
#include "tools/views/unit_converter_view.h"

namespace {

constexpr int kBlouses = 0;
constexpr int kWomensShoes = 1;
constexpr int kJuniorDresses = 2;
constexpr int kSuits = 6;
constexpr int kMensShoes = 7;
constexpr int kMensHats = 8;

// Once the modal dialog runs, hands it to act (which should end it) and makes sure it ends, so
// that a failing check never leaves the test waiting on a dialog.
void WhenDialogRuns(std::function<void(QDialog*)> act, int triesLeft = 100) {
    // The timer fires only once an event loop runs, so this must be called before the modal dialog
    // starts; the dialog's own loop then delivers it. The lambda holds copies because this
    // function has returned by then.
    QTimer::singleShot(0, [act, triesLeft] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (triesLeft > 0) {
                // Tries again on a later turn of the event loop, counting down so that a dialog
                // that never appears ends in a failure rather than endless timers.
                WhenDialogRuns(act, triesLeft - 1);
            } else {
                ADD_FAILURE() << "no dialog ran";
            }
            return;
        }
        act(dialog);
        // A failed ASSERT in act leaves only act, so the dialog may still be open here; rejecting
        // it lets the blocked call return.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->reject();
        }
    });
}

// A choice made the way the user makes it: open the list, pick the row, let the list close.
void Pick(QComboBox* box, int row) {
    // Goes through the popup because the dialog converts when a list closes; setting the row on
    // the box alone would not reach that step.
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // Lets pending events run so that the list has closed and the dialog has reacted before the
    // caller checks anything.
    QApplication::processEvents();
    ASSERT_FALSE(list->isVisible());
}

class ClothingDialogTest : public ::testing::Test {
protected:
    // Widgets inside a hidden dialog report themselves as not visible, so the visibility checks
    // need it shown.
    void SetUp() override { m_dialog.show(); }

    QString Shown(int region) const { return m_dialog.SizeList(region)->currentText(); }
    bool RegionShown(int region) const {
        return m_dialog.RegionGroup(region)->isVisible() && m_dialog.SizeList(region)->isVisible();
    }

    CClothingDialog m_dialog;
};

TEST_F(ClothingDialogTest, OpensWithTheTenTypesAndBlousesAtTheirFirstSize) {
    EXPECT_EQ(m_dialog.windowTitle(), "Numvex");
    QComboBox* types = m_dialog.TypeList();
    ASSERT_EQ(types->count(), 10);
    const char* names[] = {"Blouses and Sweaters",
                           "Women's Shoes",
                           "Dresses: Junior Sizes",
                           "Dresses: Misses Sizes",
                           "Dresses: Women's Sizes",
                           "Men's Shirts",
                           "Suits, Coats & Sweaters",
                           "Men's Shoes",
                           "Men's Hats",
                           "Men's Underwear"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(types->itemText(i), names[i]);
    }
    EXPECT_EQ(types->currentIndex(), kBlouses);
    EXPECT_TRUE(RegionShown(kClothingUs));
    EXPECT_TRUE(RegionShown(kClothingEurope));
    EXPECT_FALSE(RegionShown(kClothingUk));
    EXPECT_FALSE(RegionShown(kClothingJapan));
    EXPECT_EQ(m_dialog.SizeList(kClothingUs)->count(), 8);
    // The list of a region the type lacks is emptied as well as hidden, so it can't keep sizes
    // from another type.
    EXPECT_EQ(m_dialog.SizeList(kClothingUk)->count(), 0);
    EXPECT_EQ(Shown(kClothingUs), "32");
    EXPECT_EQ(Shown(kClothingEurope), "38");
    EXPECT_EQ(m_dialog.RegionGroup(kClothingUs)->title(), "U.S.");
    EXPECT_EQ(m_dialog.RegionGroup(kClothingUk)->title(), "U.K.");
    EXPECT_EQ(m_dialog.RegionGroup(kClothingEurope)->title(), "Europe");
    EXPECT_EQ(m_dialog.RegionGroup(kClothingJapan)->title(), "Japan");
}

TEST_F(ClothingDialogTest, ASizeChosenInOneListShowsTheSameRowInTheOthers) {
    struct Row {
        int type;
        int region;
        int row;
        const char* us;
        const char* uk;
        const char* europe;
        const char* japan;
    };
    // Each entry gives the type, the list used, the row picked in it and then the text expected in
    // all four lists. Picking row 3, "60", in the European hat list must bring up 7½ in the U.S.
    // one. A "-" is a real entry for a size without a counterpart, while "" means that the
    // region's list is empty.
    const Row rows[] = {
        {kMensShoes, kClothingUs, 3, "9", "8.5", "41", "28"},
        {kSuits, kClothingUs, 2, "38", "38", "48", "M"},
        {kSuits, kClothingUs, 1, "36", "36", "46", "-"},
        {kSuits, kClothingJapan, 5, "44", "44", "54", "LL"},
        {kMensHats, kClothingEurope, 3, "7\u00BD", "", "60", ""},
        {kMensHats, kClothingUs, 4, "7\u00BE", "", "62", ""},
    };
    for (const Row& r : rows) {
        Pick(m_dialog.TypeList(), r.type);
        Pick(m_dialog.SizeList(r.region), r.row);
        EXPECT_EQ(Shown(kClothingUs), QString::fromUtf8(r.us)) << r.type << " " << r.row;
        EXPECT_EQ(Shown(kClothingUk), QString::fromUtf8(r.uk)) << r.type << " " << r.row;
        EXPECT_EQ(Shown(kClothingEurope), QString::fromUtf8(r.europe)) << r.type << " " << r.row;
        EXPECT_EQ(Shown(kClothingJapan), QString::fromUtf8(r.japan)) << r.type << " " << r.row;
    }
}

TEST_F(ClothingDialogTest, TypesWithoutUkAndJapanHideThemUntilAnotherTypeIsChosen) {
    Pick(m_dialog.TypeList(), kMensHats);
    EXPECT_FALSE(RegionShown(kClothingUk));
    EXPECT_FALSE(RegionShown(kClothingJapan));
    EXPECT_EQ(m_dialog.SizeList(kClothingUs)->count(), 5);
    // Going from five hat sizes to eight shoe sizes shows that the lists are refilled and set back
    // to the first row, besides the hidden regions returning.
    Pick(m_dialog.TypeList(), kWomensShoes);
    EXPECT_TRUE(RegionShown(kClothingUk));
    EXPECT_TRUE(RegionShown(kClothingJapan));
    for (int region = 0; region < kClothingRegionCount; ++region) {
        EXPECT_EQ(m_dialog.SizeList(region)->count(), 8) << region;
        EXPECT_EQ(m_dialog.SizeList(region)->currentIndex(), 0) << region;
    }
    Pick(m_dialog.TypeList(), kJuniorDresses);
    for (int region = 0; region < kClothingRegionCount; ++region) {
        EXPECT_EQ(m_dialog.SizeList(region)->count(), 7) << region;
    }
}

TEST_F(ClothingDialogTest, OnlyAClosingListConverts) {
    Pick(m_dialog.TypeList(), kMensShoes);
    // The keyboard moves a closed list without converting.
    QTest::keyClick(m_dialog.SizeList(kClothingUs), Qt::Key_Down);
    // Runs pending events first, so that a conversion that was merely delayed would show up in the
    // next checks.
    QApplication::processEvents();
    // The U.S. list has moved to row 1 while the U.K. list still shows row 0, so the two disagree
    // until a list closes.
    EXPECT_EQ(Shown(kClothingUs), "7");
    EXPECT_EQ(Shown(kClothingUk), "5.5");
    // Closing any list brings the others to its row.
    m_dialog.SizeList(kClothingUs)->showPopup();
    m_dialog.SizeList(kClothingUs)->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(Shown(kClothingUk), "6.5");
    EXPECT_EQ(Shown(kClothingJapan), "26");

    // Opening and closing the type list without another choice starts its sizes again.
    Pick(m_dialog.SizeList(kClothingEurope), 6);
    // All lists stand at row 6 here, which makes the return to row 0 below visible.
    m_dialog.TypeList()->showPopup();
    m_dialog.TypeList()->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(m_dialog.TypeList()->currentIndex(), kMensShoes);
    for (int region = 0; region < kClothingRegionCount; ++region) {
        EXPECT_EQ(m_dialog.SizeList(region)->currentIndex(), 0) << region;
    }
}

TEST(ClothingDialog, OkEndsTheDialogAndEachOpeningStartsAfresh) {
    int runs = 0;
    for (int i = 0; i < 2; ++i) {
        // Scheduled before Run, which does not return until the dialog ends. Capturing by
        // reference works because runs outlives that call.
        WhenDialogRuns([&](QDialog* shown) {
            auto* dialog = dynamic_cast<CClothingDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            ++runs;
            // On the second pass this shows that the men's shoes picked in the first dialog were
            // not remembered.
            EXPECT_EQ(dialog->TypeList()->currentIndex(), kBlouses);
            Pick(dialog->TypeList(), kMensShoes);
            auto* ok = dialog->findChild<QPushButton*>();
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text(), "OK");
            ok->click();
        });
        CClothingDialog::Run(nullptr);
    }
    // Without this count, a pass whose action stopped before the increment would be harder to tell
    // from a complete one.
    EXPECT_EQ(runs, 2);
}

// "Clothing..." in the unit converter's category list runs this dialog.
}  // namespace

class ClothingFromConverterTest : public ToolViewTest {};

TEST_F(ClothingFromConverterTest, ClothingRunsTheDialogOverTheWindow) {
    ASSERT_TRUE(Load(tool_view_fixture::ViewSkin()));
    // Starts from a category other than 0 so that the fall back to 0 afterwards is a real change.
    m_settings.ConvertorSection = 3;
    // The view receives the dialog's Run function as its last argument and calls it when the
    // clothing row is chosen, so the real dialog appears here.
    CUnitConverterView view(Skin().Pictures().convBackground, tool_view_fixture::kViewColor,
                            "UnitConverter", &m_window, ViewContext(), &CClothingDialog::Run);
    QWidget* parent = nullptr;
    WhenDialogRuns([&](QDialog* dialog) {
        EXPECT_NE(dynamic_cast<CClothingDialog*>(dialog), nullptr);
        // The parent has to be noted while the dialog is running; the check after it has closed
        // compares only the pointer.
        parent = dialog->parentWidget();
        dialog->accept();
    });
    view.CategoryList().List()->setCurrentRow(CUnitConverterView::kClothingRow);
    // Delivers the events posted by the selection, so that the dialog has run and ended before the
    // checks below.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(parent, &m_window);
    // The clothing row is not kept as a category: the converter, the stored setting and the list
    // all end at 0, not at the earlier 3.
    EXPECT_EQ(view.Converter().GetCategory(), 0);
    EXPECT_EQ(m_settings.ConvertorSection, 0);
    EXPECT_EQ(view.CategoryList().List()->currentRow(), 0);
}

// What the dialog looks like, written to <build>/view_pictures/ for a person to look at.
TEST(ClothingDialogPicture, Written) {
    const QString folder = QStringLiteral(NUMVEX_BINARY_DIR "/view_pictures/");
    ASSERT_TRUE(QDir().mkpath(folder));
    CClothingDialog dialog;
    dialog.show();
    // Waits until the window is on screen before its picture is taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.grab().save(folder + "clothing_blouses.png"));
    Pick(dialog.TypeList(), 5);
    Pick(dialog.SizeList(kClothingUk), 3);
    // Men's shirts carry the same size in the U.S. and U.K. columns, so row 3 picked in one must
    // read 15½ in the other.
    EXPECT_EQ(dialog.SizeList(kClothingUs)->currentText(), QString::fromUtf8("15\u00BD"));
    EXPECT_TRUE(dialog.grab().save(folder + "clothing_shirts.png"));
}
