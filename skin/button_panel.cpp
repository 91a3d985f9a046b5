/*
 * Paints a panel of skinned buttons into an image, hands left-button mouse events to the button
 * set, and passes relayed button messages one level up to the parent widget. Mouse positions and
 * the rectangle given to Compose are both in panel pixels, the coordinates the buttons use. The
 * accessible items are a filtered view of the same button set, looked up afresh on each call, so a
 * reloaded layout needs no list kept in step.
 */
#include "skin/button_panel.h"

#include <QMouseEvent>

#include "engine/button_names.h"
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
    // The picture row is widened to 64 bits before the add, so the sum cannot overflow an int.
    // With r.top() 20 and a background row of 100, drawing starts at picture row 120.
    QImage image = BackgroundSurface(
        r.width(), r.height(), m_background != nullptr ? &m_background->ImageFor(scale) : nullptr,
        r.left(), static_cast<int64_t>(r.top()) + m_backgroundRow, m_color, scale);
    m_buttons.Draw(&image, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return image;
}

bool CButtonPanel::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(WM_RELAY_BUTTON)) {
        // The cast relies on each event of this type being an AppMessage; both parameters go on
        // unchanged.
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

CSkinButton* CButtonPanel::BuiltButton(int index) {
    int seen = 0;
    for (int i = 0; i < m_buttons.Count() && i < CButtonSet::kMaxButtons; ++i) {
        CSkinButton& button = m_buttons.Button(i);
        // The counter advances only for created buttons. With slots 0 and 2 built and slot 1 not,
        // index 1 gives slot 2.
        if (button.IsCreated() && seen++ == index) {
            return &button;
        }
    }
    return nullptr;
}

int CButtonPanel::AccessibleItemCount() {
    int count = 0;
    while (BuiltButton(count) != nullptr) {
        ++count;
    }
    return count;
}

IAccessibleItems::Item CButtonPanel::AccessibleItem(int index) {
    Item item;
    if (const CSkinButton* button = BuiltButton(index)) {
        item.name = SpokenButtonName(button->ButtonType(), button->ButtonId());
        if (item.name.empty()) {
            // A skin may use a code this version does not know; the button still has a name.
            item.name = "key " + std::to_string(button->ButtonType()) + " " +
                        std::to_string(button->ButtonId());
        }
        item.rect = button->ButtonRect();
        item.pressed = button->IsPressed();
    }
    return item;
}

void CButtonPanel::PressAccessibleItem(int index) {
    // An index that no longer matches a built button, for example after a reload, does nothing.
    if (CSkinButton* button = BuiltButton(index)) {
        button->Press();
    }
}
