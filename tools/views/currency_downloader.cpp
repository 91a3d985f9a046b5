#include "tools/views/currency_downloader.h"

#include <condition_variable>
#include <system_error>
#include <utility>

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

#include "platform/app_message.h"
#include "platform/thread_priority.h"
#include "tools/views/rate_answer.h"
#include "tools/views/rate_download_rules.h"

namespace {

// A connection test succeeds when more than one byte of a good answer arrives; it reads no more
// than this.
constexpr std::size_t kTestAnswerSize = 10000;

}  // namespace

// A report on its way to the window's thread, waited for by the worker.
struct CCurrencyDownloader::PendingReport {
    std::mutex mutex;
    std::condition_variable settled;
    bool handled = false;    // the queued call has run, or was dropped without running
    bool abandoned = false;  // shut down: the call must not deliver any more
};

CCurrencyDownloader::CCurrencyDownloader(const HttpLimits& limits) : m_limits(limits) {}

CCurrencyDownloader::~CCurrencyDownloader() {
    Shutdown();
    QObject::disconnect(m_quitHook);
}

int CCurrencyDownloader::Configure(const char* address, QObject* notifyWindow,
                                   const char* targetPath, RunOptions options) {
    if (address == nullptr || notifyWindow == nullptr || targetPath == nullptr ||
        *targetPath == '\0' || !IsValidRateServer(address)) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_address = address;
    m_notifyWindow = notifyWindow;
    m_targetPath = targetPath;
    m_options = std::move(options);
    return 1;
}

int CCurrencyDownloader::Start(int connectionMode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Two workers must never share the session; a second start waits for the user to retry.
    if (m_shutDown || m_address.empty() || m_running) {
        return 0;
    }
    if (m_worker.joinable()) {
        m_worker.join();  // it has reported and only had to return
    }
    Job job{m_address, m_targetPath, m_notifyWindow, connectionMode, m_options};
    m_connectionMode = connectionMode;
    m_status = kStatusStarted;
    m_cancel = false;
    try {
        m_worker = std::thread(&CCurrencyDownloader::RunWorker, this, std::move(job));
    } catch (const std::system_error&) {
        return 0;
    }
    m_running = true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!m_quitHook && app != nullptr) {
        m_quitHook = QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { Shutdown(); });
    }
    return 1;
}

void CCurrencyDownloader::ReleaseWorker() {
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running) {
            finished = std::move(m_worker);
        }
    }
    if (finished.joinable()) {
        finished.join();
    }
}

bool CCurrencyDownloader::IsRunning() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void CCurrencyDownloader::Shutdown() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shutDown = true;
        m_cancel = true;
        if (m_pendingReport) {
            std::lock_guard<std::mutex> reportLock(m_pendingReport->mutex);
            m_pendingReport->abandoned = true;
            m_pendingReport->settled.notify_all();
        }
        worker = std::move(m_worker);
    }
    if (worker.joinable()) {
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();
        } else {
            worker.join();
        }
    }
}

void CCurrencyDownloader::RunWorker(Job job) {
    LowerCurrentThreadPriority();
    const int status = Download(job);
    // Status 0 here means the run was cancelled by Shutdown: nobody is told any more.
    if (status != kStatusStarted) {
        m_status = status;
        Report(job, status);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
}

int CCurrencyDownloader::Download(const Job& job) {
    // A session of a requested mode, or any session when the mode is to be detected, is reused
    // while the proxy it was made with is still the one asked for.
    if (m_session && m_sessionProxy == job.options.proxyServer &&
        (job.connectionMode == 2 ||
         job.connectionMode == static_cast<int>(m_session->Connection()))) {
        m_connectionMode = static_cast<int>(m_session->Connection());
    } else {
        m_session.reset();
        if (!SetUpConnection(job.connectionMode, job)) {
            return m_cancel ? kStatusStarted : kStatusNoConnection;
        }
    }

    // The probe asks only whether the server answers at all.
    const HttpResult probe = m_session->Probe(job.address);
    if (m_cancel) {
        return kStatusStarted;
    }
    if (!probe.Succeeded()) {
        m_session.reset();
        return kStatusNoConnection;
    }

    const HttpResult answer = m_session->Fetch(job.address, kMaxRateFileSize);
    if (m_cancel) {
        return kStatusStarted;
    }
    m_byteCount = static_cast<int>(answer.body.size());
    if (answer.failure == HttpFailure::kTooLarge) {
        return kStatusNoConnection;
    }
    if (!answer.Succeeded()) {
        m_session.reset();
        return kStatusNoConnection;
    }
    // An error page, an empty answer, any other page or a feed that cannot be trusted must not
    // replace the user's rates.
    if (!answer.IsSuccessStatus()) {
        return kStatusNoConnection;
    }
    const std::string rateFile =
        RateFileFromAnswer(answer.body, job.targetPath, job.address, job.options.today);
    if (rateFile.empty()) {
        return kStatusNoConnection;
    }
    return WriteRateFile(job.targetPath, rateFile);
}

std::unique_ptr<HttpSession> CCurrencyDownloader::NewSession(HttpConnection connection,
                                                             const Job& job) {
    HttpLimits limits = m_limits;
    limits.proxy = job.options.proxyServer;
    return std::make_unique<HttpSession>(connection, limits, &m_cancel);
}

bool CCurrencyDownloader::SetUpConnection(int mode, const Job& job) {
    m_sessionProxy = job.options.proxyServer;
    switch (mode) {
        case 0:
        case 1:
            m_session = NewSession(static_cast<HttpConnection>(mode), job);
            return true;
        case 2:
            for (HttpConnection connection :
                 {HttpConnection::kDirect, HttpConnection::kSystemProxy, HttpConnection::kDirect,
                  HttpConnection::kSystemProxy}) {
                if (m_cancel) {
                    return false;
                }
                if (TestConnection(connection, job)) {
                    m_connectionMode = static_cast<int>(connection);
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

bool CCurrencyDownloader::TestConnection(HttpConnection connection, const Job& job) {
    std::unique_ptr<HttpSession> session = NewSession(connection, job);
    const HttpResult answer = session->Fetch(job.address, kTestAnswerSize);
    const bool arrived =
        answer.failure == HttpFailure::kTooLarge || (answer.Succeeded() && answer.body.size() > 1);
    if (!arrived || !answer.IsSuccessStatus()) {
        return false;
    }
    m_session = std::move(session);
    return true;
}

int CCurrencyDownloader::WriteRateFile(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_fileLock);
    if (m_cancel) {
        return kStatusStarted;  // shutting down: nothing is written any more
    }
    // The new file is written beside the old one and renamed over it only when complete, so a
    // failed write leaves the old rates in place.
    QSaveFile file(QString::fromUtf8(path.data(), static_cast<int>(path.size())));
    // Unbuffered: a buffered save file flushes at commit, and a flush cut short there (a full
    // disk) still commits the truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return kStatusWriteFailed;
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        return kStatusWriteFailed;  // the unfinished temporary file goes with the object
    }
    return file.commit() ? kStatusSuccess : kStatusWriteFailed;
}

void CCurrencyDownloader::Report(const Job& job, int status) {
    auto report = std::make_shared<PendingReport>();
    // Settles the report when the queued call is destroyed: after it ran, or when Qt dropped it
    // unrun because its application went away.
    struct HandledMark {
        explicit HandledMark(std::shared_ptr<PendingReport> pending) : report(std::move(pending)) {}
        ~HandledMark() {
            std::lock_guard<std::mutex> lock(report->mutex);
            report->handled = true;
            report->settled.notify_all();
        }
        std::shared_ptr<PendingReport> report;
    };
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QCoreApplication* app = QCoreApplication::instance();
        if (m_shutDown || app == nullptr) {
            return;
        }
        m_pendingReport = report;
        auto mark = std::make_shared<HandledMark>(report);
        const QPointer<QObject> window = job.notifyWindow;
        std::function<void(int)> onSuccess =
            status == kStatusSuccess ? job.options.onSuccess : std::function<void(int)>();
        const int mode = m_connectionMode.load();
        // The call goes through the application object, which outlives every window; the window
        // itself is looked at only on its own thread, where it may have been closed meanwhile.
        QMetaObject::invokeMethod(
            app,
            [report, mark, window, status, onSuccess, mode]() {
                {
                    std::lock_guard<std::mutex> reportLock(report->mutex);
                    if (report->abandoned) {
                        return;
                    }
                }
                if (onSuccess) {
                    onSuccess(mode);
                }
                SendAppMessage(window.data(), WM_RATE_DOWNLOAD, 0, status);
            },
            Qt::QueuedConnection);
    }
    {
        std::unique_lock<std::mutex> reportLock(report->mutex);
        report->settled.wait(reportLock, [&] { return report->handled || report->abandoned; });
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingReport.reset();
}
