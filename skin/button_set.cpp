/*
 * Fills a fixed array of button slots from a skin section, then routes mouse events and painting
 * to the filled part. LoadLayout must run first; until then the count is 0 and the other calls do
 * nothing. A press that a button accepts starts a capture, and releases and moves go to that one
 * button until it ends the capture.
 */
#include "skin/button_set.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <QPoint>

#include "platform/message_box_qt.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"

bool CButtonSet::LoadLayout(CSkinResources& skin, const char* section, int message, QWidget* panel,
                            QObject* target, bool largeOnly) {
    // The captured index refers to the old layout, so the capture ends before the slots are
    // emptied.
    m_capture = false;
    // A reload starts from empty slots, so no button of the previous layout survives a failure.
    for (CSkinButton& button : m_buttons) {
        button.Reset();
    }
    const std::string location = skin.GetSkinString(section, skin_keys::kLocation, "");
    const int declared = skin.GetSkinInt(location.c_str(), skin_keys::kNumberOfButtons, 0);
    m_count = std::min(declared, kMaxButtons);
    if (m_count == 0) {
        // The caption and the text are this way round in the message the user knows.
        AppMessageBox().ShowMessage("Num of Buttons = 0", "Error");
        return false;
    }
    // With 12 buttons the small form is used and with 11 the large one; largeOnly forces the large
    // one at any count.
    const bool small = m_count >= kSmallFrom && !largeOnly;
    QPoint point(0, 0);
    for (int i = 1; i <= m_count; ++i) {
        const std::string coord = skin_keys::kCoordPrefix + std::to_string(i);
        // The previous button's point is passed as the default. Skin keys count from 1, slots from
        // 0.
        point = skin.GetSkinPoint(location.c_str(), coord.c_str(), point.x(), point.y());
        const std::string btn = skin_keys::kButtonPrefix + std::to_string(i);
        const std::string name = skin.GetSkinString(section, btn.c_str(), "");
        CSkinButton& button = m_buttons[i - 1];
        if (!button.Create(skin, point.x(), point.y(), name.c_str(), panel, target, message,
                           small)) {
            char text[512];
            std::snprintf(text, sizeof text, "Button Name: %s\nIndex: %i\n Num of Buttons: %i",
                          name.c_str(), i - 1, declared);
            AppMessageBox().ShowMessage("Error", text);
            button.Create(skin, point.x(), point.y(), name.c_str(), panel, target, message, small);
            // The count stays as set, so the buttons built before the failing one still draw and
            // take clicks.
            return false;
        }
    }
    return true;
}

int CButtonSet::Usable() const {
    // LoadLayout caps the count only from above; a negative one becomes 0 here, so loops over the
    // slots do not run.
    return std::clamp(m_count, 0, kMaxButtons);
}

void CButtonSet::OnLButtonDown(int x, int y) {
    for (int i = 0; i < Usable(); ++i) {
        if (m_buttons[i].OnLButtonDown(x, y)) {
            m_capture = true;
            m_captured = i;
            return;
        }
    }
}

void CButtonSet::OnLButtonUp(int x, int y) {
    if (m_capture && m_buttons[m_captured].OnLButtonUp(x, y)) {
        m_capture = false;
    }
}

void CButtonSet::OnMouseMove(int x, int y) {
    // Once the button gives up the mouse, moving back over it has no effect until a new press.
    if (m_capture && !m_buttons[m_captured].OnMouseMove(x, y)) {
        m_capture = false;
    }
}

void CButtonSet::Draw(QImage* surface, int left, int top, int right, int bottom) {
    for (int i = 0; i < Usable(); ++i) {
        m_buttons[i].Draw(surface, left, top, right, bottom);
    }
}

void CButtonSet::DrawButtonAt(int index, QImage* surface, int left, int top, int right, int bottom,
                              int x, int y) {
    if (index >= 0 && index < Usable()) {
        m_buttons[index].DrawAt(surface, left, top, right, bottom, x, y);
    }
}
