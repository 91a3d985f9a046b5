// The shipped skins as the application meets them: each loads, builds the keypad, the display,
// every group panel and the views' menu buttons and selectors without a single message, lets
// the Customize page switch the custom groups between layouts, and draws its keypad exactly
// as its pictures and masks say.
#include <array>
#include <functional>
#include <cctype>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/app_message.h"
#include "platform/message_box_qt.h"
#include "skin/display_panel.h"
#include "skin/group_menu.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/skin_context.h"
#include "skin/skin_drop_list.h"
#include "skin/skin_menu_button.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_fixture.h"
#include "tests/support/shipped_skins.h"
#include "tests/support/test_engine.h"

namespace {

constexpr uint32_t kPanelColor = window_layout::kPanelColor;
// The nine codes go to BuildGroupMenu with a literal count of 9 in SetUp, so a change in length
// here must be made there too.
constexpr int kDefaultCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// The first test loads a panel for each of these sections in turn. A name here must be a group
// section in every shipped skin, because the suite runs once per skin.
const std::array<const char*, 11> kGroups = {
    "Default",   "Algebra",         "Trig1",   "Trig2",   "BaseConversions", "Memory",
    "Constants", "StatsConversion", "Custom1", "Custom2", "Custom3"};
// Each view section with the point and section keys of its menu button and selectors.
struct ViewKeys {
    const char* section;
    // The array has a fixed size of three. A view with fewer selectors fills the rest with null
    // pairs, which the loop in the first test skips before it reads any key.
    std::array<std::pair<const char*, const char*>, 3> selectors;
};
const ViewKeys kViews[] = {
    {"UnitConverter",
     {{{"BtnConversionLocation", "BtnConversion"},
       {"BtnFromLocation", "BtnFrom"},
       {"BtnToLocation", "BtnTo"}}}},
    {"Currency",
     {{{"BtnToLocation", "BtnTo"}, {"BtnFromLocation", "BtnFrom"}, {nullptr, nullptr}}}},
    {"TipCalculator",
     {{{"BtnPercentageLocation", "BtnPercentage"},
       {"BtnNumPeopleLocation", "BtnNumPeople"},
       {nullptr, nullptr}}}},
};

// Puts each recorded message on its own line, the first part in brackets, as text for a failed
// check. The checks stream it in, so it runs only when one fails, and an empty list gives an empty
// string.
std::string Describe(const std::vector<std::pair<std::string, std::string>>& messages) {
    std::string text;
    for (const auto& message : messages) {
        text += "[" + message.first + "] " + message.second + "\n";
    }
    return text;
}

}  // namespace

// Fixture shared by all the tests. The parameter is the skin's name without ".ini", which is also
// the name of its folder under Skins. Each test works on its own copy in a temporary folder, so it
// may rewrite keys or delete pictures without touching the built skins or another test.
class ShippedSkinTest : public ::testing::TestWithParam<std::string> {
protected:
    // A failed ASSERT here ends SetUp and GoogleTest then skips the test body, so the bodies can
    // rely on the copy and on m_skin being there. The skin is not loaded yet: one test has to
    // remove pictures from the copy first.
    void SetUp() override {
        ASSERT_TRUE(shipped_skins::Built()) << "build the target numvex_skins first";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(shipped_skins::CopyInto(m_dir.path()));
        // The root passed ends in a slash, and the skin's pictures lie below it in Skins/<name>/,
        // the same folder the tests open directly to compare against.
        m_skin = std::make_unique<CSkinResources>(m_dir.path().toStdString() + "/");
        // The recorder goes in before any skin is loaded, so that messages raised by loading are
        // caught as well as those raised by building panels.
        SetAppMessageBox(&m_messages);
        BuildGroupMenu(&m_menu, 9, kDefaultCodes, 0);
        m_window.resize(240, 296);
    }

    // The recorder is a member of the fixture and dies with it. TearDown runs before the members
    // are destroyed, so the application never keeps a pointer to a dead recorder.
    void TearDown() override { SetAppMessageBox(nullptr); }

    // Succeeds only when LoadSkin reports success and also names the requested file as the one
    // stored. A load that ended with a different skin's name therefore counts as a failure.
    bool Load() {
        std::string stored;
        return Skin().LoadSkin(GetParam() + ".ini", &stored) && stored == GetParam() + ".ini";
    }

    CSkinResources& Skin() { return *m_skin; }
    SkinContext Context() { return {*m_skin, m_slide, m_menu}; }

    // Members are destroyed in reverse order: the window goes first and the skin resources go
    // before the temporary folder they were loaded from. Keep m_dir ahead of m_skin.
    QTemporaryDir m_dir;
    std::unique_ptr<CSkinResources> m_skin;
    CSlideEffect m_slide;
    SkinGroupMenu m_menu;
    skin_fixture::MessageRecorder m_messages;
    skin_fixture::MessageWindow m_window;
};

TEST_P(ShippedSkinTest, EveryPanelAndViewControlBuildsWithoutAMessage) {
    ASSERT_TRUE(Load());
    CSkinBitmap* background = Skin().Pictures().background;
    // Every panel below is given this picture, so the test stops without it. The three view
    // backgrounds are only expected, since nothing further down uses them.
    ASSERT_NE(background, nullptr);
    EXPECT_NE(Skin().Pictures().convBackground, nullptr);
    EXPECT_NE(Skin().Pictures().currencyBackground, nullptr);
    EXPECT_NE(Skin().Pictures().tipCalcBackground, nullptr);

    CKeypadPanel keypad(Context(), background, kPanelColor, "Main", &m_window);
    EXPECT_EQ(keypad.Buttons().Count(), 30);
    TestEngine engine;
    CDisplayPanel display(Context(), engine.calculator, background, kPanelColor, "Display",
                          &m_window);
    EXPECT_TRUE(display.HasMenuButton());
    for (const char* group : kGroups) {
        // A new panel for each group, so that one group's buttons cannot hide a fault in the next.
        // It is destroyed at the end of the pass, while its parent window is still alive.
        CGroupPanel panel(Context(), background, kPanelColor, &m_window);
        EXPECT_TRUE(panel.LoadGroup(group)) << group;
        EXPECT_GE(panel.Buttons().Count(), 10) << group;
    }

    // The views are not built here; their menu buttons and selectors are, from the same keys.
    QWidget viewPanel(&m_window);
    viewPanel.setGeometry(0, 0, 240, 134);
    for (const ViewKeys& view : kViews) {
        const QPoint menuAt = Skin().GetSkinPoint(view.section, "BtnMenuLocation", 0, 0);
        // "MenuButton" is passed as the default, so a view may leave out BtnMenu and share the
        // common section. The selectors below get an empty default instead and need a section of
        // their own.
        const std::string menuSection = Skin().GetSkinString(view.section, "BtnMenu", "MenuButton");
        CSkinMenuButton menu;
        EXPECT_TRUE(menu.Create(Skin(), &m_menu, menuAt.x(), menuAt.y(), menuSection.c_str(),
                                &viewPanel, &m_window, WM_GROUP_MENU, false))
            << view.section;
        for (const auto& selector : view.selectors) {
            if (selector.first == nullptr) {
                continue;
            }
            const QPoint at = Skin().GetSkinPoint(view.section, selector.first, -1, -1);
            const std::string section = Skin().GetSkinString(view.section, selector.second, "");
            // Each selector is created in both sizes at the same place, so the section has to hold
            // what the large and the small form need.
            for (const bool small : {false, true}) {
                CSkinDropList list;
                EXPECT_TRUE(list.Create(Skin(), at.x(), at.y(), section.c_str(), &viewPanel,
                                        &viewPanel, 1025, 150, small))
                    << view.section << " " << selector.second;
            }
        }
    }
    // Checked after everything has been built, so one message from any panel, menu button or
    // selector above fails the test and is printed.
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
    // Strictly below the limit: with all of this loaded at least one bitmap slot must still be
    // free.
    EXPECT_LT(Skin().BitmapCount(), CSkinResources::kMaxBitmaps);
}

TEST_P(ShippedSkinTest, CustomGroupsSwitchBetweenLargeAndSmallWithoutAMessage) {
    ASSERT_TRUE(Load());
    for (const char* group : {"Custom1", "Custom2", "Custom3"}) {
        CGroupPanel panel(Context(), Skin().Pictures().background, kPanelColor, &m_window);
        ASSERT_TRUE(panel.LoadGroup(group));
        // Small, large, small covers a change in each direction, whichever layout the skin starts
        // with.
        for (const char* layout :
             {"SmallButtonLocations", "LargeButtonLocations", "SmallButtonLocations"}) {
            // What the Customize page's size buttons do.
            ASSERT_EQ(Skin().SetSkinString(group, "Location", layout), 1) << group;
            // No name is passed: the panel must rebuild the group it already holds, now at the
            // location just written.
            EXPECT_TRUE(panel.LoadGroup(nullptr)) << group << " " << layout;
            const int count = Skin().GetSkinInt(layout, "NumberOfButtons", 0);
            EXPECT_EQ(panel.Buttons().Count(), count) << group << " " << layout;
            // The button size follows from the layout's count: with 12 buttons or more the first
            // one must be small, with 11 it must be large.
            EXPECT_EQ(panel.Buttons().Button(0).IsSmall(), count >= 12) << group;
        }
    }
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
}

// Builds the keypad a second time from the skin's files with plain QImage calls and compares it
// pixel by pixel with what Compose returns. The drawing code is not used for the expected picture,
// so an error there cannot cancel itself out.
TEST_P(ShippedSkinTest, KeypadIsDrawnExactlyAsItsPicturesAndMasksSay) {
    ASSERT_TRUE(Load());
    // The pictures of the copy the skin was loaded from (the test program's own folder has none).
    const QString folder = m_dir.path() + "/Skins/" + QString::fromStdString(GetParam()) + "/";
    const QImage background =
        QImage(folder + QString::fromStdString(Skin().GetSkinString("Init", "Background", "")))
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(background.size(), QSize(240, 296));
    CKeypadPanel keypad(Context(), Skin().Pictures().background, kPanelColor, "Main", &m_window);
    ASSERT_EQ(keypad.Buttons().Count(), 30);
    const QImage composed = keypad.Compose(QRect(0, 0, CKeypadPanel::kWidth, CKeypadPanel::kHeight))
                                .convertToFormat(QImage::Format_RGB32);

    // The expected keypad: its rows of the background, then each button's face and label
    // through their masks (the face where a mask is black, what lies below where it is white).
    QImage expected = background.copy(0, CKeypadPanel::kTop, 240, CKeypadPanel::kHeight);
    CIniFile& buttons = Skin().ButtonReader();
    // w and h are the size of one button face, fw and fh that of one label, and dx and dy the
    // label's offset from the button's top left corner.
    int w = 0, h = 0, fw = 0, fh = 0, dx = 0, dy = 0;
    buttons.GetPoint(&w, &h, "Init", "BtnDimensionLarge", 0, 0);
    buttons.GetPoint(&fw, &fh, "Init", "FntDimensionLarge", 0, 0);
    buttons.GetPoint(&dx, &dy, "Init", "FntOffSetLarge", 0, 0);
    // Writes a pixel only inside the picture and only where the mask's red channel is 0; any other
    // mask value leaves what is already there. The clipping covers the target only, so callers
    // must read their source pixels within bounds.
    auto blend = [&expected](int x, int y, QRgb face, QRgb mask) {
        if (x >= 0 && y >= 0 && x < expected.width() && y < expected.height() && qRed(mask) == 0) {
            expected.setPixel(x, y, face);
        }
    };
    // Buttons are numbered from 1 in the skin file. They are blended in that order, so where two
    // overlap the higher number wins.
    for (int i = 1; i <= 30; ++i) {
        const std::string name =
            Skin().GetSkinString("Main", ("Btn" + std::to_string(i)).c_str(), "");
        const QPoint at =
            Skin().GetSkinPoint("MainLocations", ("Coord" + std::to_string(i)).c_str(), 0, 0);
        int style = 0, column = 0;
        std::string keysFile, labelsFile;
        // BtnStyle picks the row of the key picture and FontStyle the column of the label picture.
        ASSERT_TRUE(buttons.GetInt(&style, name.c_str(), "BtnStyle", 0));
        ASSERT_TRUE(buttons.GetInt(&column, name.c_str(), "FontStyle", 0));
        ASSERT_TRUE(buttons.GetString(&keysFile, name.c_str(), "BtnImageLarge", ""));
        ASSERT_TRUE(buttons.GetString(&labelsFile, name.c_str(), "FontImageLarge", ""));
        const QImage keys =
            QImage(folder + QString::fromStdString(keysFile)).convertToFormat(QImage::Format_RGB32);
        const QImage labels = QImage(folder + QString::fromStdString(labelsFile))
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(keys.isNull() || labels.isNull()) << name;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The key picture has one row of height h per style, with the face in the first
                // cell and its mask in the third. If w were 40 and h 30, pixel (5, 4) of style 2
                // would be read at (5, 64) and its mask at (85, 64).
                blend(at.x() + x, at.y() + y, keys.pixel(x, style * h + y),
                      keys.pixel(2 * w + x, style * h + y));
            }
        }
        for (int y = 0; y < fh; ++y) {
            for (int x = 0; x < fw; ++x) {
                // Labels stand side by side, each with its mask directly below it. If fw were 20,
                // column 3 would cover x 60 to 79. This runs after the face loop because the label
                // lies on top of the face.
                blend(at.x() + dx + x, at.y() + dy + y, labels.pixel(column * fw + x, y),
                      labels.pixel(column * fw + x, fh + y));
            }
        }
    }
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // Only the colour bits are compared; the top byte of an RGB32 pixel is masked away.
            // Counting gives one failure with a total instead of one for each pixel.
            differing += (composed.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
}

namespace {

// Every text a paint asks for, to measure where it lands.
class DisplayTexts : public ISkinTextSink {
public:
    // Records are kept in the order they are painted. The fit test joins the number's pieces in
    // that order, so the digits have to be painted before the exponent.
    void OnSkinText(const SkinTextRecord& record) override { records.push_back(record); }
    std::vector<SkinTextRecord> records;
};

// The pixels a right-aligned text covers: its advance to the left of x, its cell below y.
QRect TextBox(CSkinResources& skin, const SkinTextRecord& record) {
    // Measured with the record's own height, weight and face. With x at 200 and a width of 30 the
    // box covers x 170 to 199.
    const int width = skin.MeasureSkinText(record.height, record.weight, record.face.c_str(),
                                           record.text.c_str());
    return QRect(record.x - width, record.y, width, record.height);
}

// Drops signs, points, spaces and separators, so that "-1.25" gives "125" and "syntax error" gives
// "syntaxerror". The cast is needed because isalnum is undefined for negative char values.
std::string Digits(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    return digits;
}

}  // namespace

// Fills the display with its longest texts and all five memory marks, then works out from the
// recorded texts which rectangles they cover. Overlaps are judged on whole text cells, not on
// inked pixels.
TEST_P(ShippedSkinTest, EveryDisplayTextFitsTheStripWholeClearOfIndicatorsAndMenuButton) {
    ASSERT_TRUE(Load());
    struct Case {
        const char* what;
        const char* value;  // typed on the digit keys when it has only digits
        int base;
        const char* shown;  // its letters and digits, every one of which must be drawn
    };
    // The values are chosen to fill the display. 1048575 is 2 to the 20th less 1, which is twenty
    // ones in binary. For the case with an exponent the expected text is the mantissa's digits
    // followed directly by 123.
    const Case cases[] = {
        {"twenty digits typed", "12345678901234567890", 10, "12345678901234567019"},
        {"twenty characters", "-0.333333333333333333", 10, "033333333333333333"},
        {"twenty binary digits", "1048575", 2, "11111111111111111111"},
        {"negative, three-digit exponent", "-1.2345678901234567e-123", 10, "1234567890123456123"},
        {"syntax error", "syntax error", 10, "syntaxerror"},
    };
    int menuW = 0;
    int menuH = 0;
    Skin().ButtonReader().GetPoint(&menuW, &menuH, "Init", "BtnDimensionLarge", 0, 0);
    const QRect menu(Skin().GetSkinPoint("Display", "BtnMenuLocation", 0, 0), QSize(menuW, menuH));
    const QRect strip(0, 0, CDisplayPanel::kWidth, CDisplayPanel::kHeight);
    for (const Case& c : cases) {
        TestEngine engine;
        CCalculator& calculator = engine.calculator;
        const std::string value = c.value;
        // Only values made entirely of digits go through the keys; a sign, a point or a letter
        // sends the value to SetValue.
        if (value.find_first_not_of("0123456789") == std::string::npos) {
            for (const char digit : value) {
                calculator.PressButton(0, digit - '0');
            }
        } else {
            calculator.SetValue(value);
        }
        // The base changes after the value is entered, so 1048575 is typed in decimal and then
        // shown in binary.
        if (c.base != 10) {
            ASSERT_TRUE(calculator.PressButton(10, c.base)) << c.what;
        }
        for (int i = 0; i < 5; ++i) {
            calculator.SetMemoryText(i, "1");
        }
        std::string full;
        std::string digits;
        std::string exponent;
        calculator.GetDisplayTexts(&full, &digits, &exponent, true, false);
        // Confirms that the calculator offers the expected text before any drawing is judged. An
        // empty exponent means the number is one text, full; otherwise it is the two texts digits
        // and exponent.
        ASSERT_EQ(Digits(exponent.empty() ? full : digits + exponent), c.shown)
            << c.what << ": \"" << full << "\" \"" << digits << "\" \"" << exponent << "\"";

        CDisplayPanel display(Context(), calculator, Skin().Pictures().background, kPanelColor,
                              "Display", &m_window);
        DisplayTexts texts;
        // The sink is a local of this pass, so it is set just around the paint and taken away
        // before it goes out of scope. The picture Compose returns is not needed.
        Skin().SetTextSink(&texts);
        display.Compose(strip);
        Skin().SetTextSink(nullptr);

        std::vector<QRect> indicators;
        std::vector<QRect> number;
        std::string drawn;
        for (const SkinTextRecord& record : texts.records) {
            if (record.text.empty()) {
                continue;
            }
            // A text is sorted by its content alone. A new case must not show a number that reads
            // the same as one of the indicators, or that indicator would be counted as part of the
            // number.
            const bool isNumber = exponent.empty()
                                      ? record.text == full
                                      : record.text == digits || record.text == exponent;
            const QRect box = TextBox(Skin(), record);
            EXPECT_TRUE(strip.contains(box))
                << c.what << ": \"" << record.text << "\" at " << box.x() << "," << box.y() << " "
                << box.width() << "x" << box.height();
            (isNumber ? number : indicators).push_back(box);
            if (isNumber) {
                drawn += record.text;
            }
        }
        // The joined text must match exactly, so a piece left out, painted twice or painted in the
        // wrong order fails here.
        EXPECT_EQ(Digits(drawn), c.shown) << c.what;
        // The angle unit or the base's name, and M1 to M5.
        EXPECT_GE(indicators.size(), 6u) << c.what;
        for (const QRect& box : number) {
            EXPECT_FALSE(box.intersects(menu))
                << c.what << ": the number runs over the menu button";
            for (const QRect& indicator : indicators) {
                EXPECT_FALSE(box.intersects(indicator))
                    << c.what << ": the number touches an indicator at " << indicator.x() << ","
                    << indicator.y();
            }
        }
        for (size_t i = 0; i < indicators.size(); ++i) {
            EXPECT_FALSE(indicators[i].intersects(menu)) << c.what;
            // Starting at i + 1 compares each pair once and never a box with itself.
            for (size_t j = i + 1; j < indicators.size(); ++j) {
                EXPECT_FALSE(indicators[i].intersects(indicators[j])) << c.what;
            }
        }
    }
}

namespace {

// Pixels where a and b differ (both the same size).
int DifferingPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            differing += (x.pixel(col, row) & 0xFFFFFF) != (y.pixel(col, row) & 0xFFFFFF);
        }
    }
    return differing;
}

// The fast transformation turns each pixel into a 2 by 2 block of the same colour and mixes no new
// ones, which is what makes an exact comparison possible.
QImage Doubled(const QImage& image) {
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

TEST_P(ShippedSkinTest, EveryPictureHasADoubleSizeOneBesideIt) {
    ASSERT_TRUE(Load());
    const QDir folder(m_dir.path() + "/Skins/" + QString::fromStdString(GetParam()));
    const QStringList pictures = folder.entryList({"*.png"}, QDir::Files);
    int singles = 0;
    for (const QString& name : pictures) {
        if (name.contains("@2x")) {
            continue;
        }
        ++singles;
        const QString doubleName = name.left(name.size() - 4) + "@2x.png";
        const QImage single(folder.filePath(name));
        const QImage twice(folder.filePath(doubleName));
        ASSERT_FALSE(twice.isNull()) << doubleName.toStdString();
        EXPECT_EQ(twice.size(), single.size() * 2) << doubleName.toStdString();
    }
    // The keys and labels are drawn again, not blown up: their curves and letters are finer.
    for (const char* key : {"BtnImageLarge", "BtnImageSmall", "FontImageLarge", "FontImageSmall"}) {
        std::string name;
        ASSERT_TRUE(Skin().ButtonReader().GetString(&name, "MenuButton", key, "")) << key;
        const QString single = QString::fromStdString(name);
        const QImage once(folder.filePath(single));
        const QImage twice(folder.filePath(single.left(single.size() - 4) + "@2x.png"));
        ASSERT_EQ(twice.size(), once.size() * 2) << key;
        // The limit is one hundredth of the single picture's pixels, while the comparison covers
        // four times as many. A 200 by 100 picture must differ in more than 200 of 80000 pixels.
        EXPECT_GT(DifferingPixels(twice, Doubled(once)), once.width() * once.height() / 100) << key;
    }
    EXPECT_GT(singles, 0);
    // The loop finds a single picture without its double; this count finds a double that has no
    // single beside it.
    EXPECT_EQ(pictures.size(), 2 * singles);
}

// Composes each panel at scale 1 and 2 and sets two bounds: the larger picture must differ enough
// from a plain doubling to show real detail, yet shrink back to something close to the small one.
TEST_P(ShippedSkinTest, AtTwiceTheDensityPanelsShowDetailTheDoubledWindowLacks) {
    ASSERT_TRUE(Load());
    CSkinBitmap* background = Skin().Pictures().background;
    TestEngine engine;
    engine.calculator.SetValue("-1.2345678901234567e-123");
    engine.calculator.SetMemoryText(0, "1");
    CDisplayPanel display(Context(), engine.calculator, background, kPanelColor, "Display",
                          &m_window);
    CKeypadPanel keypad(Context(), background, kPanelColor, "Main", &m_window);
    CGroupPanel group(Context(), background, kPanelColor, &m_window);
    ASSERT_TRUE(group.LoadGroup("Algebra"));
    struct Panel {
        const char* name;
        // The functions hold the panels by reference, so the panels are declared before this table
        // and outlive it.
        std::function<QImage(int)> compose;
        QSize size;
    };
    const Panel panels[] = {
        {"display",
         [&](int scale) { return display.Compose(QRect(0, 0, 240, 54), scale); },
         {240, 54}},
        {"keypad",
         [&](int scale) { return keypad.Compose(QRect(0, 0, 240, 162), scale); },
         {240, 162}},
        {"group", [&](int scale) { return group.Compose(QRect(0, 0, 240, 80), scale); }, {240, 80}},
    };
    for (const Panel& panel : panels) {
        const QImage once = panel.compose(1);
        const QImage twice = panel.compose(2);
        ASSERT_EQ(once.size(), panel.size) << panel.name;
        ASSERT_EQ(twice.size(), panel.size * 2) << panel.name;
        // The ratio tells Qt that the doubled pixels cover the same logical area, so a 480 pixel
        // wide picture is painted 240 units wide.
        EXPECT_EQ(twice.devicePixelRatio(), 2.0) << panel.name;
        // Finer edges and text: a good share of the pixels is not what doubling the 1x shows,
        // yet the picture is the same one (scaled down it is close to the 1x).
        const int differing = DifferingPixels(twice, Doubled(once));
        // For the keypad, 240 by 162 is 38880, so more than 777 of the 155520 large pixels must
        // differ. The bound below allows fewer than 12960 differences after scaling down.
        EXPECT_GT(differing, panel.size.width() * panel.size.height() / 50) << panel.name;
        QImage down = twice.scaled(panel.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        down.setDevicePixelRatio(1);
        EXPECT_LT(DifferingPixels(down, once), panel.size.width() * panel.size.height() / 3)
            << panel.name;
    }
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
}

TEST_P(ShippedSkinTest, WithoutDoubleSizePicturesTwiceTheDensityIsTheDoubled1x) {
    const QDir folder(m_dir.path() + "/Skins/" + QString::fromStdString(GetParam()));
    for (const QString& name : folder.entryList({"*@2x.png"}, QDir::Files)) {
        // The files must be gone before Load, so that the skin is loaded from a folder holding
        // only the single pictures.
        ASSERT_TRUE(QFile::remove(folder.filePath(name)));
    }
    ASSERT_TRUE(Load());
    CKeypadPanel keypad(Context(), Skin().Pictures().background, kPanelColor, "Main", &m_window);
    const QRect r(0, 0, 240, 162);
    const QImage once = keypad.Compose(r, 1);
    const QImage twice = keypad.Compose(r, 2);
    ASSERT_EQ(twice.size(), QSize(480, 324));
    // Not one pixel may differ: without finer pictures, scale 2 has to give exact 2 by 2 blocks of
    // the scale 1 picture, labels included.
    EXPECT_EQ(DifferingPixels(twice, Doubled(once)), 0);
    // And at 1x nothing changed for the lack of them.
    EXPECT_EQ(keypad.Buttons().Count(), 30);
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
}

INSTANTIATE_TEST_SUITE_P(Skins, ShippedSkinTest, ::testing::ValuesIn(shipped_skins::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // The skin's name becomes the test name's suffix unchanged.
                             // GoogleTest accepts only letters, digits and underscores there and
                             // needs each one to be unique, so a skin named otherwise would need
                             // converting here.
                             return info.param;
                         });
