#pragma once

#include <array>

#include <QPointer>
#include <QWidget>

#include "skin/group_codes.h"

class CKeypadPanel;
class CDisplayPanel;

// The main window's panels: the Main keypad, the Display panel and one window per group code
// 1..14 (a group panel or a tool view). A slot is null while its window does not exist, and
// becomes null by itself when the window is destroyed.
class CWindowSlots {
public:
    QPointer<CKeypadPanel> keypad;
    QPointer<CDisplayPanel> display;

    QWidget* Group(int code) const {
        return code >= kFirstGroupCode && code <= kLastGroupCode ? m_groups[code].data() : nullptr;
    }
    void SetGroup(int code, QWidget* window) {
        if (code >= kFirstGroupCode && code <= kLastGroupCode) {
            m_groups[code] = window;
        }
    }
    // Repaints every window that shows the calculator's value: the display and the tool views.
    void InvalidateReadouts();

private:
    std::array<QPointer<QWidget>, kLastGroupCode + 1> m_groups;
};
