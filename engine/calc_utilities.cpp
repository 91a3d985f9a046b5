#include "engine/calc_utilities.h"

#include <algorithm>
#include <cstring>

#include "engine/clipboard.h"

namespace {

// The clipboard's plain text is cut here when pasted, and copied texts are limited to the
// 100-byte block the copy key fills (99 characters and the terminator).
constexpr size_t kPasteLength = 15;
constexpr size_t kCopyLength = 99;
// Texts of the calculator stay within 255 characters; a replacement that would grow a text
// past that (or past the text's own length, when longer) is refused, which also ends every
// chain of replacements that keeps producing new occurrences.
constexpr size_t kTextLimit = 255;
// Replacements of equal length never grow the text; this bound ends any that would cycle.
constexpr int kMaxReplacements = 100000;

CMemoryClipboard& ProcessClipboard() {
    static CMemoryClipboard clipboard;
    return clipboard;
}

int CountChar(const char* text, char c) {
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    for (; *text != '\0'; ++text) {
        count += *text == c;
    }
    return count;
}

}  // namespace

CCalcUtilities::CCalcUtilities() : m_clipboard(&ProcessClipboard()) {}

void CCalcUtilities::SetClipboard(IClipboard* clipboard) {
    m_clipboard = clipboard != nullptr ? clipboard : &ProcessClipboard();
}

int CCalcUtilities::ReplaceAll(const char* text, const char* find, const char* replacement,
                               std::string* out) {
    if (text == nullptr || find == nullptr || replacement == nullptr || out == nullptr ||
        find[0] == '\0' || std::strstr(replacement, find) != nullptr) {
        return 0;
    }
    std::string result(text);
    const size_t findLength = std::strlen(find);
    const size_t limit = std::max(kTextLimit, result.size());
    // Each search restarts from the beginning of the text; the part before the last
    // replacement (less the length of find) holds no occurrence, so the search resumes there.
    size_t from = 0;
    int replacements = 0;
    for (size_t pos; (pos = result.find(find, from)) != std::string::npos;) {
        result.replace(pos, findLength, replacement);
        if (result.size() > limit || ++replacements > kMaxReplacements) {
            return 0;
        }
        from = pos >= findLength - 1 ? pos - (findLength - 1) : 0;
    }
    out->swap(result);
    return 1;
}

int CCalcUtilities::CountOpen(const char* text) {
    return CountChar(text, '(');
}

int CCalcUtilities::CountClose(const char* text) {
    return CountChar(text, ')');
}

void CCalcUtilities::CloseGroups(std::string* text) {
    if (text == nullptr) {
        return;
    }
    int missing = CountOpen(text->c_str()) - CountClose(text->c_str());
    if (missing > 0) {
        text->append(static_cast<size_t>(missing), ')');
    }
}

int CCalcUtilities::PasteText(std::string* out) {
    if (out == nullptr) {
        return 0;
    }
    std::string text = m_clipboard->GetText();
    // Plain text ends at its first zero byte.
    size_t end = std::min({text.find('\0'), text.size(), kPasteLength});
    out->assign(text, 0, end);
    return 1;
}

int CCalcUtilities::CopyText(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    size_t length = std::min(std::strlen(text), kCopyLength);
    return m_clipboard->SetText(std::string(text, length)) ? 1 : 0;
}
