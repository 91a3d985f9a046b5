#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QWidget>

#include "skin/skin_menu_button.h"
#include "skin/skin_text_style.h"

class CCalculator;
class CSkinBitmap;

// The read-out at the top of the window (240 by 54 pixels): the current number, the memory
// indicators, the number base or angle unit and the calculator's status text, all asked of the
// calculator on every paint and drawn as skinned text; and the button of the group menu.
class CDisplayPanel : public QWidget {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 54;

    // Reads the skin section name ("Display") and builds the menu button, whose choices go to
    // parent as WM_GROUP_MENU.
    CDisplayPanel(CSkinBitmap* background, uint32_t color, const char* name, QWidget* parent);

    // The calculator shown (borrowed); the process's own one until set.
    void SetCalculator(CCalculator* calculator) { m_calculator = calculator; }
    // Whether numbers follow the user's regional settings.
    void SetRegional(bool regional) { m_regional = regional; }

    CSkinMenuButton& MenuButton() { return m_menuButton; }
    bool HasMenuButton() const { return m_menuButtonCreated; }

    // The read-out of rectangle r, in an image the size of r.
    QImage Compose(const QRect& r);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CCalculator& Calculator();

    CSkinBitmap* m_background;
    uint32_t m_color;
    std::string m_name;
    CSkinMenuButton m_menuButton;
    bool m_menuButtonCreated = false;
    CCalculator* m_calculator = nullptr;
    bool m_regional = false;
    SkinTextStyle m_text;
};
