/*
 * Passes plain text between the program's strings and Qt's clipboard, converting in both
 * directions; without a clipboard, writing answers false and reading gives an empty string.
 */
#include "platform/clipboard_qt.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/text_qt.h"

bool CQtClipboard::SetText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(FromSystemText(text));
    return true;
}

std::string CQtClipboard::GetText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return std::string();
    }
    return ToSystemText(clipboard->text());
}
