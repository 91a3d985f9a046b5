/*
 * Exercises the currency options page from opening to closing: its controls, the download behind
 * "Update Now", the rates and date a success stores, and the status text in between. The
 * downloader fetches from a local test server, so the end of a download is awaited in real time,
 * while the page's timers and its date come from a clock that the tests move by hand. Settings,
 * converter and rate state are shared with the page and outlive it, which lets tests read the
 * results even after closing it. A usual test sets the server's answer, makes a page, clicks,
 * waits for the worker, then advances the clock.
 */
#include "options/currency_options_page.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/app_folder.h"
#include "skin/skin_resources.h"
#include "tests/support/currency_window_env.h"
#include "tests/support/file_text.h"
#include "tests/support/http_test_server.h"
#include "tests/support/proxy_environment.h"
#include "tools/core/currency_converter.h"
#include "tools/views/rate_download_qt.h"
#include "tools/views/rate_download_view.h"

using currency_window_env::Engine;
using currency_window_env::kNewRates;
using currency_window_env::ShortLimits;
using currency_window_env::WaitForWorker;

namespace {

// EUR at 1.5 differs from the 2.5 that kNewRates brings, so row 1 of the list tells which file is
// in force.
constexpr char kOldRates[] = "[Conversions]\r\nUSD=1\r\nEUR=1.5\r\n";
constexpr char kDownloading[] = "Downloading Currency...";
constexpr char kUnable[] = "Unable to connect to the Internet";
// The date a page shows when no download has been recorded: 1 June 2004, written month first.
constexpr char kDefaultDateStatus[] = "Last Update: 6/1/2004";
// Matches TestClock::Today(); the two have to change together.
constexpr char kTodayStatus[] = "Last Update: 3/17/2031";

// Time moves only when the test says so; due timers tick in order of their due times.
class TestClock : public IPageClock {
public:
    void SetTickHandler(TickHandler handler) override { m_handler = std::move(handler); }
    void SetTimer(int timer, int periodMs) override {
        // Setting a running timer again replaces its entry, so it starts over from now: 2500 ms
        // set at time 0 and again at 1000 is due at 3500.
        m_timers[timer] = {periodMs, m_now + periodMs};
    }
    void KillTimer(int timer) override { m_timers.erase(timer); }
    // The fields run day, month, year, as in SavedDate().
    RateDownloadDate Today() const override { return {17, 3, 2031}; }

    // Steps from one due time to the next instead of jumping to the end, so a timer set inside a
    // handler counts from the tick that set it. With 8000 ms pending and a handler that then sets
    // 2500 ms, Advance(10000) ticks at 8000 and leaves the second timer due at 10500, 500 ms away.
    void Advance(long long ms) {
        const long long end = m_now + ms;
        for (;;) {
            // The search starts afresh in each round because the handler may have set or killed
            // timers since the last one.
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
                // A timer due exactly at the end still ticks, which lets tests check a limit with
                // 2499 and then 1. On equal due times the strict comparison keeps the lower timer
                // number, as the map is ordered by it.
                if (it->second.due <= end &&
                    (next == m_timers.end() || it->second.due < next->second.due)) {
                    next = it;
                }
            }
            if (next == m_timers.end()) {
                break;
            }
            m_now = next->second.due;
            // The next due time is stored before the handler runs. The handler may kill this
            // timer, which erases the entry, or set it again, and its new due time must not be
            // moved afterwards.
            next->second.due += next->second.period;
            if (m_handler) {
                m_handler(next->first);
            }
        }
        // The clock finishes at the requested time even if the last tick came earlier, so
        // Remaining() is measured from there.
        m_now = end;
    }

    // Remaining() looks its timer up with at(), which throws when the timer is not set; ask here
    // first where that is in doubt.
    bool IsSet(int timer) const { return m_timers.count(timer) != 0; }
    bool HasHandler() const { return static_cast<bool>(m_handler); }
    // Milliseconds until the timer ticks.
    long long Remaining(int timer) const { return m_timers.at(timer).due - m_now; }

private:
    // The due time is absolute, on the scale of m_now; the period is kept to work out the tick
    // after it.
    struct Timer {
        long long period;
        long long due;
    };
    std::map<int, Timer> m_timers;
    long long m_now = 0;
    TickHandler m_handler;
};

// Stands for the currency view in its slot: counts its paints.
class PaintCounter : public QWidget {
public:
    // Grows when a paint event is delivered, not when one is requested, so pending events have to
    // be processed before a count is taken as the starting point.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

// Holds what the page is given as services, so a test can close the page in the middle of a
// download and still look at the settings, converter and rate state.
class CurrencyOptionsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The slash is part of the value, since the paths are built by plain concatenation.
        m_folder = m_dir.path().toStdString() + "/";
        m_skin = std::make_unique<CSkinResources>(m_folder);
        // The locale is passed by address; m_locale is declared before m_skin and therefore
        // destroyed after it.
        m_skin->SetLocale(&m_locale);
        m_engine = std::make_unique<Engine>(m_folder + "settings.conf");
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("Currency"));
        WriteFile(RateFilePath(), kOldRates);
        // Loaded before a page exists, so a page opens with EUR at 1.5.
        m_converter.LoadRates(RateFilePath());
        m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
        Settings().RateServer = m_server.Url("/currency.ini");
        // 2 leaves the choice of connection to detection; a successful direct download turns the
        // setting into 0, which the success tests check.
        Settings().UseProxy = 2;
    }

    // The page goes first, then the downloader is stopped, while the settings, converter and
    // server are still alive.
    void TearDown() override {
        m_page.reset();
        m_downloader.Shutdown();
    }

    CAppSettings& Settings() { return m_engine->settings; }
    std::string RateFilePath() const { return m_folder + "Currency/Currency.ini"; }

    // The old page has to be gone before the new one is built. Closing a page clears the clock's
    // handler, so assigning straight over m_page would destroy the old page last and take the
    // ticks away from the new one.
    CCurrencyOptionsPage& MakePage() {
        m_page.reset();
        m_page = std::make_unique<CCurrencyOptionsPage>(
            nullptr, CCurrencyOptionsPage::Services{Settings(), m_converter, m_downloader,
                                                    m_rateState, *m_skin, &m_clock});
        return *m_page;
    }

    std::string Status() const { return m_page->StatusLine()->text().toStdString(); }
    bool ButtonEnabled() const { return m_page->UpdateNowButton()->isEnabled(); }
    int Bar() const { return m_page->Progress()->value(); }
    // Column 1 holds the rate. Rows follow the rate table, 0 for USD and 1 for EUR; topLevelItem()
    // returns null beyond the last row, so the row must exist.
    std::string RateShown(int row) const {
        return m_page->RateList()->topLevelItem(row)->text(1).toStdString();
    }
    // Read from the settings rather than from the page, so it also works once the page is closed.
    RateDownloadDate SavedDate() {
        return {Settings().Download_Day, Settings().Download_Month, Settings().Download_Year};
    }

    // Clicks "Update Now" and lets the worker report.
    void UpdateAndWait() {
        m_page->UpdateNowButton()->click();
        // The assertion leaves just this helper: after a timeout the test counts as failed, but
        // its caller carries on.
        ASSERT_TRUE(WaitForWorker(m_downloader));
    }

    // Members are destroyed from the bottom up: page, clock and downloader go before the server,
    // converter, settings and folder. A new member belongs above whatever refers to it.
    QTemporaryDir m_dir;
    std::string m_folder;
    CFixedLocale m_locale;
    std::unique_ptr<CSkinResources> m_skin;
    std::unique_ptr<Engine> m_engine;
    CRateDownloadState m_rateState;
    CCurrencyConverter m_converter;
    ScopedProxyEnvironment m_environment;
    HttpTestServer m_server;
    CCurrencyDownloader m_downloader{ShortLimits()};
    TestClock m_clock;
    std::unique_ptr<CCurrencyOptionsPage> m_page;
};

TEST_F(CurrencyOptionsPageTest, OpensWithTheSettingsTheLastUpdateAndEveryRateInTableOrder) {
    for (int autoDownload : {0, 1}) {
        // Written before the page is made, because the box takes its state on opening.
        Settings().AutoDownload = autoDownload;
        CCurrencyOptionsPage& page = MakePage();
        EXPECT_EQ(page.AutoUpdateBox()->isChecked(), autoDownload == 1);
    }
    CCurrencyOptionsPage& page = MakePage();
    EXPECT_EQ(page.AutoUpdateBox()->text(), "Auto Update");
    EXPECT_EQ(page.UpdateNowButton()->text(), "Update Now");
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_EQ(Status(), kDefaultDateStatus);
    EXPECT_EQ(page.Progress()->minimum(), 0);
    EXPECT_EQ(page.Progress()->maximum(), 100);
    EXPECT_EQ(Bar(), 0);

    QTreeWidget* list = page.RateList();
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), "Symbol");
    EXPECT_EQ(list->headerItem()->text(1), "Exchange Rate");
    EXPECT_EQ(list->columnWidth(0), 60);
    EXPECT_EQ(list->columnWidth(1), 150);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    ASSERT_EQ(list->topLevelItemCount(), 81);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "USD");
    EXPECT_EQ(RateShown(0), "1.000000");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "EUR");
    EXPECT_EQ(RateShown(1), "1.500000");  // from the rate file
    EXPECT_EQ(list->topLevelItem(80)->text(0), "VEB");
    // The rate file names just USD and EUR, so this row shows that a symbol missing from the file
    // keeps its built-in rate.
    EXPECT_EQ(RateShown(80), "0.000829");

    // The controls sit where the page's template puts them (dialog units of an 8-point face).
    EXPECT_EQ(page.size(), QSize(236, 244));
    EXPECT_EQ(page.UpdateNowButton()->geometry(), QRect(0, 34, 75, 23));
    EXPECT_EQ(page.Progress()->geometry(), QRect(80, 34, 155, 23));
    // The list fills the page down to its lower edge: 93 + 151 = 244.
    EXPECT_EQ(page.RateList()->geometry(), QRect(0, 93, 236, 151));
    EXPECT_EQ(page.StatusLine()->font(), m_skin->DefaultFont());
    // The box must be wide enough for its whole caption in the font in use.
    EXPECT_GE(page.AutoUpdateBox()->width(), page.AutoUpdateBox()->sizeHint().width());
}

// The setting is read straight after the click, with no event processing between, so it has to be
// written within the click itself.
TEST_F(CurrencyOptionsPageTest, AutoUpdateSwitchesTheSettingAtOnceAndTwiceBack) {
    Settings().AutoDownload = 1;
    CCurrencyOptionsPage& page = MakePage();
    page.AutoUpdateBox()->click();
    EXPECT_EQ(Settings().AutoDownload, 0);
    page.AutoUpdateBox()->click();
    EXPECT_EQ(Settings().AutoDownload, 1);
}

// Follows a success through its stages: running, finished but held on screen for 2500 ms, and idle
// again.
TEST_F(CurrencyOptionsPageTest,
       ASuccessFillsTheBarAndTheListThenShowsTodayAfterTwoAndAHalfSeconds) {
    MakePage();
    m_page->UpdateNowButton()->click();
    EXPECT_FALSE(ButtonEnabled());
    EXPECT_EQ(Status(), kDownloading);
    ASSERT_TRUE(m_clock.IsSet(CCurrencyOptionsPage::kGiveUpTimer));
    EXPECT_EQ(m_clock.Remaining(CCurrencyOptionsPage::kGiveUpTimer), 8000);
    // Real time passes here but the test clock stands still. The give-up timer still had 8000 ms
    // to go, so if it is gone afterwards, the page itself killed it.
    ASSERT_TRUE(WaitForWorker(m_downloader));

    EXPECT_EQ(ReadFile(RateFilePath()), kNewRates);
    EXPECT_EQ(RateShown(1), "2.500000");
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(Status(), kDownloading);
    EXPECT_FALSE(ButtonEnabled());
    EXPECT_FALSE(m_clock.IsSet(CCurrencyOptionsPage::kGiveUpTimer));
    EXPECT_EQ(m_clock.Remaining(CCurrencyOptionsPage::kIdleTimer), 2500);
    // The inner parentheses keep the preprocessor from splitting the braced date at its commas.
    EXPECT_EQ(SavedDate(), (RateDownloadDate{17, 3, 2031}));
    EXPECT_EQ(Settings().UseProxy, 0);  // detection settled on the direct connection
    EXPECT_TRUE(m_rateState.downloadedInThisRun);

    // One millisecond short of the pause nothing may change; the next one ends it.
    m_clock.Advance(2499);
    EXPECT_EQ(Bar(), 100);
    m_clock.Advance(1);
    EXPECT_EQ(Status(), kTodayStatus);
    EXPECT_EQ(Bar(), 0);
    EXPECT_TRUE(ButtonEnabled());
    // Timers on this clock repeat, so the page has to kill this one or it would tick again 2500 ms
    // later.
    EXPECT_FALSE(m_clock.IsSet(CCurrencyOptionsPage::kIdleTimer));
}

TEST_F(CurrencyOptionsPageTest, ASuccessRepaintsTheCurrencyViewAtOnce) {
    PaintCounter view;
    view.resize(240, 134);
    view.show();
    // A window that is not exposed gets no paint events, and the counts would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    m_rateState.ratesView = &view;
    MakePage();
    // Delivers paints still waiting from the opening, which would otherwise be counted as the
    // download's.
    QCoreApplication::processEvents();
    const int before = view.paints;
    UpdateAndWait();
    // The statuses met in these tests are 1 for a success, 3 for a failed fetch or refused rates,
    // and 4 for a rate file that cannot be written.
    EXPECT_EQ(m_downloader.GetStatus(), 1);
    EXPECT_GT(view.paints, before);

    // A failure leaves the view as it is.
    m_server.SetResponse("/currency.ini", TestResponse::Answer(500, "oops"));
    // Ends the pause after the success; until then the button is disabled and a click would start
    // nothing.
    m_clock.Advance(2500);
    // Taken after the clock has moved, so a paint caused by the idle tick is not blamed on the
    // failure.
    const int afterSuccess = view.paints;
    UpdateAndWait();
    EXPECT_EQ(m_downloader.GetStatus(), 3);
    EXPECT_EQ(view.paints, afterSuccess);
}

// The sheet may be closed while "Update Now" runs: the new file must not sit unused with the
// old rates in force and the old date shown until a restart.
TEST_F(CurrencyOptionsPageTest, ASuccessAfterThePageClosedStillReloadsTheRatesAndTheDate) {
    PaintCounter view;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    m_rateState.ratesView = &view;
    // Held before the click, so the worker cannot finish while the page is still open.
    m_server.HoldAnswers();
    MakePage();
    m_page->UpdateNowButton()->click();
    m_page.reset();
    QCoreApplication::processEvents();
    const int before = view.paints;
    // The day is taken before and after the wait, since midnight may fall between them; either one
    // is accepted.
    const RateDownloadDate dayBefore = LocalToday();
    m_server.ReleaseAnswers();
    ASSERT_TRUE(WaitForWorker(m_downloader));
    const RateDownloadDate dayAfter = LocalToday();

    EXPECT_EQ(m_downloader.GetStatus(), 1);
    EXPECT_EQ(ReadFile(RateFilePath()), kNewRates);
    std::string eur;
    m_converter.GetRateText(1, &eur);
    EXPECT_EQ(eur, "2.500000");
    // The page's clock went with the page: the date is the local one.
    EXPECT_TRUE(SavedDate() == dayBefore || SavedDate() == dayAfter);
    EXPECT_EQ(Settings().UseProxy, 0);
    EXPECT_TRUE(m_rateState.downloadedInThisRun);
    EXPECT_GT(view.paints, before);

    // A page opened afterwards shows the new rates and the new date.
    MakePage();
    EXPECT_EQ(RateShown(1), "2.500000");
    std::string date;
    // The day of the run is not known beforehand, so the expected text is made with the skin's own
    // date format.
    m_skin->FormatShortDate(&date, SavedDate().day, SavedDate().month, SavedDate().year);
    EXPECT_EQ(Status(), "Last Update: " + date);
}

TEST_F(CurrencyOptionsPageTest, FailuresSayUnableToConnectAndKeepTheRatesAndTheDate) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int status;
    };
    std::unique_ptr<HttpTestServer> stopped;
    // The cases run in this order on one fixture, and changes to the server and folder carry over
    // from one to the next.
    const Case cases[] = {
        {"error page",
         [&] { m_server.SetResponse("/currency.ini", TestResponse::Answer(500, "oops")); }, 3},
        {"no server",
         [&] {
             // Started to get a real address, then stopped so that nothing answers there.
             stopped = std::make_unique<HttpTestServer>();
             Settings().RateServer = stopped->Url("/currency.ini");
             stopped.reset();
         },
         3},
        {"file not writable",
         [&] {
             // Undoes the error page and the dead address of the cases before, so that the file is
             // the sole obstacle.
             m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
             Settings().RateServer = m_server.Url("/currency.ini");
             QDir(m_dir.path()).rename("Currency", "Saved");
             // A directory now bears the rate file's name, so a file of that name cannot be
             // written, whatever the permissions are.
             QDir().mkpath(QString::fromStdString(RateFilePath()));
         },
         4},
    };
    for (const Case& c : cases) {
        c.arrange();
        MakePage();
        UpdateAndWait();
        EXPECT_EQ(m_downloader.GetStatus(), c.status) << c.name;
        EXPECT_EQ(Status(), kUnable) << c.name;
        EXPECT_EQ(Bar(), 0) << c.name;
        EXPECT_EQ(RateShown(1), "1.500000") << c.name;
        EXPECT_EQ(SavedDate(), (RateDownloadDate{1, 6, 2004})) << c.name;
        EXPECT_FALSE(m_rateState.downloadedInThisRun) << c.name;
        EXPECT_FALSE(m_clock.IsSet(CCurrencyOptionsPage::kGiveUpTimer)) << c.name;
        m_clock.Advance(2500);
        EXPECT_EQ(Status(), kDefaultDateStatus) << c.name;
        EXPECT_TRUE(ButtonEnabled()) << c.name;
    }
    // This was the rate file during the first two cases, so its unchanged text shows that neither
    // failure wrote into it.
    EXPECT_EQ(ReadFile(m_folder + "Saved/Currency.ini"), kOldRates);
}

// Under the last update the status line tells the day of the rates in use, old ones marked,
// or that the built-in rates serve; a rate file without a day adds nothing.
TEST_F(CurrencyOptionsPageTest, TheStatusLineTellsHowOldTheRatesAre) {
    struct Case {
        const char* file;  // null: no rate file
        const char* status;
    };
    // The clock says 17 March 2031. Rates of 10 March are 7 days old and unmarked, those of 9
    // March are 8 days old and marked. The case of 12/31/2028 has a later day and month than
    // today, so it comes out old only if the year is compared too.
    const Case cases[] = {
        {nullptr, "Last Update: 6/1/2004\nBuilt-in rates"},
        {"[Conversions]\r\nEUR=1.5\r\n", kDefaultDateStatus},
        {"[Conversions]\r\nEUR=1.5\r\n[Source]\r\nDate=2031-03-10\r\n",
         "Last Update: 6/1/2004\nRates of 3/10/2031"},
        {"[Conversions]\r\nEUR=1.5\r\n[Source]\r\nDate=2031-03-09\r\n",
         "Last Update: 6/1/2004\nRates of 3/9/2031 (old)"},
        {"[Conversions]\r\nEUR=1.5\r\n[Source]\r\nDate=2028-12-31\r\n",
         "Last Update: 6/1/2004\nRates of 12/31/2028 (old)"},
    };
    for (const Case& c : cases) {
        // A table reads a vanished file as the last one it read: each case gets its own.
        CCurrencyConverter converter;
        const std::string path = m_folder + "Currency/Case.ini";
        if (c.file != nullptr) {
            WriteFile(path, c.file);
        }
        converter.LoadRates(path);
        // The converter has already read the file, and the page takes its status from the
        // converter, so the file is no longer needed.
        QFile::remove(QString::fromStdString(path));
        // Built by hand because MakePage() would pass m_converter instead of this case's own.
        m_page = std::make_unique<CCurrencyOptionsPage>(
            nullptr, CCurrencyOptionsPage::Services{Settings(), converter, m_downloader,
                                                    m_rateState, *m_skin, &m_clock});
        EXPECT_EQ(Status(), c.status);
        // Both lines are seen whole, inside the page and above the list.
        const QLabel* line = m_page->StatusLine();
        for (const QString& text : line->text().split(QLatin1Char('\n'))) {
            EXPECT_LE(line->fontMetrics().horizontalAdvance(text), line->width()) << c.status;
        }
        // Room for two lines is required even in the case that shows one.
        EXPECT_LE(2 * line->fontMetrics().lineSpacing(), line->height());
        EXPECT_LE(line->geometry().bottom(), m_page->RateList()->geometry().top());
        EXPECT_GE(line->geometry().top(), m_page->Progress()->geometry().bottom());
        // The page was given the local converter, which ends with this round, so the page has to
        // go first.
        m_page.reset();
    }
}

TEST_F(CurrencyOptionsPageTest, UpdateNowTakesTheBanksFeedAndShowsTheDayOfItsRates) {
    m_server.SetResponse(
        "/eurofxref-daily.xml",
        TestResponse::Answer(200, ReadFile(std::string(NUMVEX_SOURCE_DIR) +
                                           "/tests/fixtures/rates/ecb_normal_day.xml")));
    Settings().RateServer = m_server.Url("/eurofxref-daily.xml");
    MakePage();
    UpdateAndWait();
    EXPECT_EQ(m_downloader.GetStatus(), 1);
    EXPECT_EQ(RateShown(1), "1.070500");
    EXPECT_EQ(RateShown(62), "1.269644");  // pounds: 1.0705 / 0.84315 dollars
    m_clock.Advance(2500);
    // The first line is the day of the download, the second the day the bank's rates belong to,
    // here more than four years earlier and so marked.
    EXPECT_EQ(Status(), std::string(kTodayStatus) + "\nRates of 12/11/2026 (old)");

    // A day older than the rates held is refused: rates, date and status stay.
    m_server.SetResponse(
        "/eurofxref-daily.xml",
        TestResponse::Answer(200, ReadFile(std::string(NUMVEX_SOURCE_DIR) +
                                           "/tests/fixtures/rates/ecb_older_day.xml")));
    UpdateAndWait();
    EXPECT_EQ(m_downloader.GetStatus(), 3);
    EXPECT_EQ(Status(), kUnable);
    m_clock.Advance(2500);
    EXPECT_EQ(RateShown(1), "1.070500");
    EXPECT_EQ(Status(), std::string(kTodayStatus) + "\nRates of 12/11/2026 (old)");
}

TEST_F(CurrencyOptionsPageTest, AfterEightSecondsItGivesUpButALateSuccessStillCounts) {
    // With the answer held, the worker is certain to be running when the page gives up.
    m_server.HoldAnswers();
    MakePage();
    m_page->UpdateNowButton()->click();
    m_clock.Advance(7999);
    EXPECT_EQ(Status(), kDownloading);
    EXPECT_FALSE(ButtonEnabled());
    m_clock.Advance(1);
    EXPECT_EQ(Status(), kUnable);
    // Unlike after a success, the button comes back at once instead of after the 2500 ms pause.
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_FALSE(m_clock.IsSet(CCurrencyOptionsPage::kGiveUpTimer));
    EXPECT_EQ(m_clock.Remaining(CCurrencyOptionsPage::kIdleTimer), 2500);
    ASSERT_TRUE(m_downloader.IsRunning());

    // The worker still runs, so a second start is refused and says so at once.
    m_page->UpdateNowButton()->click();
    EXPECT_EQ(Status(), kUnable);
    EXPECT_TRUE(ButtonEnabled());
    // A refused start must leave no give-up timer behind, as no new download exists for it to end.
    EXPECT_FALSE(m_clock.IsSet(CCurrencyOptionsPage::kGiveUpTimer));

    m_server.ReleaseAnswers();
    ASSERT_TRUE(WaitForWorker(m_downloader));
    // The page had given up, yet it still takes in the result of the first download.
    EXPECT_EQ(RateShown(1), "2.500000");
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(SavedDate(), (RateDownloadDate{17, 3, 2031}));
    EXPECT_TRUE(m_rateState.downloadedInThisRun);
    m_clock.Advance(2500);
    EXPECT_EQ(Status(), kTodayStatus);
    EXPECT_EQ(Bar(), 0);
}

TEST_F(CurrencyOptionsPageTest, APageClosedDuringADownloadIsNotTicked) {
    m_server.HoldAnswers();
    MakePage();
    m_page->UpdateNowButton()->click();
    m_page.reset();
    EXPECT_FALSE(m_clock.HasHandler());
    EXPECT_FALSE(m_clock.IsSet(CCurrencyOptionsPage::kGiveUpTimer));
    m_server.ReleaseAnswers();
    ASSERT_TRUE(WaitForWorker(m_downloader));
    // Goes past the 8000 ms limit: a timer and handler left behind would call into the destroyed
    // page here.
    m_clock.Advance(10000);
}
