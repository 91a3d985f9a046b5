#pragma once

#include <cstdint>

#include <QImage>
#include <QWidget>

#include "skin/button_set.h"
#include "skin/skin_accessible.h"
#include "skin/skin_context.h"

class CSkinBitmap;

// What the Main keypad and the button-group panels share: a set of skinned buttons over a band
// of the skin's background picture (or a plain colour), painted off-screen in one copy, with
// the mouse handed to the buttons and relayed button presses passed to the main window. To
// assistive technology each built button is a push button named by what it does.
class CButtonPanel : public QWidget, public IAccessibleItems {
public:
    // backgroundRow is the row of the background picture behind the panel's top edge.
    CButtonPanel(const SkinContext& context, CSkinBitmap* background, uint32_t color,
                 int backgroundRow, QWidget* parent);

    CButtonSet& Buttons() { return m_buttons; }
    CSkinBitmap* Background() const { return m_background; }

    // Background and buttons of the rectangle r, in an image the size of r.
    // At scale 2 the image is double-size (device pixel ratio 2).
    QImage Compose(const QRect& r, int scale = 1);

    int AccessibleItemCount() override;
    Item AccessibleItem(int index) override;
    void PressAccessibleItem(int index) override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    SkinContext m_context;
    CButtonSet m_buttons;

private:
    // The button behind accessible item index: only built buttons are items.
    CSkinButton* BuiltButton(int index);

    CSkinBitmap* m_background;
    uint32_t m_color;
    int m_backgroundRow;
};
