#pragma once

#include <QPointer>
#include <QWidget>

// The view that fetches the currency rates by itself (the currency converter, group code 8).
// The main window asks it to when the automatic download is due: at start and whenever the
// window gains the focus, while the setting AutoDownload is on and no download has succeeded
// in this run.
class IRateDownloadView {
public:
    virtual ~IRateDownloadView() = default;
    virtual int StartDownload() = 0;
};

// Set once a rate download succeeded in this run; it stops further automatic downloads. The
// currency view enters itself as the window that shows the rates, so a success repaints it
// whichever window started the download.
struct CRateDownloadState {
    bool downloadedInThisRun = false;
    QPointer<QWidget> ratesView;
};
