/*
 * Keeps the notification-area icon and flies a window's caption between the window and the icon's
 * place. Clicks pass from Qt's activation signal through MouseMessage() into a message posted to
 * the owner. Both flights take their far end from GetTrayRect(), which tries the icon's own
 * rectangle, then an estimate from the desktop's panel, then the corner of the work area. One
 * animation object, made at first use, serves both directions, and a flight still running is
 * finished before the next begins.
 */
#include "app/tray_icon.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

#include "app/caption_animation.h"
#include "platform/app_message.h"
#include "platform/reduced_motion.h"

namespace {

constexpr int kTrayWidth = 150;
constexpr int kTrayHeight = 30;
// Distances in pixels from the panel's far end: the estimated area runs from 100 to 16 before it,
// so it is 84 long.
constexpr int kTaskbarTrayFar = 100;
constexpr int kTaskbarTrayNear = 16;
int MouseMessage(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            return CTrayIcon::kLeftDoubleClick;
        case QSystemTrayIcon::Context:
            return CTrayIcon::kRightButtonDown;
        // Other reasons, a middle click included, are reported as a left button release.
        default:
            return CTrayIcon::kLeftButtonUp;
    }
}

// A panel that reserves an edge of the primary screen shows as the difference between the
// screen and its work area; the notification area sits at the panel's far end.
bool TaskbarTrayRect(QRect* out) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return false;
    }
    const QRect full = screen->geometry();
    const QRect work = screen->availableGeometry();
    QRect bar;
    // The first edge that differs wins, in the order bottom, top, left, right. On a 1920 x 1080
    // screen whose work area ends at row 1039, the bar is rows 1040 to 1079.
    if (work.bottom() < full.bottom()) {
        bar = QRect(QPoint(full.left(), work.bottom() + 1), full.bottomRight());
    } else if (work.top() > full.top()) {
        bar = QRect(full.topLeft(), QPoint(full.right(), work.top() - 1));
    } else if (work.left() > full.left()) {
        bar = QRect(full.topLeft(), QPoint(work.left() - 1, full.bottom()));
    } else if (work.right() < full.right()) {
        bar = QRect(QPoint(work.right() + 1, full.top()), full.bottomRight());
    } else {
        return false;
    }
    // Edges as the window rectangles of the desktop count them: right and bottom exclusive.
    const int left = bar.left();
    const int top = bar.top();
    const int right = bar.right() + 1;
    const int bottom = bar.bottom() + 1;
    // A bar taller than wide has its far end at the bottom, otherwise at the right. For the
    // 1920-wide bottom bar, right is 1920 and the result covers columns 1820 to 1903 at the bar's
    // full height.
    const bool vertical = bar.height() > bar.width();
    if (vertical) {
        *out = QRect(QPoint(left, bottom - kTaskbarTrayFar),
                     QPoint(right - 1, bottom - kTaskbarTrayNear - 1));
    } else {
        *out = QRect(QPoint(right - kTaskbarTrayFar, top),
                     QPoint(right - kTaskbarTrayNear - 1, bottom - 1));
    }
    return true;
}

}  // namespace

CTrayIcon::CTrayIcon() = default;

// Defined here because the header only forward-declares the types its unique_ptr members must
// delete.
CTrayIcon::~CTrayIcon() = default;

QRect CTrayIcon::GetTrayRect() const {
    // Where the icon itself is, when the notification area says.
    if (m_icon && m_added) {
        const QRect icon = m_icon->geometry();
        // An empty rectangle means the desktop does not tell the icon's place, so the estimates
        // below take over.
        if (icon.isValid() && !icon.isEmpty()) {
            return icon;
        }
    }
    QRect rect;
    if (TaskbarTrayRect(&rect)) {
        return rect;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    return QRect(QPoint(work.right() + 1 - kTrayWidth, work.bottom() + 1 - kTrayHeight),
                 work.bottomRight());
}

int CTrayIcon::IsAnimationOn() const {
    // A chosen override comes before the platform test, so animation can be forced on even
    // offscreen.
    if (m_animationOverride >= 0) {
        return m_animationOverride != 0 ? 1 : 0;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        return 0;
    }
    return DesktopWantsReducedMotion() ? 0 : 1;
}

void CTrayIcon::AnimateToTray(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    if (m_animation) {
        m_animation->Finish();
    }
    // Taken before hide(), while the window still stands where the flight is to begin. The window
    // is already hidden when the flight runs, so no action is passed for its end.
    const QRect from = window->frameGeometry();
    window->hide();
    if (IsAnimationOn()) {
        if (!m_animation) {
            m_animation = std::make_unique<CCaptionAnimation>();
        }
        m_animation->Run(from, GetTrayRect(), nullptr);
    }
}

void CTrayIcon::AnimateFromTray(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    if (m_animation) {
        m_animation->Finish();
    }
    // The flight may outlast the window; the guarded pointer turns null when the window is
    // destroyed, and appear then does nothing.
    QPointer<QWidget> target(window);
    auto appear = [target] {
        if (target.isNull()) {
            return;
        }
        target->show();
        target->raise();
        target->activateWindow();
    };
    if (!IsAnimationOn()) {
        appear();
        return;
    }
    if (!m_animation) {
        m_animation = std::make_unique<CCaptionAnimation>();
    }
    m_animation->Run(GetTrayRect(), window->frameGeometry(), appear);
}

void CTrayIcon::Add(QObject* owner, int callbackMessage, const QIcon& icon) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>();
    }
    m_added = true;
    m_icon->setIcon(icon);
    m_icon->setToolTip(QString::fromLatin1(kTip));
    // Add() may be called again while the icon exists. Without dropping the earlier connection,
    // one click would be posted twice.
    QObject::disconnect(m_icon.get(), &QSystemTrayIcon::activated, nullptr, nullptr);
    QPointer<QObject> target(owner);
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated,
                     [target, callbackMessage](QSystemTrayIcon::ActivationReason reason) {
                         PostAppMessage(target.data(), callbackMessage, 0, MouseMessage(reason));
                     });
    m_icon->show();
}

void CTrayIcon::Remove() {
    if (!m_added) {
        return;
    }
    m_added = false;
    // Deleting the icon takes its window out of the notification area at once.
    m_icon.reset();
}

QSystemTrayIcon* CTrayIcon::Icon() const {
    return m_added ? m_icon.get() : nullptr;
}
