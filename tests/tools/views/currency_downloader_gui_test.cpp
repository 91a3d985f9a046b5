/*
 * Drives CCurrencyDownloader from end to end against a test server and a test proxy, with real
 * files in a temporary folder. A run goes through Configure, Start, a worker that probes and
 * fetches, the replacement of the rate file, and last one message to the window, whose LParam is
 * the status: 1 for success, 3 for no usable answer, 4 for a failed write. The worker waits for
 * that message to be handled, so a test decides by running or withholding the event loop whether
 * the report arrives. Where the loop is withheld, the content of the target file shows how far the
 * worker has got.
 */
#include "tools/views/currency_downloader.h"

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/app_message.h"
#include "tests/support/currency_window_env.h"
#include "tests/support/file_text.h"
#include "tests/support/http_test_proxy.h"
#include "tests/support/http_test_server.h"
#include "tests/support/proxy_environment.h"
#include "tools/core/currency_converter.h"
#include "tools/views/rate_download_rules.h"

using currency_window_env::kNewRates;
using currency_window_env::ShortLimits;
using currency_window_env::WaitForWorker;

namespace {

// Differs from kNewRates in the euro's rate (1.5 against 2.5), so the content of the file alone
// tells whether a run replaced it.
constexpr char kOldRates[] = "[Conversions]\r\nUSD=1\r\nEUR=1.5\r\n";
// The traffic of a run whose connection is settled; detection puts GET requests of its own before
// it.
const std::vector<std::string> kProbeAndFetch = {"HEAD /currency.ini", "GET /currency.ini"};

// Stands in for the window that started the download.
class Receiver : public QObject {
public:
    // WParam and LParam of each report in order of arrival. Their number matters as much as their
    // values, since a run may report only once.
    std::vector<std::pair<intptr_t, intptr_t>> messages;
    // Runs inside the delivery of the event, after the message was recorded, and gets the status.
    std::function<void(intptr_t)> onMessage;

protected:
    // Takes the report out before QObject sees it. The type is compared first because the cast to
    // AppMessage below is valid only for that event; returning true marks it as handled.
    bool event(QEvent* e) override {
        if (e->type() != static_cast<QEvent::Type>(WM_RATE_DOWNLOAD)) {
            return QObject::event(e);
        }
        const auto* message = static_cast<AppMessage*>(e);
        messages.emplace_back(message->WParam(), message->LParam());
        if (onMessage) {
            onMessage(message->LParam());
        }
        return true;
    }
};

// The message list of a run that reported a single time: WParam 0 and the status as LParam.
// Comparing whole lists with it also catches a missing or a second report.
std::vector<std::pair<intptr_t, intptr_t>> Once(intptr_t status) {
    return {{0, status}};
}

// Waits without running the event loop, so a report cannot be delivered meanwhile.
bool WaitWithoutEvents(const std::function<bool()>& done) {
    // Polls every 5 ms for at most 60 seconds. The condition is evaluated once more at the end, so
    // a change that comes during the last sleep still counts.
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Gives each test its own folder with an old rate file, a server and a downloader. Members are
// destroyed in reverse order, so m_downloader goes first, while the server, the folder and the
// environment that its worker may use still exist.
class CurrencyDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT leaves SetUp at the first failure, and gtest then skips the test body, so no test
        // runs without its folder.
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Currency")));
        m_currencyFolder = m_folder.path().toStdString() + "/Currency";
        m_target = m_currencyFolder + "/Currency.ini";
        WriteFile(m_target, kOldRates);
    }

    std::string Url() const { return m_server.Url("/currency.ini"); }

    // Configures, starts and waits for one run; the messages the window received.
    std::vector<std::pair<intptr_t, intptr_t>> Run(
        CCurrencyDownloader& downloader, int mode, const std::string& url,
        CCurrencyDownloader::RunOptions options = CCurrencyDownloader::RunOptions()) {
        // The receiver lives only inside this call, which is why the worker is waited for before
        // the messages are copied out.
        Receiver window;
        EXPECT_EQ(downloader.Configure(url.c_str(), &window, m_target.c_str(), std::move(options)),
                  1);
        EXPECT_EQ(downloader.Start(mode), 1);
        EXPECT_TRUE(WaitForWorker(downloader));
        return window.messages;
    }

    // Hidden files are listed as well, so a temporary file left beside the target would be seen
    // even if its name starts with a dot.
    std::vector<std::string> FilesInCurrencyFolder() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(QString::fromStdString(m_currencyFolder)).entryList(QDir::Files | QDir::Hidden)) {
            names.push_back(name.toStdString());
        }
        return names;
    }

    ScopedProxyEnvironment m_environment;
    QTemporaryDir m_folder;
    std::string m_currencyFolder;
    std::string m_target;
    HttpTestServer m_server;
    CCurrencyDownloader m_downloader{ShortLimits()};
};

TEST_F(CurrencyDownloaderTest, ASuccessReplacesTheRateFileReportsOnceAndTheRatesReload) {
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    CCurrencyConverter converter;
    // The path given here is the one that LoadRates() without an argument reads again when the
    // report arrives.
    converter.LoadRates(m_target);
    std::string eurRate;
    converter.GetRateText(1, &eurRate);
    ASSERT_EQ(eurRate, "1.500000");

    Receiver window;
    window.onMessage = [&](intptr_t status) {
        if (status == CCurrencyDownloader::kStatusSuccess) {
            converter.LoadRates();
        }
    };
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), &window, m_target.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));

    EXPECT_EQ(window.messages, Once(1));
    EXPECT_EQ(m_downloader.GetStatus(), 1);
    // sizeof counts the terminating null of the array, which is not part of the body.
    EXPECT_EQ(m_downloader.GetByteCount(), static_cast<int>(sizeof(kNewRates) - 1));
    EXPECT_EQ(ReadFile(m_target), kNewRates);
    EXPECT_EQ(FilesInCurrencyFolder(), std::vector<std::string>{"Currency.ini"});
    EXPECT_EQ(m_server.Requests(), kProbeAndFetch);
    converter.GetRateText(1, &eurRate);
    EXPECT_EQ(eurRate, "2.500000");
}

TEST_F(CurrencyDownloaderTest, EachModeFetchesTheFileAndDetectionSettlesOnDirect) {
    // Without a proxy in the environment, the system's set-up is a direct connection as well.
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    for (int mode : {0, 1}) {
        // Puts the old rates back, as the previous pass has already replaced them.
        WriteFile(m_target, kOldRates);
        CCurrencyDownloader downloader(ShortLimits());
        EXPECT_EQ(Run(downloader, mode, Url()), Once(1)) << mode;
        EXPECT_EQ(downloader.GetConnectionMode(), mode);
        EXPECT_EQ(ReadFile(m_target), kNewRates) << mode;
    }

    WriteFile(m_target, kOldRates);
    // The server's log still holds the requests of modes 0 and 1; only those after this count
    // belong to the detecting run.
    const int before = m_server.RequestCount();
    EXPECT_EQ(Run(m_downloader, 2, Url()), Once(1));
    EXPECT_EQ(m_downloader.GetConnectionMode(), 0);
    EXPECT_EQ(ReadFile(m_target), kNewRates);
    const std::vector<std::string> requests = m_server.Requests();
    EXPECT_EQ(
        std::vector<std::string>(requests.begin() + before, requests.end()),
        (std::vector<std::string>{"GET /currency.ini", "HEAD /currency.ini", "GET /currency.ini"}));
}

TEST_F(CurrencyDownloaderTest, AnAnswerOfExactly64KiBIsWritten) {
    std::string rates = "[Conversions]\r\nEUR=2.5\r\n";
    // Pads with line ends to the largest size accepted; the next test takes one byte more and is
    // refused.
    rates.resize(kMaxRateFileSize, '\n');
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, rates, false));
    EXPECT_EQ(Run(m_downloader, 0, Url()), Once(1));
    EXPECT_EQ(ReadFile(m_target), rates);
}

TEST_F(CurrencyDownloaderTest, AnswersThatAreNoRateFileReportNoConnectionAndKeepTheOldFile) {
    std::string oversized = "[Conversions]\r\nEUR=2.5\r\n";
    oversized.resize(kMaxRateFileSize + 1, '\n');
    struct Case {
        const char* name;
        TestResponse response;
    };
    // The bodies are refused on different grounds. ServerError, for instance, carries good rates,
    // so only its status code speaks against it, while NoUsableRate comes with status 200 but
    // holds a zero and a word. NeverAnswers ends only when the downloader gives up waiting, which
    // is why the limits are short.
    const Case cases[] = {
        {"NotFound", TestResponse::Answer(404, "<html><body>Not Found</body></html>")},
        {"ServerError", TestResponse::Answer(500, kNewRates)},
        {"OneByte", TestResponse::Answer(200, "x")},
        {"Empty", TestResponse::Answer(200, "")},
        {"WebPage", TestResponse::Answer(200, "<!DOCTYPE html>\n<html><p>EUR=9</p></html>\n")},
        // The rate file reader stops at two empty lines and would never reach these rates.
        {"RatesAfterTwoEmptyLines",
         TestResponse::Answer(200, "; rates\r\n\r\n\r\n[Conversions]\r\nUSD=1\r\nEUR=2.5\r\n")},
        {"NoUsableRate", TestResponse::Answer(200, "[Conversions]\r\nEUR=0\r\nCHF=abc\r\n")},
        {"SectionOnly", TestResponse::Answer(200, "[Conversions]\r\n")},
        {"OversizedWithLength", TestResponse::Answer(200, oversized)},
        {"OversizedWithoutLength", TestResponse::Answer(200, oversized, false)},
        {"Endless", TestResponse::Endless()},
        {"NeverAnswers", TestResponse::Never()},
    };
    for (const Case& c : cases) {
        m_server.SetResponse("/currency.ini", c.response);
        // A new downloader for each of the 36 runs keeps a session found by one from being reused
        // in the next.
        for (int mode : {0, 1, 2}) {
            CCurrencyDownloader downloader(ShortLimits());
            EXPECT_EQ(Run(downloader, mode, Url()), Once(3)) << c.name << " mode " << mode;
            EXPECT_EQ(downloader.GetStatus(), 3) << c.name << " mode " << mode;
            EXPECT_EQ(ReadFile(m_target), kOldRates) << c.name << " mode " << mode;
            EXPECT_EQ(FilesInCurrencyFolder(), std::vector<std::string>{"Currency.ini"});
        }
    }
}

TEST_F(CurrencyDownloaderTest, AOneByteAnswerFailsEveryConnectionTestOfDetection) {
    // One byte with status 200 does not pass as a working connection, so detection ends without a
    // mode and the run reports 3.
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, "x"));
    EXPECT_EQ(Run(m_downloader, 2, Url()), Once(3));
    // Direct, proxy, direct, proxy: four tests, and neither probe nor fetch after them.
    EXPECT_EQ(m_server.Requests(), std::vector<std::string>(4, "GET /currency.ini"));
}

TEST_F(CurrencyDownloaderTest, ARefusedConnectionReportsExactlyOnceInEveryMode) {
    // The port refuses connections, so the report is the only sign of the run. In mode 2 several
    // attempts fail one after the other, and they must still add up to one report.
    ClosedTestPort closed;
    const std::string url = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/currency.ini";
    for (int mode : {0, 1, 2}) {
        CCurrencyDownloader downloader(ShortLimits());
        EXPECT_EQ(Run(downloader, mode, url), Once(3)) << mode;
        EXPECT_EQ(ReadFile(m_target), kOldRates);
    }
}

TEST_F(CurrencyDownloaderTest, AFileThatCannotBeWrittenReportsWriteFailureAndKeepsTheOldOne) {
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));

    // A folder that does not exist.
    const std::string missing = m_folder.path().toStdString() + "/Missing/Currency.ini";
    Receiver window;
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), &window, missing.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    // The fetch itself succeeded; status 4 sets a failed write apart from 3, where no usable rates
    // came.
    EXPECT_EQ(window.messages, Once(4));
    EXPECT_FALSE(QDir(m_folder.path() + QStringLiteral("/Missing")).exists());

    // A write cut short (the file size limit stops it half-way, as a full disk would).
    std::string large = "[Conversions]\r\nEUR=2.5\r\n";
    large.resize(4000, '\n');
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, large));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, writing past 1000 of the 4000 bytes fails with an error instead, which the
    // downloader can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered: a process without privileges could not raise the hard limit
    // again afterwards.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    // The limit holds for the whole process, so nothing between here and the restore may leave the
    // test early; the messages are kept and compared afterwards.
    const auto messages = Run(m_downloader, 0, Url());
    setrlimit(RLIMIT_FSIZE, &saved);
    // Comes after the limit is lifted, as the other order would leave a moment in which a long
    // write ends the process.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(messages, Once(4));
    EXPECT_EQ(m_downloader.GetStatus(), 4);
    EXPECT_EQ(ReadFile(m_target), kOldRates);
    EXPECT_EQ(FilesInCurrencyFolder(), std::vector<std::string>{"Currency.ini"});
}

TEST_F(CurrencyDownloaderTest, TheSystemProxyIsUsedInModeOneAndFoundByDetection) {
    // The server is reachable only through the proxy: the address names a port that refuses.
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    // This closed port stands in the URL, and the proxy maps it to the server's real port. A
    // direct connection is refused, so an answered request must have passed the proxy.
    ClosedTestPort hidden;
    HttpTestProxy proxy;
    proxy.Route(hidden.Port(), m_server.Port());
    ScopedProxyEnvironment environment(proxy.Address());
    const std::string url = "http://127.0.0.1:" + std::to_string(hidden.Port()) + "/currency.ini";

    // Mode 0 ignores the proxy of the environment, so the run fails and the proxy's count stays 0.
    EXPECT_EQ(Run(m_downloader, 0, url), Once(3));
    EXPECT_EQ(proxy.ForwardedCount(), 0);
    EXPECT_EQ(Run(m_downloader, 1, url), Once(1));
    EXPECT_EQ(ReadFile(m_target), kNewRates);
    // HEAD and GET of the mode 1 run. The later counts add up from here: 2 + 3 = 5 after the
    // detecting run, 5 + 2 = 7 after the one that follows it.
    EXPECT_EQ(proxy.ForwardedCount(), 2);

    // Detection: the direct test fails, the proxy test passes and the mode becomes 1.
    WriteFile(m_target, kOldRates);
    CCurrencyDownloader detecting(ShortLimits());
    EXPECT_EQ(Run(detecting, 2, url), Once(1));
    EXPECT_EQ(detecting.GetConnectionMode(), 1);
    EXPECT_EQ(ReadFile(m_target), kNewRates);
    EXPECT_EQ(proxy.ForwardedCount(), 5);  // test, probe, fetch

    // The next run reuses the session: probe and fetch only, no new test.
    EXPECT_EQ(Run(detecting, 2, url), Once(1));
    EXPECT_EQ(detecting.GetConnectionMode(), 1);
    EXPECT_EQ(proxy.ForwardedCount(), 7);
}

TEST_F(CurrencyDownloaderTest, ASecondStartIsRefusedWhileTheWorkerRuns) {
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    // Holding the answer keeps the worker in its transfer, and waiting for the request makes sure
    // that it got there before Start is tried again.
    m_server.HoldAnswers();
    Receiver window;
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), &window, m_target.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    ASSERT_TRUE(m_server.WaitForRequests(1, 60000));
    EXPECT_EQ(m_downloader.Start(0), 0);
    EXPECT_EQ(m_downloader.Start(1), 0);

    // Released (the options page gives up waiting), the worker still finishes and reports.
    m_downloader.ReleaseWorker();
    // ReleaseWorker does not stop the worker, so the downloader still counts as running.
    EXPECT_TRUE(m_downloader.IsRunning());
    m_server.ReleaseAnswers();
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(window.messages, Once(1));
    // One HEAD and one GET in all: the refused starts sent nothing.
    EXPECT_EQ(m_server.Requests(), kProbeAndFetch);

    // The configuration outlasts a run, so Start alone is enough for a second one.
    EXPECT_EQ(m_downloader.Start(0), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(window.messages.size(), 2u);
}

TEST_F(CurrencyDownloaderTest, AWindowClosedBeforeTheReportArrivesIsLeftAlone) {
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    // Held by pointer so that the window can be destroyed in the middle of a run.
    auto window = std::make_unique<Receiver>();
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), window.get(), m_target.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    // The file is written before the report is sent: close the window in between.
    ASSERT_TRUE(WaitWithoutEvents([&] { return ReadFile(m_target) == kNewRates; }));
    // No event was processed since Start, so the report cannot have been delivered yet.
    window.reset();
    ASSERT_TRUE(WaitForWorker(m_downloader));
    // The run counts as a success although nobody was left to hear of it.
    EXPECT_EQ(m_downloader.GetStatus(), 1);

    // The downloader goes on working for the next window.
    Receiver next;
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), &next, m_target.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(next.messages, Once(1));
}

// What a success means for the application (new rates, the date) must not hang on the window
// that started the download: the sheet that asked may be closed by the time it ends.
TEST_F(CurrencyDownloaderTest, TheSuccessHandlerRunsBeforeTheWindowHearsAndAlsoWithoutAWindow) {
    // Both callbacks write to this one list, so its order shows which of them ran first.
    std::vector<std::string> events;
    CCurrencyDownloader::RunOptions options;
    options.onSuccess = [&](int mode) { events.push_back("success " + std::to_string(mode)); };
    Receiver window;
    window.onMessage = [&](intptr_t status) {
        events.push_back("window " + std::to_string(status));
    };
    const auto runWith = [&](QObject* notify, int mode) {
        EXPECT_EQ(m_downloader.Configure(Url().c_str(), notify, m_target.c_str(), options), 1);
        EXPECT_EQ(m_downloader.Start(mode), 1);
    };

    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    // Started in mode 2, but the handler is told 0, the mode that detection settled on.
    runWith(&window, 2);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(events, (std::vector<std::string>{"success 0", "window 1"}));

    // A failure runs no handler.
    events.clear();
    m_server.SetResponse("/currency.ini", TestResponse::Answer(404, "not here"));
    runWith(&window, 0);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(events, std::vector<std::string>{"window 3"});

    // The window is closed after the file was written and before the report arrives.
    events.clear();
    // The first run left the new rates in the file and the failed one did not touch them. Without
    // the old rates put back, the wait below would end at once, before this run had written
    // anything.
    WriteFile(m_target, kOldRates);
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    auto closing = std::make_unique<Receiver>();
    closing->onMessage = window.onMessage;
    runWith(closing.get(), 0);
    ASSERT_TRUE(WaitWithoutEvents([&] { return ReadFile(m_target) == kNewRates; }));
    closing.reset();
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(events, std::vector<std::string>{"success 0"});

    // Shut down while the report waits: nothing runs any more.
    events.clear();
    WriteFile(m_target, kOldRates);
    runWith(&window, 0);
    ASSERT_TRUE(WaitWithoutEvents([&] { return ReadFile(m_target) == kNewRates; }));
    m_downloader.Shutdown();
    // Gives a report still queued its chance to be delivered, so the empty list shows that it was
    // dropped and is not merely late.
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.empty());
}

TEST_F(CurrencyDownloaderTest, AProxyOfItsOwnStandsInForTheEnvironmentsInModeOneAndInDetection) {
    // The server is reachable only through the proxy, and the environment names no proxy.
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    ClosedTestPort hidden;
    HttpTestProxy proxy;
    proxy.Route(hidden.Port(), m_server.Port());
    const std::string url = "http://127.0.0.1:" + std::to_string(hidden.Port()) + "/currency.ini";
    // The proxy travels with the options of a single run; a run configured without them goes by
    // the environment again.
    CCurrencyDownloader::RunOptions viaProxy;
    viaProxy.proxyServer = proxy.Address();

    EXPECT_EQ(Run(m_downloader, 0, url, viaProxy), Once(3));  // direct ignores it
    EXPECT_EQ(Run(m_downloader, 1, url), Once(3));            // the environment's: none
    EXPECT_EQ(proxy.ForwardedCount(), 0);
    EXPECT_EQ(ReadFile(m_target), kOldRates);
    EXPECT_EQ(Run(m_downloader, 1, url, viaProxy), Once(1));
    EXPECT_EQ(ReadFile(m_target), kNewRates);
    EXPECT_EQ(proxy.ForwardedCount(), 2);  // probe, fetch

    // Detection finds the direct test failing and the proxy's passing.
    WriteFile(m_target, kOldRates);
    CCurrencyDownloader detecting(ShortLimits());
    EXPECT_EQ(Run(detecting, 2, url, viaProxy), Once(1));
    EXPECT_EQ(detecting.GetConnectionMode(), 1);
    EXPECT_EQ(ReadFile(m_target), kNewRates);
    EXPECT_EQ(proxy.ForwardedCount(), 5);  // test, probe, fetch

    // Once the proxy is taken away the session made with it is not used again.
    WriteFile(m_target, kOldRates);
    // Without the proxy both connection tests of detection fail, and mode 1 finds none in the
    // environment. The unchanged count of 5 shows that neither run went through the earlier
    // session.
    EXPECT_EQ(Run(detecting, 2, url), Once(3));
    EXPECT_EQ(Run(detecting, 1, url), Once(3));
    EXPECT_EQ(proxy.ForwardedCount(), 5);
    EXPECT_EQ(ReadFile(m_target), kOldRates);
}

TEST_F(CurrencyDownloaderTest, ShutdownCancelsARunningTransferAndNothingFollows) {
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    m_server.HoldAnswers();
    Receiver window;
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), &window, m_target.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    ASSERT_TRUE(m_server.WaitForRequests(1, 60000));

    // The answer is still held back here, so Shutdown has to break off the transfer; waiting for
    // its end would mean waiting for the server.
    m_downloader.Shutdown();
    EXPECT_FALSE(m_downloader.IsRunning());
    m_server.ReleaseAnswers();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(ReadFile(m_target), kOldRates);
    // Shutdown is final: a later Start is refused.
    EXPECT_EQ(m_downloader.Start(0), 0);
}

TEST_F(CurrencyDownloaderTest, ShutdownWhileTheReportWaitsForTheWindowDropsTheReport) {
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    Receiver window;
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), &window, m_target.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    // The event loop does not run, so the worker waits for its report to be handled.
    ASSERT_TRUE(WaitWithoutEvents([&] { return ReadFile(m_target) == kNewRates; }));

    // This thread is the one that would deliver the report, so Shutdown must end the worker's wait
    // itself; waiting for the delivery would never end.
    m_downloader.Shutdown();
    EXPECT_FALSE(m_downloader.IsRunning());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(CurrencyDownloaderTest, TheApplicationQuittingShutsTheDownloaderDown) {
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    m_server.HoldAnswers();
    Receiver window;
    ASSERT_EQ(m_downloader.Configure(Url().c_str(), &window, m_target.c_str()), 1);
    ASSERT_EQ(m_downloader.Start(0), 1);
    ASSERT_TRUE(m_server.WaitForRequests(1, 60000));

    // aboutToQuit is a private signal that cannot be emitted from here by an ordinary call, so it
    // is raised by name. The direct connection has it raised before the call returns, and the
    // application itself does not quit.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit",
                                          Qt::DirectConnection));
    EXPECT_FALSE(m_downloader.IsRunning());
    EXPECT_EQ(m_downloader.Start(0), 0);
    m_server.ReleaseAnswers();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(ReadFile(m_target), kOldRates);
}

// The application's downloader is made with the defaults and shut down as the application ends.
TEST_F(CurrencyDownloaderTest, TheApplicationsDownloaderWorksAndShutsDownCleanly) {
    auto downloader = std::make_unique<CCurrencyDownloader>();
    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    EXPECT_EQ(Run(*downloader, 0, Url()), Once(1));
    EXPECT_EQ(ReadFile(m_target), kNewRates);
    // The destructor that follows must cope with a downloader already shut down.
    downloader->Shutdown();
    downloader.reset();
}

// The central bank's feed becomes a rate file in dollars; what it cannot vouch for leaves the
// held file byte for byte.
class ReferenceFeedDownloadTest : public CurrencyDownloaderTest {
protected:
    // The path starts at the source folder compiled in, so it does not depend on the working
    // directory.
    static std::string Fixture(const std::string& name) {
        return ReadFile(std::string(NUMVEX_SOURCE_DIR) + "/tests/fixtures/rates/" + name);
    }

    std::string FeedUrl() const { return m_server.Url("/eurofxref-daily.xml"); }

    // One run against the fixture; the messages the window received.
    std::vector<std::pair<intptr_t, intptr_t>> RunFeed(const std::string& fixture) {
        m_server.SetResponse("/eurofxref-daily.xml", TestResponse::Answer(200, Fixture(fixture)));
        CCurrencyDownloader::RunOptions options;
        // A fixed day in place of the clock: the feed of 2026-12-11 is four days old whenever the
        // tests run.
        options.today = "2026-12-15";
        return Run(m_downloader, 0, FeedUrl(), options);
    }

    static std::string ConvertWith(const std::string& path, const char* from, const char* to) {
        // A new converter reads the file at each call, so the result reflects what is on disk and
        // no rates kept from before.
        CCurrencyConverter converter;
        converter.LoadRates(path);
        converter.SetFromCurrency(converter.FindCurrency(from));
        converter.SetToCurrency(converter.FindCurrency(to));
        converter.SetInput("100");
        std::string result;
        converter.GetResultText(&result);
        return result;
    }
};

TEST_F(ReferenceFeedDownloadTest, ANormalDayIsWrittenAsARateFileOfTheFeedsCrossRates) {
    EXPECT_EQ(RunFeed("ecb_normal_day.xml"), Once(1));
    // Counts the bytes of the feed received, not those of the rate file made from it.
    EXPECT_EQ(m_downloader.GetByteCount(), static_cast<int>(Fixture("ecb_normal_day.xml").size()));
    const std::string written = ReadFile(m_target);
    // rfind with position 0 matches only at the very start. The feed quotes currencies per euro
    // while the file gives dollars per unit, hence USD=1 and EUR=1.0705.
    EXPECT_EQ(written.rfind("[Conversions]\r\nUSD=1\r\nEUR=1.0705\r\n", 0), 0u) << written;
    EXPECT_EQ(FilesInCurrencyFolder(), std::vector<std::string>{"Currency.ini"});

    CCurrencyConverter converter;
    converter.LoadRates(m_target);
    EXPECT_EQ(converter.GetRatesDate(), "2026-12-11");
    EXPECT_EQ(converter.GetRatesSource(), FeedUrl());
    EXPECT_EQ(converter.GetListedCount(), 29);
    // 100 pounds in yen at the feed's cross rate; 100 euros in dollars at its dollar rate.
    EXPECT_NEAR(std::stod(ConvertWith(m_target, "GBP", "JPY")) / (100 * 163.52 / 0.84315), 1.0,
                1e-9);
    EXPECT_NEAR(std::stod(ConvertWith(m_target, "EUR", "USD")), 107.05, 1e-9);
    // Not in the feed: the held file's rates stay.
    EXPECT_EQ(ConvertWith(m_target, "ARS", "USD"), "45.18");
    // The reverse direction divides by the same rate: 100 / 1.0705 is about 93.41.
    EXPECT_NEAR(std::stod(ConvertWith(m_target, "USD", "EUR")), 100 / 1.0705, 1e-9);
    EXPECT_EQ(m_server.Requests(),
              (std::vector<std::string>{"HEAD /eurofxref-daily.xml", "GET /eurofxref-daily.xml"}));
}

TEST_F(ReferenceFeedDownloadTest, FeedsThatCannotBeTrustedKeepTheHeldFileAndReportNoConnection) {
    // The accepted feed comes first, because its day, 2026-12-11, and its list of currencies are
    // what the later feeds are measured against.
    ASSERT_EQ(RunFeed("ecb_normal_day.xml"), Once(1));
    const std::string held = ReadFile(m_target);
    for (const char* fixture : {"ecb_without_usd.xml", "ecb_truncated.xml", "ecb_negative_rate.xml",
                                "ecb_older_day.xml"}) {
        EXPECT_EQ(RunFeed(fixture), Once(3)) << fixture;
        EXPECT_EQ(ReadFile(m_target), held) << fixture;
        EXPECT_EQ(FilesInCurrencyFolder(), std::vector<std::string>{"Currency.ini"}) << fixture;
    }
    // A feed of the same day again is taken.
    EXPECT_EQ(RunFeed("ecb_normal_day.xml"), Once(1));

    // A day that lists far fewer currencies than the last is taken for a damaged one.
    std::string few = Fixture("ecb_normal_day.xml");
    // The day is moved past the held one but not past today, so the date gives no ground for a
    // refusal and only the short list is left.
    few.replace(few.find("2026-12-11"), 10, "2026-12-14");
    // Cuts from the franc's entry up to the closing tag of the day, which keeps the XML well
    // formed and leaves only the currencies listed before the franc.
    few.erase(few.find("\t\t\t<Cube currency='CHF'"),
              few.find("\t\t</Cube>") - few.find("\t\t\t<Cube currency='CHF'"));
    m_server.SetResponse("/eurofxref-daily.xml", TestResponse::Answer(200, few));
    // Run is called directly, since RunFeed would serve the fixture unchanged.
    CCurrencyDownloader::RunOptions options;
    options.today = "2026-12-15";
    EXPECT_EQ(Run(m_downloader, 0, FeedUrl(), options), Once(3));
    EXPECT_EQ(ReadFile(m_target), held);
}

TEST_F(CurrencyDownloaderTest, ConfigureRefusesWhatCannotBeDownloadedOrReported) {
    Receiver window;
    const std::string url = Url();
    const char* target = m_target.c_str();
    EXPECT_EQ(m_downloader.Start(0), 0);  // nothing configured yet
    EXPECT_EQ(m_downloader.Configure(nullptr, &window, target), 0);
    EXPECT_EQ(m_downloader.Configure("", &window, target), 0);
    // Refused for its scheme, the two after it for their file names: .html is no accepted ending,
    // and .xml needs a name before it.
    EXPECT_EQ(m_downloader.Configure("ftp://127.0.0.1/currency.ini", &window, target), 0);
    EXPECT_EQ(m_downloader.Configure("http://127.0.0.1/index.html", &window, target), 0);
    EXPECT_EQ(m_downloader.Configure("http://127.0.0.1/.xml", &window, target), 0);
    EXPECT_EQ(m_downloader.Configure(url.c_str(), nullptr, target), 0);
    EXPECT_EQ(m_downloader.Configure(url.c_str(), &window, nullptr), 0);
    EXPECT_EQ(m_downloader.Configure(url.c_str(), &window, ""), 0);
    // A refused Configure leaves nothing that Start could use.
    EXPECT_EQ(m_downloader.Start(0), 0);
    EXPECT_EQ(m_server.RequestCount(), 0);

    // An unknown mode starts, but sets up no connection.
    EXPECT_EQ(Run(m_downloader, 7, url), Once(3));
    EXPECT_EQ(m_server.RequestCount(), 0);
}

}  // namespace
