// Group switching: the slide between groups, the group menu's choices, the arrow keys, the
// options sheet and help.
#include "app/main_window.h"

#include <QApplication>
#include <QTimer>

#include "app/app_objects.h"
#include "app/help.h"
#include "config/app_settings.h"
#include "skin/display_panel.h"
#include "skin/group_codes.h"
#include "skin/group_menu.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"

namespace {

constexpr int kKeyUp = Qt::Key_Up;
constexpr int kKeyDown = Qt::Key_Down;
constexpr int kSlideFromBottom = 0;
constexpr int kSlideFromTop = 1;
// Entries after the groups (G = the number of groups): separator G, "History" G + 1,
// "Options..." G + 2, "Help" G + 3, separator G + 4, "Exit" G + 5.
constexpr int kHistoryAfterGroups = 1;
constexpr int kOptionsAfterGroups = 2;
constexpr int kHelpAfterGroups = 3;
constexpr int kExitAfterGroups = 5;

void SetCheck(SkinGroupMenu& menu, int entry, int checked) {
    if (SkinMenuItem* item = menu.Item(entry)) {
        item->checked = checked;
    }
}

}  // namespace

void CMainWindow::SwitchGroup() {
    CWindowSlots& windows = m_windows;
    CSlideEffect& slide = m_objects.slide;
    const int oldCode = CodeAt(m_oldPosition);
    if (IsGroupPanelCode(oldCode)) {
        if (QWidget* panel = windows.Group(oldCode)) {
            panel->hide();
        }
        if (windows.display) {
            windows.display->hide();
        }
    } else if (IsViewCode(oldCode)) {
        if (QWidget* view = windows.Group(oldCode)) {
            view->hide();
        }
    }
    SetCheck(m_objects.groupMenu, m_oldPosition, 0);

    // The speed may have changed in the options since the last switch.
    slide.SetSpeed(m_settings.Scrolling);
    slide.SetCapturePending(true);
    slide.SetSlidePending(true);

    const int newCode = CurrentCode();
    bool shown = false;
    if (QWidget* window = windows.Group(newCode)) {
        window->show();
        shown = true;
    }
    if (IsGroupPanelCode(newCode) && windows.display) {
        windows.display->show();
    }
    if (!shown) {
        // Nothing will paint to take the slide, and pending flags would block the arrow keys
        // for good.
        slide.SetCapturePending(false);
        slide.SetSlidePending(false);
    }
    SetCheck(m_objects.groupMenu, m_settings.SelectedWindow, 1);
    update();
}

void CMainWindow::OnGroupMenu(int entry) {
    const int groups = GroupCount();
    m_oldPosition = m_settings.SelectedWindow;
    const SkinMenuItem* item = m_objects.groupMenu.Item(entry);
    if (item != nullptr && item->type == SkinMenuItem::kRadio && entry < groups) {
        m_objects.slide.SetDirection(entry >= m_oldPosition ? kSlideFromTop : kSlideFromBottom);
        m_settings.SelectedWindow = entry;
        SwitchGroup();
    } else if (entry == groups + kHistoryAfterGroups) {
        ShowHistory();
    } else if (entry == groups + kOptionsAfterGroups) {
        RunOptions();
    } else if (entry == groups + kHelpAfterGroups) {
        OpenHelp();
    } else if (entry == groups + kExitAfterGroups) {
        Exit();
    }
}

void CMainWindow::RunOptions() {
    m_skinChanged = false;
    m_groupsChanged = false;
    // The sheet's Skins page stores the new skin's name over this one.
    const std::string oldSkinFile = m_settings.IniFile;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor goes once the sheet's own loop runs, that is once it is on screen.
    m_optionsCursorPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_optionsCursorPending) {
            m_optionsCursorPending = false;
            QApplication::restoreOverrideCursor();
        }
    });
    if (m_optionsRunner) {
        m_optionsRunner(CurrentCode() == kCurrencyConverterCode);
    }
    if (m_optionsCursorPending) {
        m_optionsCursorPending = false;
        QApplication::restoreOverrideCursor();
    }
    if (m_exiting) {
        // Ended while the sheet was open: everything is saved already.
        return;
    }
    // The General page changes these at once; they apply from now on.
    ApplyLiveSettings();
    StartClickSound();

    if (!m_skinChanged && !m_groupsChanged) {
        return;
    }
    BeginSkinReport();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_skinChanged) {
        // Custom groups edited before another skin was chosen belong to the old skin's file.
        CSkinResources& skin = m_objects.skin;
        skin.SaveSkinFile(SkinFilePath(oldSkinFile));
        m_settings.ApplyDefaults(CAppSettings::kDefaultSelectedWindow);
        m_objects.groupMenu.Free();
        DestroyPanels();
        skin.LoadSkin(m_settings.IniFile, &m_settings.IniFile);
    }
    ClampSelection();
    RebuildGroupMenu();
    BuildPanels();
    StyleHistoryWindow();
    QApplication::restoreOverrideCursor();
}

void CMainWindow::OnKeyUp(int key) {
    const int groups = GroupCount();
    m_oldPosition = m_settings.SelectedWindow;
    const CSlideEffect& slide = m_objects.slide;
    if (groups <= 0 || slide.IsCapturePending() || slide.IsSlidePending()) {
        return;
    }
    if (key == kKeyUp) {
        m_objects.slide.SetDirection(kSlideFromBottom);
        m_settings.SelectedWindow =
            m_settings.SelectedWindow <= 0 ? groups - 1 : m_settings.SelectedWindow - 1;
        SwitchGroup();
    } else if (key == kKeyDown) {
        m_objects.slide.SetDirection(kSlideFromTop);
        m_settings.SelectedWindow =
            m_settings.SelectedWindow >= groups - 1 ? 0 : m_settings.SelectedWindow + 1;
        SwitchGroup();
    }
}

void CMainWindow::OpenHelp() {
    const std::string topic = std::string("file:Numvex.htm#") + GroupCode(CurrentCode()).helpAnchor;
    ::OpenHelp(m_objects.appFolder, topic.c_str());
}
