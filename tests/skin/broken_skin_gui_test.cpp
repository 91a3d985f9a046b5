// Skins broken in every way the files allow: each gives exactly the messages the user is owed
// and never reads outside a picture (the sanitizer build checks the latter on every case).

#include <array>
#include <functional>

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "skin/display_panel.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/skin_menu_button.h"
#include "skin/skin_menu_popup.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_test_base.h"

using skin_fixture::BackgroundPixel;
using skin_fixture::FixtureSkin;
using skin_fixture::MessageWindow;

namespace {

// One way to break a sound fixture skin, with its expected outcome. The defaults describe a skin
// that is odd but usable: no messages, and a keypad built to its last button.
struct BrokenCase {
    BrokenCase(const char* n, std::function<void(FixtureSkin&)> b, std::vector<std::string> m = {},
               bool k = true)
        : name(n), breakIt(std::move(b)), messages(std::move(m)), keypadBuilt(k) {}

    const char* name;
    std::function<void(FixtureSkin&)> breakIt;
    // Expected messages as text; "@" stands for the skin folder.
    std::vector<std::string> messages;
    // False when the keypad has no buttons or stops at a failing one.
    bool keypadBuilt;
};

// Replaces the first "@" alone, which is enough while an expected message names at most one file.
std::string Expand(const std::string& text, const std::string& folder) {
    std::string out = text;
    const size_t at = out.find('@');
    if (at != std::string::npos) {
        out.replace(at, 1, folder);
    }
    return out;
}

// What the keypad reports when its very first button fails. The index counts from zero, and 20 is
// the fixture keypad's number of buttons.
const std::string kKeypadNoK0 = "Button Name: K0\nIndex: 0\n Num of Buttons: 20";

// The position in this list also names the skin on disk, from case0 upwards, so inserting a case
// renames those after it.
std::vector<BrokenCase> Cases() {
    return {
        {"negative button size",
         [](FixtureSkin& s) { s.buttonFile.Set("Init", "BtnDimensionLarge", "-40,-24"); }},
        {"huge button size",
         [](FixtureSkin& s) {
             // Each value fits a 32-bit int, but twice the value does not, so any sum or product
             // made from the cell size is put to the test.
             s.buttonFile.Set("Init", "BtnDimensionLarge", "2000000000,2000000000");
         }},
        {"cell larger than its picture",
         [](FixtureSkin& s) { s.buttonFile.Set("Init", "BtnDimensionLarge", "100,60"); }},
        {"zero cells",
         [](FixtureSkin& s) { s.buttonFile.Set("Init", "FntDimensionLarge", "0,0"); }},
        {"style row far beyond the picture",
         [](FixtureSkin& s) { s.buttonFile.Set("K0", "BtnStyle", "2147483647"); }},
        {"negative style row and label column",
         [](FixtureSkin& s) {
             s.buttonFile.Set("K1", "BtnStyle", "-3");
             // The lowest 32-bit int has no positive counterpart, so merely negating it would
             // overflow.
             s.buttonFile.Set("K1", "FontStyle", "-2147483648");
         }},
        {"extreme coordinates",
         [](FixtureSkin& s) {
             // Adding any button width to the largest int overflows, so the right edge cannot be
             // computed naively. Coord2 below instead puts a button partly or wholly off the
             // panel's top left.
             s.skinFile.Set("MainLocations", "Coord1", "2147483647,-2147483648");
             s.skinFile.Set("MainLocations", "Coord2", "-30,-10");
         }},
        {"huge label offset",
         [](FixtureSkin& s) {
             s.buttonFile.Set("Init", "FntOffSetLarge", "-2000000000,900000000");
         }},
        {"garbled numbers",
         [](FixtureSkin& s) {
             // Separators with no number between them, and below a pair made of letters: both must
             // be read without a message.
             s.buttonFile.Set("Init", "BtnDimensionLarge", ",,");
             s.skinFile.Set("MainLocations", "Coord3", "x,y");
         }},
        {"one-pixel pictures",
         [](FixtureSkin& s) {
             // The old pictures go first so that each name stands for one picture. The
             // replacements decode without error, yet hold no complete cell.
             s.RemovePicture("buttons.png");
             s.RemovePicture("labels.png");
             s.pictures.emplace_back("buttons.png",
                                     skin_fixture::PlainPicture(1, 1, qRgb(1, 1, 1)));
             s.pictures.emplace_back("labels.png", skin_fixture::PlainPicture(1, 1, qRgb(2, 2, 2)));
         }},
        {"undecodable button picture",
         [](FixtureSkin& s) {
             s.RemovePicture("buttons.png");
             // The length is given because the data contains a zero byte, at which a plain C
             // string would end. The file exists but cannot be decoded, and the message is the
             // same as for a missing one. It is expected twice, around the button's own message,
             // because the picture is tried again.
             s.rawFiles.emplace_back("buttons.png", QByteArray("GIF89a\x01\x00garbage", 15));
         },
         {"Unable to load File: @buttons.png", kKeypadNoK0, "Unable to load File: @buttons.png"},
         false},
        {"missing label picture",
         [](FixtureSkin& s) { s.RemovePicture("labels.png"); },
         {"Unable to load File: @labels.png", kKeypadNoK0, "Unable to load File: @labels.png"},
         false},
        {"missing background",
         [](FixtureSkin& s) { s.RemovePicture("background.png"); },
         {"Unable to load File: @background.png"}},
        {"empty button file",
         [](FixtureSkin& s) { s.buttonFile = skin_fixture::IniText(); },
         {kKeypadNoK0},
         false},
        {"key missing in one button",
         [](FixtureSkin& s) { s.buttonFile.Remove("K4", "FontStyle"); },
         {"Button Name: K4\nIndex: 4\n Num of Buttons: 20"},
         false},
        {"absurd button count",
         [](FixtureSkin& s) { s.skinFile.Set("MainLocations", "NumberOfButtons", "2147483647"); },
         {"Button Name: \nIndex: 20\n Num of Buttons: 2147483647"},
         false},
        {"negative button count",
         [](FixtureSkin& s) { s.skinFile.Set("MainLocations", "NumberOfButtons", "-5"); },
         {},
         false},
        {"zero buttons",
         [](FixtureSkin& s) { s.skinFile.Set("MainLocations", "NumberOfButtons", "0"); },
         {"Error"},
         false},
        {"more than forty pictures",
         [](FixtureSkin& s) {
             // Every keypad button brings two pictures of its own: the 37th and later do not
             // fit beside the four backgrounds and are refused without a word.
             for (int i = 0; i < 20; ++i) {
                 // K0 to K17 bring 36 pictures, which with the four backgrounds makes 40. K18 asks
                 // for the next one, hence index 18 in the expected message.
                 const std::string n = std::to_string(i);
                 s.buttonFile.Set("K" + n, "BtnImageLarge", "b" + n + ".png");
                 s.buttonFile.Set("K" + n, "FontImageLarge", "l" + n + ".png");
                 // The pictures really exist, so a refusal comes from the limit and not from a
                 // missing file, which would add its own message.
                 s.pictures.emplace_back("b" + n + ".png",
                                         skin_fixture::ButtonPicture(skin_fixture::kLarge));
                 s.pictures.emplace_back("l" + n + ".png",
                                         skin_fixture::LabelPicture(skin_fixture::kLarge));
             }
         },
         {"Button Name: K18\nIndex: 18\n Num of Buttons: 20"},
         false},
        {"absurd menu entries",
         [](FixtureSkin& s) {
             // Two entries of this height already exceed a 32-bit int, so the popup's total height
             // must be bounded before it is used.
             s.buttonFile.Set("MenuButton", "MenuItemHeight", "2000000000");
             s.buttonFile.Set("MenuButton", "MenuItemWidth", "-7");
             s.buttonFile.Set("MenuButton", "TextHeight", "-2000000000");
         }},
        {"tiny menu entries",
         [](FixtureSkin& s) {
             // Zero is the other edge: the popup must still offer entries, as the test checks
             // through EntryCount.
             s.buttonFile.Set("MenuButton", "MenuItemHeight", "0");
             s.buttonFile.Set("MenuButton", "MenuItemWidth", "0");
             s.buttonFile.Set("MenuButton", "TextHeight", "0");
         }},
    };
}

}  // namespace

class BrokenSkinTest : public SkinTest {
protected:
    // Outlives the widgets that the tests create on the stack. A Qt parent destroyed before such
    // children would try to delete them.
    MessageWindow m_window;
};

TEST_F(BrokenSkinTest, EveryBrokenSkinGivesItsMessagesAndStillPaints) {
    int index = 0;
    for (const BrokenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Cleared before loading, because some messages are due from loading the skin and others
        // from building the keypad, and both are compared below.
        m_messages.messages.clear();
        FreshSkin();
        FixtureSkin skin;
        // A name of its own gives each case its own skin folder, so files of an earlier case
        // cannot stand in for ones this case removed.
        skin.name = "case" + std::to_string(index++);
        c.breakIt(skin);
        // The result is left unchecked: what matters here is the messages and that everything
        // after this point copes with whatever was loaded.
        Load(skin);
        const std::string folder = Skin().SkinFolder();
        CSkinBitmap* background = Skin().Pictures().background;

        // The constructor builds the buttons, so the messages are complete once it returns. They
        // must be collected before the group panel is made, which reads the same broken button
        // file and may add its own.
        CKeypadPanel keypad(Context(), background, window_layout::kPanelColor, "Main", &m_window);
        keypad.move(0, CKeypadPanel::kTop);
        std::vector<std::string> texts;
        for (const auto& message : Messages()) {
            texts.push_back(message.second);
        }
        std::vector<std::string> expected;
        for (const std::string& text : c.messages) {
            expected.push_back(Expand(text, folder));
        }
        // Comparing whole lists makes order and repetition count: a message given once instead of
        // twice fails as well.
        EXPECT_EQ(texts, expected);
        // The count is tested first, so a keypad without buttons gives false and no button is
        // looked up. The last index is capped at 59: a count of 20 looks at button 19, while a
        // count of 2147483647 could not lead past the 60 places. Building stops at the first
        // failure, so a created last button means the ones before it were created too.
        EXPECT_EQ(
            keypad.Buttons().Count() > 0 && keypad.Buttons().Button(0).IsCreated() &&
                keypad.Buttons().Button(std::min(keypad.Buttons().Count(), 60) - 1).IsCreated(),
            c.keypadBuilt);

        // Painting, a press everywhere and a menu must all survive the skin.
        m_messages.messages.clear();
        CGroupPanel group(Context(), background, window_layout::kPanelColor, &m_window);
        group.move(0, CGroupPanel::kTop);
        // May fail for the same reasons as the keypad, so the result is not checked. Painting the
        // panel must work either way.
        group.LoadGroup("Algebra");
        m_window.show();
        const QImage keys = keypad.grab().toImage();
        EXPECT_EQ(keys.size(), QSize(240, 162));
        group.grab();
        // A grid of 18 rows by 27 columns, 486 presses, finer than a 40 x 24 button, so every
        // button of that size on the panel is hit.
        for (int y = 0; y < 162; y += 9) {
            for (int x = 0; x < 240; x += 9) {
                keypad.Buttons().OnLButtonDown(x, y);
                // The small move may cross a button's edge while it is held. The release then ends
                // the press before the next one begins.
                keypad.Buttons().OnMouseMove(x + 3, y + 3);
                keypad.Buttons().OnLButtonUp(x, y);
            }
        }
        keypad.Compose(QRect(0, 0, 240, 162));

        BuildGroupMenu(&m_menu, 9, std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}.data(), 0);
        QWidget panel(&m_window);
        CSkinMenuButton menuButton;
        // With some broken skins the button cannot be created, and there is no popup to check
        // then.
        if (menuButton.Create(Skin(), &m_menu, 4, 4, "MenuButton", &panel, &m_window, WM_GROUP_MENU,
                              false)) {
            CSkinMenuPopup popup(&menuButton, &m_window);
            EXPECT_GT(popup.EntryCount(), 0);
            // Widening one factor first keeps the product from overflowing before it is compared.
            // The bound is 20 million pixels, which a height of 2000000000 taken literally would
            // far exceed.
            EXPECT_LE(popup.width() * static_cast<int64_t>(popup.height()), 2000 * 10000);
        }
        m_window.hide();
    }
}

TEST_F(BrokenSkinTest, AFaceCellLargerThanItsPictureDrawsOnlyWhatThePictureHolds) {
    FixtureSkin skin;
    // 100 x 30 cells in a 120 x 48 picture: the mask column would start at x = 200, so there
    // is no mask at all and nothing is drawn over the background.
    skin.buttonFile.Set("Init", "BtnDimensionLarge", "100,30");
    // A cell that does not fit its picture is no loading error: the skin loads and no message
    // appears.
    ASSERT_TRUE(Load(skin));
    CKeypadPanel keypad(Context(), Skin().Pictures().background, window_layout::kPanelColor, "Main",
                        &m_window);
    const QImage image = keypad.Compose(QRect(0, 0, 240, 162));
    // The keypad shows the background from row 134 on, so its row 30 is row 164 of the picture.
    EXPECT_EQ(image.pixel(30, 30), BackgroundPixel(30, 134 + 30));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BrokenSkinTest, AbsurdDisplayValuesStillPaint) {
    FixtureSkin skin;
    skin.skinFile.Set("Display", "TextHeight", "2000000000");
    skin.skinFile.Set("Display", "TextWeight", "-5");
    // Both numbers lie outside the 0 to 255 of a colour component.
    skin.skinFile.Set("Display", "TextColor", "999,-1");
    // The extremes of a 32-bit int: adding the button's size to the second one would overflow.
    skin.skinFile.Set("Display", "BtnMenuLocation", "-2147483648,2147483647");
    skin.skinFile.Set("Display", "TextFont", std::string(300, 'F'));
    ASSERT_TRUE(Load(skin));
    const int codes[] = {1, 2, 3};
    BuildGroupMenu(&m_menu, 3, codes, 0);
    CFixedLocale locale;
    CExpressionEvaluator evaluator;
    CNumberFormatter formatter(locale);
    CCalcUtilities utilities;
    // The calculator is given the three objects declared above it, so they are destroyed after it.
    CCalculator calculator(evaluator, formatter, utilities);
    calculator.SetNotation(2);
    calculator.SetValue("12345");
    CDisplayPanel display(Context(), calculator, Skin().Pictures().background,
                          window_layout::kPanelColor, "Display", &m_window);
    // The button exists even though its place is far off the panel, which is why the press at (10,
    // 10) below misses it.
    EXPECT_TRUE(display.HasMenuButton());
    const QImage image = display.Compose(QRect(0, 0, 240, 54));
    EXPECT_EQ(image.size(), QSize(240, 54));
    EXPECT_FALSE(display.MenuButton().OnLButtonDown(10, 10));
    EXPECT_TRUE(Messages().empty());
}
