#pragma once

#include <string>
#include <vector>

#include "engine/message_box.h"

// Keeps every message instead of showing it, for tests to read.
class CRecordingMessageBox : public IMessageBox {
public:
    struct Message {
        std::string caption;
        std::string text;
    };

    void ShowMessage(const std::string& caption, const std::string& text) override {
        messages.push_back({caption, text});
    }

    std::vector<Message> messages;
};
