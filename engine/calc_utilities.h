#pragma once

#include <string>

class IClipboard;

// Text operations that belong to the calculator: replace-all, bracket counting, the clipboard.
class CCalcUtilities {
public:
    CCalcUtilities();

    // The clipboard the copy and paste keys reach; a process-private one until the application
    // installs the desktop's. The object is borrowed.
    void SetClipboard(IClipboard* clipboard);
    // The clipboard the keys reach, for those who copy more than the keys do.
    IClipboard& Clipboard() const { return *m_clipboard; }

    // out = text with every occurrence of find replaced; the search restarts from the beginning
    // after each replacement, so replacement must not contain find (such a call is refused).
    int ReplaceAll(const char* text, const char* find, const char* replacement, std::string* out);
    int CountOpen(const char* text);
    int CountClose(const char* text);
    // Appends one ")" for each unmatched "(".
    void CloseGroups(std::string* text);
    // The clipboard's plain text cut to its first 15 characters ("" when empty).
    int PasteText(std::string* out);
    // Puts at most 99 characters of text on the clipboard.
    int CopyText(const char* text);

private:
    IClipboard* m_clipboard;
};
