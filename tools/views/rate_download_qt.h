#pragma once

#include <functional>
#include <string>

class CAppSettings;
class CCurrencyConverter;
class CCurrencyDownloader;
struct CRateDownloadState;
class QObject;

// What the windows that start a rate download share: where the rate file lives, how a download
// is started and what a successful one records.

struct RateDownloadDate {
    int day = 0;
    int month = 0;
    int year = 0;

    bool operator==(const RateDownloadDate& o) const {
        return day == o.day && month == o.month && year == o.year;
    }
};

// Today's date on the local clock.
RateDownloadDate LocalToday();
// The date as "YYYY-MM-DD".
std::string IsoDate(const RateDownloadDate& date);

// Whether the automatic download is due today: once a download has succeeded on a day (the
// settings' download date) there is none until the next, as the rates change once a working
// day. "Update Now" asks regardless.
bool IsAutomaticDownloadDue(const CAppSettings& settings, const RateDownloadDate& today);

// Where a successful download is recorded: the settings, the currency table and the run's
// download state (all borrowed; they outlive the download), and the date of the day (the local
// date when empty).
struct RateDownloadRecord {
    CAppSettings& settings;
    CCurrencyConverter& converter;
    CRateDownloadState& state;
    std::function<RateDownloadDate()> today;
};

// Configures downloader with the rate server (RateServerAddress) and the proxy (ProxyServer,
// when valid) of the settings, notifyWindow and the rate file the currency table reads (the
// application folder's "Currency/Currency.ini"), and starts it with the connection mode
// UseProxy. The rate file's folder is created first: the application does not ship it, and the
// downloader never creates folders. A success is recorded into record by
// RecordSuccessfulDownload and the currency view is repainted, whether or not notifyWindow
// still exists by then. 1 when a worker started, else 0: one is still running, or there is no
// address to download from.
int StartRateDownload(CCurrencyDownloader& downloader, const RateDownloadRecord& record,
                      QObject* notifyWindow);

// What a successful download records: the connection mode that worked becomes UseProxy, the
// rates are read again from the rate file, the download date becomes today and the run's state
// records the success, so no further automatic download is made in this run; the view that
// shows the rates is repainted.
void RecordSuccessfulDownload(const RateDownloadRecord& record, int connectionMode,
                              const RateDownloadDate& today);
