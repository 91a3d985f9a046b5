// The notification-area icon, the window's flight to and from it, and the help launcher.
#include "skin/skin_resources.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

#include "platform/app_message.h"
#include "platform/message_box_qt.h"
#include "platform/text_qt.h"
#include "platform/reduced_motion.h"
#include "skin/caption_animation.h"

// What the tray code remembers between calls; until Tray() creates it, readers assume no icon and
// no override.
struct CSkinResources::TrayState {
    std::unique_ptr<QSystemTrayIcon> icon;
    bool added = false;
    // Negative leaves the choice to the platform and the desktop setting, 0 forces animation off,
    // a positive value forces it on.
    int animationOverride = -1;
    std::unique_ptr<CCaptionAnimation> animation;
};

void CSkinResources::TrayStateDeleter::operator()(TrayState* state) const {
    delete state;
}

namespace {

constexpr int kTrayWidth = 150;
constexpr int kTrayHeight = 30;
// Distances back from the far end of the bar: the assumed icon area runs from 100 to 16 pixels
// before it, 84 pixels long.
constexpr int kTaskbarTrayFar = 100;
constexpr int kTaskbarTrayNear = 16;
constexpr const char* kHelpFile = "Numvex.htm";
constexpr const char* kHelpCaption = "Numvex";

CSkinResources::HelpOpener& HelpOpenerSlot() {
    static CSkinResources::HelpOpener opener;
    return opener;
}

// A plain click, a middle click and an unknown reason all end in the left-button-up code.
int MouseMessage(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            return CSkinResources::kTrayLeftDoubleClick;
        case QSystemTrayIcon::Context:
            return CSkinResources::kTrayRightButtonDown;
        default:
            return CSkinResources::kTrayLeftButtonUp;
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
    // QRect edges are inclusive: on a 1920 x 1080 screen whose work area ends at y 1039, the bar
    // covers y 1040 to 1079. If several edges are reserved, the first match in this order wins.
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
    // For a bar 1920 x 40 at the bottom, right is 1920, so the result spans x 1820 to 1903 over
    // the bar's full height; the extra -1 returns to QRect's inclusive corners.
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

CSkinResources::TrayState& CSkinResources::Tray() {
    if (!m_tray) {
        m_tray.reset(new TrayState);
    }
    return *m_tray;
}

// Tries the icon's own geometry, then a place estimated from the reserved screen edge, and last
// the bottom right corner of the work area.
QRect CSkinResources::GetTrayRect() {
    // Where the icon itself is, when the notification area says.
    if (m_tray && m_tray->icon && m_tray->added) {
        const QRect icon = m_tray->icon->geometry();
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
    // For the 640 x 480 fallback, right() is 639 and bottom() 479, so the box starts at (490,
    // 450).
    return QRect(QPoint(work.right() + 1 - kTrayWidth, work.bottom() + 1 - kTrayHeight),
                 work.bottomRight());
}

int CSkinResources::IsAnimationOn() {
    const int chosen = m_tray ? m_tray->animationOverride : -1;
    if (chosen >= 0) {
        return chosen != 0 ? 1 : 0;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        return 0;
    }
    return DesktopWantsReducedMotion() ? 0 : 1;
}

void CSkinResources::SetAnimationOverride(int on) {
    Tray().animationOverride = on;
}

// Both directions share one animation object, so a flight still held is finished before the next
// begins. The window is hidden at once, whether or not a flight follows.
void CSkinResources::AnimateToTray(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    TrayState& tray = Tray();
    if (tray.animation) {
        tray.animation->Finish();
    }
    const QRect from = window->frameGeometry();
    window->hide();
    if (IsAnimationOn()) {
        if (!tray.animation) {
            tray.animation = std::make_unique<CCaptionAnimation>();
        }
        tray.animation->Run(from, GetTrayRect(), nullptr);
    }
}

void CSkinResources::AnimateFromTray(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    TrayState& tray = Tray();
    if (tray.animation) {
        tray.animation->Finish();
    }
    // The callback may outlive the window; QPointer turns null when the window is destroyed, and
    // the callback then does nothing.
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
    if (!tray.animation) {
        tray.animation = std::make_unique<CCaptionAnimation>();
    }
    tray.animation->Run(GetTrayRect(), window->frameGeometry(), appear);
}

// Repeated calls reuse the icon object and replace its picture, owner and message. Without a
// notification area nothing is recorded, so IsTrayIconAdded() keeps its answer.
void CSkinResources::AddTrayIcon(QObject* owner, int callbackMessage, const QIcon& icon) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    TrayState& tray = Tray();
    if (!tray.icon) {
        tray.icon = std::make_unique<QSystemTrayIcon>();
    }
    tray.added = true;
    tray.icon->setIcon(icon);
    tray.icon->setToolTip(QString::fromLatin1(kTrayTip));
    // Drops earlier handlers first; otherwise a second call would make one click post two
    // messages.
    QObject::disconnect(tray.icon.get(), &QSystemTrayIcon::activated, nullptr, nullptr);
    QPointer<QObject> target(owner);
    QObject::connect(tray.icon.get(), &QSystemTrayIcon::activated,
                     [target, callbackMessage](QSystemTrayIcon::ActivationReason reason) {
                         PostAppMessage(target.data(), callbackMessage, 0, MouseMessage(reason));
                     });
    tray.icon->show();
}

// Only the icon goes; the animation object and the override stay in the state for later use.
void CSkinResources::RemoveTrayIcon() {
    if (!m_tray || !m_tray->added) {
        return;
    }
    m_tray->added = false;
    // Deleting the icon takes its window out of the notification area at once.
    m_tray->icon.reset();
}

bool CSkinResources::IsTrayIconAdded() const {
    return m_tray && m_tray->added;
}

// The icon stays owned here, so the pointer must not be kept past RemoveTrayIcon().
QSystemTrayIcon* CSkinResources::TrayIcon() const {
    return m_tray && m_tray->added ? m_tray->icon.get() : nullptr;
}

// Returns 1 even when nothing opened; a failure shows only in the message box.
int CSkinResources::OpenHelp(const char* topic) {
    const QString file = QString::fromStdString(GetModuleFolder()) + QLatin1String(kHelpFile);
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    const QString text = topic != nullptr ? QString::fromLatin1(topic) : QString();
    const int hash = text.indexOf(QLatin1Char('#'));
    // From "page#tips" only "tips" is used; a topic without '#', or with nothing after it as in
    // "page#", opens the file without a fragment.
    if (hash >= 0 && hash + 1 < text.size()) {
        url.setFragment(text.mid(hash + 1));
    }
    const HelpOpener& opener = HelpOpenerSlot();
    const bool exists = QFileInfo(file).isFile();
    // A missing file skips the opener entirely; an installed opener replaces the desktop's, and
    // its result decides whether the message appears.
    const bool opened = exists && (opener ? opener(url) : QDesktopServices::openUrl(url));
    if (!opened) {
        // Without a browser (no xdg-open) or without the file nothing would show at all.
        const QString message = QStringLiteral("Unable to open the help file %1").arg(file);
        AppMessageBox().ShowMessage(kHelpCaption, ToSystemText(message));
    }
    return 1;
}

// An empty function brings back the desktop's own opener.
void CSkinResources::SetHelpOpener(HelpOpener opener) {
    HelpOpenerSlot() = std::move(opener);
}
