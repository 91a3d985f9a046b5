#include "skin/slide_effect.h"

#include <thread>

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include "platform/tick_clock.h"
#include "skin/raster_ops.h"

CSlideEffect::CSlideEffect() : m_timerContext(std::make_unique<QObject>()) {}

CSlideEffect::~CSlideEffect() = default;

int64_t CSlideEffect::StepTicks(int speed) {
    switch (speed) {
        case kNormal:
            return 20000;
        case kFast:
            return 7000;
        case kSlow:
            return 50000;
        default:
            return 0;
    }
}

void CSlideEffect::SetCapturePending(bool pending) {
    const bool wasPending = m_capturePending;
    m_capturePending = pending;
    if (wasPending && !pending) {
        NotifyIfSettled();
    }
}

void CSlideEffect::NotifyIfSettled() {
    if (IsSettled() && m_settledHook) {
        m_settledHook();
    }
}

namespace {

// The band at the given density: a double-size band from a 1x one by doubling its pixels, a 1x
// band from a double-size one scaled down smoothly.
QImage AtScale(const QImage& band, int scale) {
    if (band.isNull() || SurfaceScale(band) == scale) {
        return band;
    }
    const QSize size = scale > 1 ? band.size() * 2 : band.size() / 2;
    QImage scaled = band.scaled(size, Qt::IgnoreAspectRatio,
                                scale > 1 ? Qt::FastTransformation : Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

}  // namespace

void CSlideEffect::Capture(const QImage& source, int width, int height, int sourceRow) {
    // A double-size source gives a double-size band; positions stay window pixels.
    const int scale = SurfaceScale(source);
    m_oldBand = NewSurface(width * scale, height * scale);
    m_oldBand.setDevicePixelRatio(scale);
    m_oldBand.fill(Qt::black);
    CopyPixels(&m_oldBand, 0, 0, width, height, source.convertToFormat(QImage::Format_RGB32), 0,
               sourceRow);
}

void CSlideEffect::Slide(QWidget* owner, const QImage& newPicture, const QRect& r, int direction,
                         int bandTop, int speed) {
    if (speed == kOff || owner == nullptr || StepTicks(speed) == 0) {
        return;
    }
    m_owner = owner;
    m_newPicture = newPicture.convertToFormat(QImage::Format_RGB32);
    m_rect = r;
    m_slideDirection = direction;
    m_bandTop = bandTop;
    m_stepTicks = StepTicks(speed);
    if (!m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, m_timerContext.get(), [this] { Run(); });
    }
}

QImage CSlideEffect::ComposeStep(int k) const {
    const int width = m_rect.width();
    const int scale = SurfaceScale(m_newPicture);
    QImage band = NewSurface(width * scale, kBandHeight * scale);
    band.setDevicePixelRatio(scale);
    band.fill(0);
    const QImage oldBand = AtScale(m_oldBand, scale);
    const int b = m_bandTop;
    const int left = m_rect.left();
    const bool old = HasOldBand();
    if (m_slideDirection == 1) {
        CopyPixels(&band, 0, 0, width, k, m_newPicture, 0, b + kBandHeight - k);
        if (old) {
            CopyPixels(&band, 0, k, width, kBandHeight - k, oldBand, left, 0);
        }
    } else {
        CopyPixels(&band, 0, kBandHeight - k, width, k, m_newPicture, 0, b);
        if (old) {
            CopyPixels(&band, 0, 0, width, kBandHeight - k, oldBand, left, k);
        }
    }
    return band;
}

namespace {

// Blocks for the given number of counter ticks. It sleeps through all but the last moment of
// the wait and spins only for that, so a slide keeps its pace without holding a processor busy
// for its whole length.
void WaitTicks(int64_t ticks) {
    constexpr int64_t kSpinTicks = 1000;  // 100 us, more than the kernel's usual timer slack
    const int64_t due = TickCount() + ticks;
    for (int64_t left = ticks; left > 0; left = due - TickCount()) {
        if (left > kSpinTicks) {
            std::this_thread::sleep_for(TickDuration(left - kSpinTicks));
        } else {
            std::this_thread::yield();
        }
    }
}

}  // namespace

void CSlideEffect::Run() {
    m_scheduled = false;
    if (m_owner.isNull()) {
        return;
    }
    m_running = true;
    // The paint that started the slide is still in the display connection's queue.
    QGuiApplication::sync();
    const QRect bandRect(m_rect.left(), m_rect.top() + m_bandTop, m_rect.width(), kBandHeight);
    for (int k = 0; k < kSteps && !m_owner.isNull(); ++k) {
        WaitTicks(m_stepTicks);
        m_step = k;
        m_frame = ComposeStep(k);
        if (m_frameHook) {
            m_frameHook(k, m_frame);
        }
        m_owner->repaint(bandRect);
        // Out to the display now: the event loop, which would send it, waits for the slide.
        QGuiApplication::sync();
    }
    m_running = false;
    // The pictures of the slide are not needed once it is over.
    m_frame = QImage();
    m_newPicture = QImage();
    if (!m_owner.isNull()) {
        m_owner->update();
    }
    NotifyIfSettled();
}

void CSlideEffect::DrawOldBand(QPainter* painter, int bandRow) const {
    if (HasOldBand()) {
        painter->drawImage(QPoint(0, bandRow), m_oldBand);
    }
}

bool CSlideEffect::PaintStep(QWidget* owner) {
    if (!m_running || owner != m_owner.data()) {
        return false;
    }
    if (m_frame.isNull()) {
        return true;
    }
    QPainter painter(owner);
    const QPoint at(m_rect.left(), m_rect.top() + m_bandTop);
    if (HasOldBand()) {
        painter.drawImage(at, m_frame);
        return true;
    }
    // Without an old band only the incoming rows are drawn; the rest keeps what the screen had.
    const int k = m_step;
    const int firstRow = m_slideDirection == 1 ? 0 : kBandHeight - k;
    const int scale = SurfaceScale(m_frame);
    painter.drawImage(QPoint(at.x(), at.y() + firstRow), m_frame,
                      QRect(0, firstRow * scale, m_frame.width(), k * scale));
    return true;
}

void CSlideEffect::Reset() {
    m_capturePending = true;
    m_slidePending = false;
    m_direction = 1;
    m_oldBand = QImage();
    m_owner.clear();
    m_running = false;
    m_scheduled = false;
    m_frame = QImage();
    m_frameHook = nullptr;
}
