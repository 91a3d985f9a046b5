#include "platform/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Room for a window manager's title bar and borders before the frame is known.
constexpr int kFrameAllowance = 32;
}  // namespace

void PlaceOnScreenNear(QWidget* dialog, const QWidget* anchor) {
    if (dialog == nullptr) {
        return;
    }
    QScreen* screen = anchor != nullptr ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    dialog->adjustSize();
    const QRect available = screen->availableGeometry();
    const QPoint centre = anchor != nullptr && anchor->isVisible()
                              ? anchor->frameGeometry().center()
                              : available.center();
    const int width = dialog->width();
    const int height = dialog->height() + kFrameAllowance;
    const int x = std::clamp(centre.x() - width / 2, available.left(),
                             std::max(available.left(), available.right() + 1 - width));
    const int y = std::clamp(centre.y() - height / 2, available.top(),
                             std::max(available.top(), available.bottom() + 1 - height));
    // For a top-level widget, move() places the frame's top-left corner.
    dialog->move(x, y);
}
