/*
 * Keeps finished calculations in memory and mirrors them in a text file, one entry a line. Load
 * reads the file, or the end of a very large one, and gives its lines to ParseLine, whose field
 * order has to match FormatLine. Append normally writes just the new line, but replaces the whole
 * file through Rewrite once the line count is at its limit; Remove goes through Rewrite as well.
 * The line count, the skipped count and the line break flag describe the file as last read or
 * written, so code that changes the file has to update them too.
 */
#include "engine/history_tape.h"

#include "engine/cp1252.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr char kSeparator = '\t';
constexpr int kFieldCount = 6;
constexpr int kHighestMode = 4;
constexpr int kLowestBase = 2;
constexpr int kHighestBase = 16;
constexpr const char* kCutMark = "...";
// Three texts of kMaxTextLength bytes, each up to three UTF-8 bytes a character, and the rest.
constexpr size_t kMaxLineBytes = 3 * 3 * history_file::kMaxTextLength + 64;
constexpr int64_t kSecondsPerDay = 86400;
constexpr const char* kTemporarySuffix = ".new";

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the counted year.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 2025-03-01 the era is 5, the
    // year in it 25 and the day of the year 0, so the result is 730485 + 9131 - 719468 = 20148.
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int64_t* year, int* month, int* day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365; the last term keeps the final day of an era,
    // 146096, in year 399 rather than 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    *month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    *year = yearOfEra + era * 400 + (*month <= 2);
}

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The number written by exactly the digits text[at .. at + count); -1 when one is no digit.
int Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, value = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // Without this check a character cut off at the end would make the loop below read past
        // the text.
        if (text.size() - i < length) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, surrogates and values above the Unicode range. E0 80 80, for
        // one, decodes to 0, below the 0x800 where three-byte forms begin.
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Blanks control characters just in the part added here, so the tabs already on the line survive.
// Bytes of a multi-byte character are 0x80 or higher and never match.
void AppendField(std::string* line, const std::string& text) {
    const size_t start = line->size();
    *line += Cp1252ToUtf8(text);
    for (size_t i = start; i < line->size(); ++i) {
        if (static_cast<unsigned char>((*line)[i]) < 0x20) {
            (*line)[i] = ' ';
        }
    }
}

// Leaves a text of 1024 bytes alone and turns one of 1025 into 1021 bytes plus the mark, 1024
// again. The cut is made in Windows-1252, one byte a character, so it splits no character.
void CutText(std::string* text) {
    const size_t keep = history_file::kMaxTextLength - std::char_traits<char>::length(kCutMark);
    if (text->size() > history_file::kMaxTextLength) {
        text->resize(keep);
        *text += kCutMark;
    }
}

// Where the file is something other than a regular file (a folder, a FIFO that would hold the
// program in open()), the tape leaves it alone.
bool IsWritablePlace(const std::string& path) {
    std::error_code error;
    // This overload does not throw. A status that cannot be found out is neither of the two types
    // below, so the tape does not write there.
    const fs::file_status status = fs::status(path, error);
    return status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular;
}

void MakeFolderFor(const std::string& path) {
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, error);
    }
}

}  // namespace

bool HistoryEntry::operator==(const HistoryEntry& other) const {
    return time == other.time && mode == other.mode && base == other.base &&
           expression == other.expression && result == other.result && value == other.value;
}

namespace history_file {

std::string FormatTime(int64_t time) {
    int64_t days = time / kSecondsPerDay;
    int64_t seconds = time % kSecondsPerDay;
    // Division truncates toward zero, so times before 1970 need a borrowed day: -1 becomes day -1
    // with 86399 seconds, 1969-12-31T23:59:59Z.
    if (seconds < 0) {
        seconds += kSecondsPerDay;
        --days;
    }
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, &year, &month, &day);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                  static_cast<long long>(year), month, day, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

bool ParseTime(std::string_view text, int64_t* time) {
    // "YYYY-MM-DDTHH:MM:SSZ"
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return false;
    }
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // Digits gives -1 for a bad field, which these ranges refuse. The month is tested before
    // DaysInMonth uses it as an index. For 2025-03-01T09:30:00Z the sum below is 20148 * 86400 +
    // 34200 = 1740821400.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    *time = DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return true;
}

std::string FormatLine(const HistoryEntry& entry) {
    std::string line = FormatTime(entry.time);
    line += kSeparator;
    line += std::to_string(entry.mode);
    line += kSeparator;
    line += std::to_string(entry.base);
    for (const std::string* text : {&entry.expression, &entry.result, &entry.value}) {
        line += kSeparator;
        AppendField(&line, *text);
    }
    return line;
}

// Collects everything in a local entry, so a refused line leaves *entry untouched; with a null
// entry the line is just checked.
bool ParseLine(std::string_view line, HistoryEntry* entry) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > kMaxLineBytes) {
        return false;
    }
    std::string_view fields[kFieldCount];
    int count = 0;
    for (size_t start = 0;;) {
        const size_t end = line.find(kSeparator, start);
        // Stops a seventh field before it is written past the array.
        if (count == kFieldCount) {
            return false;
        }
        fields[count++] = line.substr(start, end == std::string_view::npos ? end : end - start);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (count != kFieldCount) {
        return false;
    }
    HistoryEntry parsed;
    if (!ParseTime(fields[0], &parsed.time)) {
        return false;
    }
    const std::string_view mode = fields[1];
    if (mode.size() != 1 || mode[0] < '0' || mode[0] > '0' + kHighestMode) {
        return false;
    }
    parsed.mode = mode[0] - '0';
    const std::string_view base = fields[2];
    parsed.base =
        base.empty() || base.size() > 2 || base[0] == '0' ? -1 : Digits(base, 0, base.size());
    if (parsed.base < kLowestBase || parsed.base > kHighestBase) {
        return false;
    }
    for (int i = 3; i < kFieldCount; ++i) {
        if (!IsUtf8(fields[i])) {
            return false;
        }
    }
    if (fields[4].empty() || fields[5].empty()) {
        return false;
    }
    parsed.expression = Utf8ToCp1252(fields[3]);
    parsed.result = Utf8ToCp1252(fields[4]);
    parsed.value = Utf8ToCp1252(fields[5]);
    if (entry != nullptr) {
        *entry = std::move(parsed);
    }
    return true;
}

}  // namespace history_file

CHistoryTape::CHistoryTape(std::string path) : m_path(std::move(path)) {}

// Gives the live vector, not a copy: a later Append, Remove, Reload or Clear changes what the
// caller sees and can invalidate its iterators.
const std::vector<HistoryEntry>& CHistoryTape::Entries() {
    if (!m_loaded) {
        Load();
    }
    return m_entries;
}

void CHistoryTape::Reload() {
    Load();
}

// Starts from an empty tape and marks it loaded first, so a missing or unreadable file counts as
// an empty tape and is not tried again until Reload.
void CHistoryTape::Load() {
    m_loaded = true;
    m_entries.clear();
    m_fileLines = 0;
    m_skipped = 0;
    m_needsLineBreak = false;
    std::error_code error;
    if (!fs::is_regular_file(m_path, error)) {
        return;
    }
    std::ifstream file(m_path, std::ios::binary | std::ios::ate);
    if (!file) {
        return;
    }
    const std::streamoff size = file.tellg();
    if (size <= 0) {
        return;
    }
    const auto start =
        static_cast<std::streamoff>(size > static_cast<std::streamoff>(kMaxFileBytes)
                                        ? size - static_cast<std::streamoff>(kMaxFileBytes)
                                        : 0);
    std::string text(static_cast<size_t>(size - start), '\0');
    file.seekg(start);
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    size_t from = 0;
    if (start > 0) {
        // The read began inside a line; that line is partly gone.
        const size_t first = text.find('\n');
        from = first == std::string::npos ? text.size() : first + 1;
        ++m_skipped;
    }
    m_needsLineBreak = !text.empty() && text.back() != '\n';
    const std::string_view all(text);
    while (from < all.size()) {
        size_t end = all.find('\n', from);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        const std::string_view line = all.substr(from, end - from);
        from = end + 1;
        // Blank lines count neither as damaged nor as lines of the file; a failed write followed
        // by another Append can leave one.
        if (line.empty() || line == "\r") {
            continue;
        }
        HistoryEntry entry;
        if (history_file::ParseLine(line, &entry)) {
            m_entries.push_back(std::move(entry));
        } else {
            ++m_skipped;
        }
        ++m_fileLines;
    }
    // Keeps the newest entries. m_fileLines keeps its higher count, so the next Append rewrites
    // the file.
    if (m_entries.size() > kMaxEntries) {
        m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(
                                                                   m_entries.size() - kMaxEntries));
    }
}

bool CHistoryTape::Append(HistoryEntry entry) {
    if (entry.result.empty() || entry.value.empty()) {
        return false;
    }
    // Load empties m_entries, so it has to run before the new entry is added.
    if (!m_loaded) {
        Load();
    }
    CutText(&entry.expression);
    CutText(&entry.result);
    CutText(&entry.value);
    m_entries.push_back(std::move(entry));
    // Decided by the lines in the file, not the entries in memory. At 1000 lines the new entry
    // would make 1001, so the newest 900, it included, are kept. With many damaged lines there may
    // be fewer than 900 entries, and the rewrite alone shortens the file.
    if (m_fileLines + 1 > kMaxEntries) {
        if (m_entries.size() > kEntriesAfterCompaction) {
            m_entries.erase(m_entries.begin(),
                            m_entries.end() - static_cast<std::ptrdiff_t>(kEntriesAfterCompaction));
        }
        return Rewrite();
    }
    if (!IsWritablePlace(m_path)) {
        return false;
    }
    std::string line;
    if (m_needsLineBreak) {
        line += '\n';  // a line cut short must not swallow this one
    }
    line += history_file::FormatLine(m_entries.back());
    line += '\n';
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    if (!file) {
        MakeFolderFor(m_path);
        file.open(m_path, std::ios::binary | std::ios::app);
    }
    // On a stream that failed to open this does nothing and the failure stays set, so the one test
    // after close covers opening, writing and flushing.
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
    file.close();
    if (!file) {
        // Part of the line may have reached the file, so the next append begins with a line break;
        // if nothing did, that leaves a blank line, which Load passes over.
        m_needsLineBreak = true;
        return false;
    }
    m_needsLineBreak = false;
    ++m_fileLines;
    return true;
}

// Writes a new file beside the old one and renames it into place, so a failure before the rename
// leaves the old file, and the counters describing it, as they were.
bool CHistoryTape::Rewrite() {
    if (!IsWritablePlace(m_path)) {
        return false;
    }
    MakeFolderFor(m_path);
    const std::string temporary = m_path + kTemporarySuffix;
    std::error_code error;
    fs::remove(temporary, error);
    std::string text;
    for (const HistoryEntry& entry : m_entries) {
        text += history_file::FormatLine(entry);
        text += '\n';
    }
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file || std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        fs::remove(temporary, error);
        return false;
    }
    m_fileLines = m_entries.size();
    m_skipped = 0;
    m_needsLineBreak = false;
    return true;
}

// The entry leaves memory even when the rewrite fails; Reload would then bring it back from the
// file.
bool CHistoryTape::Remove(size_t index) {
    if (!m_loaded) {
        Load();
    }
    if (index >= m_entries.size()) {
        return false;
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    return Rewrite();
}

// Needs no Load first. Marking the tape loaded keeps Entries from reading back a file that could
// not be removed.
bool CHistoryTape::Clear() {
    m_entries.clear();
    m_loaded = true;
    m_fileLines = 0;
    m_skipped = 0;
    m_needsLineBreak = false;
    std::error_code error;
    fs::remove(m_path + kTemporarySuffix, error);
    fs::remove(m_path, error);
    return !fs::exists(m_path, error);
}
