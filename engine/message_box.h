#pragma once

#include <string>

// A modal message with an OK button. Caption and text are Windows-1252 texts.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
};

// Drops every message; used where no one can see one.
class CSilentMessageBox : public IMessageBox {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};
