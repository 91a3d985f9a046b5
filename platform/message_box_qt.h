#pragma once

#include "engine/message_box.h"

// A modal message box with an OK button, owned by no window.
class CQtMessageBox : public IMessageBox {
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
};

// Process-wide message sink for the desktop layers (skins, panels, views): a CQtMessageBox
// unless tests install a recorder. The object is borrowed. SetAppMessageBox answers the sink it
// replaces (null for the desktop's own).
IMessageBox& AppMessageBox();
IMessageBox* SetAppMessageBox(IMessageBox* messageBox);

// From now on no message box is shown: the application is ending, and a box opened now would
// hold it open.
void EndMessageBoxes();
