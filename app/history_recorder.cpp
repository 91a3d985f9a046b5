/*
 * Turns a finished calculation into a history entry. OnResult takes the mode, base and expression
 * from the result it is given, but asks the calculator for the display texts, so it must run while
 * the calculator still shows that result.
 */
#include "app/history_recorder.h"

#include <chrono>
#include <string>

#include "config/app_settings.h"
#include "engine/calculator.h"
#include "engine/history_tape.h"

CHistoryRecorder::CHistoryRecorder(CHistoryTape& tape, CCalculator& calculator,
                                   const CAppSettings& settings)
    : m_tape(tape), m_calculator(calculator), m_settings(settings) {
    // The system clock is the default; SetClock replaces it. OnResult calls m_clock unchecked, so
    // it must not be set to an empty function.
    m_clock = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
}

void CHistoryRecorder::OnResult(const CalcResult& result) {
    if (m_settings.KeepHistory == 0) {
        return;
    }
    HistoryEntry entry;
    entry.time = m_clock();
    entry.mode = result.mode;
    entry.base = result.base;
    entry.expression = result.expression;
    // The calculator shows the result now: the display's text, and the plain value that the
    // copy key would take.
    m_calculator.GetDisplayTexts(&entry.result, nullptr, nullptr, true,
                                 m_settings.RegionalSettings != 0);
    m_calculator.GetDisplayTexts(&entry.value, nullptr, nullptr, false, false);
    // The entry goes on the tape before the hook runs, so the hook can already read it there.
    m_tape.Append(std::move(entry));
    if (m_appended) {
        m_appended();
    }
}
