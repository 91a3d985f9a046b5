#pragma once

#include <string>

// The system clipboard as plain text. Texts are the system's single-byte (Windows-1252) texts;
// implementations convert at the edge.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Replaces the clipboard's content with text; false when the clipboard cannot be reached.
    virtual bool SetText(const std::string& text) = 0;
    // The clipboard's plain text, or "" when it holds none.
    virtual std::string GetText() = 0;
};

// A clipboard private to the process, for programs without a desktop and for tests.
class CMemoryClipboard : public IClipboard {
public:
    bool SetText(const std::string& text) override {
        m_text = text;
        return true;
    }
    std::string GetText() override { return m_text; }

private:
    std::string m_text;
};
