/*
 * Keeps one QTimer per timer number, created on first use and reused after being stopped.
 */
#include "options/page_clock.h"

#include <QTimer>

CPageClock::CPageClock() = default;

CPageClock::~CPageClock() = default;

void CPageClock::SetTimer(int timer, int periodMs) {
    QTimer*& entry = m_timers[timer];
    if (entry == nullptr) {
        entry = new QTimer(&m_context);
        QObject::connect(entry, &QTimer::timeout, &m_context, [this, timer] {
            // The handler is read at each tick, so replacing it also affects timers already
            // running.
            if (m_handler) {
                m_handler(timer);
            }
        });
    }
    entry->start(periodMs);
}

void CPageClock::KillTimer(int timer) {
    const auto found = m_timers.find(timer);
    if (found != m_timers.end()) {
        found->second->stop();
    }
}
