#pragma once

#include <string>

#include "skin/button_panel.h"
#include "skin/window_layout.h"

// The Main keypad at the bottom of the window (240 by 162 pixels at row 134): always the large
// buttons of the skin section "Main".
class CKeypadPanel : public CButtonPanel {
public:
    static constexpr int kTop = window_layout::kKeypadTop;
    static constexpr int kWidth = window_layout::kWidth;
    static constexpr int kHeight = window_layout::kKeypadHeight;

    // Builds the buttons at once; their presses go to parent.
    CKeypadPanel(const SkinContext& context, CSkinBitmap* background, uint32_t color,
                 const char* name, QWidget* parent);

    const std::string& Name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_name;
};
