// The files of the shipped skins, read with the application's INI reader: every button code is
// reachable with the mouse, every section and picture a panel names exists with all its keys,
// every label is legible on its face, and the skin file survives the application's own save.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "config/ini/ini_file.h"
#include "engine/button_names.h"
#include "tests/support/shipped_skins.h"

namespace {

using Code = std::pair<int, int>;  // button type, identifier

// Sections of the skin file with a Location key, which names a layout section, and keys Btn1, Btn2
// and so on, which name sections of the button file. PanelButtons knows the custom groups by the
// start of their name.
const char* const kPanels[] = {
    "Main",   "Default",   "Algebra",         "Trig1",   "Trig2",   "BaseConversions",
    "Memory", "Constants", "StatsConversion", "Custom1", "Custom2", "Custom3"};
// A custom group can be shown in either layout, so its buttons are collected for the larger of the
// two.
const char* const kCustomLayouts[] = {"LargeButtonLocations", "SmallButtonLocations"};
// Keys that each button section must have. The large and small pictures are separate keys, since
// both sizes are checked.
const char* const kButtonKeys[] = {"BtnType",        "BtnId",         "BtnStyle",
                                   "FontStyle",      "BtnImageSmall", "BtnImageLarge",
                                   "FontImageSmall", "FontImageLarge"};
// Needed only by the sections named under BtnMenu, on top of the button keys.
const char* const kMenuKeys[] = {"Background", "TextColor",      "TextFont",     "TextHeight",
                                 "TextWeight", "MenuItemHeight", "MenuItemWidth"};
// Section keys of the display and the views that name button-file sections.
const std::pair<const char*, const char*> kViewButtons[] = {{"Display", "BtnMenu"},
                                                            {"UnitConverter", "BtnMenu"},
                                                            {"UnitConverter", "BtnConversion"},
                                                            {"UnitConverter", "BtnFrom"},
                                                            {"UnitConverter", "BtnTo"},
                                                            {"Currency", "BtnMenu"},
                                                            {"Currency", "BtnFrom"},
                                                            {"Currency", "BtnTo"},
                                                            {"TipCalculator", "BtnMenu"},
                                                            {"TipCalculator", "BtnPercentage"},
                                                            {"TipCalculator", "BtnNumPeople"}};

// Every code the keypad and the groups must offer. The direct store and recall keys of
// memories 2 to 8 and the group keys of memories 6 to 8 are left to the memory-key modes with
// the group keys M1 to M5 (the five memories the display shows), because the button file has
// room for 125 sections only.
std::set<Code> ExpectedCodes() {
    std::set<Code> codes;
    // Both ends are included: range(0, 0, 16) adds 17 codes.
    auto range = [&codes](int type, int first, int last) {
        for (int id = first; id <= last; ++id) {
            codes.insert({type, id});
        }
    };
    range(0, 0, 16);  // digits, letters A to F, point
    range(1, 0, 17);  // binary operators
    range(2, 0, 31);  // functions
    range(3, 0, 1);   // brackets
    for (int id : {0, 8, 16, 24, 34}) {
        codes.insert({4, id});  // store, recall, clear, add and subtract of memory 1
    }
    range(4, 25, 29);  // memory-group keys of memories 1 to 5
    codes.insert({5, 0});
    range(6, 0, 18);  // constants
    codes.insert({6, 99});
    for (int id : {0, 1, 3, 4, 5}) {
        codes.insert({7, id});  // memory-key modes
    }
    range(8, 0, 3);  // clear
    range(9, 0, 2);  // clipboard
    for (int id : {2, 8, 10, 16}) {
        codes.insert({10, id});
    }
    range(11, 0, 3);  // stack
    // The codes above come to 120, which fits the 125 sections of the button file.
    return codes;
}

// An absent key comes back as an empty string. Used as a picture name, that leads to the skin
// folder itself and so to a null picture, which the callers catch.
std::string Get(CIniFile& ini, const std::string& section, const std::string& key) {
    std::string value;
    ini.GetString(&value, section.c_str(), key.c_str(), "");
    return value;
}

// Goes by the return value, not the text, because Get cannot show that a key is absent.
bool Has(CIniFile& ini, const std::string& section, const std::string& key) {
    std::string value;
    return ini.GetString(&value, section.c_str(), key.c_str(), "") == 1;
}

// Relative luminance and contrast ratio as the web accessibility guidelines define them.
double Luminance(QRgb c) {
    // Turns an 8-bit channel into linear light between 0 and 1. The three weights add up to 1, so
    // white has luminance 1 and black 0.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The lighter colour always goes on top, so the order of the arguments does not matter. Equal
// colours give 1, and white against black gives 1.05 / 0.05 = 21. The added 0.05 keeps black from
// causing a division by zero.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Runs each test once per shipped skin, with the skin's name as the parameter. The skin file and
// the button file are loaded afresh for each test and only read by it.
class ShippedSkinFilesTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // files being loaded.
        ASSERT_TRUE(shipped_skins::Built()) << "build the target numvex_skins first";
        m_folder = shipped_skins::BuiltSkinsFolder().toStdString() + "/";
        m_skinFolder = m_folder + GetParam() + "/";
        // The skin file lies beside the folder that bears its name, while the button file and the
        // pictures lie inside. The skin file must be loaded first, because its Init section names
        // the button file.
        ASSERT_EQ(m_skin.Load(m_folder + GetParam() + ".ini"), 1);
        ASSERT_EQ(m_buttons.Load(m_skinFolder + Get(m_skin, "Init", "Button")), 1);
    }

    // Gives a null image when the file cannot be read, so callers check for that before they look
    // at pixels. The common format lets colours be compared whatever the file's own depth.
    QImage Picture(const std::string& name) {
        return QImage(QString::fromStdString(m_skinFolder + name))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The button-file sections a panel names at the positions of its layout (for the custom
    // groups, of either layout, since the Customize page can switch them).
    std::vector<std::string> PanelButtons(const std::string& panel) {
        std::vector<std::string> layouts = {Get(m_skin, panel, "Location")};
        if (panel.rfind("Custom", 0) == 0) {
            layouts.assign(std::begin(kCustomLayouts), std::end(kCustomLayouts));
        }
        // The larger count wins. With layouts of 6 and 12 buttons, Btn1 to Btn12 are asked for. A
        // layout without a count adds nothing.
        int positions = 0;
        for (const std::string& layout : layouts) {
            int count = 0;
            m_skin.GetInt(&count, layout.c_str(), "NumberOfButtons", 0);
            positions = std::max(positions, count);
        }
        std::vector<std::string> names;
        for (int i = 1; i <= positions; ++i) {
            // A position without a key stays in the list as an empty name, so that callers can
            // report it instead of overlooking the gap.
            names.push_back(Get(m_skin, panel, "Btn" + std::to_string(i)));
        }
        return names;
    }

    // Every button-file section the panels, the display and the views name.
    std::set<std::string> NamedSections() {
        // A set, because several panels and views may name the same section, which then needs
        // checking only once.
        std::set<std::string> named;
        for (const char* panel : kPanels) {
            for (const std::string& name : PanelButtons(panel)) {
                named.insert(name);
            }
        }
        for (const auto& key : kViewButtons) {
            named.insert(Get(m_skin, key.first, key.second));
        }
        return named;
    }

    // Both folders end in a slash, so a file name can be appended directly.
    std::string m_folder;
    std::string m_skinFolder;
    CIniFile m_skin;
    CIniFile m_buttons;
};

TEST_P(ShippedSkinFilesTest, EveryButtonCodeIsReachableOnTheKeypadOrInAGroup) {
    std::set<Code> reachable;
    for (const char* panel : kPanels) {
        // Takes only the layout the panel is shipped with, unlike PanelButtons. A custom button
        // that appears only after switching to the other layout does not count as reachable.
        const std::string layout = Get(m_skin, panel, "Location");
        int count = 0;
        ASSERT_TRUE(m_skin.GetInt(&count, layout.c_str(), "NumberOfButtons", 0)) << panel;
        for (int i = 1; i <= count; ++i) {
            const std::string name = Get(m_skin, panel, "Btn" + std::to_string(i));
            // A button without a usable section yields -1/-1, which no expected code equals, so
            // its code turns up as missing below.
            int type = -1;
            int id = -1;
            m_buttons.GetInt(&type, name.c_str(), "BtnType", -1);
            m_buttons.GetInt(&id, name.c_str(), "BtnId", -1);
            reachable.insert({type, id});
        }
    }
    // All missing codes are gathered into one text such as " 2/31 7/5", so a single run shows the
    // whole gap. Codes beyond the expected ones are not reported.
    std::string missing;
    for (const Code& code : ExpectedCodes()) {
        if (reachable.count(code) == 0) {
            missing += " " + std::to_string(code.first) + "/" + std::to_string(code.second);
        }
    }
    EXPECT_EQ(missing, "");
}

// A screen reader names each button by its code, so a code without a spoken name would be a
// nameless button to someone who cannot see its label.
TEST_P(ShippedSkinFilesTest, EveryButtonOfAPanelHasASpokenName) {
    std::string unnamed;
    int buttons = 0;
    for (const char* panel : kPanels) {
        for (const std::string& name : PanelButtons(panel)) {
            int type = -1;
            int id = -1;
            ASSERT_TRUE(m_buttons.GetInt(&type, name.c_str(), "BtnType", -1)) << name;
            ASSERT_TRUE(m_buttons.GetInt(&id, name.c_str(), "BtnId", -1)) << name;
            ++buttons;
            if (SpokenButtonName(type, id).empty()) {
                unnamed += " " + name + "=" + std::to_string(type) + "/" + std::to_string(id);
            }
        }
    }
    // Without this, empty panels would pass, because no button would have been looked at.
    EXPECT_GT(buttons, 0);
    EXPECT_EQ(unnamed, "");
}

TEST_P(ShippedSkinFilesTest, EveryNamedSectionHasAllItsKeysAndPictures) {
    std::set<std::string> named;
    for (const char* panel : kPanels) {
        const std::string layout = Get(m_skin, panel, "Location");
        // A negative index means that there is no such section. Without its layout a panel would
        // yield no buttons, and the checks below would have nothing to find wrong.
        ASSERT_GE(m_skin.FindSection(layout.c_str()), 0) << panel;
        for (const std::string& name : PanelButtons(panel)) {
            EXPECT_FALSE(name.empty()) << panel;
            named.insert(name);
        }
    }
    std::set<std::string> menus;
    for (const auto& key : kViewButtons) {
        ASSERT_TRUE(Has(m_skin, key.first, key.second)) << key.first << " " << key.second;
        const std::string name = Get(m_skin, key.first, key.second);
        named.insert(name);
        // A menu button also carries the look of the menu it opens, so its section is checked a
        // second time for the menu keys.
        if (std::string(key.second) == "BtnMenu") {
            menus.insert(name);
        }
    }

    // Index 0 is the large size and 1 the small one. w and h are one cell of a key picture, fw and
    // fh one cell of a label picture.
    int w[2], h[2], fw[2], fh[2];
    ASSERT_TRUE(m_buttons.GetPoint(&w[0], &h[0], "Init", "BtnDimensionLarge", 0, 0));
    ASSERT_TRUE(m_buttons.GetPoint(&w[1], &h[1], "Init", "BtnDimensionSmall", 0, 0));
    ASSERT_TRUE(m_buttons.GetPoint(&fw[0], &fh[0], "Init", "FntDimensionLarge", 0, 0));
    ASSERT_TRUE(m_buttons.GetPoint(&fw[1], &fh[1], "Init", "FntDimensionSmall", 0, 0));
    EXPECT_TRUE(Has(m_buttons, "Init", "FntOffSetLarge"));
    EXPECT_TRUE(Has(m_buttons, "Init", "FntOffSetSmall"));
    for (const std::string& name : named) {
        for (const char* key : kButtonKeys) {
            EXPECT_TRUE(Has(m_buttons, name, key)) << name << " " << key;
        }
        int style = 0;
        int column = 0;
        m_buttons.GetInt(&style, name.c_str(), "BtnStyle", 0);
        m_buttons.GetInt(&column, name.c_str(), "FontStyle", 0);
        for (int size = 0; size < 2; ++size) {
            const QImage keys =
                Picture(Get(m_buttons, name, size == 0 ? "BtnImageLarge" : "BtnImageSmall"));
            const QImage labels =
                Picture(Get(m_buttons, name, size == 0 ? "FontImageLarge" : "FontImageSmall"));
            ASSERT_FALSE(keys.isNull()) << name;
            ASSERT_FALSE(labels.isNull()) << name;
            // A key picture has three cells side by side and one row per BtnStyle. With cells 30
            // pixels high, style 2 needs a height of at least 90. Extra rows are allowed, extra
            // columns are not.
            EXPECT_EQ(keys.width(), 3 * w[size]) << name;
            EXPECT_GE(keys.height(), (style + 1) * h[size]) << name;
            // FontStyle counts columns from 0, so column 4 needs five cells. The height is exactly
            // two cells: the label's colours above and its mask below.
            EXPECT_GE(labels.width(), (column + 1) * fw[size]) << name;
            EXPECT_EQ(labels.height(), 2 * fh[size]) << name;
        }
    }
    for (const std::string& menu : menus) {
        for (const char* key : kMenuKeys) {
            EXPECT_TRUE(Has(m_buttons, menu, key)) << menu << " " << key;
        }
        int width = 0;
        m_buttons.GetInt(&width, menu.c_str(), "MenuItemWidth", 0);
        const QImage background = Picture(Get(m_buttons, menu, "Background"));
        // The background may be up to three pixels narrower than the menu item: an item of 100
        // needs at least 97.
        EXPECT_GE(background.width(), width - 3) << menu;
    }

    const std::pair<const char*, QSize> pictures[] = {{"Background", QSize(240, 296)},
                                                      {"ConvBackground", QSize(240, 134)},
                                                      {"CurrencyBackground", QSize(240, 134)},
                                                      {"TipCalcBackground", QSize(240, 134)}};
    for (const auto& picture : pictures) {
        // A picture that cannot be read has size 0 by 0, so this also catches missing files.
        EXPECT_EQ(Picture(Get(m_skin, "Init", picture.first)).size(), picture.second)
            << picture.first;
    }
    EXPECT_FALSE(Picture(Get(m_skin, "Init", "ConvMarkerImage")).isNull());
}

TEST_P(ShippedSkinFilesTest, TheFirstScreenDecodesOnlyTheLabelsItShows) {
    // The keypad and the first group have label strips of their own, holding their buttons'
    // labels and nothing else, and each label is in exactly one strip.
    int fw = 0;
    int fh = 0;
    ASSERT_TRUE(m_buttons.GetPoint(&fw, &fh, "Init", "FntDimensionLarge", 0, 0));
    // A label cell is a strip together with a column in it. Inserting a pair that is already there
    // fails, which exposes two sections using the same cell.
    std::set<std::pair<std::string, int>> cells;
    std::set<std::string> named;
    for (const std::string& name : NamedSections()) {
        int column = 0;
        m_buttons.GetInt(&column, name.c_str(), "FontStyle", 0);
        EXPECT_TRUE(cells.insert({Get(m_buttons, name, "FontImageLarge"), column}).second)
            << name << " shares its label cell";
        named.insert(name);
    }
    for (const char* panel : {"Main", "Default"}) {
        const std::vector<std::string> buttons = PanelButtons(panel);
        const std::set<std::string> own(buttons.begin(), buttons.end());
        // The first button's strip stands for the whole panel. The loop then goes through all
        // named sections, so a label from elsewhere that sits in this strip is noticed.
        const std::string strip = Get(m_buttons, buttons.front(), "FontImageLarge");
        int cellsOfPanel = 0;
        for (const std::string& name : named) {
            const bool inStrip = Get(m_buttons, name, "FontImageLarge") == strip;
            cellsOfPanel += inStrip ? 1 : 0;
            if (inStrip) {
                EXPECT_EQ(own.count(name), 1u) << name << " is not on the " << panel << " panel";
            }
        }
        // No cell of the strip may be left over: six labels of 40 pixels need a strip of exactly
        // 240.
        EXPECT_EQ(Picture(strip).width(), cellsOfPanel * fw) << panel;
        if (std::string(panel) == "Main") {
            // For the keypad the counts must agree too, so each of its labels is in this one
            // strip. For the first group only foreign labels are ruled out.
            EXPECT_EQ(cellsOfPanel, static_cast<int>(own.size()));
        }
    }
}

TEST_P(ShippedSkinFilesTest, EveryLabelSitsOnItsFaceWithReadableContrast) {
    // The button-file keys that belong together for one size, so that the same checks can run for
    // large and small.
    struct Size {
        const char* cell;
        const char* label;
        const char* offset;
        const char* keys;
        const char* labels;
    };
    const Size sizes[] = {{"BtnDimensionLarge", "FntDimensionLarge", "FntOffSetLarge",
                           "BtnImageLarge", "FontImageLarge"},
                          {"BtnDimensionSmall", "FntDimensionSmall", "FntOffSetSmall",
                           "BtnImageSmall", "FontImageSmall"}};
    for (const Size& size : sizes) {
        int w = 0, h = 0, fw = 0, fh = 0, dx = 0, dy = 0;
        m_buttons.GetPoint(&w, &h, "Init", size.cell, 0, 0);
        m_buttons.GetPoint(&fw, &fh, "Init", size.label, 0, 0);
        m_buttons.GetPoint(&dx, &dy, "Init", size.offset, 0, 0);
        for (const std::string& name : NamedSections()) {
            int style = 0;
            int column = 0;
            m_buttons.GetInt(&style, name.c_str(), "BtnStyle", 0);
            m_buttons.GetInt(&column, name.c_str(), "FontStyle", 0);
            const QImage keys = Picture(Get(m_buttons, name, size.keys));
            const QImage labels = Picture(Get(m_buttons, name, size.labels));
            ASSERT_FALSE(keys.isNull() || labels.isNull()) << name;
            int ink = 0;
            int offFace = 0;
            // Starts at the ratio of two equal colours, so a label with no pixel on its face
            // cannot pass.
            double contrast = 1.0;
            for (int y = 0; y < fh; ++y) {
                for (int x = 0; x < fw; ++x) {
                    // The lower half of the label picture is the mask: red 0 marks a pixel of the
                    // label, and its colour stands fh rows higher.
                    if (qRed(labels.pixel(column * fw + x, fh + y)) != 0) {
                        continue;  // clear: the face shows
                    }
                    ++ink;
                    // Pressed labels move one pixel down; both places must be on the face.
                    const int cx = dx + x;
                    const int cy = dy + y;
                    // The bounds come first, so no pixel is read beyond the key's own cell. The
                    // third cell is the mask of the face, where red 0 means face. With w 40, h 30
                    // and style 2, the point (5, 10) is looked up at (85, 70) and, for the pressed
                    // label, at (85, 71).
                    if (cx >= w || cy + 1 >= h ||
                        qRed(keys.pixel(2 * w + cx, style * h + cy)) != 0 ||
                        qRed(keys.pixel(2 * w + cx, style * h + cy + 1)) != 0) {
                        ++offFace;
                        continue;
                    }
                    // The best pixel decides, so a label passes once one of its pixels on the face
                    // reaches the ratio. The face colour comes from the first cell, with the label
                    // in its unpressed place.
                    contrast = std::max(contrast, Contrast(labels.pixel(column * fw + x, y),
                                                           keys.pixel(cx, style * h + cy)));
                }
            }
            // An empty label cell would have nothing off the face and would pass the next check,
            // so some ink is demanded first.
            EXPECT_GT(ink, 0) << name << " " << size.labels;
            EXPECT_EQ(offFace, 0) << name << " " << size.labels;
            // The high-contrast skin promises the stricter ratio.
            EXPECT_GE(contrast, GetParam() == "HighContrast" ? 7.0 : 4.5)
                << name << " " << size.labels;
        }
    }
}

TEST_P(ShippedSkinFilesTest, SkinFileIsKeptByteForByteWhenTheApplicationSavesIt) {
    QFile original(QString::fromStdString(m_folder + GetParam() + ".ini"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    EXPECT_LE(bytes.size(), 9999);
    // The save goes to a temporary folder, which leaves the built skin untouched for the other
    // tests.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string saved = dir.path().toStdString() + "/saved.ini";
    // Nothing was edited since SetUp loaded the file, so any difference comes from reading and
    // writing alone. That includes comments, blank lines, order and line ends, since both files
    // are compared as raw bytes.
    ASSERT_EQ(m_skin.Save(saved), 1);
    QFile copy(QString::fromStdString(saved));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
}

// The names are asked for while the tests are being registered, before any SetUp has checked that
// the skins are built.
INSTANTIATE_TEST_SUITE_P(Skins, ShippedSkinFilesTest, ::testing::ValuesIn(shipped_skins::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // The skin's name becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores, and each name must be
                             // unique.
                             return info.param;
                         });
