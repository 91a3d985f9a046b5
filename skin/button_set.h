#pragma once

#include <array>

#include <QImage>

#include "skin/skin_button.h"

class QObject;
class QWidget;

// The buttons of one panel, built from a skin-file section. It routes the panel's mouse events
// to them (the button that took a press keeps the mouse until released or left) and paints
// them in index order, so the last of overlapping buttons shows on top while the first takes
// the press.
class CButtonSet {
public:
    static constexpr int kMaxButtons = 60;
    // Panels with this many buttons or more use the small pictures and dimensions.
    static constexpr int kSmallFrom = 12;

    // Builds the buttons named by section; reports a count of 0 and a button that cannot be
    // built. A skin that lists more than 60 buttons gets its first 60.
    bool LoadLayout(CSkinResources& skin, const char* section, int message, QWidget* panel,
                    QObject* target, bool largeOnly);

    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnMouseMove(int x, int y);

    void Draw(QImage* surface, int left, int top, int right, int bottom);
    void DrawButtonAt(int index, QImage* surface, int left, int top, int right, int bottom, int x,
                      int y);

    int Count() const { return m_count; }
    CSkinButton& Button(int index) { return m_buttons[index]; }
    bool HasCapture() const { return m_capture; }
    int CapturedIndex() const { return m_captured; }

private:
    int Usable() const;

    int m_count = 0;
    std::array<CSkinButton, kMaxButtons> m_buttons;
    bool m_capture = false;
    int m_captured = 0;
};
