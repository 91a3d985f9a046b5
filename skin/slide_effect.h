#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "skin/window_layout.h"

class QPainter;

// The animation that plays when the user switches groups: the newly shown band (240 by 80
// pixels) pushes the band shown before out of the way, in 81 steps. The band's owner keeps the
// protocol in its paint handler: while capture-pending is set (and no slide is pending) it
// stores its band here; while slide-pending is set it starts the slide instead of showing
// itself, clears slide-pending and invalidates itself.
//
// Every step must reach the screen, so the steps run outside the paint handler: each one
// repaints the band synchronously, and the owner's paint handler draws the step's frame while
// PaintStep says so. The animation blocks input for its duration.
class CSlideEffect {
public:
    static constexpr int kBandWidth = window_layout::kWidth;
    static constexpr int kBandHeight = window_layout::kBandHeight;
    static constexpr int kSteps = kBandHeight + 1;
    // Speeds, the values of the setting Scrolling.
    static constexpr int kNormal = 0;
    static constexpr int kFast = 1;
    static constexpr int kSlow = 2;
    static constexpr int kOff = 3;

    // Receives each step's band as drawn (tests watch the frames through it).
    using FrameHook = std::function<void(int step, const QImage& band)>;

    CSlideEffect();
    ~CSlideEffect();
    CSlideEffect(const CSlideEffect&) = delete;
    CSlideEffect& operator=(const CSlideEffect&) = delete;

    // Ticks of the 10 MHz counter between steps: 20000, 7000, 50000; 0 for Off.
    static int64_t StepTicks(int speed);

    bool IsCapturePending() const { return m_capturePending; }
    void SetCapturePending(bool pending);
    bool IsSlidePending() const { return m_slidePending; }
    void SetSlidePending(bool pending) { m_slidePending = pending; }
    // 1 brings the new band in from the top, 0 from the bottom.
    int Direction() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    int Speed() const { return m_speed; }
    void SetSpeed(int scrolling) { m_speed = scrolling; }

    // Keeps width by height pixels of source from row sourceRow on as the old band.
    void Capture(const QImage& source, int width, int height, int sourceRow);
    bool HasOldBand() const { return !m_oldBand.isNull(); }
    const QImage& OldBand() const { return m_oldBand; }

    // Starts the slide of owner's band from the band top row bandTop of the picture newPicture,
    // which holds the repaint rectangle r of owner. Nothing happens at speed Off.
    void Slide(QWidget* owner, const QImage& newPicture, const QRect& r, int direction, int bandTop,
               int speed);
    // Called first by the owner's paint handler: true when it painted a step of a running
    // slide (the handler then does nothing else).
    bool PaintStep(QWidget* owner);
    // Draws the old band at the owner's row bandRow: the paint that starts a slide leaves the
    // band as it was until the first step, even on a window that was never painted before.
    void DrawOldBand(QPainter* painter, int bandRow) const;
    bool IsSliding() const { return m_running; }
    // Nothing is pending, scheduled or running: the band shows the group switched to.
    bool IsSettled() const {
        return !m_capturePending && !m_slidePending && !m_running && !m_scheduled;
    }
    // Called whenever the band becomes settled (from within a paint: the hook should post
    // rather than build windows).
    void SetSettledHook(std::function<void()> hook) { m_settledHook = std::move(hook); }

    void SetFrameHook(FrameHook hook) { m_frameHook = std::move(hook); }

    // The band at step k (0..80) as the screen shows it: width of the repaint rectangle, 80
    // rows. Without an old band only the incoming rows are drawn (the rest stays null pixels).
    QImage ComposeStep(int k) const;

    // Back to the state at start-up (the flags' initial values, no old band, no slide).
    void Reset();

private:
    void Run();
    void NotifyIfSettled();

    bool m_capturePending = true;
    bool m_slidePending = false;
    int m_direction = 1;
    int m_speed = kNormal;
    QImage m_oldBand;

    // Owns the slide's scheduled start, so a start still queued dies with the effect.
    std::unique_ptr<QObject> m_timerContext;
    QPointer<QWidget> m_owner;
    QImage m_newPicture;
    QRect m_rect;
    int m_slideDirection = 1;
    int m_bandTop = 0;
    int64_t m_stepTicks = 0;
    bool m_scheduled = false;
    bool m_running = false;
    int m_step = 0;
    QImage m_frame;
    FrameHook m_frameHook;
    std::function<void()> m_settledHook;
};
