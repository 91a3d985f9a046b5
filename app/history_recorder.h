#pragma once

#include <cstdint>
#include <functional>

#include "engine/result_observer.h"

class CAppSettings;
class CCalculator;
class CHistoryTape;

// Puts every calculation the calculator finishes on the history tape while "Keep history" is
// on: its expression, the result as the display shows it, the value kept for reuse, the mode,
// the base and the time.
class CHistoryRecorder : public IResultObserver {
public:
    // Seconds since 1970 UTC.
    using Clock = std::function<int64_t()>;

    // All borrowed.
    CHistoryRecorder(CHistoryTape& tape, CCalculator& calculator, const CAppSettings& settings);

    void OnResult(const CalcResult& result) override;

    // Called after each entry put on the tape.
    void SetAppendedHook(std::function<void()> hook) { m_appended = std::move(hook); }
    void SetClock(Clock clock) { m_clock = std::move(clock); }

private:
    CHistoryTape& m_tape;
    CCalculator& m_calculator;
    const CAppSettings& m_settings;
    std::function<void()> m_appended;
    Clock m_clock;
};
