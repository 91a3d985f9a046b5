#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QWidget>

#include "skin/skin_accessible.h"
#include "skin/skin_context.h"
#include "skin/skin_menu_button.h"
#include "skin/skin_text_style.h"
#include "skin/window_layout.h"

class CCalculator;
class CSkinBitmap;

// The read-out at the top of the window (240 by 54 pixels): the current number, the memory
// indicators, the number base or angle unit and the calculator's status text, all asked of the
// calculator on every paint and drawn as skinned text; and the button of the group menu. To
// assistive technology it is a read-only text of the same, in words where a glyph would not do.
class CDisplayPanel : public QWidget, public IAccessibleItems {
public:
    static constexpr int kWidth = window_layout::kWidth;
    static constexpr int kHeight = window_layout::kDisplayHeight;

    // Reads the skin section name ("Display") and builds the menu button, whose choices go to
    // parent as WM_GROUP_MENU.
    CDisplayPanel(const SkinContext& context, CCalculator& calculator, CSkinBitmap* background,
                  uint32_t color, const char* name, QWidget* parent);
    // Whether numbers follow the user's regional settings.
    void SetRegional(bool regional) { m_regional = regional; }

    CSkinMenuButton& MenuButton() { return m_menuButton; }
    bool HasMenuButton() const { return m_menuButtonCreated; }

    // The read-out of rectangle r, in an image the size of r.
    // At scale 2 the image is double-size (device pixel ratio 2) and its texts are drawn at
    // that resolution.
    QImage Compose(const QRect& r, int scale = 1);

    // Repaints, and tells assistive technology when what the read-out says has changed.
    void RefreshReadout();
    // The number shown, its sign and exponent spoken ("minus 1.5 times ten to the power of
    // 10") or the message shown instead, then the indicators: base or angle unit and the
    // memories in use ("9, degrees, memory 2").
    std::string SpokenReadout();
    // Opens the group menu as a click on its button does.
    void OpenGroupMenu();

    int AccessibleItemCount() override;
    Item AccessibleItem(int index) override;
    void PressAccessibleItem(int index) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The face height, top and (beside an exponent) the digits' right edge of the number.
    struct NumberFit {
        int height = 0;
        int top = 0;
        int digitsRight = 0;
    };
    NumberFit FitNumber(const std::string& full, const std::string& digits,
                        const std::string& exponent) const;
    std::string FitStatus(const std::string& status) const;
    int Measure(int height, const std::string& text) const;

    SkinContext m_context;
    CCalculator& m_calculator;
    CSkinBitmap* m_background;
    uint32_t m_color;
    std::string m_name;
    CSkinMenuButton m_menuButton;
    bool m_menuButtonCreated = false;
    bool m_regional = false;
    SkinTextStyle m_text;
    int m_statusTop = 0;
    int m_statusHeight = 0;
    int m_numberTop = 0;
    int m_numberLeft = 0;
    // What the read-out said when assistive technology was last told.
    std::string m_spoken;
};
