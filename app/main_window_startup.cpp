// Start-up, one stage after another. Each stage begins in AdvanceStartup() once its condition
// holds:
//   kLoading    Initialise(): register the instance, centre, rates, settings, skin, the Main
//               keypad, the Display panel and the current group's window, the group menu, the
//               due download (after kStartupDownloadDelayMs) when the currency view is shown
//               first, "-m", the saved position.
//   kBand       once built: the first group's band is painted and slides in. Ends when the
//               slide has settled, at once for a window not on screen, or after
//               kBandLatestMs should no paint come.
//   kRemaining  the other groups' windows and the custom groups, the window's icon, the due
//               download (after kStartupDownloadDelayMs) now that the currency view exists, the
//               skin's report in one box.
//   kRunning
// When the options rebuilt the panels, BuildPanels() goes straight to kRemaining.
#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/app_objects.h"
#include "config/ini/ini_file.h"
#include "platform/app_message.h"
#include "platform/message_batch.h"
#include "platform/process_memory.h"
#include "skin/group_codes.h"

namespace {

constexpr const char* kRateFile = "Currency/Currency.ini";
// The longest the remaining panels wait for the band (the slowest slide lasts 405 ms).
constexpr int kBandLatestMs = 500;

}  // namespace

void CMainWindow::Initialise() {
    m_stage = Stage::kLoading;
    if (m_registerHook) {
        m_registerHook();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    // The rate file's folder is where a download writes; built-in rates serve until then.
    QDir().mkpath(QString::fromStdString(m_objects.appFolder + "Currency"));
    m_objects.currency.LoadRates(m_objects.appFolder + kRateFile);
    m_settings.LoadSettings();
    ApplyLiveSettings();

    // A save killed between writing and renaming left its temporary file beside the skin.
    CIniFile::RemoveLeftoverTemporaries(m_objects.appFolder + "Skins/");
    // Each settled band may let start-up go on; the message brings it out of the paint.
    m_objects.slide.SetSettledHook([this] { PostAppMessage(this, WM_CREATE_PANELS, 0, 0); });
    BeginSkinReport();
    m_objects.skin.LoadSkin(m_settings.IniFile, &m_settings.IniFile);
    BuildPanels();
    RebuildGroupMenu();
    if (m_exiting) {
        return;
    }
    CheckAutoDownloadAfterStartup();

    if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    if (CommandLineHasTrayOption()) {
        MinimizeToTray(false);
    }
    RestorePosition();
}

bool CMainWindow::IsBandSettled() const {
    // A window not on screen paints nothing to wait for.
    if (!isVisible() || m_bandWaitOver) {
        return true;
    }
    return m_objects.slide.IsSettled();
}

void CMainWindow::AdvanceStartup() {
    if (m_stage == Stage::kBand) {
        if (!IsBandSettled()) {
            if (!m_bandTimerRunning) {
                m_bandTimerRunning = true;
                QTimer::singleShot(kBandLatestMs, this, [this] {
                    m_bandTimerRunning = false;
                    m_bandWaitOver = true;
                    AdvanceStartup();
                });
            }
            return;
        }
        m_stage = Stage::kRemaining;
    }
    if (m_stage == Stage::kRemaining) {
        // Running already while the remaining panels are made: the skin's report at their end
        // may open a box whose event loop delivers further start-up messages.
        m_stage = Stage::kRunning;
        CreateRemainingPanels();
    }
}

void CMainWindow::CreateRemainingPanels() {
    // Decoding the icon's sizes would hold up the first paint; the desktop takes the icon just
    // as well once the window has settled.
    SetIconOnce();
    const bool hadCurrencyView = m_windows.Group(kCurrencyConverterCode) != nullptr;
    const std::vector<int> codes = RemainingCodes();
    for (int code : codes) {
        CreateWindowForCode(code);
    }
    for (int code : codes) {
        PlaceAndLoad(code);
    }
    // The check at initialisation found no currency view unless it was the first group shown.
    if (!hadCurrencyView) {
        CheckAutoDownloadAfterStartup();
    }
    EndSkinReport();
    // Start-up's passing allocations (the font worker's, the pictures' decoding, the first
    // paints') are freed by now.
    ReleaseFreeMemory();
}

void CMainWindow::CheckAutoDownloadAfterStartup() {
    // The rates change once a day and the held ones serve meanwhile: the download, with its
    // TLS library and its name look-up, waits until start-up is over instead of sharing the
    // first second with it.
    if (m_startupDownloadDelayMs <= 0) {
        CheckAutoDownload();
        return;
    }
    QTimer::singleShot(m_startupDownloadDelayMs, this, [this] {
        if (!m_exiting) {
            CheckAutoDownload();
        }
    });
}

void CMainWindow::BeginSkinReport() {
    EndSkinReport();
    m_skinReport = std::make_unique<CMessageBatch>();
}

void CMainWindow::EndSkinReport() {
    // The box may run an event loop in which anything happens, this window's end included:
    // the report is no longer the window's while it is shown.
    const std::unique_ptr<CMessageBatch> report = std::move(m_skinReport);
    if (report) {
        report->Close();
    }
}
