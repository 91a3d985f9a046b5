#pragma once

#include <memory>

#include <QIcon>
#include <QRect>

class CCaptionAnimation;
class QObject;
class QSystemTrayIcon;
class QWidget;

// The main window's notification-area icon and the caption's flight to and from it.
class CTrayIcon {
public:
    // The mouse messages the icon reports (the second parameter of its callback message).
    static constexpr int kLeftButtonUp = 0x202;
    static constexpr int kLeftDoubleClick = 0x203;
    static constexpr int kRightButtonDown = 0x204;
    static constexpr const char* kTip = "Numvex - Tarnwell";

    CTrayIcon();
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // The screen rectangle of the notification area, or where it most likely is.
    QRect GetTrayRect() const;
    // 1 when windows animate into and out of the notification area: not when the desktop asks
    // for reduced motion, nor on a platform without a screen.
    int IsAnimationOn() const;
    // Tests choose: 1 on, 0 off, -1 the desktop decides.
    void SetAnimationOverride(int on) { m_animationOverride = on; }
    // Hides window, after drawing its caption flying to the notification area when animating.
    void AnimateToTray(QWidget* window);
    // Shows, activates and raises window, after the caption flew back when animating.
    void AnimateFromTray(QWidget* window);
    // Puts the icon with the tip kTip into the notification area; each click on it reaches
    // owner as (callbackMessage, 0, mouse message). Nothing happens (and IsAdded stays false)
    // where the desktop has no notification area.
    void Add(QObject* owner, int callbackMessage, const QIcon& icon);
    void Remove();
    bool IsAdded() const { return m_added; }
    // The icon while it is shown (tests read its tip), or null.
    QSystemTrayIcon* Icon() const;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    bool m_added = false;
    int m_animationOverride = -1;
    std::unique_ptr<CCaptionAnimation> m_animation;
};
