/*
 * Works the options page that edits the three custom button groups: which group, its large or
 * small layout, and the button at each position. The tests load the shipped skin, in most cases
 * build the panels as the main window keeps them, then open a page and operate it by mouse clicks
 * and named controls. An edit goes into the skin, from which the edited panel and the preview are
 * renewed, so results are read from the skin's keys, the panel's buttons or the pixels shown.
 * Panels have to be in the host before the page is made, or the page uses one of its own.
 */
#include "options/customize_page.h"

#include <memory>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "skin/group_panel.h"
#include "tests/options/options_test_base.h"

namespace {

// The shipped skin's Custom1 as it comes: large layout, 21 keys.
const char* const kCustom1[] = {
    "Swap XY", "Roll Down",   "Roll Up",    "Drop", "All Clear", "Copy",      "Copy Expression",
    "Paste",   "Answer",      "Exponent",   "Pi",   "Euler",     "Open",      "Close",
    "Square",  "Square Root", "Reciprocal", "Sign", "Percent",   "Factorial", "Mod"};

// Positions count from 0 and the skin's Btn keys from 1, so position 3 is "Btn4"; mixing the two
// is the easiest mistake to make here.
class CustomizePageTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its skin.
        ASSERT_TRUE(LoadShippedSkin()) << "build numvex_skins first";
    }

    // The custom groups' panels as the main window keeps them.
    void CreatePanels() {
        // Replacing the window also deletes the panels of an earlier call, its children. A page
        // opened on them must be closed by then, which the loops ensure by letting the page end
        // with each round.
        m_window = std::make_unique<QWidget>();
        m_window->resize(240, 296);
        for (int i = 0; i < 3; ++i) {
            auto* panel = new CGroupPanel(Objects().Skin(), nullptr, window_layout::kPanelColor,
                                          m_window.get());
            panel->move(0, CGroupPanel::kTop);
            // Group names count from 1 and host slots from 9: i = 0 loads "Custom1" into slot 9, i
            // = 2 loads "Custom3" into slot 11.
            panel->LoadGroup(("Custom" + std::to_string(i + 1)).c_str());
            m_host.customPanels[9 + i] = panel;
        }
    }

    std::unique_ptr<CCustomizePage> NewPage() {
        auto page = std::make_unique<CCustomizePage>(Context());
        // Shown because the tests send it mouse events and compare what it paints.
        page->show();
        return page;
    }

    std::string Skin(const char* section, const std::string& key) {
        // The default tells a missing key from one with an empty value.
        return Objects().skin.GetSkinString(section, key.c_str(), "<absent>");
    }
    std::string Custom1(int number) { return Skin("Custom1", "Btn" + std::to_string(number)); }
    void Set(const char* section, const char* key, const char* value) {
        ASSERT_EQ(Objects().skin.SetSkinString(section, key, value), 1) << section << " " << key;
    }

    // A button's (type, identifier) as the button file gives it.
    std::pair<int, int> Code(const char* name) {
        // Stays at -1 for a name the button file does not have, so a misspelt name gives (-1, -1)
        // instead of a plausible code.
        int type = -1;
        int id = -1;
        Objects().skin.ButtonReader().GetInt(&type, name, "BtnType", -1);
        Objects().skin.ButtonReader().GetInt(&id, name, "BtnId", -1);
        return {type, id};
    }
    // The same pair taken from a built button, so a panel can be compared with the button file by
    // name.
    static std::pair<int, int> Code(CSkinButton& button) {
        return {button.ButtonType(), button.ButtonId()};
    }

    // A click at a page point.
    static void ClickPage(CCustomizePage& page, const QPoint& point) {
        // Tests speak in the page's own coordinates; ToWidget() turns them into those of the
        // widget that QTest expects.
        QTest::mouseClick(&page, Qt::LeftButton, {}, CCustomizePage::ToWidget(point));
    }
    static QPoint CellCentre(const CCustomizePage& page, int position) {
        // In the large layout position 3 starts at 143,175 and its cell is 47 x 26, so the centre
        // is 166,188. at() throws for a position the layout does not have.
        return page.Positions().at(position) + QPoint(page.CellWidth() / 2, page.CellHeight() / 2);
    }
    static void ClickPosition(CCustomizePage& page, int position) {
        ClickPage(page, CellCentre(page, position));
    }
    template <typename T>
    static T* Control(CCustomizePage& page, const char* name) {
        // The expectation puts the missing control's name into the report; the pointer is returned
        // either way.
        T* control = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static void Press(CCustomizePage& page, const char* name) {
        // Looking for the base class QAbstractButton lets one helper press both push buttons and
        // radio buttons.
        QTest::mouseClick(Control<QAbstractButton>(page, name), Qt::LeftButton);
    }
    static void ChooseSource(CCustomizePage& page, const char* group, const char* button) {
        auto* source = Control<QComboBox>(page, "sourceGroup");
        // The group comes first because the list of buttons depends on it.
        source->setCurrentIndex(source->findText(QString::fromLatin1(group)));
        auto* buttons = Control<QComboBox>(page, "sourceButton");
        buttons->setCurrentIndex(buttons->findText(QString::fromLatin1(button)));
        // findText() gives -1 for an unknown name, which clears the selection, so a wrong group or
        // button shows up here.
        ASSERT_EQ(buttons->currentText(), QString::fromLatin1(button));
    }
    // The preview cell of a position as the screen shows it.
    static QImage Cell(CCustomizePage& page, int position) {
        const QPoint at = CCustomizePage::ToWidget(page.Positions().at(position));
        // Taking 4 off a large cell of 47 x 26 leaves 43 x 22. That lies within the 44 x 23 button
        // and keeps the selection frame and the neighbours out of the picture.
        return page.grab(QRect(at, QSize(page.CellWidth() - 4, page.CellHeight() - 4))).toImage();
    }

    // Outlives the page, which is a local of the test body and works on this window's panels.
    std::unique_ptr<QWidget> m_window;
};

TEST_F(CustomizePageTest, OpensOnCustom1WithTheLayoutItsButtonCountCallsFor) {
    struct Case {
        const char* location;
        const char* count;
        bool small;
    };
    const Case cases[] = {
        {"LargeButtonLocations", "10", false},
        {"LargeButtonLocations", "8", false},
        {"SmallButtonLocations", "12", true},
        {"SmallButtonLocations", "21", true},
    };
    for (const Case& c : cases) {
        // Both keys are set in each round, so edits left by earlier rounds do not matter. They are
        // set before the panels and the page are built, as these read the skin at that point.
        Set("Custom1", "Location", c.location);
        Set(c.location, "NumberOfButtons", c.count);
        CreatePanels();
        auto page = NewPage();
        EXPECT_EQ(page->PositionCount(), std::stoi(c.count)) << c.location << " " << c.count;
        EXPECT_EQ(page->IsSmallLayout(), c.small);
        EXPECT_EQ(Control<QRadioButton>(*page, "smallButtons")->isChecked(), c.small);
        EXPECT_EQ(Control<QRadioButton>(*page, "largeButtons")->isChecked(), !c.small);
        EXPECT_EQ(page->SelectedPosition(), 0);
        EXPECT_EQ(page->EditedPanel(), m_host.customPanels[9]);
        EXPECT_EQ(Control<QComboBox>(*page, "customGroup")->currentText(),
                  QStringLiteral("Custom1"));
        EXPECT_EQ(Control<QComboBox>(*page, "sourceGroup")->currentText(),
                  QStringLiteral("Default"));
    }
    // Custom1 has 21 keys, so none of these counts leaves a position without a button and there is
    // nothing to report.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CustomizePageTest, PositionsCellAndFrameComeFromTheCoordinateSectionShiftedIntoThePreview) {
    CreatePanels();
    auto page = NewPage();
    // LargeButtonLocations: 4,15 51,15 ... 192,15 then 4,41 ... 192,41.
    ASSERT_EQ(page->Positions().size(), 10u);
    // The preview shifts a coordinate by -2 and +160: 4,15 becomes 2,175 and 4,41 becomes 2,201.
    EXPECT_EQ(page->Positions()[0], QPoint(2, 175));
    EXPECT_EQ(page->Positions()[4], QPoint(190, 175));
    EXPECT_EQ(page->Positions()[5], QPoint(2, 201));
    // The cell is the distance between neighbouring points: 51 - 4 = 47 across and 41 - 15 = 26
    // down.
    EXPECT_EQ(page->CellWidth(), 47);
    EXPECT_EQ(page->CellHeight(), 26);
    ClickPosition(*page, 6);
    EXPECT_EQ(page->SelectedPosition(), 6);
    // Position 6 starts at 49,201. The frame begins 2 to the left and above, at 47,199, runs 47
    // across and 26 down, and repeats its first point to close the line.
    const std::array<QPoint, 5> frame = {QPoint(47, 199), QPoint(94, 199), QPoint(94, 225),
                                         QPoint(47, 225), QPoint(47, 199)};
    EXPECT_EQ(page->SelectionFrame(), frame);
    // Drawn: the outer frame in black, the inner one in its blue.
    const QImage shown = page->grab().toImage();
    // x = 60 lies on the upper edge between the corners; the row below it belongs to the inner
    // frame, and the last sample lies outside the cells.
    EXPECT_EQ(shown.pixel(CCustomizePage::ToWidget(QPoint(60, 199))), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(CCustomizePage::ToWidget(QPoint(60, 200))), qRgb(88, 127, 164));
    EXPECT_EQ(shown.pixel(CCustomizePage::ToWidget(QPoint(1, 160))), qRgb(255, 255, 255));
}

TEST_F(CustomizePageTest, AddPutsTheChosenButtonAtTheSelectedPositionAndThePreviewShowsIt) {
    CreatePanels();
    auto page = NewPage();
    ClickPosition(*page, 3);
    const QImage before3 = Cell(*page, 3);
    // The neighbour serves as a control: it has to look the same after the edit.
    const QImage before2 = Cell(*page, 2);
    ChooseSource(*page, "Algebra", "Cube");
    Press(*page, "add");
    EXPECT_EQ(Custom1(4), "Cube");
    // Goes through the full 21 keys, not just the ten that the large layout shows, so a write
    // beyond the visible positions would be noticed.
    for (int number = 1; number <= 21; ++number) {
        if (number != 4) {
            EXPECT_EQ(Custom1(number), kCustom1[number - 1]) << number;
        }
    }
    // The main window's panel was rebuilt from the edited skin.
    EXPECT_EQ(Code(page->EditedPanel()->Buttons().Button(3)), std::make_pair(2, 23));
    EXPECT_NE(Cell(*page, 3), before3);
    EXPECT_EQ(Cell(*page, 2), before2);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CustomizePageTest, SwitchThenAClickExchangesTwoPositionsAndALaterClickOnlySelects) {
    CreatePanels();
    auto page = NewPage();
    ClickPosition(*page, 1);
    // Arms the exchange for the selected position 1; the next click names its partner.
    Press(*page, "switch");
    EXPECT_TRUE(page->IsSwitchPending());
    ClickPosition(*page, 5);
    EXPECT_FALSE(page->IsSwitchPending());
    EXPECT_EQ(page->SelectedPosition(), 5);
    // Btn2 held "Roll Down" and Btn6 "Copy" before.
    EXPECT_EQ(Custom1(2), "Copy");
    EXPECT_EQ(Custom1(6), "Roll Down");
    EXPECT_EQ(Code(page->EditedPanel()->Buttons().Button(1)), Code("Copy"));
    EXPECT_EQ(Code(page->EditedPanel()->Buttons().Button(5)), Code("Roll Down"));
    // With the exchange finished, this click has to select and leave the keys alone.
    ClickPosition(*page, 7);
    EXPECT_EQ(page->SelectedPosition(), 7);
    EXPECT_EQ(Custom1(2), "Copy");
    EXPECT_EQ(Custom1(6), "Roll Down");
    EXPECT_EQ(Custom1(8), "Paste");
    // Switch onto the position already selected changes nothing.
    Press(*page, "switch");
    ClickPosition(*page, 7);
    EXPECT_EQ(Custom1(8), "Paste");
    EXPECT_FALSE(page->IsSwitchPending());
}

TEST_F(CustomizePageTest, AddGroupCopiesTheSourceGroupFromTheSelectedPositionUntilEitherEnds) {
    CreatePanels();
    auto page = NewPage();
    // Two positions before the end of ten: only Btn9 and Btn10 are written.
    ClickPosition(*page, 8);
    ChooseSource(*page, "Default", "Reciprocal");
    Press(*page, "addGroup");
    EXPECT_EQ(Custom1(9), "Reciprocal");
    EXPECT_EQ(Custom1(10), "Power");
    // The section has an eleventh key, but the layout ends at ten positions, so the copy must stop
    // before it.
    EXPECT_EQ(Custom1(11), "Pi");
    EXPECT_EQ(Control<QComboBox>(*page, "sourceButton")->currentIndex(), 1);

    // From position 0 a ten-button group fills all ten.
    ClickPosition(*page, 0);
    ChooseSource(*page, "Memory", "Store Mode");
    Press(*page, "addGroup");
    const char* const memory[] = {"Store Mode",  "Recall Mode", "Add Mode", "Subtract Mode",
                                  "Sum M1 Mode", "M1",          "M2",       "M3",
                                  "M4",          "M5"};
    // Btn9 and Btn10, written by the first copy, are overwritten as well.
    for (int number = 1; number <= 10; ++number) {
        EXPECT_EQ(Custom1(number), memory[number - 1]) << number;
    }
    EXPECT_EQ(Custom1(11), "Pi");
    EXPECT_EQ(page->EditedPanel()->Buttons().Count(), 10);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CustomizePageTest, ClicksOnTheControlsOrBetweenCellsNeverMoveTheSelection) {
    CreatePanels();
    auto page = NewPage();
    ClickPosition(*page, 2);
    // The x lies in the middle of column 3, so the height alone keeps the clicks below from
    // selecting a cell.
    const QPoint cell = CellCentre(*page, 3);
    // The three heights are the upper limit itself, which does not count as inside, a point among
    // the controls, and 232, below the second row that ends at 201 + 26 = 227.
    for (const QPoint& click : {QPoint(cell.x(), CCustomizePage::kClickTop), QPoint(cell.x(), 40),
                                QPoint(cell.x(), 232)}) {
        ClickPage(*page, click);
        EXPECT_EQ(page->SelectedPosition(), 2) << click.x() << "," << click.y();
    }
    // A pending switch ends without a swap.
    Press(*page, "switch");
    ClickPage(*page, QPoint(cell.x(), CCustomizePage::kClickTop));
    EXPECT_FALSE(page->IsSwitchPending());
    EXPECT_EQ(Custom1(3), "Roll Up");
    EXPECT_EQ(Custom1(4), "Drop");
}

TEST_F(CustomizePageTest, LargeAndSmallButtonsSwitchTheLocationAndThePreviewsTable) {
    CreatePanels();
    auto page = NewPage();
    // Selects something other than 0, so that the return to 0 after the change of layout can be
    // seen.
    ClickPosition(*page, 4);
    Press(*page, "smallButtons");
    EXPECT_EQ(Skin("Custom1", "Location"), "SmallButtonLocations");
    EXPECT_TRUE(page->IsSmallLayout());
    EXPECT_EQ(page->SelectedPosition(), 0);
    EXPECT_EQ(page->PositionCount(), 21);
    // Small cells are 33 wide, so the second one starts at 4 + 33 = 37.
    EXPECT_EQ(page->Positions().at(1), QPoint(37, 164));
    EXPECT_EQ(page->CellWidth(), 33);
    EXPECT_EQ(page->CellHeight(), 25);
    EXPECT_EQ(page->EditedPanel()->Buttons().Count(), 21);
    EXPECT_TRUE(page->EditedPanel()->Buttons().Button(20).IsSmall());
    // Small layout frames are one pixel larger.
    EXPECT_EQ(page->SelectionFrame()[2], QPoint(2 + 33 + 1, 162 + 25 + 1));

    // Position 15 does not exist among the ten large ones, so the selection cannot be kept when
    // the layout changes back.
    ClickPosition(*page, 15);
    Press(*page, "largeButtons");
    EXPECT_EQ(Skin("Custom1", "Location"), "LargeButtonLocations");
    EXPECT_FALSE(page->IsSmallLayout());
    EXPECT_EQ(page->SelectedPosition(), 0);
    EXPECT_EQ(page->PositionCount(), 10);
    EXPECT_EQ(page->EditedPanel()->Buttons().Count(), 10);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CustomizePageTest, ChoosingAnotherCustomGroupEditsItsOwnSectionAndPanel) {
    CreatePanels();
    auto page = NewPage();
    // Index 2 is Custom3, whose panel is in host slot 11.
    Control<QComboBox>(*page, "customGroup")->setCurrentIndex(2);
    EXPECT_EQ(page->EditedPanel(), m_host.customPanels[11]);
    EXPECT_EQ(page->SelectedPosition(), 0);
    ClickPosition(*page, 1);
    ChooseSource(*page, "Trig1", "Sin");
    Press(*page, "add");
    EXPECT_EQ(Skin("Custom3", "Btn2"), "Sin");
    // The same key in Custom1 keeps its button, so the edit went to the chosen section alone.
    EXPECT_EQ(Custom1(2), "Roll Down");
}

TEST_F(CustomizePageTest, LayoutsWithoutACellOfTheirOwnTakeTheButtonsSize) {
    // One point: neither width nor height; one row: no height. Large buttons are 44 x 23.
    struct Case {
        const char* count;
        bool oneRow;
        int width;
        int height;
    };
    // With one point there is no neighbour to measure from and both sizes are the button's. With
    // ten points in one row the width is still the spacing of 47, while the height falls back to
    // 23.
    const Case cases[] = {{"1", false, 44, 23}, {"10", true, 47, 23}};
    for (const Case& c : cases) {
        Set("LargeButtonLocations", "NumberOfButtons", c.count);
        if (c.oneRow) {
            // Moves the second row up to continue the first: Coord6 becomes 4 + 47 * 5 = 239,15.
            for (int i = 6; i <= 10; ++i) {
                const std::string key = "Coord" + std::to_string(i);
                const std::string x = std::to_string(4 + 47 * (i - 1));
                Set("LargeButtonLocations", key.c_str(), (x + ",15").c_str());
            }
        }
        CreatePanels();
        auto page = NewPage();
        EXPECT_EQ(page->CellWidth(), c.width) << c.count;
        EXPECT_EQ(page->CellHeight(), c.height) << c.count;
        // The last position is 0 in the first case and 9 in the second; clicking it shows that the
        // fallback size makes a cell that can be hit.
        ClickPosition(*page, page->PositionCount() - 1);
        EXPECT_EQ(page->SelectedPosition(), page->PositionCount() - 1);
    }
}

TEST_F(CustomizePageTest, CoordinateSectionsAreReadUpToSixtyPoints) {
    Set("Custom1", "Location", "SmallButtonLocations");
    // Far more than the limit, so the count must be cut to 60 rather than taken from the skin.
    Set("SmallButtonLocations", "NumberOfButtons", "500");
    CreatePanels();
    m_messages.messages.clear();  // the panel reports its missing buttons
    auto page = NewPage();
    EXPECT_EQ(page->PositionCount(), CCustomizePage::kMaxPoints);
    EXPECT_EQ(page->Positions().size(), 60u);
    // Number 21 is the seventh cell of the third row: 4 + 6 * 33 = 202 and 164 + 2 * 25 = 214.
    EXPECT_EQ(page->Positions().at(20), QPoint(202, 214));
    // Drawing has to cope with 60 positions although Custom1 names just 21 buttons.
    EXPECT_FALSE(page->grab().isNull());
}

TEST_F(CustomizePageTest, WithoutTheMainWindowsPanelsThePagePreviewsFromItsOwn) {
    // CreatePanels() is left out on purpose, so the host has no panel to offer.
    auto page = NewPage();
    CGroupPanel* panel = page->EditedPanel();
    ASSERT_NE(panel, nullptr);
    // The page's own panel stays hidden; it supplies the buttons while the preview does the
    // showing.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(page->PositionCount(), 10);
    ClickPosition(*page, 2);
    ChooseSource(*page, "Default", "Pi");
    Press(*page, "add");
    EXPECT_EQ(Custom1(3), "Pi");
    // An edit has to reach this panel just as it reaches one of the main window's.
    EXPECT_EQ(Code(panel->Buttons().Button(2)), std::make_pair(6, 0));
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
