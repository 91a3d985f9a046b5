#pragma once

#include "engine/message_box.h"

// A modal message box with an OK button, owned by no window.
class CQtMessageBox : public IMessageBox {
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
};

// Process-wide message sink for the desktop layers (skins, panels, views): a CQtMessageBox
// unless tests install a recorder. The object is borrowed.
IMessageBox& AppMessageBox();
void SetAppMessageBox(IMessageBox* messageBox);
