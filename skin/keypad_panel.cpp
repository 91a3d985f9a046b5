/*
 * Loads the keypad's buttons once, in the constructor, and on a paint composes just the exposed
 * rectangle at the screen's scale before drawing it.
 */
#include "skin/keypad_panel.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/app_message.h"
#include "skin/raster_ops.h"

// A null name becomes "Main", since a std::string must not be built from null.
CKeypadPanel::CKeypadPanel(const SkinContext& context, CSkinBitmap* background, uint32_t color,
                           const char* name, QWidget* parent)
    : CButtonPanel(context, background, color, kTop, parent),
      m_name(name != nullptr ? name : "Main") {
    resize(kWidth, kHeight);
    m_buttons.LoadLayout(m_context.skin, m_name.c_str(), WM_BUTTON_PRESS, this, parent, true);
}

void CKeypadPanel::paintEvent(QPaintEvent* event) {
    const QRect r = event->rect();
    const QImage image = Compose(r, DeviceScale(this));
    QPainter painter(this);
    DrawComposed(&painter, r, image);
}
