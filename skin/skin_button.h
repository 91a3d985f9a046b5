#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "platform/app_message.h"

class CSkinBitmap;
class CSkinResources;
class QObject;
class QWidget;

// A rectangle in panel pixels: left and top inside, right and bottom just outside.
struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const SkinRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// A windowless button drawn from two skin pictures (face and label, each with its mask) into
// its panel's off-screen image. The panel forwards its mouse events; a completed press posts
// (message, type, identifier) to the target.
class CSkinButton {
public:
    CSkinButton() = default;
    virtual ~CSkinButton() = default;
    CSkinButton(const CSkinButton&) = delete;
    CSkinButton& operator=(const CSkinButton&) = delete;

    // Each returns true when the button took the event (see the members' descriptions).
    virtual bool OnLButtonDown(int x, int y);
    virtual bool OnLButtonUp(int x, int y);
    virtual bool OnMouseMove(int x, int y);
    // Builds the button from its section of the skin's button file, placed at (x, y) of panel.
    // False when a key is absent, a picture does not load or panel or target is missing.
    virtual bool Create(CSkinResources& skin, int x, int y, const char* section, QWidget* panel,
                        QObject* target, int message, bool small);
    // Draws into surface, whose origin stands for the repaint rectangle's top-left corner.
    virtual void Draw(QImage* surface, int left, int top, int right, int bottom);
    // Draws as if the button's top-left corner were at (x, y).
    virtual void DrawAt(QImage* surface, int left, int top, int right, int bottom, int x, int y);

    // What a completed click does, for a press that comes without a mouse (assistive
    // technology): a built button posts (message, type, identifier) to its target.
    virtual void Press();

    // Back to the state of a button never built.
    void Reset();

    const SkinRect& ButtonRect() const { return m_buttonRect; }
    const SkinRect& LabelRect() const { return m_labelRect; }
    bool IsPressed() const { return m_pressed != 0; }
    bool IsCreated() const { return m_created; }
    int ButtonType() const { return m_buttonType; }
    int ButtonId() const { return m_buttonId; }
    int ButtonStyle() const { return m_buttonStyle; }
    int FontStyle() const { return m_fontStyle; }
    bool IsSmall() const { return m_small; }
    int Message() const { return m_message; }

protected:
    bool LoadFromSkin(const char* section);
    // The button's area in its panel needs repainting.
    void Invalidate();
    bool Contains(int x, int y) const;

    int m_pressed = 0;
    SkinRect m_buttonRect;  // right = left + W, bottom = top + H
    SkinRect m_labelRect;   // placed at the label offset inside the button, FW by FH
    CSkinResources* m_skin = nullptr;
    CSkinBitmap* m_buttonBitmap = nullptr;
    CSkinBitmap* m_labelBitmap = nullptr;
    QWidget* m_panel = nullptr;
    QObject* m_target = nullptr;
    int m_message = WM_BUTTON_PRESS;
    int m_buttonType = 0;
    int m_fontStyle = 0;
    int m_buttonId = 0;
    int m_buttonStyle = 0;
    bool m_small = false;
    int m_x = 0;
    int m_y = 0;
    int m_labelDx = 0;
    int m_labelDy = 0;
    // Both pictures are present; a button whose creation failed neither draws nor takes presses.
    bool m_created = false;
};

// Skin values at most this far from zero are used as they are; larger ones are absurd for a
// 240-pixel window and are held there so that geometry arithmetic cannot overflow.
constexpr int kMaxSkinCoordinate = 1 << 20;
int ClampSkinValue(int value);
