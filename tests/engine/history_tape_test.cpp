// The history tape and its file: the line format, persistence across a restart, the compaction
// past 1,000 entries, damaged and foreign files, removing and clearing.
#include "engine/history_tape.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The number n goes into the time, the mode and the end of the expression, so a test can tell
// exactly which entries were kept. Taking n modulo 5 keeps the mode within the 0 to 4 that
// ParseLine accepts; a larger one would make the line unreadable.
HistoryEntry Entry(int n, const std::string& expression = "2+3", const std::string& value = "5") {
    HistoryEntry entry;
    entry.time = 1700000000 + n;
    entry.mode = n % 5;
    entry.base = 10;
    entry.expression = expression + "#" + std::to_string(n);
    entry.result = value;
    entry.value = value;
    return entry;
}

// Binary mode leaves any CR in place, and a last line without a line break is returned as well.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The inode number tells appending from replacing: an append keeps it, a new file moved into place
// has another. A file that cannot be examined gives 0.
ino_t Inode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Gives each test a folder of its own. The directories above the tape file are deliberately not
// made, so the tape has to create them itself.
class HistoryTapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/numvex_history_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        m_path = m_folder + "/Tarnwell/Numvex/History.txt";
    }
    void TearDown() override {
        std::error_code error;
        // The overload with an error code does not throw, so a failed removal cannot end the test
        // run.
        fs::remove_all(m_folder, error);
    }
    void WriteTape(const std::string& text) {
        fs::create_directories(fs::path(m_path).parent_path());
        // The unnamed stream is closed at the end of this statement, so the whole text is in the
        // file before a tape opens it.
        std::ofstream(m_path, std::ios::binary) << text;
    }

    std::string m_folder;
    std::string m_path;
};

TEST(HistoryFile, ALineKeepsEveryFieldAndWritesTheTextsInUtf8) {
    HistoryEntry entry;
    ASSERT_TRUE(history_file::ParseTime("2025-03-01T09:30:05Z", &entry.time));
    entry.mode = 4;
    entry.base = 16;
    // In memory the texts are single-byte code page text; only the line in the file is UTF-8. The
    // comparison with `back` therefore tests the conversion in both directions.
    entry.expression =
        "FF\xD7"
        "2\xF7"
        "3\xB2 \x80";  // × ÷ ² €
    entry.result = "1.2345e+003";
    entry.value = "1234.5";
    const std::string line = history_file::FormatLine(entry);
    EXPECT_EQ(line, "2025-03-01T09:30:05Z\t4\t16\tFF×2÷3² €\t1.2345e+003\t1234.5");
    HistoryEntry back;
    ASSERT_TRUE(history_file::ParseLine(line, &back));
    EXPECT_EQ(back, entry);
    // A line written on another system keeps its CR; it is no part of the value.
    ASSERT_TRUE(history_file::ParseLine(line + "\r", &back));
    EXPECT_EQ(back, entry);
}

TEST(HistoryFile, TabsAndLineBreaksInsideATextCannotSplitTheLine) {
    // A tab separates fields and a line break separates entries, so each of these characters
    // becomes a blank. That cannot be undone on reading, which is why single fields are compared
    // here and not whole entries.
    HistoryEntry entry = Entry(1, "a\tb\nc\rd");
    const std::string line = history_file::FormatLine(entry);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    HistoryEntry back;
    ASSERT_TRUE(history_file::ParseLine(line, &back));
    EXPECT_EQ(back.expression, "a b c d#1");
    EXPECT_EQ(back.value, "5");
}

TEST(HistoryFile, TimesAreUtcCalendarTimes) {
    struct Case {
        const char* text;
        int64_t time;
    };
    // 2000 is a leap year although it is divisible by 100, because it is divisible by 400. The
    // second before 1970 is -1, a valid time, so failure has to be reported through the return
    // value and not through a special time.
    for (const Case& c :
         {Case{"1970-01-01T00:00:00Z", 0}, Case{"2000-02-29T23:59:59Z", 951868799},
          Case{"2024-12-31T12:00:00Z", 1735646400}, Case{"1969-12-31T23:59:59Z", -1}}) {
        EXPECT_EQ(history_file::FormatTime(c.time), c.text);
        // Starts from a value that is in none of the rows, so a parser that reports success
        // without storing a time is noticed.
        int64_t time = 12345;
        ASSERT_TRUE(history_file::ParseTime(c.text, &time)) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
    }
    // The form is fixed to the character: four-digit year, T, and the closing Z are all required,
    // and the day must exist in that year.
    for (const char* bad : {"2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-01-01T24:00:00Z",
                            "2024-01-01T00:60:00Z", "2024-01-01 00:00:00Z", "2024-01-01T00:00:00",
                            "24-01-01T00:00:00Z", "2024-0a-01T00:00:00Z", ""}) {
        int64_t time = 0;
        EXPECT_FALSE(history_file::ParseTime(bad, &time)) << bad;
    }
}

TEST(HistoryFile, DamagedLinesAreRefused) {
    const std::string good = "2025-03-01T09:30:05Z\t3\t10\t2+3\t5\t5";
    // A null entry only checks the line. This one must pass first, so that each bad line below is
    // known to fail for the one thing changed in it.
    ASSERT_TRUE(history_file::ParseLine(good, nullptr));
    const char* bad[] = {
        "2025-03-01T09:30:05Z\t3\t10\t2+3\t5",              // a field short
        "2025-03-01T09:30:05Z\t3\t10\t2+3\t5\t5\tx",        // a field too many
        "yesterday\t3\t10\t2+3\t5\t5",                      // no time
        "2025-03-01T09:30:05Z\t5\t10\t2+3\t5\t5",           // no such mode
        "2025-03-01T09:30:05Z\t-1\t10\t2+3\t5\t5",          //
        "2025-03-01T09:30:05Z\t3\t1\t2+3\t5\t5",            // no such base
        "2025-03-01T09:30:05Z\t3\t17\t2+3\t5\t5",           //
        "2025-03-01T09:30:05Z\t3\t010\t2+3\t5\t5",          //
        "2025-03-01T09:30:05Z\t3\t10\t2+3\t\t5",            // no result
        "2025-03-01T09:30:05Z\t3\t10\t2+3\t5\t",            // no value
        "2025-03-01T09:30:05Z\t3\t10\t2\xFF+3\t5\t5",       // not UTF-8
        "2025-03-01T09:30:05Z\t3\t10\t2\xC3\t5\t5",         // a sequence cut short
        "2025-03-01T09:30:05Z\t3\t10\t\xED\xA0\x80\t5\t5",  // a surrogate
    };
    for (const char* line : bad) {
        HistoryEntry entry;
        EXPECT_FALSE(history_file::ParseLine(line, &entry)) << line;
    }
    // The letters merely lengthen the last field, which would be valid text, so it is the length
    // that gets this line refused.
    EXPECT_FALSE(history_file::ParseLine(good + std::string(20000, 'x'), nullptr));
}

TEST_F(HistoryTapeTest, EntriesSurviveARestartAndTheFolderIsMadeOnTheFirstAppend) {
    {
        // The block ends the first tape's life before the second one reads the file, as a restart
        // would.
        CHistoryTape tape(m_path);
        EXPECT_TRUE(tape.Entries().empty());
        EXPECT_FALSE(fs::exists(m_path)) << "reading made a file";
        for (int n = 0; n < 3; ++n) {
            ASSERT_TRUE(tape.Append(Entry(n)));
        }
    }
    EXPECT_EQ(Lines(m_path).size(), 3u);
    CHistoryTape restarted(m_path);
    ASSERT_EQ(restarted.Entries().size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(restarted.Entries()[n], Entry(n));
    }
    EXPECT_EQ(restarted.SkippedLines(), 0u);
}

TEST_F(HistoryTapeTest, PastOneThousandEntriesTheOldestGoAndTheFileIsReplacedInOneStep) {
    CHistoryTape tape(m_path);
    // Fills the tape exactly to its limit, which must not yet trigger a compaction.
    for (int n = 0; n < 1000; ++n) {
        ASSERT_TRUE(tape.Append(Entry(n)));
    }
    ASSERT_EQ(Lines(m_path).size(), 1000u);
    const ino_t appended = Inode(m_path);

    // The 1,001st entry: the newest 900 are kept, the new one among them.
    ASSERT_TRUE(tape.Append(Entry(1000)));
    std::vector<std::string> lines = Lines(m_path);
    ASSERT_EQ(lines.size(), CHistoryTape::kEntriesAfterCompaction);
    // The entries are numbered 0 to 1000; leaving out the oldest 101 of these 1001 makes number
    // 101 the first of the 900.
    EXPECT_EQ(lines.front(), history_file::FormatLine(Entry(101)));
    EXPECT_EQ(lines.back(), history_file::FormatLine(Entry(1000)));
    // A new file took the old one's place, and no temporary is left beside it.
    const ino_t compacted = Inode(m_path);
    EXPECT_NE(compacted, appended);
    // Counts everything in the folder, so a forgotten temporary file would make this 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(m_path).parent_path()),
                            fs::directory_iterator()),
              1);
    ASSERT_EQ(tape.Entries().size(), CHistoryTape::kEntriesAfterCompaction);
    EXPECT_EQ(tape.Entries().front(), Entry(101));

    // Up to 1,000 again the file is only appended to; never past it.
    for (int n = 1001; n <= 1100; ++n) {
        ASSERT_TRUE(tape.Append(Entry(n)));
    }
    EXPECT_EQ(Lines(m_path).size(), 1000u);
    EXPECT_EQ(Inode(m_path), compacted);
    // One more makes 1001 again, numbered 101 to 1101, and the newest 900 of those begin at 202.
    // Compacting to 900 leaves room for 100 cheap appends before the next rewrite.
    ASSERT_TRUE(tape.Append(Entry(1101)));
    lines = Lines(m_path);
    ASSERT_EQ(lines.size(), CHistoryTape::kEntriesAfterCompaction);
    EXPECT_EQ(lines.front(), history_file::FormatLine(Entry(202)));

    CHistoryTape restarted(m_path);
    ASSERT_EQ(restarted.Entries().size(), CHistoryTape::kEntriesAfterCompaction);
    EXPECT_EQ(restarted.Entries().back(), Entry(1101));
}

TEST_F(HistoryTapeTest, AFileLongerThanTheLimitShowsItsNewestAndIsCompactedAtTheNextAppend) {
    std::string text;
    for (int n = 0; n < 1200; ++n) {
        text += history_file::FormatLine(Entry(n)) + "\n";
    }
    WriteTape(text);
    CHistoryTape tape(m_path);
    ASSERT_EQ(tape.Entries().size(), CHistoryTape::kMaxEntries);
    // Of the numbers 0 to 1199 the newest 1000 begin at 200.
    EXPECT_EQ(tape.Entries().front(), Entry(200));
    ASSERT_TRUE(tape.Append(Entry(1200)));
    const std::vector<std::string> lines = Lines(m_path);
    ASSERT_EQ(lines.size(), CHistoryTape::kEntriesAfterCompaction);
    // With number 1200 added, the newest 900 are 301 to 1200.
    EXPECT_EQ(lines.front(), history_file::FormatLine(Entry(301)));
}

TEST_F(HistoryTapeTest, DamagedLinesAreSkippedAndTheNextEntryStartsALineOfItsOwn) {
    const std::string good0 = history_file::FormatLine(Entry(0));
    const std::string good1 = history_file::FormatLine(Entry(1));
    // CR LF line ends, empty lines, garbage, binary bytes and a last line cut short by a crash.
    WriteTape(good0 + "\r\n\r\n" + "garbage\n" + std::string("\0\xFF\t\t\t\t\t\n", 8) + good1 +
              "\n" + good1.substr(0, 25));
    CHistoryTape tape(m_path);
    ASSERT_EQ(tape.Entries().size(), 2u);
    EXPECT_EQ(tape.Entries()[0], Entry(0));
    EXPECT_EQ(tape.Entries()[1], Entry(1));
    // The three are the garbage, the binary line and the cut-off end. The empty line is not
    // counted, with or without a CR. The binary line needs its length of 8 given, because it
    // begins with a zero byte.
    EXPECT_EQ(tape.SkippedLines(), 3u);

    // The file ends in the middle of a line. Unless the append starts with a line break, the new
    // entry would be glued to that fragment and lost at the next start.
    ASSERT_TRUE(tape.Append(Entry(2)));
    CHistoryTape restarted(m_path);
    ASSERT_EQ(restarted.Entries().size(), 3u);
    EXPECT_EQ(restarted.Entries()[2], Entry(2));
}

TEST_F(HistoryTapeTest, OfAHugeFileOnlyTheEndIsRead) {
    // The run of x alone is longer than the part that is read, so reading begins inside it. What
    // is left of the run counts as the one skipped line.
    std::string text(CHistoryTape::kMaxFileBytes + 100, 'x');
    text += "\n" + history_file::FormatLine(Entry(7)) + "\n";
    WriteTape(text);
    CHistoryTape tape(m_path);
    ASSERT_EQ(tape.Entries().size(), 1u);
    EXPECT_EQ(tape.Entries()[0], Entry(7));
    EXPECT_EQ(tape.SkippedLines(), 1u);
}

TEST_F(HistoryTapeTest, RemovingAnEntryRewritesTheFileAndClearingRemovesIt) {
    CHistoryTape tape(m_path);
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(tape.Append(Entry(n)));
    }
    ASSERT_TRUE(tape.Remove(1));
    // The index counts from zero in the order of Entries. Three entries are left after the first
    // removal, so 3 is now out of range and nothing changes.
    EXPECT_FALSE(tape.Remove(3));
    const std::vector<std::string> lines = Lines(m_path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], history_file::FormatLine(Entry(0)));
    EXPECT_EQ(lines[1], history_file::FormatLine(Entry(2)));
    EXPECT_EQ(lines[2], history_file::FormatLine(Entry(3)));

    ASSERT_TRUE(tape.Clear());
    EXPECT_TRUE(tape.Entries().empty());
    EXPECT_FALSE(fs::exists(m_path));
    // The tape must stay usable after Clear and make the file anew.
    ASSERT_TRUE(tape.Append(Entry(9)));
    EXPECT_EQ(Lines(m_path), std::vector<std::string>{history_file::FormatLine(Entry(9))});
    // Clearing what is not there succeeds.
    CHistoryTape elsewhere(m_folder + "/none/History.txt");
    EXPECT_TRUE(elsewhere.Clear());
}

TEST_F(HistoryTapeTest, ReloadSeesWhatAnotherProgramDidToTheFile) {
    CHistoryTape tape(m_path);
    ASSERT_TRUE(tape.Append(Entry(0)));
    CHistoryTape other(m_path);
    ASSERT_TRUE(other.Clear());
    // The tape keeps its entries in memory, so a change made through another object is picked up
    // by reading again. A missing file then means an empty tape, not a failure.
    tape.Reload();
    EXPECT_TRUE(tape.Entries().empty());
}

TEST_F(HistoryTapeTest, AnEntryWithoutAResultIsRefused) {
    CHistoryTape tape(m_path);
    // A line with an empty result is refused on reading, so an entry like this would be lost at
    // the next start. It is turned down at once and must leave neither a file nor an entry in
    // memory.
    EXPECT_FALSE(tape.Append(Entry(0, "2+3", "")));
    EXPECT_TRUE(tape.Entries().empty());
    EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(HistoryTapeTest, LongTextsAreCut) {
    CHistoryTape tape(m_path);
    ASSERT_TRUE(tape.Append(Entry(0, std::string(5000, '1'))));
    const std::string& kept = tape.Entries()[0].expression;
    // The three dots count towards the limit, so the text keeps its first kMaxTextLength - 3
    // characters.
    EXPECT_EQ(kept.size(), history_file::kMaxTextLength);
    EXPECT_EQ(kept.substr(kept.size() - 3), "...");
    CHistoryTape restarted(m_path);
    ASSERT_EQ(restarted.Entries().size(), 1u);
    // The text is cut before it is kept in memory, so the running tape and a restarted one show
    // the same entry.
    EXPECT_EQ(restarted.Entries()[0].expression, kept);
}

TEST_F(HistoryTapeTest, AFolderOrAFifoInTheFilesPlaceIsLeftAlone) {
    // Makes a directory with the very name of the tape file.
    fs::create_directories(m_path);
    CHistoryTape folder(m_path);
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_FALSE(folder.Append(Entry(0)));
    EXPECT_TRUE(fs::is_directory(m_path));
    // This removes only an empty directory, so it also relies on the tape having put nothing
    // inside.
    fs::remove(m_path);

    // Opening a FIFO without a reader would wait for ever.
    ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
    CHistoryTape fifo(m_path);
    EXPECT_TRUE(fifo.Entries().empty());
    EXPECT_FALSE(fifo.Append(Entry(0)));
    // Replacing the file by renaming would have swapped the FIFO for a regular file; its type
    // shows that this did not happen.
    EXPECT_EQ(fs::status(m_path).type(), fs::file_type::fifo);
}

}  // namespace
