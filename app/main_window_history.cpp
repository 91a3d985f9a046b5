// The history tape: what the calculator finishes goes on it, and its window beside the
// calculator (the group menu's "History", Ctrl+H, the notification icon's menu).
#include "app/main_window.h"

#include "app/app_objects.h"
#include "app/help.h"
#include "app/history_recorder.h"
#include "app/history_style.h"
#include "app/history_window.h"
#include "config/app_settings.h"
#include "engine/calculator.h"
#include "engine/history_tape.h"

namespace {

constexpr const char* kHistoryTopic = "file:Numvex.htm#History";

}  // namespace

void CMainWindow::InstallHistory() {
    m_historyRecorder =
        std::make_unique<CHistoryRecorder>(m_objects.history, m_calculator, m_settings);
    m_historyRecorder->SetAppendedHook([this] {
        if (m_historyWindow != nullptr) {
            m_historyWindow->Refresh();
        }
    });
    m_calculator.SetResultObserver(m_historyRecorder.get());
}

void CMainWindow::RemoveHistory() {
    m_calculator.SetResultObserver(nullptr);
    delete m_historyWindow.data();
}

CHistoryWindow* CMainWindow::HistoryWindow() const {
    return m_historyWindow.data();
}

void CMainWindow::ApplyHistorySetting() {
    const bool keeping = m_settings.KeepHistory != 0;
    // Turning it off also forgets what was kept.
    if (!keeping) {
        m_objects.history.Clear();
    }
    if (m_historyWindow != nullptr) {
        m_historyWindow->SetKeeping(keeping);
        m_historyWindow->Refresh();
    }
}

void CMainWindow::StyleHistoryWindow() {
    if (m_historyWindow != nullptr) {
        m_historyWindow->SetStyle(HistoryStyle::Read(m_objects.skin));
    }
}

void CMainWindow::ShowHistory() {
    if (m_historyWindow == nullptr) {
        CHistoryWindow::Actions actions;
        actions.use = [this](const HistoryEntry& entry) { return UseHistoryEntry(entry); };
        actions.help = [this] { ::OpenHelp(m_objects.appFolder, kHistoryTopic); };
        m_historyWindow = new CHistoryWindow(m_objects.history, m_objects.utilities.Clipboard(),
                                             std::move(actions), this);
        StyleHistoryWindow();
    }
    if (!m_historyWindow->isVisible()) {
        // Another program (numvex-eval --history-clear) may have changed the file meanwhile.
        m_objects.history.Reload();
        m_historyWindow->SetKeeping(m_settings.KeepHistory != 0);
        m_historyWindow->Refresh();
    }
    m_historyWindow->ShowBeside(this);
}

bool CMainWindow::UseHistoryEntry(const HistoryEntry& entry) {
    const int done = m_calculator.SetValueInBase(entry.value, entry.base);
    RefreshReadouts();
    // The calculation goes on in the calculator.
    if (done != 0 && isVisible()) {
        raise();
        activateWindow();
    }
    return done != 0;
}
