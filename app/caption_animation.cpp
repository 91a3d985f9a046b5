/*
 * Moves a small gradient bar across the screen by setting the widget's geometry on each timer
 * tick. Run lands the flight before it, stores the two rectangles and the callback, and starts the
 * clock and the timer; Step turns elapsed time into progress and calls Finish at the end. Finish
 * is the one place where a flight stops and its callback runs.
 */
#include "app/caption_animation.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

namespace {

// The caption's colours of a classic active title bar.
const QColor kCaptionStart(10, 36, 106);
const QColor kCaptionEnd(166, 202, 240);

// The caption bar of a rectangle: its top, at most a caption high.
QRect CaptionOf(const QRect& r) {
    return QRect(r.left(), r.top(), r.width(),
                 std::min(r.height(), CCaptionAnimation::kCaptionHeight));
}

// Rounds to the nearest whole pixel in both directions, since the cast cuts toward zero: from 10
// to 20 at 0.25 gives 13, from 20 to 10 gives 17.
int Mix(int a, int b, double t) {
    return a + static_cast<int>((b - a) * t + (b >= a ? 0.5 : -0.5));
}

}  // namespace

CCaptionAnimation::CCaptionAnimation()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintEvent fills the whole rectangle, so Qt need not clear the background before each frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Distinct from the application's window, for whoever lists the desktop's windows.
    setWindowTitle(QStringLiteral("Numvex caption"));
    m_timer.setInterval(kFrameMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
}

QRect CCaptionAnimation::FrameAt(const QRect& from, const QRect& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const QRect a = CaptionOf(from);
    const QRect b = CaptionOf(to);
    const int left = Mix(a.left(), b.left(), t);
    const int top = Mix(a.top(), b.top(), t);
    const int width = std::max(1, Mix(a.width(), b.width(), t));
    const int height = std::max(1, Mix(a.height(), b.height(), t));
    return QRect(left, top, width, height);
}

void CCaptionAnimation::Run(const QRect& from, const QRect& to, std::function<void()> done) {
    Finish();
    m_from = from;
    m_to = to;
    m_done = std::move(done);
    setGeometry(FrameAt(from, to, 0.0));
    show();
    raise();
    m_clock.start();
    m_timer.start();
}

void CCaptionAnimation::Finish() {
    if (!m_timer.isActive() && !m_done) {
        return;
    }
    m_timer.stop();
    hide();
    // The callback is moved out and cleared before it runs, so one that starts a new flight at
    // landing does not have its new m_done wiped here, and a second Finish finds nothing to call.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done) {
        done();
    }
}

void CCaptionAnimation::Step() {
    // Progress comes from the clock and not from counting ticks, so late ticks make larger steps
    // but do not lengthen the flight: 50 ms gives 0.25.
    const double t = static_cast<double>(m_clock.elapsed()) / kDurationMs;
    if (t >= 1.0) {
        Finish();
        return;
    }
    setGeometry(FrameAt(m_from, m_to, t));
    update();
}

void CCaptionAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, kCaptionStart);
    gradient.setColorAt(1, kCaptionEnd);
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(255, 255, 255));
    // An outline one pixel wide is drawn one pixel beyond the rectangle's width and height, hence
    // the -1 to keep it inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
