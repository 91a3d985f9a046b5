/*
 * Stands in as the process's message sink from construction until Close or Discard, collecting
 * distinct messages in order of arrival. The sink found at construction is put back at the end, so
 * nested batches must end in reverse order.
 */
#include "platform/message_batch.h"

#include <algorithm>

#include "platform/message_box_qt.h"

namespace {

constexpr const char* kSharedCaption = "Error";

}  // namespace

CMessageBatch::CMessageBatch() : m_previous(SetAppMessageBox(this)) {}

CMessageBatch::~CMessageBatch() {
    Close();
}

void CMessageBatch::ShowMessage(const std::string& caption, const std::string& text) {
    // The one message that carries its words in the caption ("Num of Buttons = 0", text
    // "Error") is listed by them.
    std::pair<std::string, std::string> entry =
        text == kSharedCaption && caption != kSharedCaption
            ? std::make_pair(std::string(kSharedCaption), caption)
            : std::make_pair(caption, text);
    // Kept in its original form, since the entry below may have caption and text swapped.
    if (m_messages.empty()) {
        m_first = {caption, text};
    }
    if (std::find(m_messages.begin(), m_messages.end(), entry) == m_messages.end()) {
        m_messages.push_back(std::move(entry));
    }
}

void CMessageBatch::Close() {
    if (!m_open) {
        return;
    }
    // This comes before the showing: AppMessageBox() would otherwise still answer this batch, and
    // the summary would be gathered instead of shown.
    Restore();
    const auto messages = std::move(m_messages);
    m_messages.clear();
    if (messages.empty()) {
        return;
    }
    IMessageBox& sink = AppMessageBox();
    if (messages.size() == 1) {
        sink.ShowMessage(m_first.first, m_first.second);
        return;
    }
    std::string caption = messages.front().first;
    std::string text;
    // For example, ("Skin", "a") and ("Panel", "b") become the caption "Error" over the lines "a"
    // and "b".
    for (const auto& [eachCaption, line] : messages) {
        if (eachCaption != caption) {
            caption = kSharedCaption;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    sink.ShowMessage(caption, text);
}

void CMessageBatch::Discard() {
    if (!m_open) {
        return;
    }
    Restore();
    m_messages.clear();
}

void CMessageBatch::Restore() {
    m_open = false;
    SetAppMessageBox(m_previous);
}
