/*
 * Loads the buttons of one group and paints them, giving way to the context's slide effect while a
 * group switch is shown. A paint either belongs to a running slide, starts a pending one, or
 * simply draws the composed panel.
 */
#include "skin/group_panel.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/app_message.h"
#include "skin/raster_ops.h"
#include "skin/slide_effect.h"

CGroupPanel::CGroupPanel(const SkinContext& context, CSkinBitmap* background, uint32_t color,
                         QWidget* parent)
    : CButtonPanel(context, background, color, kTop, parent) {
    resize(kWidth, kHeight);
}

bool CGroupPanel::LoadGroup(const char* name) {
    if (name != nullptr) {
        m_groupName = name;
    }
    return m_buttons.LoadLayout(m_context.skin, m_groupName.c_str(), WM_BUTTON_PRESS, this,
                                parentWidget(), false);
}

void CGroupPanel::paintEvent(QPaintEvent* event) {
    CSlideEffect& slide = m_context.slide;
    // Asked first: when it returns true this paint is finished, and no panel image is composed.
    if (slide.PaintStep(this)) {
        return;
    }
    const QRect r = event->rect();
    const int scale = DeviceScale(this);
    const QImage image = Compose(r, scale);
    if (slide.IsCapturePending() && !slide.IsSlidePending()) {
        slide.Capture(image, CSlideEffect::kBandWidth, CSlideEffect::kBandHeight, 0);
        slide.SetCapturePending(false);
    }
    // The pending flag is cleared before the next paint can arrive, so the slide starts once; this
    // paint still shows the old band.
    if (slide.IsSlidePending()) {
        slide.Slide(this, image, r, slide.Direction(), 0, slide.Speed());
        slide.SetSlidePending(false);
        update();
        QPainter painter(this);
        slide.DrawOldBand(&painter, 0);
        return;
    }
    QPainter painter(this);
    DrawComposed(&painter, r, image);
}
