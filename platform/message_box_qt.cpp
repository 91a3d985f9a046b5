/*
 * Keeps the current message sink and supplies a modal Qt box when none is installed.
 * EndMessageBoxes silences only that box; an installed sink still receives messages.
 */
#include "platform/message_box_qt.h"

#include <QMessageBox>

#include "platform/text_qt.h"

namespace {
IMessageBox* g_installed = nullptr;
bool g_ended = false;
}  // namespace

void CQtMessageBox::ShowMessage(const std::string& caption, const std::string& text) {
    if (g_ended) {
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, FromSystemText(caption), FromSystemText(text),
                    QMessageBox::Ok);
    box.exec();
}

IMessageBox& AppMessageBox() {
    static CQtMessageBox desktop;
    return g_installed != nullptr ? *g_installed : desktop;
}

IMessageBox* SetAppMessageBox(IMessageBox* messageBox) {
    // Null stands for the desktop's own box, so handing the answer back later restores either
    // case.
    IMessageBox* previous = g_installed;
    g_installed = messageBox;
    return previous;
}

void EndMessageBoxes() {
    g_ended = true;
}
