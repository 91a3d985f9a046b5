#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One calculation on the history tape. Texts are the system's Windows-1252 texts.
struct HistoryEntry {
    int64_t time = 0;        // seconds since 1970-01-01 00:00 UTC
    int mode = 0;            // the calc mode it was made in, 0..4
    int base = 10;           // the number base its texts are written in, 2..16
    std::string expression;  // the typed expression, or the keys written as one
    std::string result;      // the result as the display showed it
    std::string value;       // the result as the calculator keeps it, for reuse and copying

    bool operator==(const HistoryEntry& other) const;
};

// The tape's file: one entry a line in UTF-8, its fields separated by tabs, oldest first:
//   time (ISO 8601 in UTC, "2025-03-01T09:30:00Z"), mode, base, expression, result, value
namespace history_file {

// The maximum a text of an entry keeps (in bytes); a longer one is cut, ending in "...".
inline constexpr size_t kMaxTextLength = 1024;

// The entry as one line, without the line break. Tabs and line breaks inside a text would
// split the line; they become blanks.
std::string FormatLine(const HistoryEntry& entry);
// An entry from one line (without its line break; a CR before it is allowed). False for a
// damaged line: a wrong number of fields, a time, mode or base out of range, an empty result or
// value, text that is not UTF-8, or a line longer than any entry can be.
bool ParseLine(std::string_view line, HistoryEntry* entry);

std::string FormatTime(int64_t time);
bool ParseTime(std::string_view text, int64_t* time);

}  // namespace history_file

// Every calculation kept, newest last, in memory and in its file. The file is appended to; an
// append that would take it past kMaxEntries lines makes the oldest go instead: the newest
// kEntriesAfterCompaction entries are written to a temporary file renamed over it, so a reader
// never sees half a file. Dropping a tenth at once keeps that rewrite to one in a hundred
// calculations. Damaged lines are skipped, never fatal. Nothing is read before the entries are
// first asked for.
class CHistoryTape {
public:
    static constexpr size_t kMaxEntries = 1000;
    static constexpr size_t kEntriesAfterCompaction = 900;
    // A file larger than this is no tape of ours: only its end is read.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    explicit CHistoryTape(std::string path);

    const std::string& Path() const { return m_path; }
    // The entries, oldest first; the file is read on the first call.
    const std::vector<HistoryEntry>& Entries();
    // Reads the file again (another program may have changed it).
    void Reload();
    // Lines of the file that the last read skipped as damaged.
    size_t SkippedLines() const { return m_skipped; }

    // Adds entry at the end (texts past kMaxTextLength cut), compacting the file when it is
    // full. False when the file could not be
    // written, the entry kept in memory all the same; false, and nothing added, for an entry
    // without a result or a value.
    bool Append(HistoryEntry entry);
    // Removes the entry at index (oldest 0) and rewrites the file. False for an index outside
    // the tape or a file that could not be written.
    bool Remove(size_t index);
    // Empties the tape and removes its file. False when the file stays.
    bool Clear();

private:
    void Load();
    // Replaces the file with the entries in memory.
    bool Rewrite();

    std::string m_path;
    std::vector<HistoryEntry> m_entries;
    bool m_loaded = false;
    // Lines in the file, damaged ones included, as far as this tape knows.
    size_t m_fileLines = 0;
    size_t m_skipped = 0;
    // The file ends inside a line (a write cut short): the next line starts on a line of its own.
    bool m_needsLineBreak = false;
};
