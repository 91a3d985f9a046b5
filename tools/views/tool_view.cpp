/*
 * Frames a tool view: the constructor reads the skin keys of the view's section and builds the
 * group menu's button, and the event handlers turn Qt's paint, mouse and custom events into the
 * virtual calls a derived view answers. A picture is built in two stages, the background with the
 * controls first and the texts second, because paintEvent has to take the slide's capture between
 * them. Presses and releases are passed on for the left button alone, movement in any case.
 */
#include "tools/views/tool_view.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "config/app_settings.h"
#include "engine/calculator.h"
#include "engine/number_formatter.h"
#include "platform/app_message.h"
#include "skin/group_menu.h"
#include "skin/raster_ops.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"

CToolView::CToolView(CSkinBitmap* background, uint32_t color, const char* name, QWidget* parent,
                     const ToolViewContext& context)
    : QWidget(parent),
      m_background(background),
      m_color(color),
      m_name(name != nullptr ? name : ""),
      m_context(context) {
    // Qt does not clear the widget before a paint, so whatever paintEvent leaves undrawn keeps its
    // old pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The controls follow the mouse whether or not a button is down.
    setMouseTracking(true);
    setGeometry(0, 0, kWidth, kHeight);
    hide();

    CSkinResources& skin = m_context.skin.skin;
    const char* section = m_name.c_str();
    m_menuPoint = skin.GetSkinPoint(section, skin_keys::kMenuLocation, 0, 0);
    const std::string menuSection =
        skin.GetSkinString(section, skin_keys::kMenu, skin_keys::kMenuDefault);
    m_text = SkinTextStyle::Read(skin, section);
    m_captionShift = ClampSkinValue(skin.GetSkinInt(section, skin_keys::kCaptionShift, 0));
    m_valueShift = ClampSkinValue(skin.GetSkinInt(section, skin_keys::kValueShift, 0));
    // The result is kept because the button's presence shifts the accessible item indexes by one,
    // and a derived view can ask HasMenuButton before building its own controls.
    m_menuButtonCreated =
        m_menuButton.Create(skin, &m_context.skin.groupMenu, m_menuPoint.x(), m_menuPoint.y(),
                            menuSection.c_str(), this, parent, WM_GROUP_MENU, false);
}

QPoint CToolView::SkinPoint(const char* key, const QPoint& fallback) const {
    return m_context.skin.skin.GetSkinPoint(m_name.c_str(), key, fallback.x(), fallback.y());
}

std::string CToolView::SkinString(const char* key, const char* def) const {
    return m_context.skin.skin.GetSkinString(m_name.c_str(), key, def);
}

void CToolView::DrawText(QImage* image, const QRect& r, int x, int y, int height, int weight,
                         const std::string& text) {
    m_text.Draw(image, r, x, y, height, weight, text);
}

QImage CToolView::ComposeBackground(const QRect& r, int scale) {
    // The image starts at r's corner, not the view's, so whatever is drawn into it has to be
    // shifted by r.left() and r.top().
    QImage image = BackgroundSurface(
        r.width(), r.height(), m_background != nullptr ? &m_background->ImageFor(scale) : nullptr,
        r.left(), r.top(), m_color, scale);
    m_menuButton.Draw(&image, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    DrawControls(&image, r);
    return image;
}

QImage CToolView::Compose(const QRect& r, int scale) {
    QImage image = ComposeBackground(r, scale);
    DrawTexts(&image, r);
    return image;
}

void CToolView::paintEvent(QPaintEvent* event) {
    CSlideEffect& slide = m_context.skin.slide;
    // When the slide paints this step itself, the paint ends here and the pending capture and
    // slide flags stay as they are.
    if (slide.PaintStep(this)) {
        return;
    }
    const QRect r = event->rect();
    const int scale = DeviceScale(this);
    QImage image = ComposeBackground(r, scale);
    // The band is kept as it looks before the texts are drawn.
    if (slide.IsCapturePending() && !slide.IsSlidePending()) {
        slide.Capture(image, CSlideEffect::kBandWidth, CSlideEffect::kBandHeight,
                      kBandTop - r.top());
        slide.SetCapturePending(false);
    }
    DrawTexts(&image, r);
    QPainter painter(this);
    if (slide.IsSlidePending()) {
        // The slide gets the picture with its texts, unlike the capture above, which was taken
        // without them.
        slide.Slide(this, image, r, slide.Direction(), kBandTop - r.top(), slide.Speed());
        slide.SetSlidePending(false);
        update();
        // The band arrives with the slide; the rows above it are shown at once.
        const int above = std::clamp(kBandTop - r.top(), 0, r.height());
        // copy counts device pixels while the rectangle counts view pixels, hence the factor: at
        // scale 2, 10 rows above the band are 20 image rows. A paint that starts below the band's
        // top has 0 rows here.
        DrawComposed(&painter, QRect(r.left(), r.top(), r.width(), above),
                     image.copy(0, 0, r.width() * scale, above * scale));
        slide.DrawOldBand(&painter, kBandTop);
        return;
    }
    DrawComposed(&painter, r, image);
}

bool CToolView::event(QEvent* event) {
    // An event in the user range is cast to AppMessage unchecked, so no other event type may be
    // sent to the view with such a number.
    if (event->type() >= QEvent::User && event->type() < QEvent::MaxUser) {
        auto* message = static_cast<AppMessage*>(event);
        OnViewMessage(message->Number(), static_cast<int>(message->WParam()));
        return true;
    }
    if (ShowMenuButtonTip(this, event, m_menuButton)) {
        return true;
    }
    return QWidget::event(event);
}

void CToolView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        MouseDown(p.x(), p.y());
    }
}

void CToolView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        MouseUp(p.x(), p.y());
    }
}

void CToolView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseMove(p.x(), p.y());
}
