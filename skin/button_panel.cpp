#include "skin/button_panel.h"

#include <QMouseEvent>

#include "platform/app_message.h"
#include "skin/raster_ops.h"
#include "skin/skin_bitmap.h"

CButtonPanel::CButtonPanel(const SkinContext& context, CSkinBitmap* background, uint32_t color,
                           int backgroundRow, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_background(background),
      m_color(color),
      m_backgroundRow(backgroundRow) {
    // Every paint covers its whole rectangle, so nothing is erased beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The controls follow the mouse whether or not a button is down.
    setMouseTracking(true);
}

QImage CButtonPanel::Compose(const QRect& r, int scale) {
    QImage image = BackgroundSurface(
        r.width(), r.height(), m_background != nullptr ? &m_background->ImageFor(scale) : nullptr,
        r.left(), static_cast<int64_t>(r.top()) + m_backgroundRow, m_color, scale);
    m_buttons.Draw(&image, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return image;
}

bool CButtonPanel::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(WM_RELAY_BUTTON)) {
        auto* message = static_cast<AppMessage*>(event);
        PostAppMessage(parentWidget(), WM_BUTTON_PRESS, message->WParam(), message->LParam());
        return true;
    }
    return QWidget::event(event);
}

void CButtonPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_buttons.OnLButtonDown(p.x(), p.y());
    }
}

void CButtonPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_buttons.OnLButtonUp(p.x(), p.y());
    }
}

void CButtonPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    m_buttons.OnMouseMove(p.x(), p.y());
}
