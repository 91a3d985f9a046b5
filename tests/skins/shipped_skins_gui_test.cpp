// The shipped skins as the application meets them: each loads, builds the keypad, the display,
// every group panel and the views' menu buttons and selectors without a single message, lets
// the Customize page switch the custom groups between layouts, and draws its keypad exactly
// as its pictures and masks say.
#include <array>
#include <memory>
#include <string>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/app_folder.h"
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
constexpr int kDefaultCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::array<const char*, 11> kGroups = {
    "Default",   "Algebra",         "Trig1",   "Trig2",   "BaseConversions", "Memory",
    "Constants", "StatsConversion", "Custom1", "Custom2", "Custom3"};
// Each view section with the point and section keys of its menu button and selectors.
struct ViewKeys {
    const char* section;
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

std::string Describe(const std::vector<std::pair<std::string, std::string>>& messages) {
    std::string text;
    for (const auto& message : messages) {
        text += "[" + message.first + "] " + message.second + "\n";
    }
    return text;
}

}  // namespace

class ShippedSkinTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_skins::Built()) << "build the target numvex_skins first";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(shipped_skins::CopyInto(m_dir.path()));
        m_skin = std::make_unique<CSkinResources>(m_dir.path().toStdString() + "/");
        SetAppMessageBox(&m_messages);
        BuildGroupMenu(&m_menu, 9, kDefaultCodes, 0);
        m_window.resize(240, 296);
    }

    void TearDown() override { SetAppMessageBox(nullptr); }

    bool Load() {
        std::string stored;
        return Skin().LoadSkin(GetParam() + ".ini", &stored) && stored == GetParam() + ".ini";
    }

    CSkinResources& Skin() { return *m_skin; }
    SkinContext Context() { return {*m_skin, m_slide, m_menu}; }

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
        CGroupPanel panel(Context(), background, kPanelColor, &m_window);
        EXPECT_TRUE(panel.LoadGroup(group)) << group;
        EXPECT_GE(panel.Buttons().Count(), 10) << group;
    }

    // The views are not built here; their menu buttons and selectors are, from the same keys.
    QWidget viewPanel(&m_window);
    viewPanel.setGeometry(0, 0, 240, 134);
    for (const ViewKeys& view : kViews) {
        const QPoint menuAt = Skin().GetSkinPoint(view.section, "BtnMenuLocation", 0, 0);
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
            for (const bool small : {false, true}) {
                CSkinDropList list;
                EXPECT_TRUE(list.Create(Skin(), at.x(), at.y(), section.c_str(), &viewPanel,
                                        &viewPanel, 1025, 150, small))
                    << view.section << " " << selector.second;
            }
        }
    }
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
    EXPECT_LT(Skin().BitmapCount(), CSkinResources::kMaxBitmaps);
}

TEST_P(ShippedSkinTest, CustomGroupsSwitchBetweenLargeAndSmallWithoutAMessage) {
    ASSERT_TRUE(Load());
    for (const char* group : {"Custom1", "Custom2", "Custom3"}) {
        CGroupPanel panel(Context(), Skin().Pictures().background, kPanelColor, &m_window);
        ASSERT_TRUE(panel.LoadGroup(group));
        for (const char* layout :
             {"SmallButtonLocations", "LargeButtonLocations", "SmallButtonLocations"}) {
            // What the Customize page's size buttons do.
            ASSERT_EQ(Skin().SetSkinString(group, "Location", layout), 1) << group;
            EXPECT_TRUE(panel.LoadGroup(nullptr)) << group << " " << layout;
            const int count = Skin().GetSkinInt(layout, "NumberOfButtons", 0);
            EXPECT_EQ(panel.Buttons().Count(), count) << group << " " << layout;
            EXPECT_EQ(panel.Buttons().Button(0).IsSmall(), count >= 12) << group;
        }
    }
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
}

TEST_P(ShippedSkinTest, KeypadIsDrawnExactlyAsItsPicturesAndMasksSay) {
    ASSERT_TRUE(Load());
    const QString folder =
        QString::fromStdString(ApplicationFolder() + "Skins/" + GetParam() + "/");
    const QImage background =
        QImage(QString::fromStdString(ApplicationFolder() + "Skins/" + GetParam() + "/") +
               QString::fromStdString(Skin().GetSkinString("Init", "Background", "")))
            .convertToFormat(QImage::Format_RGB32);
    CKeypadPanel keypad(Context(), Skin().Pictures().background, kPanelColor, "Main", &m_window);
    ASSERT_EQ(keypad.Buttons().Count(), 30);
    const QImage composed = keypad.Compose(QRect(0, 0, CKeypadPanel::kWidth, CKeypadPanel::kHeight))
                                .convertToFormat(QImage::Format_RGB32);

    // The expected keypad: its rows of the background, then each button's face and label
    // through their masks (the face where a mask is black, what lies below where it is white).
    QImage expected = background.copy(0, CKeypadPanel::kTop, 240, CKeypadPanel::kHeight);
    CIniFile& buttons = Skin().ButtonReader();
    int w = 0, h = 0, fw = 0, fh = 0, dx = 0, dy = 0;
    buttons.GetPoint(&w, &h, "Init", "BtnDimensionLarge", 0, 0);
    buttons.GetPoint(&fw, &fh, "Init", "FntDimensionLarge", 0, 0);
    buttons.GetPoint(&dx, &dy, "Init", "FntOffSetLarge", 0, 0);
    auto blend = [&expected](int x, int y, QRgb face, QRgb mask) {
        if (x >= 0 && y >= 0 && x < expected.width() && y < expected.height() && qRed(mask) == 0) {
            expected.setPixel(x, y, face);
        }
    };
    for (int i = 1; i <= 30; ++i) {
        const std::string name =
            Skin().GetSkinString("Main", ("Btn" + std::to_string(i)).c_str(), "");
        const QPoint at =
            Skin().GetSkinPoint("MainLocations", ("Coord" + std::to_string(i)).c_str(), 0, 0);
        int style = 0, column = 0;
        std::string keysFile, labelsFile;
        ASSERT_TRUE(buttons.GetInt(&style, name.c_str(), "BtnStyle", 0));
        ASSERT_TRUE(buttons.GetInt(&column, name.c_str(), "FontStyle", 0));
        ASSERT_TRUE(buttons.GetString(&keysFile, name.c_str(), "BtnImageLarge", ""));
        ASSERT_TRUE(buttons.GetString(&labelsFile, name.c_str(), "FontImageLarge", ""));
        const QImage keys =
            QImage(folder + QString::fromStdString(keysFile)).convertToFormat(QImage::Format_RGB32);
        const QImage labels = QImage(folder + QString::fromStdString(labelsFile))
                                  .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                blend(at.x() + x, at.y() + y, keys.pixel(x, style * h + y),
                      keys.pixel(2 * w + x, style * h + y));
            }
        }
        for (int y = 0; y < fh; ++y) {
            for (int x = 0; x < fw; ++x) {
                blend(at.x() + dx + x, at.y() + dy + y, labels.pixel(column * fw + x, y),
                      labels.pixel(column * fw + x, fh + y));
            }
        }
    }
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            differing += (composed.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(m_messages.messages.empty()) << Describe(m_messages.messages);
}

INSTANTIATE_TEST_SUITE_P(Skins, ShippedSkinTest, ::testing::ValuesIn(shipped_skins::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });
