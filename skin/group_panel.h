#pragma once

#include <string>

#include "skin/button_panel.h"
#include "skin/window_layout.h"

// A panel of one button group in the band between the display and the keypad (240 by 80
// pixels at row 54). The first paint after a group switch plays the slide.
class CGroupPanel : public CButtonPanel {
public:
    static constexpr int kTop = window_layout::kBandTop;
    static constexpr int kWidth = window_layout::kWidth;
    static constexpr int kHeight = window_layout::kBandHeight;

    CGroupPanel(const SkinContext& context, CSkinBitmap* background, uint32_t color,
                QWidget* parent);

    // Builds the buttons of the group's skin section; with a null name the current group is
    // built again (after its section was edited).
    bool LoadGroup(const char* name);
    const std::string& GroupName() const { return m_groupName; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_groupName;
};
