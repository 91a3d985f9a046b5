#pragma once

#include <functional>
#include <map>
#include <utility>

#include <QObject>

#include "tools/views/rate_download_qt.h"

class QTimer;

// The timers of an option page, each known by its number, and today's date. A started timer
// ticks every period until it is stopped; starting it again restarts its period. The page's own
// clock runs on the event loop; tests give the page one whose time moves only when told.
class IPageClock {
public:
    using TickHandler = std::function<void(int timer)>;

    virtual ~IPageClock() = default;
    // Where the ticks go (one handler per clock).
    virtual void SetTickHandler(TickHandler handler) = 0;
    virtual void SetTimer(int timer, int periodMs) = 0;
    virtual void KillTimer(int timer) = 0;
    virtual RateDownloadDate Today() const = 0;
};

// Timers of the event loop and the local date.
class CPageClock : public IPageClock {
public:
    CPageClock();
    ~CPageClock() override;

    void SetTickHandler(TickHandler handler) override { m_handler = std::move(handler); }
    void SetTimer(int timer, int periodMs) override;
    void KillTimer(int timer) override;
    RateDownloadDate Today() const override { return LocalToday(); }

private:
    QObject m_context;  // owns the timers
    std::map<int, QTimer*> m_timers;
    TickHandler m_handler;
};
