#pragma once

// The common set-up of the tool view tests: the fixture skin with the two views' sections and
// selector buttons, a calculator and formatter of their own under a fixed locale, settings over
// a temporary file, and a stand-in main window.

#include <memory>
#include <string>

#include <QApplication>
#include <QImage>

#include "config/app_settings.h"
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "platform/registry_store_qt.h"
#include "skin/window_layout.h"
#include "tests/skin/skin_test_base.h"
#include "tools/views/tool_view.h"

namespace tool_view_fixture {

constexpr uint32_t kViewColor = window_layout::kViewColor;
const QRgb kMarkerPixel = qRgb(255, 0, 255);
constexpr int kMarkerWidth = 4;
constexpr int kMarkerHeight = 38;
// The fixture's view backgrounds are plain.
const QRgb kConverterBackground = qRgb(0, 0, 255);
const QRgb kTipBackground = qRgb(0, 255, 128);

// The fixture skin with the view sections: selectors are 40 x 24 large buttons.
inline skin_fixture::FixtureSkin ViewSkin() {
    skin_fixture::FixtureSkin skin;
    skin.skinFile.Set("Init", "ConvMarkerImage", "marker.png");
    skin.skinFile.Set("UnitConverter", "BtnMenuLocation", "4,4");
    skin.skinFile.Set("UnitConverter", "BtnMenu", "MenuButton");
    skin.skinFile.Set("UnitConverter", "TextWeight", "700");
    skin.skinFile.Set("UnitConverter", "TextHeight", "20");
    skin.skinFile.Set("UnitConverter", "TextColor", "0,0,0");
    skin.skinFile.Set("UnitConverter", "TextFont", "Tahoma");
    skin.skinFile.Set("UnitConverter", "BtnConversionLocation", "50,4");
    skin.skinFile.Set("UnitConverter", "BtnFromLocation", "4,60");
    skin.skinFile.Set("UnitConverter", "BtnToLocation", "4,100");
    skin.skinFile.Set("TipCalculator", "BtnMenuLocation", "4,4");
    skin.skinFile.Set("TipCalculator", "TextHeight", "20");
    skin.skinFile.Set("TipCalculator", "BtnPercentageLocation", "4,70");
    skin.skinFile.Set("TipCalculator", "BtnNumPeopleLocation", "124,70");
    int id = 0;
    for (const char* section : {"ConversionButton", "ConvertFromButton", "ConvertToButton",
                                "PercentageButton", "NumPeopleButton"}) {
        skin.SetButton(section, -1, id++, 0, 0);
    }
    skin.pictures.emplace_back(
        "marker.png", skin_fixture::PlainPicture(kMarkerWidth, kMarkerHeight, kMarkerPixel));
    return skin;
}

}  // namespace tool_view_fixture

class ToolViewTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        const int codes[] = {1, 5, 7, 8};
        BuildGroupMenu(&m_menu, 4, codes, 0);
        Skin().SetTextSink(&m_texts);
        m_window.show();
    }

    void TearDown() override {
        Skin().SetTextSink(nullptr);
        SkinTest::TearDown();
    }

    ToolViewContext ViewContext() {
        return ToolViewContext{Context(), m_calculator, m_formatter, m_settings};
    }

    // What a full paint asks to be drawn, and the picture it makes.
    const std::vector<SkinTextRecord>& Paint(CToolView& view) {
        m_texts.records.clear();
        m_last = view.Compose(QRect(0, 0, CToolView::kWidth, CToolView::kHeight));
        return m_texts.records;
    }

    // The one text drawn ending at x and starting at y, or null.
    const SkinTextRecord* TextAt(int x, int y) const {
        const SkinTextRecord* found = nullptr;
        for (const auto& record : m_texts.records) {
            if (record.x == x && record.y == y) {
                if (found != nullptr) {
                    ADD_FAILURE() << "two texts at " << x << "," << y;
                }
                found = &record;
            }
        }
        return found;
    }

    std::string TextAtOrNone(int x, int y) const {
        const SkinTextRecord* record = TextAt(x, y);
        return record != nullptr ? record->text : "<none>";
    }

    CFixedLocale m_locale;
    CExpressionEvaluator m_evaluator;
    CNumberFormatter m_formatter{m_locale};
    CCalcUtilities m_utilities;
    CCalculator m_calculator{m_evaluator, m_formatter, m_utilities};
    CQtRegistryStore m_store{m_dir.filePath("settings.conf").toStdString()};
    CAppSettings m_settings{m_store, m_calculator};
    skin_fixture::MessageWindow m_window;
    TextRecorder m_texts;
    QImage m_last;
};
