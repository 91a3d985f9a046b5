#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>

// A window's caption flying between the window and the notification area: a caption-high bar
// drawn by us in a small frameless window above everything, moving and shrinking (or growing)
// from one screen rectangle to another in about a fifth of a second. It never takes the focus
// or the mouse.
class CCaptionAnimation : public QWidget {
public:
    static constexpr int kDurationMs = 200;
    static constexpr int kFrameMs = 15;
    static constexpr int kCaptionHeight = 22;

    CCaptionAnimation();

    // Starts a flight from one rectangle to the other; done runs when it has landed. A flight
    // still under way lands at once (its done runs first).
    void Run(const QRect& from, const QRect& to, std::function<void()> done);
    // Lands a flight under way at once.
    void Finish();
    bool IsRunning() const { return m_timer.isActive(); }
    // The bar's rectangle at progress t (0..1).
    static QRect FrameAt(const QRect& from, const QRect& to, double t);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();

    QTimer m_timer;
    QElapsedTimer m_clock;
    QRect m_from;
    QRect m_to;
    std::function<void()> m_done;
};
