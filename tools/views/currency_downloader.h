#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "platform/http_fetch.h"

// Fetches the rates from the rate server on a worker thread, replaces the local rate file with
// them and reports the outcome to a window with WM_RATE_DOWNLOAD (0, status), sent
// synchronously: the worker waits until the window has handled it. The answer is a rate file,
// kept as sent, or the central bank's feed of reference rates, turned into one
// (RateFileFromAnswer); anything else leaves the local file as it was.
//
// Connection modes: 0 direct, 1 the system's configured proxy, 2 try both (direct, proxy,
// direct, proxy), each with a test fetch; the set-up that worked is kept for later runs.
// Only one worker runs at a time. Shutdown() ends everything for good: the application calls it
// before its event loop ends (it is also hooked to aboutToQuit by Start).
class CCurrencyDownloader {
public:
    enum Status {
        kStatusStarted = 0,
        kStatusSuccess = 1,
        kStatusNoConnection = 3,  // no connection, or no usable rates received
        kStatusWriteFailed = 4,   // received, but the rate file could not be replaced
    };

    // What a run does besides fetching, writing and reporting.
    struct RunOptions {
        // The proxy of connection mode 1 in place of the environment's ("http://host:port",
        // checked by the caller); empty for the environment's.
        std::string proxyServer;
        // The local date ("YYYY-MM-DD") a feed's date is checked against; empty for no check.
        std::string today;
        // Runs on the application's thread after a successful run with the connection mode
        // that worked, before the window hears of it and also when the window has been closed
        // meanwhile: what the success means for the rest of the application never depends on
        // the window that started it.
        std::function<void(int connectionMode)> onSuccess;
    };

    explicit CCurrencyDownloader(const HttpLimits& limits = HttpLimits());
    ~CCurrencyDownloader();
    CCurrencyDownloader(const CCurrencyDownloader&) = delete;
    CCurrencyDownloader& operator=(const CCurrencyDownloader&) = delete;

    // Stores the rate file's address (IsValidRateServer), the window to notify, the local rate
    // file's path (file system bytes) and the options for the next Start. 0 for anything
    // absent, empty or not a valid address; the stored values are then unchanged.
    int Configure(const char* address, QObject* notifyWindow, const char* targetPath,
                  RunOptions options = RunOptions());
    // Starts a worker with the configured values. 0 when nothing is configured, a worker is
    // still running, the thread cannot be created or after Shutdown.
    int Start(int connectionMode);
    // Forgets a worker that has finished; a running one goes on and still reports.
    void ReleaseWorker();
    // The mode of the last run: as given to Start, then 0 or 1 once a connection was set up.
    int GetConnectionMode() const { return m_connectionMode.load(); }
    // Status of the last run (0 while it runs) and the size of the last answer received.
    int GetStatus() const { return m_status.load(); }
    int GetByteCount() const { return m_byteCount.load(); }
    bool IsRunning() const;
    // Cancels the transfer, drops a report not yet handled, waits for the worker and refuses
    // every later Start. Nothing is written and nothing is reported once this has returned.
    void Shutdown();

private:
    struct Job {
        std::string address;
        std::string targetPath;
        QPointer<QObject> notifyWindow;
        int connectionMode = 2;
        RunOptions options;
    };
    struct PendingReport;

    void RunWorker(Job job);
    int Download(const Job& job);
    bool SetUpConnection(int mode, const Job& job);
    bool TestConnection(HttpConnection connection, const Job& job);
    std::unique_ptr<HttpSession> NewSession(HttpConnection connection, const Job& job);
    int WriteRateFile(const std::string& path, const std::string& bytes);
    void Report(const Job& job, int status);

    const HttpLimits m_limits;

    mutable std::mutex m_mutex;  // guards everything below that is not atomic
    std::string m_address;
    std::string m_targetPath;
    QPointer<QObject> m_notifyWindow;
    RunOptions m_options;
    std::thread m_worker;
    bool m_running = false;
    bool m_shutDown = false;
    std::shared_ptr<PendingReport> m_pendingReport;
    QMetaObject::Connection m_quitHook;

    std::atomic<int> m_status{kStatusStarted};
    std::atomic<int> m_byteCount{0};
    std::atomic<int> m_connectionMode{2};
    std::atomic<bool> m_cancel{false};

    std::mutex m_fileLock;  // held while the rate file is replaced
    // The session of the last connection set-up and the proxy it was made with, used by the
    // worker only.
    std::unique_ptr<HttpSession> m_session;
    std::string m_sessionProxy;
};
