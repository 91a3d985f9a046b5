/*
 * Shows the group menu as a pop-up window and waits for a choice. The constructor measures the
 * entries through the button, stacks their rectangles and has the button draw them into one image;
 * painting only copies from that image. Exec places the window and runs a nested event loop,
 * during which mouse and keys move the selection through Select and end the menu through Finish.
 * The result is entry index + 1, or 0 when cancelled. The button and its menu must outlive the
 * window, which keeps asking them.
 */
#include "skin/skin_menu_popup.h"

#include <algorithm>

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "skin/group_menu.h"
#include "skin/raster_ops.h"
#include "skin/skin_menu_button.h"

namespace {

// Entry sizes are the skin's; held to something a screen can show.
constexpr int kMaxEntryWidth = 2000;
constexpr int kMaxEntryHeight = 500;
constexpr int kFrame = 1;
constexpr uint32_t kFrameColor = 0x404040;

}  // namespace

CSkinMenuPopup::CSkinMenuPopup(CSkinMenuButton* button, QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), m_button(button) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, moves arrive only while a mouse button is held, and the highlight would
    // not follow a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    const SkinGroupMenu* menu = button->Menu();
    const int count = menu != nullptr ? menu->count : 0;
    // These starting values keep the window valid for an empty menu: it comes out 3 wide and 2
    // high.
    int width = 1;
    int y = kFrame;
    for (int i = 0; i < count; ++i) {
        CSkinMenuButton::MeasureItemRequest measure;
        measure.itemId = i + 1;
        button->MeasureItem(&measure);
        const int h = std::clamp(measure.height, 1, kMaxEntryHeight);
        width = std::max(width, std::clamp(measure.width, 1, kMaxEntryWidth));
        // The right edge is provisional until the widest entry is known. Heights of 20, 5 and 20
        // give tops 1, 21 and 26, and a window 47 high.
        m_rects.push_back({kFrame, y, kFrame, y + h});
        y += h;
    }
    for (SkinRect& r : m_rects) {
        r.right = kFrame + width;
    }
    // Drawn at the density of the screen the owner is on.
    const QSize size(width + 2 * kFrame, y + kFrame);
    m_scale = DeviceScale(owner);
    m_image = NewSurface(size.width() * m_scale, size.height() * m_scale);
    m_image.setDevicePixelRatio(m_scale);
    // Fills the whole image with the frame colour; the entries then cover all but a border one
    // unit wide.
    m_image.fill(PixelFromColorRef(kFrameColor));
    for (int i = 0; i < count; ++i) {
        CSkinMenuButton::DrawItemRequest draw;
        draw.itemId = i + 1;
        draw.action = CSkinMenuButton::kDrawEntire;
        draw.surface = &m_image;
        draw.rect = m_rects[i];
        button->DrawItem(draw);
    }
    resize(size);
}

CSkinMenuPopup::~CSkinMenuPopup() = default;

int CSkinMenuPopup::Exec(const QRect& globalButton) {
    // QRect's bottom is inclusive, so + 1 is the first row under the button.
    QPoint at(globalButton.left(), globalButton.bottom() + 1);
    // Like any menu, keep it on the screen it opens on; without room below the button it opens
    // above it, so it never slides under the pointer that opened it.
    if (QScreen* screen = QGuiApplication::screenAt(globalButton.center())) {
        const QRect area = screen->availableGeometry();
        // On an area of columns 0 to 1919, a menu 150 wide under a button at 1800 moves left to
        // 1770. The left limit is applied last, so a menu wider than the screen still shows its
        // left edge.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - width())));
        if (at.y() + height() > area.bottom() + 1 && globalButton.top() - height() >= area.top()) {
            at.setY(globalButton.top() - height());
        }
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - height())));
    }
    move(at);
    m_result = 0;
    m_finished = false;
    m_pressedInside = false;
    QEventLoop loop;
    m_loop = &loop;
    show();
    setFocus(Qt::PopupFocusReason);
    // Showing or focusing the window can already finish the menu. Quitting a loop that is not yet
    // running has no effect, so exec would then wait with nothing to end it.
    if (!m_finished) {
        loop.exec();
    }
    // The loop is a local of this call, so the pointer must not outlast it.
    m_loop = nullptr;
    hide();
    return m_result;
}

// Right and bottom edges are excluded, so a row shared by two neighbours' bounds belongs to the
// lower one; the frame gives -1.
int CSkinMenuPopup::EntryAt(const QPoint& point) const {
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const SkinRect& r = m_rects[i];
        if (point.x() >= r.left && point.x() < r.right && point.y() >= r.top &&
            point.y() < r.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SkinRect CSkinMenuPopup::EntryRect(int index) const {
    return index >= 0 && index < EntryCount() ? m_rects[index] : SkinRect();
}

// Moves the highlight. Staying on the same entry costs no redraw; any other index must be below
// EntryCount(), as the rectangle is taken unchecked.
void CSkinMenuPopup::Select(int index) {
    if (index == m_selected) {
        return;
    }
    m_selected = index;
    if (index < 0) {
        return;
    }
    CSkinMenuButton::DrawItemRequest draw;
    draw.itemId = index + 1;
    draw.action = CSkinMenuButton::kSelectionChanged;
    draw.surface = &m_image;
    draw.rect = m_rects[index];
    // This also repaints the entry that was highlighted before, so the whole window is updated,
    // not just the new rectangle.
    m_button->DrawItem(draw);
    update();
    NotifyAccessibleItemFocus(this, index);
}

int CSkinMenuPopup::NextEntry(int step) const {
    const int count = EntryCount();
    const SkinGroupMenu* menu = m_button->Menu();
    // With nothing selected the start is chosen so that the first step lands on an end: of 4
    // entries, Down goes from 3 to 0 and Up from 0 to 3.
    int index = m_selected < 0 ? (step > 0 ? count - 1 : 0) : m_selected;
    // The arrows pass over the separators, around the ends.
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the sum from going negative when stepping up from 0. At most count
        // steps are tried, so a menu of nothing but separators still ends the loop.
        index = (index + step + count) % count;
        const SkinMenuItem* item = menu != nullptr ? menu->Item(index) : nullptr;
        if (item == nullptr || item->type != SkinMenuItem::kSeparator) {
            return index;
        }
    }
    return index;
}

// The first call decides the result. The flag is set before hide(), so a call caused by the
// closing changes nothing.
void CSkinMenuPopup::Finish(int command) {
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_result = command;
    if (m_loop != nullptr) {
        m_loop->quit();
    }
    hide();
}

void CSkinMenuPopup::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    // The event's rectangle is in window units and the image in device pixels: at scale 2, x 10
    // and width 20 become 20 and 40.
    DrawComposed(
        &painter, r,
        m_image.copy(r.x() * m_scale, r.y() * m_scale, r.width() * m_scale, r.height() * m_scale));
}

// Off the entries the last selection stays, so Enter can still choose it.
void CSkinMenuPopup::mouseMoveEvent(QMouseEvent* event) {
    const int entry = EntryAt(event->position().toPoint());
    if (entry >= 0) {
        Select(entry);
    }
}

void CSkinMenuPopup::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        Finish(0);
        return;
    }
    m_pressedInside = true;
    const int entry = EntryAt(event->position().toPoint());
    if (entry >= 0) {
        Select(entry);
    }
}

void CSkinMenuPopup::mouseReleaseEvent(QMouseEvent* event) {
    // The release of the press that opened the menu is not a choice, wherever it lands.
    if (!m_pressedInside) {
        return;
    }
    const int entry = EntryAt(event->position().toPoint());
    if (entry >= 0) {
        Finish(entry + 1);
    }
}

void CSkinMenuPopup::keyPressEvent(QKeyEvent* event) {
    const int count = EntryCount();
    switch (event->key()) {
        case Qt::Key_Escape:
            Finish(0);
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (count > 0) {
                Select(NextEntry(event->key() == Qt::Key_Down ? 1 : -1));
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter does nothing until an entry is selected, and the menu stays open.
            if (m_selected >= 0) {
                Finish(m_selected + 1);
            }
            break;
        default:
            break;
    }
}

// m_result is 0 until Finish stores a choice, so closing early returns 0; after a choice Finish
// returns at once and the choice stands.
void CSkinMenuPopup::closeEvent(QCloseEvent* event) {
    // Qt closes a pop-up itself on a click elsewhere: that cancels the menu.
    Finish(m_result);
    QWidget::closeEvent(event);
}

IAccessibleItems::Item CSkinMenuPopup::AccessibleItem(int index) {
    Item item;
    const SkinGroupMenu* menu = m_button->Menu();
    const SkinMenuItem* entry = menu != nullptr ? menu->Item(index) : nullptr;
    if (entry == nullptr) {
        return item;
    }
    item.kind = entry->type == SkinMenuItem::kSeparator ? Kind::kSeparator : Kind::kMenuItem;
    item.name = entry->text;
    item.rect = EntryRect(index);
    item.selected = index == m_selected;
    item.checked = entry->type == SkinMenuItem::kRadio && entry->checked != 0;
    return item;
}

// Ends the menu as a click on the entry does, without selecting it first; an index out of range is
// ignored.
void CSkinMenuPopup::PressAccessibleItem(int index) {
    if (index >= 0 && index < EntryCount()) {
        Finish(index + 1);
    }
}
