#pragma once

#include <cstdint>

#include <QEvent>
#include <QObject>

// The application's own window messages. Each travels as a Qt event whose type is the message
// number itself (all numbers are at least 1000, the first user event type).
constexpr int WM_BUTTON_PRESS = 1025;
constexpr int WM_GROUP_MENU = 1027;
constexpr int WM_CREATE_PANELS = 1065;
constexpr int WM_TRAY_NOTIFY = 1074;
constexpr int WM_RELAY_BUTTON = 1124;
constexpr int WM_RATE_DOWNLOAD = 1324;
constexpr int kCommandRestore = 32771;
constexpr int kCommandExit = 32772;

class AppMessage : public QEvent {
public:
    AppMessage(int number, intptr_t wParam, intptr_t lParam)
        : QEvent(static_cast<QEvent::Type>(number)), m_wParam(wParam), m_lParam(lParam) {}

    int Number() const { return static_cast<int>(type()); }
    intptr_t WParam() const { return m_wParam; }
    intptr_t LParam() const { return m_lParam; }

private:
    intptr_t m_wParam;
    intptr_t m_lParam;
};

// Queues the message for target; it is handled after the current event returns. False for a
// null target.
bool PostAppMessage(QObject* target, int number, intptr_t wParam, intptr_t lParam);

// Delivers the message to target and waits until it was handled. From another thread this is a
// blocking queued call into the target's thread; on the target's own thread a direct send.
// False when the target is null or was destroyed before the message reached it. The target's
// thread must be running its event loop.
bool SendAppMessage(QObject* target, int number, intptr_t wParam, intptr_t lParam);
