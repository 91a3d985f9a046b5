#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/message_box.h"

// Gathers what the desktop layers report through AppMessageBox() while it is open and shows it
// as one message when it closes, so that a broken skin costs the user one box, not one for
// each missing picture. Alone, a message is shown as it came; several are listed one per line,
// each distinct problem once, in its own words, under the caption they share ("Error" when
// they differ).
class CMessageBatch : public IMessageBox {
public:
    // Takes the place of the current message sink until closed.
    CMessageBatch();
    // Closes the batch if still open.
    ~CMessageBatch() override;
    CMessageBatch(const CMessageBatch&) = delete;
    CMessageBatch& operator=(const CMessageBatch&) = delete;

    void ShowMessage(const std::string& caption, const std::string& text) override;

    // Puts the previous sink back and shows it what was gathered, if anything.
    void Close();
    // Puts the previous sink back and drops what was gathered (the application is ending).
    void Discard();
    bool IsOpen() const { return m_open; }

private:
    void Restore();

    bool m_open = true;
    IMessageBox* m_previous = nullptr;
    std::vector<std::pair<std::string, std::string>> m_messages;  // caption, line
    std::pair<std::string, std::string> m_first;                  // as it came
};
