/*
 * Turns INI text into a table of sections and entries, answers typed look-ups from it and writes
 * it back to disk. Load reads a bounded number of bytes and passes them to LoadText, which empties
 * the table and has Parse refill it. The typed getters fetch text through GetString and convert it
 * with the helpers at the top, while SetString changes entries in place. Save renders the table
 * into a temporary file and renames that over the target. The temporary's name carries the
 * writer's process id, which RemoveLeftoverTemporaries reads back to find abandoned files. The
 * mutex covers opening, creating and renaming files, not the table, so threads sharing one object
 * must order their own calls.
 */
#include "config/ini/ini_file.h"

#include "config/ini/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. The set is fixed,
// whatever the locale.
bool IsBlank(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 9 && u <= 13);
}

// The result points into the caller's text, so it must not outlive it.
std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Stored texts never grow past the fixed capacities the skin and rate files were designed for.
std::string Capped(std::string_view text, size_t capacity) {
    return std::string(text.substr(0, capacity));
}

// The length is that of b. Only a to z are folded, so bytes outside ASCII must match exactly.
bool EqualsIgnoringCase(const std::string& a, const char* b, size_t length) {
    if (a.size() != length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') {
            x = static_cast<unsigned char>(x - 'a' + 'A');
        }
        if (y >= 'a' && y <= 'z') {
            y = static_cast<unsigned char>(y - 'a' + 'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The leading decimal integer (blanks, sign, digits), saturated at the int range; 0 when none.
int LeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Further digits are skipped once the value passes 2147483648, so the product cannot
        // overflow a long long. "99999999999" stops growing at 9999999999 and is then clamped to
        // INT_MAX.
        if (value <= static_cast<long long>(INT_MAX) + 1) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Pieces of a comma-separated value; runs of commas separate like one, so empty pieces vanish.
int CommaPieces(std::string_view text, int* pieces, int count) {
    int found = 0;
    size_t i = 0;
    // With count 2, ",,5,,7" gives 5 and 7, and "5" gives 5 and -1. A piece holding no number
    // still takes its place, as 0.
    while (found < count) {
        while (i < text.size() && text[i] == ',') {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        const size_t end = text.find(',', i);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        pieces[found++] = LeadingInt(text.substr(i, stop - i));
        i = stop;
    }
    for (int k = found; k < count; ++k) {
        pieces[k] = -1;
    }
    return found;
}

// The longest leading decimal floating-point number, read with '.' whatever the process locale
// says: skin and rate files always use a point. Hexadecimal, "inf" and "nan" are not numbers here.
double LeadingDouble(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." are numbers while "-" and "."
    // give 0.
    if (digits == 0) {
        return 0.0;
    }
    // The exponent is taken only when a digit follows it: "1.5e+3x" reads as 1500, but "2e" as 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                ++j;
            }
            i = j;
        }
    }
    // Built on the first call and kept for the life of the process, so later calls reuse it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const std::string number = text.substr(start, i - start);
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// A write may take only part of the text, so each round resumes at the first unwritten byte. A
// result of zero counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A save writes its text to a file named after the target, the process and an attempt number
// ("default.ini.tmp4711_0") and renames it over the target once complete.
constexpr int kTemporaryAttempts = 100;
// TemporaryName writes this marker and TemporaryWriter searches for it, so a change to the name's
// layout must be made in both.
constexpr char kTemporaryMarker[] = ".tmp";

std::string TemporaryName(const std::string& target, pid_t pid, int attempt) {
    return target + kTemporaryMarker + std::to_string(pid) + "_" + std::to_string(attempt);
}

// Nine digits at most keep the conversions in TemporaryWriter within range, since 999999999 fits
// an int.
bool AllDigits(std::string_view text) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The process that wrote name when name is exactly what TemporaryName makes; 0 otherwise.
pid_t TemporaryWriter(std::string_view name) {
    // The last marker is the one a save added, so a target whose own name contains ".tmp" is still
    // recognised. A marker at position 0 would leave no target name.
    const size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker == 0) {
        return 0;
    }
    const std::string_view tail = name.substr(marker + std::strlen(kTemporaryMarker));
    const size_t underscore = tail.find('_');
    if (underscore == std::string_view::npos) {
        return 0;
    }
    const std::string_view pid = tail.substr(0, underscore);
    const std::string_view attempt = tail.substr(underscore + 1);
    // The digit checks come first because stoi throws on text without a number. Leading zeros are
    // refused as std::to_string never produces them: "a.ini.tmp007_0" is not a save's file.
    if (!AllDigits(pid) || !AllDigits(attempt) || (pid.size() > 1 && pid[0] == '0') ||
        (attempt.size() > 1 && attempt[0] == '0') ||
        std::stoi(std::string(attempt)) >= kTemporaryAttempts) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

int CIniFile::Load(const std::string& path) {
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(m_fileLock);
        fd = OpenRegularFile(path);
    }
    if (fd < 0) {
        return 0;
    }
    // The buffer's size is the limit: bytes of a longer file beyond kReadLimit are not read.
    std::string buffer(kReadLimit, '\0');
    size_t read = 0;
    bool failed = false;
    while (read < buffer.size()) {
        const ssize_t n = ::read(fd, &buffer[read], buffer.size() - read);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A negative result is an error and fails the load, whereas zero is the end of the file
        // and keeps what was read. The old table survives an error because LoadText has not run
        // yet.
        if (n < 0) {
            failed = true;
        }
        if (n <= 0) {
            break;
        }
        read += static_cast<size_t>(n);
    }
    ::close(fd);
    if (failed) {
        return 0;
    }
    buffer.resize(read);
    return LoadText(buffer);
}

int CIniFile::LoadText(const std::string& text) {
    std::string_view content(text);
    content = content.substr(0, std::min<size_t>(content.size(), kReadLimit));
    const size_t zero = content.find('\0');
    if (zero != std::string_view::npos) {
        content = content.substr(0, zero);
    }
    Clear();
    Parse(std::string(content));
    return 1;
}

void CIniFile::Parse(const std::string& text) {
    const std::string_view all(text);
    int emptyLines = 0;
    bool first = true;
    size_t pos = 0;
    while (true) {
        // Runs of line feeds separate like one, so a CR LF file's empty line arrives as "\r".
        while (pos < all.size() && all[pos] == '\n') {
            ++pos;
        }
        if (pos >= all.size()) {
            break;
        }
        const size_t end = all.find('\n', pos);
        const size_t stop = end == std::string_view::npos ? all.size() : end;
        const std::string_view raw = all.substr(pos, stop - pos);
        // The position stays on the line feed, which the skipping loop at the top consumes.
        pos = stop;

        // Two empty CR LF lines in a row end the file; the first line never counts.
        if (!first) {
            // Only a bare "\r" counts, so a line with spaces resets the count. Files with plain LF
            // endings never produce one and are read to their end.
            emptyLines = raw == "\r" ? emptyLines + 1 : 0;
            if (emptyLines == 2) {
                break;
            }
        }
        first = false;

        // The cut to kMaxTextLength comes before trimming, so leading blanks use up part of the
        // allowance.
        const std::string_view line = Trim(raw.substr(0, kMaxTextLength));
        // The name keeps any blanks inside the brackets. A repeated heading opens a second section
        // of the same name, and FindSection answers the first.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
            m_sections.size() < static_cast<size_t>(kMaxSections)) {
            Section section;
            section.name = std::string(line.substr(1, line.size() - 2));
            m_sections.push_back(std::move(section));
            continue;
        }
        // The first '=' splits the line, so a value may contain more of them: "a=b=c" gives key
        // "a" and value "b=c". There is no comment syntax, so ";a=1" is stored under the key ";a".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0 || m_sections.empty()) {
            continue;
        }
        Section& section = m_sections.back();
        // Keys beyond the limit are dropped, while reading goes on for later sections.
        if (section.entries.size() >= static_cast<size_t>(kMaxKeys)) {
            continue;
        }
        Entry entry;
        entry.key = Capped(Trim(line.substr(0, equals)), kMaxKeyLength);
        entry.value = Capped(Trim(line.substr(equals + 1)), kMaxTextLength);
        section.entries.push_back(std::move(entry));
    }
}

int CIniFile::GetString(std::string* out, const char* section, const char* key, const char* def) {
    if (out == nullptr) {
        return 0;
    }
    const int index = section != nullptr && key != nullptr ? FindSection(section) : -1;
    const int entry = index >= 0 ? FindKey(index, key) : -1;
    if (entry < 0) {
        out->assign(def != nullptr ? def : "");
        return 0;
    }
    *out = m_sections[index].entries[entry].value;
    return 1;
}

// The default travels as decimal text and comes back unchanged, since LeadingInt covers the whole
// int range. A key that exists without a number gives 0 and not def.
int CIniFile::GetInt(int* out, const char* section, const char* key, int def) {
    if (out == nullptr || section == nullptr || key == nullptr) {
        return 0;
    }
    std::string value;
    const int found = GetString(&value, section, key, std::to_string(def).c_str());
    *out = LeadingInt(value);
    return found;
}

// The defaults serve only a missing key. A value of "12" gives x 12 and y -1, and an empty value
// gives -1 for both.
int CIniFile::GetPoint(int* x, int* y, const char* section, const char* key, int defX, int defY) {
    if (x == nullptr || y == nullptr || section == nullptr || key == nullptr) {
        return 0;
    }
    std::string value;
    if (!GetString(&value, section, key, "")) {
        *x = defX;
        *y = defY;
        return 0;
    }
    int pieces[2];
    CommaPieces(value, pieces, 2);
    *x = pieces[0];
    *y = pieces[1];
    return 1;
}

int CIniFile::GetColor(uint32_t* out, const char* section, const char* key, uint32_t def) {
    if (out == nullptr || section == nullptr || key == nullptr) {
        return 0;
    }
    std::string value;
    if (!GetString(&value, section, key, "")) {
        *out = def;
        return 0;
    }
    // Pieces are in the order red, green, blue: "255,128,0" becomes 0x000080FF. A piece above 255
    // wraps, so 300 counts as 44.
    int pieces[3];
    CommaPieces(value, pieces, 3);
    // Each piece keeps its low byte only, so a missing piece (-1) becomes 255.
    *out = (static_cast<uint32_t>(pieces[0]) & 0xFFu) |
           ((static_cast<uint32_t>(pieces[1]) & 0xFFu) << 8) |
           ((static_cast<uint32_t>(pieces[2]) & 0xFFu) << 16);
    return 1;
}

// A key that exists without a number gives 0.0 and returns 1; def is only for a missing key.
int CIniFile::GetDouble(double* out, const char* section, const char* key, double def) {
    if (out == nullptr || section == nullptr || key == nullptr) {
        return 0;
    }
    std::string value;
    if (!GetString(&value, section, key, "")) {
        *out = def;
        return 0;
    }
    *out = LeadingDouble(value);
    return 1;
}

int CIniFile::SetString(const char* section, const char* key, const char* value) {
    if (section == nullptr || key == nullptr || value == nullptr) {
        return 0;
    }
    const int index = FindSection(section);
    // FindKey accepts the -1 of a missing section, so one test covers both cases.
    const int entry = FindKey(index, key);
    if (entry < 0) {
        return 0;
    }
    Entry& stored = m_sections[index].entries[entry];
    // The match ignores case, so the entry takes on the caller's spelling, which the next Save
    // writes out.
    stored.key = Capped(key, kMaxKeyLength);
    stored.value = Capped(value, kMaxTextLength);
    return 1;
}

int CIniFile::Save(const std::string& path) {
    if (path.empty()) {
        return 0;
    }
    // The text comes from the table alone, so lines that Parse skipped do not reappear in the
    // saved file.
    std::string text;
    for (const Section& section : m_sections) {
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const Entry& entry : section.entries) {
            text += entry.key;
            text += '=';
            text += entry.value;
            text += "\r\n";
        }
        // One empty line closes each section, never the two in a row at which Parse stops.
        text += "\r\n";
    }

    // Replace a linked file's target, not the link, so the file stays where the user put it.
    std::error_code error;
    std::filesystem::path target(path);
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path resolved = std::filesystem::canonical(target, error);
        if (!error) {
            target = resolved;
        }
    }

    // The whole text goes to a new file beside the old one, which is replaced only once the new
    // one is complete on disk: a full disk or a crash never leaves a half-written file.
    std::string temporary;
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(m_fileLock);
        for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
            temporary = TemporaryName(target.string(), ::getpid(), attempt);
            // O_EXCL makes the open fail if the name is taken, so two saves cannot share a
            // temporary. Threads of one process have the same process id, and the attempt number
            // tells their files apart. Any error other than a taken name ends the search.
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                break;
            }
        }
    }
    if (fd < 0) {
        return 0;
    }
    // The replacement takes over the old file's permission bits. With no old file, it keeps 0666
    // less the umask.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    // The data must be on disk before the rename, or a crash could leave the new name pointing at
    // incomplete content.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // The close stands first so that it runs even after a failed write. It can also report a write
    // error itself, which then stops the rename.
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        std::lock_guard<std::mutex> lock(m_fileLock);
        ok = std::rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return 0;
    }
    return 1;
}

int CIniFile::RemoveLeftoverTemporaries(const std::string& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return 0;
    }
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        // Signal 0 sends nothing and only tests whether the process exists. A failure other than
        // ESRCH, such as EPERM for another user's process, means it may be alive, so its file
        // stays.
        const pid_t writer = TemporaryWriter(entry->d_name);
        // Only a file of this user whose writer is gone: a save still under way in another
        // process keeps its file.
        if (writer <= 0 || writer == ::getpid() || !(::kill(writer, 0) != 0 && errno == ESRCH)) {
            continue;
        }
        const std::string path = prefix + entry->d_name;
        struct stat info;
        // lstat looks at the entry itself, so a symbolic link bearing such a name is not a regular
        // file and stays.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(directory);
    return removed;
}

void CIniFile::Clear() {
    m_sections.clear();
}

// The first match wins. The index holds only until the table is next cleared or loaded.
int CIniFile::FindSection(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    const size_t length = std::strlen(name);
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (EqualsIgnoringCase(m_sections[i].name, name, length)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The range check lets callers pass on FindSection's result untested, -1 included.
int CIniFile::FindKey(int section, const char* key) const {
    if (key == nullptr || section < 0 || section >= SectionCount()) {
        return -1;
    }
    const std::vector<Entry>& entries = m_sections[section].entries;
    const size_t length = std::strlen(key);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (EqualsIgnoringCase(entries[i].key, key, length)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
