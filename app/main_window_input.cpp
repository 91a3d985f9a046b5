// The window's messages, button presses and the keyboard.
#include "app/main_window.h"

#include <QKeyEvent>

#include "app/app_objects.h"
#include "app/keyboard_map.h"
#include "config/app_settings.h"
#include "engine/calculator.h"
#include "platform/app_message.h"
#include "platform/click_sound.h"
#include "skin/display_panel.h"
#include "skin/skin_drop_list.h"
#include "tools/views/tool_view.h"

namespace {

constexpr char kEquals = '=';

// Keys whose text some keyboards leave empty are given the character they stand for.
char CharacterOf(const QKeyEvent* event) {
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    switch (event->key()) {
        case Qt::Key_Escape:
            return '\x1B';
        case Qt::Key_Backspace:
            return '\x08';
        case Qt::Key_Delete:
            return '\x7F';
        case Qt::Key_C:
            if (control) {
                return '\x03';
            }
            break;
        case Qt::Key_V:
            if (control) {
                return '\x16';
            }
            break;
        default:
            break;
    }
    const QString text = event->text();
    if (text.size() != 1 || text.at(0).unicode() > 0x7F) {
        return '\0';
    }
    return static_cast<char>(text.at(0).unicode());
}

}  // namespace

bool CMainWindow::event(QEvent* event) {
    const int number = static_cast<int>(event->type());
    switch (number) {
        case WM_BUTTON_PRESS: {
            const auto* message = static_cast<AppMessage*>(event);
            OnButtonPress(static_cast<int>(message->WParam()), static_cast<int>(message->LParam()));
            return true;
        }
        case WM_GROUP_MENU:
            OnGroupMenu(static_cast<int>(static_cast<AppMessage*>(event)->WParam()));
            return true;
        case WM_CREATE_PANELS:
            AdvanceStartup();
            return true;
        case WM_TRAY_NOTIFY:
            OnTrayNotify(static_cast<int>(static_cast<AppMessage*>(event)->LParam()));
            return true;
        case kCommandRestore:
            RestoreFromTray();
            return true;
        case kCommandExit:
            Exit();
            return true;
        default:
            break;
    }
    if (event->type() == QEvent::WindowActivate) {
        CheckAutoDownload();
    }
    return QWidget::event(event);
}

void CMainWindow::OnButtonPress(int type, int id) {
    if (m_settings.PlaySounds != 0) {
        PlayClick(m_objects.clickSound);
    }
    m_calculator.PressButton(type, id);
    RefreshReadouts();
}

void CMainWindow::OnTypedKey(int type, int id) {
    m_calculator.HandleButton(type, id);
    RefreshReadouts();
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool pointer = type == QEvent::Enter || type == QEvent::MouseButtonPress;
    if (!pointer && type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    // Only keys meant for this window or one of its panels; dialogs of their own go their way.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) {
        return false;
    }
    if (pointer) {
        // Only clicked buttons sound, typed keys never: the audio back end waits for the
        // pointer, which reaches the window well before the release that plays the first click.
        if (!m_objects.clickSound.IsStarted()) {
            StartClickSound();
        }
        return false;
    }
    // An open selector list takes its own keys: arrows, Enter and Escape choose in it.
    if (dynamic_cast<CSkinListBox*>(widget) != nullptr) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress) {
        return OnKeyPress(key);
    }
    // An unhandled release travels up to this window; it acts there, once.
    if (watched == this && !key->isAutoRepeat()) {
        OnKeyUp(key->key());
    }
    return false;
}

bool CMainWindow::OnKeyPress(QKeyEvent* event) {
    // The Enter keys act as "=" here, once, and never reach the character map as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        int type = 0;
        int id = 0;
        if (MapTypedCharacter(kEquals, &type, &id)) {
            OnTypedKey(type, id);
        }
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
        return true;
    }
    // Before the character map, where Ctrl+H would arrive as a backspace.
    if (event->key() == Qt::Key_H && (event->modifiers() & Qt::ControlModifier) != 0) {
        ShowHistory();
        return true;
    }
    if (OnCommandKey(event)) {
        return true;
    }
    if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    const char character = CharacterOf(event);
    if (character == '\0') {
        // Arrows and other keys without a character go on without any dialog navigation.
        return false;
    }
    int type = 0;
    int id = 0;
    if (MapTypedCharacter(character, &type, &id)) {
        OnTypedKey(type, id);
    }
    // Every typed character is the map's, pressing something or nothing.
    return true;
}

bool CMainWindow::OnCommandKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if ((key == Qt::Key_F10 && modifiers == Qt::NoModifier) ||
        (key == Qt::Key_M && modifiers == Qt::AltModifier)) {
        OpenGroupMenu();
        return true;
    }
    if (modifiers != Qt::AltModifier) {
        return false;
    }
    auto* view = dynamic_cast<CToolView*>(m_windows.Group(CurrentCode()));
    if (view == nullptr || !view->isVisible()) {
        return false;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        return view->OpenSelector(key - Qt::Key_1);
    }
    if (key == Qt::Key_S) {
        return view->SwapRows();
    }
    return false;
}

void CMainWindow::OpenGroupMenu() {
    // A tool view covers the display, menu button and all, and brings its own.
    auto* view = dynamic_cast<CToolView*>(m_windows.Group(CurrentCode()));
    if (view != nullptr && view->isVisible() && view->HasMenuButton()) {
        view->MenuButton().Press();
    } else if (m_windows.display) {
        m_windows.display->OpenGroupMenu();
    }
}
