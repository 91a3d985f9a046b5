#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QWidget>

#include "options/page_clock.h"

class CAppSettings;
class CCurrencyConverter;
class CCurrencyDownloader;
class CSkinResources;
struct CRateDownloadState;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The "Currency" page of the options sheet: the rates in use, the automatic download switch and
// a download on demand with its feedback (status line, progress bar, refreshed rate list).
//
// Idle (last update date, button enabled) -> Downloading (button disabled) -> Finished (success:
// list refreshed, bar full; failure or no answer within 8 seconds: "Unable to connect to the
// Internet") -> Idle again 2.5 seconds later. A worker that answers after the give-up is still
// handled as finished.
class CCurrencyOptionsPage : public QWidget {
public:
    // Timer numbers and periods.
    static constexpr int kIdleTimer = 1324;
    static constexpr int kIdleDelayMs = 2500;
    static constexpr int kGiveUpTimer = 1325;
    static constexpr int kGiveUpDelayMs = 8000;
    // The page in dialog units (8-point face): 157 by 150.
    static constexpr int kWidthUnits = 157;
    static constexpr int kHeightUnits = 150;

    // What the page works with (all borrowed).
    struct Services {
        CAppSettings& settings;
        CCurrencyConverter& converter;
        CCurrencyDownloader& downloader;
        CRateDownloadState& rateState;
        CSkinResources& skin;
        IPageClock* clock = nullptr;  // the page's own event-loop clock when null
    };

    CCurrencyOptionsPage(QWidget* parent, Services services);
    ~CCurrencyOptionsPage() override;

    QCheckBox* AutoUpdateBox() const { return m_autoUpdate; }
    QPushButton* UpdateNowButton() const { return m_updateNow; }
    QProgressBar* Progress() const { return m_progress; }
    QLabel* StatusLine() const { return m_status; }
    QTreeWidget* RateList() const { return m_rateList; }

    // Dialog units of the page's template in pixels (horizontal and vertical base units 6, 13).
    static int UnitsToPixelsX(int units);
    static int UnitsToPixelsY(int units);

protected:
    bool event(QEvent* event) override;

private:
    void FillList();
    void OnAutoUpdateClicked();
    void OnUpdateNowClicked();
    void OnDownloadFinished(intptr_t status);
    void OnTimer(int timer);
    // "Last Update: " with the saved download date in the user's short date format, and under
    // it the day of the rates in use when the rate file names it (or that the built-in rates
    // serve).
    std::string LastUpdateText() const;
    void SetStatus(const std::string& text);

    CAppSettings& Settings() const { return m_services.settings; }
    CCurrencyConverter& Converter() const { return m_services.converter; }
    CCurrencyDownloader& Downloader() const { return m_services.downloader; }

    Services m_services;
    std::unique_ptr<CPageClock> m_ownClock;
    IPageClock* m_clock = nullptr;
    QCheckBox* m_autoUpdate = nullptr;
    QPushButton* m_updateNow = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QTreeWidget* m_rateList = nullptr;
};
