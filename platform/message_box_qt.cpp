#include "platform/message_box_qt.h"

#include <QMessageBox>

#include "platform/text_qt.h"

void CQtMessageBox::ShowMessage(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, FromSystemText(caption), FromSystemText(text),
                    QMessageBox::Ok);
    box.exec();
}

namespace {
IMessageBox* g_installed = nullptr;
}

IMessageBox& AppMessageBox() {
    static CQtMessageBox desktop;
    return g_installed != nullptr ? *g_installed : desktop;
}

void SetAppMessageBox(IMessageBox* messageBox) {
    g_installed = messageBox;
}
