#pragma once

// What the tests of the windows that download rates share: an engine and settings of their own,
// a rate downloader with short timeouts, and waiting for its worker's report.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

#include "config/app_settings.h"
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "engine/locale_data.h"
#include "platform/registry_store_qt.h"
#include "tests/support/settings_engine.h"
#include "tools/views/currency_downloader.h"

namespace currency_window_env {

constexpr char kNewRates[] = "[Conversions]\r\nUSD=1\r\nEUR=2.5\r\n";

// The engine with default settings kept in settingsFile.
struct Engine : SettingsEngine {
    explicit Engine(const std::string& settingsFile, LocaleData locale = LocaleData())
        : SettingsEngine(settingsFile, std::move(locale)) {
        settings.ApplyDefaults(0xFFFFFFFFu);
    }
};

// NUMVEX_DEFAULT_RATE_SERVER for one scope; what was there before comes back at its end.
class ScopedDefaultRateServer {
public:
    explicit ScopedDefaultRateServer(const std::string& address)
        : m_wasSet(qEnvironmentVariableIsSet(kVariable)), m_before(qgetenv(kVariable)) {
        qputenv(kVariable, QByteArray::fromStdString(address));
    }
    ~ScopedDefaultRateServer() {
        if (m_wasSet) {
            qputenv(kVariable, m_before);
        } else {
            qunsetenv(kVariable);
        }
    }
    ScopedDefaultRateServer(const ScopedDefaultRateServer&) = delete;
    ScopedDefaultRateServer& operator=(const ScopedDefaultRateServer&) = delete;

private:
    static constexpr const char* kVariable = "NUMVEX_DEFAULT_RATE_SERVER";
    bool m_wasSet;
    QByteArray m_before;
};

inline HttpLimits ShortLimits() {
    HttpLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.receiveTimeout = std::chrono::milliseconds(1000);
    return limits;
}

// Runs the event loop until the worker has reported and ended. The deadline only keeps a broken
// build from hanging; nothing here depends on how fast the machine is.
inline bool WaitForWorker(const CCurrencyDownloader& downloader) {
    QDeadlineTimer deadline(60000);
    while (downloader.IsRunning() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    return !downloader.IsRunning();
}

}  // namespace currency_window_env
