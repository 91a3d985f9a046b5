// The notification area, closing, the saved position, the automatic rate download and
// teardown.
#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "app/app_objects.h"
#include "config/app_settings.h"
#include "platform/app_message.h"
#include "platform/message_batch.h"
#include "platform/message_box_qt.h"
#include "skin/group_codes.h"
#include "skin/skin_resources.h"
#include "tools/views/rate_download_view.h"

namespace {

// Written to the left edge alone: RestorePosition() reads it there as "no position to go back to".
constexpr int kNoPosition = -1;
constexpr const char* kRestoreText = "Restore";
constexpr const char* kHistoryText = "History";
constexpr const char* kExitText = "Exit";
// What a screen reader calls the icon's menu.
constexpr const char* kTrayMenuName = "Numvex";

}  // namespace

void CMainWindow::MinimizeToTray(bool animate) {
    if (animate) {
        m_tray.AnimateToTray(this);
    } else {
        hide();
    }
    // A start straight into the tray gets here before the window's icon is set.
    SetIconOnce();
    // The icon posts this message back with the mouse message as its second parameter, and event()
    // hands that to OnTrayNotify().
    m_tray.Add(this, WM_TRAY_NOTIFY, windowIcon());
    m_inTray = true;
    m_keepHidden = true;
}

// Both the double click and the menu's "Restore" end here; a second request finds m_inTray false
// and does nothing.
void CMainWindow::RestoreFromTray() {
    if (!m_inTray) {
        return;
    }
    m_keepHidden = false;
    // This comes before Remove() because the flight starts from GetTrayRect(), which can give the
    // icon's real place only while the icon exists.
    m_tray.AnimateFromTray(this);
    m_inTray = false;
    m_tray.Remove();
}

void CMainWindow::closeEvent(QCloseEvent* event) {
    if (m_exiting) {
        event->accept();
        return;
    }
    // Closing only hides the window; "Exit" ends the application.
    event->ignore();
    MinimizeToTray(true);
}

// A double click (0x203) restores and a right press (0x204) opens the menu; a plain left click
// (0x202) falls out at the second test.
void CMainWindow::OnTrayNotify(int mouseMessage) {
    if (mouseMessage == CTrayIcon::kLeftDoubleClick) {
        RestoreFromTray();
        return;
    }
    if (mouseMessage != CTrayIcon::kRightButtonDown) {
        return;
    }
    // The menu lives on the stack and exec() blocks until it closes. Its actions only queue their
    // work, so a restore or the teardown in Exit() does not run inside the menu's own signal
    // handling.
    QMenu menu;
    menu.setAccessibleName(QString::fromLatin1(kTrayMenuName));
    menu.addAction(QString::fromLatin1(kRestoreText),
                   [this] { PostAppMessage(this, kCommandRestore, 0, 0); });
    menu.addAction(QString::fromLatin1(kHistoryText), [this] {
        QMetaObject::invokeMethod(
            this, [this] { ShowHistory(); }, Qt::QueuedConnection);
    });
    menu.addAction(QString::fromLatin1(kExitText),
                   [this] { PostAppMessage(this, kCommandExit, 0, 0); });
    menu.exec(QCursor::pos());
}

void CMainWindow::Exit() {
    if (m_exiting) {
        return;
    }
    // Set before anything else: a nested call returns at once, closeEvent() now lets the window
    // close, and a delayed download check does nothing.
    m_exiting = true;
    // A box opened after this would hold the ending application open; one open now closes
    // with the event loops.
    EndMessageBoxes();
    Teardown();
    if (m_exitHandler) {
        m_exitHandler();
    } else {
        QCoreApplication::exit(0);
    }
}

void CMainWindow::Teardown() {
    if (m_tornDown) {
        return;
    }
    m_tornDown = true;
    // A report is still held only if EndSkinReport() has not taken it yet, as when the exit comes
    // during loading.
    if (m_skinReport) {
        m_skinReport->Discard();
    }
    const QRect frame = frameGeometry();
    m_settings.WindowPositionLeft = frame.left();
    m_settings.WindowPositionTop = frame.top();
    // Right and bottom are stored exclusive: left 100 and width 240 give 340, where QRect::right()
    // would give 339.
    m_settings.WindowPositionRight = frame.left() + frame.width();
    m_settings.WindowPositionBottom = frame.top() + frame.height();
    m_settings.SaveSettings();
    m_objects.skin.SaveSkinFile(SkinFilePath(m_settings.IniFile));
    m_tray.Remove();
}

void CMainWindow::RestorePosition() {
    const int left = m_settings.WindowPositionLeft;
    const int top = m_settings.WindowPositionTop;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The virtual geometry spans all screens of the desktop, so a position on a second monitor is
    // accepted. With no screen the empty rectangle lets only 0, 0 through.
    const QRect desktop = screen != nullptr ? screen->virtualGeometry() : QRect();
    // Both ends of the virtual screen count as on it.
    const int x = desktop.left();
    const int y = desktop.top();
    const int w = desktop.width();
    const int h = desktop.height();
    // For a desktop 3840 wide starting at 0, a left edge of 3840 still passes and 3841 does not. A
    // rejected position leaves the window where Initialise() centred it.
    if (left != kNoPosition && x <= left && left <= x + w && y <= top && top <= y + h) {
        move(left, top);
    } else {
        m_settings.WindowPositionLeft = kNoPosition;
    }
}

bool CMainWindow::CommandLineHasTrayOption() const {
    // A command line set on the window takes the place of the process's own arguments.
    // Lower-casing makes "-M" count too.
    const QString commandLine =
        m_commandLineSet ? m_commandLine : QCoreApplication::arguments().join(QLatin1Char(' '));
    return commandLine.toLower().contains(QLatin1String("-m"));
}

// Runs on window activation as well as after start-up, so the flag in rateState is what stops
// repeats. Before the currency window exists the cast gives null and the call does nothing.
void CMainWindow::CheckAutoDownload() {
    if (m_settings.AutoDownload == 0 || m_objects.rateState.downloadedInThisRun) {
        return;
    }
    auto* view = dynamic_cast<IRateDownloadView*>(m_windows.Group(kCurrencyConverterCode));
    if (view != nullptr) {
        view->StartDownload();
    }
}
