/*
 * Decides whether a rate download is due, starts one from the settings and stores its outcome.
 * Starting and recording are separate steps joined by the success callback: the first gathers
 * address, target path, proxy and date for the downloader, the second updates the settings, the
 * currency table and the run's state together.
 */
#include "tools/views/rate_download_qt.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <utility>

#include "config/app_settings.h"
#include "tools/core/currency_converter.h"
#include "tools/views/currency_downloader.h"
#include "tools/views/rate_download_rules.h"
#include "tools/views/rate_download_view.h"

RateDownloadDate LocalToday() {
    const QDate today = QDate::currentDate();
    return {today.day(), today.month(), today.year()};
}

// A date that does not exist, such as 0/0/0, gives an empty string.
std::string IsoDate(const RateDownloadDate& date) {
    return QDate(date.year, date.month, date.day).toString(Qt::ISODate).toStdString();
}

bool IsAutomaticDownloadDue(const CAppSettings& settings, const RateDownloadDate& today) {
    // Only equality counts, so a stored date of 0/0/0, or one later than today, also makes the
    // download due.
    return !(RateDownloadDate{settings.Download_Day, settings.Download_Month,
                              settings.Download_Year} == today);
}

int StartRateDownload(CCurrencyDownloader& downloader, const RateDownloadRecord& record,
                      QObject* notifyWindow) {
    const CAppSettings& settings = record.settings;
    const std::string address = RateServerAddress(settings.RateServer);
    if (address.empty()) {
        return 0;
    }
    const std::string target = record.converter.GetRateFilePath();
    // A folder that cannot be made shows up as the downloader's write failure (status 4).
    QDir().mkpath(QFileInfo(QString::fromStdString(target)).absolutePath());
    CCurrencyDownloader::RunOptions options;
    options.proxyServer = ProxyServerAddress(settings.ProxyServer);
    options.today = IsoDate(record.today ? record.today() : LocalToday());
    // The one currency table takes the new rates however the window that asked has fared, and
    // the view shows them at once instead of at the next key press.
    options.onSuccess = [record](int connectionMode) {
        // The lambda holds a copy of the record, but the settings, table and state it refers to
        // must live until it has run. The date is asked for again here, so a download begun before
        // midnight and finished after it counts for the new day.
        RecordSuccessfulDownload(record, connectionMode,
                                 record.today ? record.today() : LocalToday());
    };
    if (!downloader.Configure(address.c_str(), notifyWindow, target.c_str(), std::move(options))) {
        return 0;
    }
    return downloader.Start(settings.UseProxy);
}

void RecordSuccessfulDownload(const RateDownloadRecord& record, int connectionMode,
                              const RateDownloadDate& today) {
    CAppSettings& settings = record.settings;
    settings.UseProxy = connectionMode;
    record.converter.LoadRates();
    settings.Download_Year = today.year;
    settings.Download_Month = today.month;
    settings.Download_Day = today.day;
    record.state.downloadedInThisRun = true;
    // The QPointer turns null when the view is destroyed, so a later success just skips the
    // repaint.
    if (QWidget* view = record.state.ratesView) {
        view->update();
    }
}
