#include "options/proxy_dialog.h"

#include <string>

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/options/options_test_base.h"
#include "tests/support/currency_window_env.h"
#include "tests/support/file_text.h"
#include "tests/support/http_test_proxy.h"
#include "tests/support/http_test_server.h"
#include "tests/support/proxy_environment.h"
#include "tools/core/currency_converter.h"
#include "tools/views/currency_downloader.h"
#include "tools/views/rate_download_qt.h"
#include "tools/views/rate_download_view.h"

namespace {

constexpr const char* kModeNames[] = {"direct", "proxy", "tryBoth"};

class ProxyDialogTest : public OptionsTest {
protected:
    template <typename T>
    static T* Control(QWidget& dialog, const char* name) {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QPushButton* Button(CProxyDialog& dialog, QDialogButtonBox::StandardButton which) {
        auto* box = dialog.findChild<QDialogButtonBox*>();
        return box != nullptr ? box->button(which) : nullptr;
    }
    static void TypeAddress(CProxyDialog& dialog, const QString& text) {
        QLineEdit* address = Control<QLineEdit>(dialog, "proxyServer");
        address->selectAll();
        QTest::keyClicks(address, text);
        if (text.isEmpty()) {
            QTest::keyClick(address, Qt::Key_Delete);
        }
    }
    static std::string Note(CProxyDialog& dialog) {
        return Control<QLabel>(dialog, "note")->text().toStdString();
    }
};

TEST_F(ProxyDialogTest, ShowsTheConnectionModeAndTheProxyOfTheSettings) {
    for (int mode : {0, 1, 2}) {
        Settings().UseProxy = mode;
        Settings().ProxyServer = mode == 1 ? "http://proxy.example.com:3128" : "";
        CProxyDialog dialog(Settings(), Objects().skin);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Proxy Server for Network Access");
        for (int shown : {0, 1, 2}) {
            EXPECT_EQ(Control<QRadioButton>(dialog, kModeNames[shown])->isChecked(), shown == mode)
                << kModeNames[shown] << " with UseProxy " << mode;
        }
        EXPECT_EQ(Control<QLineEdit>(dialog, "proxyServer")->text().toStdString(),
                  Settings().ProxyServer);
        EXPECT_EQ(Note(dialog), CProxyDialog::kAddressHint);
        EXPECT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
    }
    // A mode it does not know ticks nothing, and OK keeps it as it is.
    Settings().UseProxy = 7;
    CProxyDialog dialog(Settings(), Objects().skin);
    for (const char* name : kModeNames) {
        EXPECT_FALSE(Control<QRadioButton>(dialog, name)->isChecked()) << name;
    }
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(Settings().UseProxy, 7);
}

TEST_F(ProxyDialogTest, OkStoresTheModeAndTheAddressAndCancelStoresNothing) {
    for (int mode : {0, 1, 2}) {
        Settings().UseProxy = (mode + 1) % 3;
        Settings().ProxyServer = "http://old.example.com:1";
        CProxyDialog dialog(Settings(), Objects().skin);
        dialog.show();
        QTest::mouseClick(Control<QRadioButton>(dialog, kModeNames[mode]), Qt::LeftButton, {},
                          QPoint(6, 6));
        TypeAddress(dialog, "  http://proxy.example.com:8080  ");
        QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Settings().UseProxy, mode);
        EXPECT_EQ(Settings().ProxyServer, "http://proxy.example.com:8080");
    }

    Settings().UseProxy = 2;
    Settings().ProxyServer = "http://proxy.example.com:8080";
    CProxyDialog dialog(Settings(), Objects().skin);
    dialog.show();
    QTest::mouseClick(Control<QRadioButton>(dialog, "direct"), Qt::LeftButton, {}, QPoint(6, 6));
    TypeAddress(dialog, "http://other.example.com:1");
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Settings().UseProxy, 2);
    EXPECT_EQ(Settings().ProxyServer, "http://proxy.example.com:8080");

    // An emptied address goes back to the system's proxy.
    CProxyDialog emptied(Settings(), Objects().skin);
    emptied.show();
    TypeAddress(emptied, "");
    QTest::mouseClick(Button(emptied, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(Settings().ProxyServer, "");
}

TEST_F(ProxyDialogTest, AnAddressThatIsNoPlainHttpHostAndPortCannotBeStored) {
    Settings().ProxyServer = "";
    CProxyDialog dialog(Settings(), Objects().skin);
    dialog.show();
    QPushButton* ok = Button(dialog, QDialogButtonBox::Ok);
    const char* const refused[] = {
        "proxy.example.com:8080",          "https://proxy.example.com:8080",
        "socks5://proxy.example.com:1080", "http://user:secret@proxy.example.com:8080",
        "http://proxy.example.com/path",   "http://proxy.example.com:99999",
    };
    for (const char* address : refused) {
        TypeAddress(dialog, QString::fromLatin1(address));
        EXPECT_FALSE(ok->isEnabled()) << address;
        EXPECT_EQ(Note(dialog), CProxyDialog::kAddressInvalid) << address;
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << address;
        EXPECT_EQ(Settings().ProxyServer, "") << address;
    }
    TypeAddress(dialog, "http://[::1]:3128");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(Note(dialog), CProxyDialog::kAddressHint);
    TypeAddress(dialog, "");
    EXPECT_TRUE(ok->isEnabled());
}

// What the dialog stores is what the next download goes through.
class ProxyDialogDownloadTest : public ProxyDialogTest {
protected:
    std::string RateFilePath() const { return m_folder + "Currency/Currency.ini"; }

    void SetUp() override {
        ProxyDialogTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_folder + "Currency")));
        WriteFile(RateFilePath(), kOldRates);
        m_converter.LoadRates(RateFilePath());
        m_server.SetResponse("/currency.ini",
                             TestResponse::Answer(200, currency_window_env::kNewRates));
        // The server is reachable only through the proxy.
        m_proxy.Route(m_hidden.Port(), m_server.Port());
        Settings().RateServer =
            "http://127.0.0.1:" + std::to_string(m_hidden.Port()) + "/currency.ini";
    }
    void TearDown() override {
        m_downloader.Shutdown();
        Objects().rateState.downloadedInThisRun = false;
        ProxyDialogTest::TearDown();
    }

    // Sets the connection in the dialog as the user would, then downloads; the final status.
    int ChooseAndDownload(const char* mode, const QString& address) {
        CProxyDialog dialog(Settings(), Objects().skin);
        dialog.show();
        QTest::mouseClick(Control<QRadioButton>(dialog, mode), Qt::LeftButton, {}, QPoint(6, 6));
        TypeAddress(dialog, address);
        QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        QObject window;
        if (StartRateDownload(m_downloader, {Settings(), m_converter, Objects().rateState, nullptr},
                              &window) != 1 ||
            !currency_window_env::WaitForWorker(m_downloader)) {
            return -1;
        }
        return m_downloader.GetStatus();
    }

    static constexpr char kOldRates[] = "[Conversions]\r\nEUR=1.5\r\n";
    ScopedProxyEnvironment m_environment;  // no proxy in the environment
    HttpTestServer m_server;
    HttpTestProxy m_proxy;
    ClosedTestPort m_hidden;
    CCurrencyConverter m_converter;
    CCurrencyDownloader m_downloader{currency_window_env::ShortLimits()};
};

TEST_F(ProxyDialogDownloadTest, TheDownloadGoesThroughTheProxyTheDialogStored) {
    const QString proxy = QString::fromStdString(m_proxy.Address());
    EXPECT_EQ(ChooseAndDownload("direct", proxy), 3);
    EXPECT_EQ(ChooseAndDownload("proxy", QString()), 3);
    EXPECT_EQ(m_proxy.ForwardedCount(), 0);
    EXPECT_EQ(ReadFile(RateFilePath()), kOldRates);

    EXPECT_EQ(ChooseAndDownload("proxy", proxy), 1);
    EXPECT_EQ(m_proxy.ForwardedCount(), 2);
    EXPECT_EQ(ReadFile(RateFilePath()), currency_window_env::kNewRates);
    std::string eur;
    m_converter.GetRateText(1, &eur);
    EXPECT_EQ(eur, "2.500000");

    // Trying both settles on the proxy and remembers the mode that worked.
    WriteFile(RateFilePath(), kOldRates);
    EXPECT_EQ(ChooseAndDownload("tryBoth", proxy), 1);
    EXPECT_EQ(Settings().UseProxy, 1);
    EXPECT_EQ(ReadFile(RateFilePath()), currency_window_env::kNewRates);
}

TEST_F(ProxyDialogDownloadTest, AStoredProxyThatIsNoPlainAddressIsIgnored) {
    // Written straight into the settings, as a hand-edited settings file would.
    const std::string withCredentials =
        "http://user:secret@127.0.0.1:" + std::to_string(m_proxy.Port());
    for (const std::string& stored :
         {withCredentials, "https://127.0.0.1:" + std::to_string(m_proxy.Port()),
          m_proxy.Address() + "/path"}) {
        Settings().ProxyServer = stored;
        Settings().UseProxy = 1;
        QObject window;
        ASSERT_EQ(
            StartRateDownload(m_downloader, {Settings(), m_converter, Objects().rateState, nullptr},
                              &window),
            1);
        ASSERT_TRUE(currency_window_env::WaitForWorker(m_downloader));
        EXPECT_EQ(m_downloader.GetStatus(), 3) << stored;
    }
    EXPECT_EQ(m_proxy.ForwardedCount(), 0);
    EXPECT_EQ(ReadFile(RateFilePath()), kOldRates);
}

}  // namespace
