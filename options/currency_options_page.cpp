#include "options/currency_options_page.h"

#include "config/app_settings.h"
#include "platform/app_message.h"
#include "platform/text_qt.h"
#include "skin/skin_resources.h"
#include "tools/core/currency_converter.h"
#include "tools/views/currency_downloader.h"
#include "tools/views/rate_download_qt.h"
#include "tools/views/rates_date_text.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr char kDownloadingText[] = "Downloading Currency...";
constexpr char kUnableText[] = "Unable to connect to the Internet";
constexpr int kSymbolColumnWidth = 60;
constexpr int kRateColumnWidth = 150;
constexpr int kFullBar = 100;

// The rounding of MulDiv: to the nearest, halves away from zero.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

int CCurrencyOptionsPage::UnitsToPixelsX(int units) {
    return MulDiv(units, 6, 4);
}

int CCurrencyOptionsPage::UnitsToPixelsY(int units) {
    return MulDiv(units, 13, 8);
}

CCurrencyOptionsPage::CCurrencyOptionsPage(QWidget* parent, Services services)
    : QWidget(parent), m_services(services) {
    if (m_services.clock != nullptr) {
        m_clock = m_services.clock;
    } else {
        m_ownClock = std::make_unique<CPageClock>();
        m_clock = m_ownClock.get();
    }
    m_clock->SetTickHandler([this](int timer) { OnTimer(timer); });

    const auto place = [](QWidget* control, int x, int y, int w, int h) {
        control->setGeometry(UnitsToPixelsX(x), UnitsToPixelsY(y), UnitsToPixelsX(w),
                             UnitsToPixelsY(h));
    };
    setFixedSize(UnitsToPixelsX(kWidthUnits), UnitsToPixelsY(kHeightUnits));
    m_autoUpdate = new QCheckBox(FromSystemText("Auto Update"), this);
    place(m_autoUpdate, 0, 7, 59, 12);
    m_updateNow = new QPushButton(FromSystemText("Update Now"), this);
    place(m_updateNow, 0, 21, 50, 14);
    m_progress = new QProgressBar(this);
    place(m_progress, 53, 21, 103, 14);
    m_progress->setTextVisible(false);
    m_status = new QLabel(this);
    // The template's line (0,40 157x14) grown to the rows above and below it, so a second line
    // with the day of the rates fits under the last update; one line stays where it was.
    place(m_status, 0, 35, 157, 22);
    m_rateList = new QTreeWidget(this);
    m_rateList->setAccessibleName(QStringLiteral("Exchange rates"));
    place(m_rateList, 0, 57, 157, 93);

    m_services.skin.SetChildFonts(this);
    // The template's width was measured for its own face; nothing stands right of the box, so
    // it takes what its text needs in the face it got.
    m_autoUpdate->resize(std::max(m_autoUpdate->width(), m_autoUpdate->sizeHint().width()),
                         m_autoUpdate->height());
    m_autoUpdate->setChecked(Settings().AutoDownload != 0);
    SetStatus(LastUpdateText());

    m_rateList->setRootIsDecorated(false);
    m_rateList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rateList->setSortingEnabled(false);
    m_rateList->setColumnCount(2);
    m_rateList->setHeaderLabels({FromSystemText("Symbol"), FromSystemText("Exchange Rate")});
    m_rateList->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    m_rateList->headerItem()->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    m_rateList->header()->setStretchLastSection(false);
    m_rateList->setColumnWidth(0, kSymbolColumnWidth);
    m_rateList->setColumnWidth(1, kRateColumnWidth);

    m_progress->setRange(0, kFullBar);
    m_progress->setValue(0);
    FillList();

    connect(m_autoUpdate, &QCheckBox::clicked, this, [this] { OnAutoUpdateClicked(); });
    connect(m_updateNow, &QPushButton::clicked, this, [this] { OnUpdateNowClicked(); });
}

CCurrencyOptionsPage::~CCurrencyOptionsPage() {
    // A borrowed clock may outlive the page: it must not tick into it any more.
    m_clock->KillTimer(kIdleTimer);
    m_clock->KillTimer(kGiveUpTimer);
    m_clock->SetTickHandler(nullptr);
}

std::string CCurrencyOptionsPage::LastUpdateText() const {
    const CAppSettings& settings = Settings();
    std::string date;
    m_services.skin.FormatShortDate(&date, settings.Download_Day, settings.Download_Month,
                                    settings.Download_Year);
    // The download's date alone would not tell how old the rates are: the bank's feed may be a
    // day or a holiday behind, and without a download the built-in rates serve.
    const std::string rates =
        RatesDateText(GetRatesAge(Converter(), m_clock->Today()), m_services.skin);
    return "Last Update: " + date + (rates.empty() ? "" : "\n" + rates);
}

void CCurrencyOptionsPage::SetStatus(const std::string& text) {
    m_status->setText(FromSystemText(text));
}

void CCurrencyOptionsPage::FillList() {
    const CCurrencyConverter& converter = Converter();
    m_rateList->clear();
    const int count = converter.GetCurrencyCount();
    for (int i = 0; i < count; ++i) {
        std::string code;
        std::string name;
        std::string symbol;
        std::string rate;
        converter.GetCurrency(i, &code, &name, &symbol);
        // The rate is shown whole, however many digits a rate file's value has.
        converter.GetRateText(i, &rate);
        auto* item = new QTreeWidgetItem(m_rateList);
        item->setText(0, FromSystemText(code));
        item->setText(1, FromSystemText(rate));
    }
}

void CCurrencyOptionsPage::OnAutoUpdateClicked() {
    CAppSettings& settings = Settings();
    settings.AutoDownload = settings.AutoDownload != 0 ? 0 : 1;
}

void CCurrencyOptionsPage::OnUpdateNowClicked() {
    m_updateNow->setEnabled(false);
    SetStatus(kDownloadingText);
    // The page may be closed before the download ends: the date is then the local one.
    RateDownloadRecord record{Settings(), Converter(), m_services.rateState, nullptr};
    record.today = [page = QPointer<CCurrencyOptionsPage>(this)] {
        return page ? page->m_clock->Today() : LocalToday();
    };
    // A download already running (the view's automatic one) refuses this start.
    if (StartRateDownload(Downloader(), record, this)) {
        m_clock->SetTimer(kGiveUpTimer, kGiveUpDelayMs);
        return;
    }
    SetStatus(kUnableText);
    m_clock->SetTimer(kIdleTimer, kIdleDelayMs);
    m_updateNow->setEnabled(true);
}

void CCurrencyOptionsPage::OnDownloadFinished(intptr_t status) {
    m_clock->KillTimer(kGiveUpTimer);
    Settings().UseProxy = Downloader().GetConnectionMode();
    // The rates, the date and the no-more-automatic-downloads flag are recorded already.
    if (status == CCurrencyDownloader::kStatusSuccess) {
        FillList();
        m_progress->setValue(kFullBar);
    } else {
        SetStatus(kUnableText);
    }
    m_clock->SetTimer(kIdleTimer, kIdleDelayMs);
}

void CCurrencyOptionsPage::OnTimer(int timer) {
    m_updateNow->setEnabled(true);
    if (timer == kIdleTimer) {
        m_clock->KillTimer(kIdleTimer);
        SetStatus(LastUpdateText());
        m_progress->setValue(0);
    } else if (timer == kGiveUpTimer) {
        // The worker goes on; if it still answers, its outcome is handled as usual.
        Downloader().ReleaseWorker();
        m_clock->KillTimer(kGiveUpTimer);
        SetStatus(kUnableText);
        m_clock->SetTimer(kIdleTimer, kIdleDelayMs);
    }
}

bool CCurrencyOptionsPage::event(QEvent* event) {
    if (static_cast<int>(event->type()) == WM_RATE_DOWNLOAD) {
        const intptr_t status = static_cast<AppMessage*>(event)->LParam();
        if (status > 0) {
            OnDownloadFinished(status);
        }
        return true;
    }
    return QWidget::event(event);
}
