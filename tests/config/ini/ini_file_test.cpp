#include "config/ini/ini_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const char* name) {
    return std::string(NUMVEX_SOURCE_DIR) + "/tests/fixtures/ini/" + name;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Saves with writes beyond limit bytes refused by the system (a full disk, in effect).
int SaveWithFileSizeLimit(CIniFile* ini, const fs::path& path, rlim_t limit) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit size;
    size.rlim_cur = limit;
    size.rlim_max = limit;
    setrlimit(RLIMIT_FSIZE, &size);
    return ini->Save(path.string());
}

// A process number that was just in use and is free now.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// Saves to path in a child process that the system kills halfway through the write (a file
// larger than the size limit), so the save never gets to its rename.
void SaveKilledHalfway(CIniFile* ini, const fs::path& path) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        struct rlimit size = {8, 8};
        setrlimit(RLIMIT_FSIZE, &size);
        ini->Save(path.string());
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/numvex_ini_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The folder's entries, so tests can tell that no temporary file was left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path m_dir;
};

struct LookupCase {
    const char* file;
    const char* section;
    const char* key;
    int found;
    const char* value;  // the value, or the default "?" when not found
};

TEST_F(IniFileTest, LooksUpWhatTheParserRecorded) {
    const LookupCase cases[] = {
        // Blanks inside the brackets belong to the name.
        {"edge_cases.ini", " Main ", "Inner", 1, "1"},
        {"edge_cases.ini", "Main", "Inner", 0, "?"},
        // Names and keys ignore ASCII case; the first duplicate wins.
        {"edge_cases.ini", "MAIN", "KEY", 1, "a = b"},
        {"edge_cases.ini", "main", "A", 1, "1"},
        {"edge_cases.ini", "main", "a", 1, "1"},
        // No comment syntax: a remark with "=" is a key, one without is ignored.
        {"edge_cases.ini", "main", "; note", 1, "1"},
        {"edge_cases.ini", "main", "no equals sign here", 0, "?"},
        {"edge_cases.ini", "main", "", 0, "?"},
        {"edge_cases.ini", "main", "key_before", 0, "?"},
        {"edge_cases.ini", "main", "Empty", 1, ""},
        {"edge_cases.ini", "main", "Tabbed", 1, "x"},
        {"edge_cases.ini", "Last", "Mixed", 1, "\xD7\xF7\x80"},
        {"edge_cases.ini", "Missing", "A", 0, "?"},
        // Two empty CR LF lines end the file; bare LF files have no empty lines to count.
        {"crlf_two_empty_lines.ini", "First", "A", 1, "1"},
        {"crlf_two_empty_lines.ini", "Second", "B", 0, "?"},
        {"lf_two_empty_lines.ini", "Second", "B", 1, "2"},
        // The first line is never counted, and one empty line does not stop.
        {"crlf_one_empty_line.ini", "Second", "B", 1, "2"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " [" + c.section + "] " + c.key);
        CIniFile ini;
        ASSERT_EQ(ini.Load(Fixture(c.file)), 1);
        std::string value;
        EXPECT_EQ(ini.GetString(&value, c.section, c.key, "?"), c.found);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(IniFileTest, TypedGettersReadValuesAndRenderDefaults) {
    CIniFile ini;
    ASSERT_EQ(ini.Load(Fixture("edge_cases.ini")), 1);

    int n = 0;
    EXPECT_EQ(ini.GetInt(&n, "main", "a", 9), 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ini.GetInt(&n, "main", "Key", 9), 1);  // "a = b" has no leading digits
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ini.GetInt(&n, "main", "missing", -42), 0);
    EXPECT_EQ(n, -42);

    int x = 0;
    int y = 0;
    EXPECT_EQ(ini.GetPoint(&x, &y, "main", "Point", 3, 4), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(ini.GetPoint(&x, &y, "main", "Commas", 3, 4), 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(ini.GetPoint(&x, &y, "main", "Empty", 3, 4), 1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(ini.GetPoint(&x, &y, "main", "missing", 3, 4), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);

    uint32_t colour = 0;
    EXPECT_EQ(ini.GetColor(&colour, "main", "Colour", 0), 1);
    EXPECT_EQ(colour, 0x00FF00FFu);  // blue missing, so -1 cut to 255
    EXPECT_EQ(ini.GetColor(&colour, "main", "missing", 0xAB123456u), 0);
    EXPECT_EQ(colour, 0xAB123456u);  // all 32 bits of the default

    double d = 0;
    EXPECT_EQ(ini.GetDouble(&d, "main", "Double", 7.5), 1);
    EXPECT_EQ(d, 1500.0);
    EXPECT_EQ(ini.GetDouble(&d, "main", "missing", 7.5), 0);
    EXPECT_EQ(d, 7.5);

    // Null arguments: the typed getters leave their output alone.
    n = 123;
    EXPECT_EQ(ini.GetInt(&n, nullptr, "a", 5), 0);
    EXPECT_EQ(ini.GetInt(&n, "main", nullptr, 5), 0);
    EXPECT_EQ(n, 123);
    EXPECT_EQ(ini.GetInt(nullptr, "main", "a", 5), 0);
    std::string s = "old";
    EXPECT_EQ(ini.GetString(&s, nullptr, "a", "def"), 0);
    EXPECT_EQ(s, "def");
}

TEST_F(IniFileTest, NumbersAreReadFromTheirLeadingPart) {
    struct NumberCase {
        const char* value;
        int asInt;
        double asDouble;
    };
    const NumberCase cases[] = {
        {"12abc", 12, 12.0},
        {"  -7", -7, -7.0},
        {"+3.75", 3, 3.75},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"99999999999", INT_MAX, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999.0},
        {".5", 0, 0.5},
        {"2e", 2, 2.0},
        {"1.25E-2,", 1, 0.0125},
        {"0x10", 0, 0.0},
        {"inf", 0, 0.0},
        {"nan", 0, 0.0},
        {"1e400", 1, HUGE_VAL},
    };
    std::string text = "[N]\r\n";
    for (size_t i = 0; i < std::size(cases); ++i) {
        text += "K" + std::to_string(i) + "=" + cases[i].value + "\r\n";
    }
    WriteBytes(m_dir / "numbers.ini", text);
    CIniFile ini;
    ASSERT_EQ(ini.Load((m_dir / "numbers.ini").string()), 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].value);
        const std::string key = "K" + std::to_string(i);
        int n = -5;
        double d = -5;
        EXPECT_EQ(ini.GetInt(&n, "N", key.c_str(), 0), 1);
        EXPECT_EQ(ini.GetDouble(&d, "N", key.c_str(), 0), 1);
        EXPECT_EQ(n, cases[i].asInt);
        EXPECT_DOUBLE_EQ(d, cases[i].asDouble);
    }
}

TEST_F(IniFileTest, CapacitiesCutWhatDoesNotFit) {
    std::string text = "[Keys]\r\n";
    for (int i = 1; i <= 83; ++i) {
        text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    }
    text += "[Long]\r\n";
    text += std::string(60, 'k') + "=v\r\n";            // key cut to 39 bytes
    text += "Value=" + std::string(300, 'x') + "\r\n";  // line cut to 255 bytes
    for (int i = 0; i < 130; ++i) {
        text += "[S" + std::to_string(i) + "]\r\nName=" + std::to_string(i) + "\r\n";
    }
    WriteBytes(m_dir / "big.ini", text);

    CIniFile ini;
    ASSERT_EQ(ini.Load((m_dir / "big.ini").string()), 1);
    const int keys = ini.FindSection("Keys");
    EXPECT_EQ(ini.FindKey(keys, "K82"), 81);
    EXPECT_EQ(ini.FindKey(keys, "K83"), -1);

    std::string value;
    EXPECT_EQ(ini.GetString(&value, "Long", std::string(39, 'k').c_str(), ""), 1);
    EXPECT_EQ(value, "v");
    EXPECT_EQ(ini.GetString(&value, "Long", "Value", ""), 1);
    EXPECT_EQ(value, std::string(255 - 6, 'x'));

    // 125 sections at most: later headers are not recorded and their keys go to the last one.
    EXPECT_EQ(ini.SectionCount(), CIniFile::kMaxSections);
    EXPECT_EQ(ini.FindSection("S122"), 124);
    EXPECT_EQ(ini.FindSection("S123"), -1);
    const int last = ini.FindSection("S122");
    EXPECT_EQ(ini.FindKey(last, "Name"), 0);
    int name = 0;
    EXPECT_EQ(ini.GetInt(&name, "S122", "Name", -1), 1);
    EXPECT_EQ(name, 122);
    EXPECT_EQ(ini.FindKey(last, "[S123]"), -1);

    // Index checks of FindKey.
    EXPECT_EQ(ini.FindKey(-1, "Name"), -1);
    EXPECT_EQ(ini.FindKey(ini.SectionCount(), "Name"), -1);
}

TEST_F(IniFileTest, ReadsOnlyTheFirst30000BytesAndStopsAtAZeroByte) {
    std::string text;
    for (int i = 0; text.size() < 29960; ++i) {
        text += i % 50 == 0 ? "[Big]\r\n" : "Key=0123456789\r\n";
    }
    // The line that crosses byte 30,000 keeps the bytes that were read.
    text += "[Cut]\r\n";
    const size_t valueStart = text.size() + 4;
    text += "Cut=" + std::string(100, 'v') + "\r\nAfter=1\r\n";
    text += std::string(40000 - text.size(), '\n');
    WriteBytes(m_dir / "long.ini", text);

    CIniFile ini;
    ASSERT_EQ(ini.Load((m_dir / "long.ini").string()), 1);
    std::string value;
    EXPECT_EQ(ini.GetString(&value, "Cut", "Cut", ""), 1);
    EXPECT_EQ(value, std::string(CIniFile::kReadLimit - valueStart, 'v'));
    EXPECT_EQ(ini.GetString(&value, "Cut", "After", ""), 0);

    WriteBytes(m_dir / "zero.ini", std::string("[Z]\r\nA=1\r\n\0B=2\r\n", 16));
    ASSERT_EQ(ini.Load((m_dir / "zero.ini").string()), 1);
    EXPECT_EQ(ini.GetString(&value, "Z", "A", ""), 1);
    EXPECT_EQ(ini.GetString(&value, "Z", "B", ""), 0);
}

// An answer judged before it is written as a file must be read exactly as the file would be.
TEST_F(IniFileTest, TextIsReadAsAFileOfTheSameBytes) {
    std::string longText;
    for (int i = 0; longText.size() < 31000; ++i) {
        longText += i % 40 == 0 ? "[S" + std::to_string(i) + "]\r\n" : "Key=0123456789\r\n";
    }
    const std::string texts[] = {
        ReadBytes(Fixture("edge_cases.ini")),
        longText,
        std::string("[Z]\r\nA=1\r\n\0B=2\r\n", 16),
        "; head\r\n\r\n\r\n[Conversions]\r\nEUR=2\r\n",
        "[A]\nx=1\n\n\n[B]\ny=2\n",
        "",
    };
    int n = 0;
    for (const std::string& text : texts) {
        const fs::path file = m_dir / ("text" + std::to_string(n) + ".ini");
        WriteBytes(file, text);
        CIniFile fromFile;
        ASSERT_EQ(fromFile.Load(file.string()), 1);
        CIniFile fromText;
        // A table read before is replaced, as by Load.
        ASSERT_EQ(fromText.Load(Fixture("edge_cases.ini")), 1);
        EXPECT_EQ(fromText.LoadText(text), 1);
        ASSERT_EQ(fromFile.Save((m_dir / "file.out").string()), 1);
        ASSERT_EQ(fromText.Save((m_dir / "text.out").string()), 1);
        EXPECT_EQ(ReadBytes(m_dir / "text.out"), ReadBytes(m_dir / "file.out")) << "text " << n;
        EXPECT_EQ(fromText.SectionCount(), fromFile.SectionCount()) << "text " << n;
        ++n;
    }
}

TEST_F(IniFileTest, FailedLoadKeepsThePreviousTable) {
    CIniFile ini;
    ASSERT_EQ(ini.Load(Fixture("edge_cases.ini")), 1);
    EXPECT_EQ(ini.Load((m_dir / "missing.ini").string()), 0);
    EXPECT_EQ(ini.Load(m_dir.string()), 0);  // a folder opens but cannot be read
    std::string value;
    EXPECT_EQ(ini.GetString(&value, "main", "Key", ""), 1);
    EXPECT_EQ(value, "a = b");
}

TEST_F(IniFileTest, OnlyARegularFileIsReadAndNothingElseHoldsTheLoad) {
    CIniFile ini;
    ASSERT_EQ(ini.Load(Fixture("edge_cases.ini")), 1);
    const fs::path fifo = m_dir / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // In a child with an alarm: a load that waited for a writer would never come back.
    EXPECT_EXIT(
        {
            alarm(20);
            std::exit(ini.Load(fifo.string()) == 0 && ini.Load("/dev/null") == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ini.Load(fifo.string()), 0);
    std::string value;
    EXPECT_EQ(ini.GetString(&value, "main", "Key", ""), 1);

    // A link to a regular file is read as the file.
    fs::create_symlink(Fixture("edge_cases.ini"), m_dir / "link.ini");
    CIniFile linked;
    EXPECT_EQ(linked.Load((m_dir / "link.ini").string()), 1);
    EXPECT_EQ(linked.GetString(&value, "main", "Key", ""), 1);
}

TEST_F(IniFileTest, LeftoversOfAKilledSaveAreRemovedAndNothingElse) {
    CIniFile ini;
    ASSERT_EQ(ini.Load(Fixture("edge_cases.ini")), 1);
    const fs::path skin = m_dir / "default.ini";
    WriteBytes(skin, "the user's skin");
    SaveKilledHalfway(&ini, skin);
    ASSERT_EQ(Entries().size(), 2u);  // the skin and what the killed save left beside it

    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getppid());
    const std::vector<std::string> removed = {"other.ini.tmp" + dead + "_0",
                                              "x.tmp" + dead + "_99"};
    const std::vector<std::string> kept = {
        "notes.ini.tmp" + alive + "_0",     // its save may still be under way
        "default.ini.tmp" + dead + "_100",  // an attempt number Save never uses
        "default.ini.tmp" + dead,
        "default.ini.tmp" + dead + "_0.bak",
        "default.ini.tmp0" + dead + "_1",
        "default.ini.tmp" + dead + "_01",
        "default.ini.tmp_0",
        ".tmp" + dead + "_0",
        "default.ini.tmp" + dead + "x_0",
        "notes.tmp",
    };
    for (const std::string& name : removed) {
        WriteBytes(m_dir / name, "left");
    }
    for (const std::string& name : kept) {
        WriteBytes(m_dir / name, "kept");
    }
    // Not a regular file: a folder and a link of the same pattern stay too.
    fs::create_directory(m_dir / ("dir.ini.tmp" + dead + "_0"));
    fs::create_symlink(skin, m_dir / ("link.ini.tmp" + dead + "_0"));

    EXPECT_EQ(CIniFile::RemoveLeftoverTemporaries(m_dir.string()), 3);
    std::vector<std::string> expected = kept;
    expected.push_back("default.ini");
    expected.push_back("dir.ini.tmp" + dead + "_0");
    expected.push_back("link.ini.tmp" + dead + "_0");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(ReadBytes(skin), "the user's skin");
    EXPECT_EQ(CIniFile::RemoveLeftoverTemporaries((m_dir / "absent").string()), 0);
}

TEST_F(IniFileTest, RoundTripKeepsOrderAndValues) {
    CIniFile ini;
    ASSERT_EQ(ini.Load(Fixture("edge_cases.ini")), 1);
    EXPECT_EQ(ini.SetString("MAIN", "KEY", "new value"), 1);
    EXPECT_EQ(ini.SetString("main", "NotThere", "x"), 0);
    EXPECT_EQ(ini.SetString("Nowhere", "A", "x"), 0);
    EXPECT_EQ(ini.SetString(nullptr, "A", "x"), 0);
    EXPECT_EQ(ini.SetString("main", "A", nullptr), 0);
    const fs::path saved = m_dir / "saved.ini";
    ASSERT_EQ(ini.Save(saved.string()), 1);

    // The caller's spelling of the key replaces the stored one; ignored lines are gone.
    EXPECT_EQ(ReadBytes(saved),
              "[ Main ]\r\nInner=1\r\n\r\n"
              "[main]\r\nKEY=new value\r\n; note=1\r\nA=1\r\na=2\r\nPoint=10\r\n"
              "Colour=255,0\r\nCommas=,,7,,8\r\nEmpty=\r\nDouble=1.5e3x\r\nTabbed=x\r\n\r\n"
              "[Last]\r\nMixed=\xD7\xF7\x80\r\n\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"saved.ini"});

    CIniFile again;
    ASSERT_EQ(again.Load(saved.string()), 1);
    ASSERT_EQ(again.Save((m_dir / "again.ini").string()), 1);
    EXPECT_EQ(ReadBytes(m_dir / "again.ini"), ReadBytes(saved));

    CIniFile empty;
    ASSERT_EQ(empty.Save((m_dir / "empty.ini").string()), 1);
    EXPECT_EQ(ReadBytes(m_dir / "empty.ini"), "");
    EXPECT_EQ(empty.Save(""), 0);
}

TEST_F(IniFileTest, SaveWritesTheWholeTableHoweverLarge) {
    std::string text;
    for (int s = 0; s < 40; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 20; ++k) {
            text += "Key" + std::to_string(k) + "=" + std::string(20, 'a' + k) + "\r\n";
        }
    }
    ASSERT_LT(text.size(), static_cast<size_t>(CIniFile::kReadLimit));
    ASSERT_GT(text.size(), 10000u);
    WriteBytes(m_dir / "in.ini", text);
    CIniFile ini;
    ASSERT_EQ(ini.Load((m_dir / "in.ini").string()), 1);
    ASSERT_EQ(ini.Save((m_dir / "out.ini").string()), 1);
    CIniFile back;
    ASSERT_EQ(back.Load((m_dir / "out.ini").string()), 1);
    EXPECT_EQ(back.SectionCount(), 40);
    std::string value;
    EXPECT_EQ(back.GetString(&value, "Section39", "Key19", ""), 1);
    EXPECT_EQ(value, std::string(20, 'a' + 19));
}

TEST_F(IniFileTest, FailedSaveLeavesTheOldFile) {
    CIniFile ini;
    ASSERT_EQ(ini.Load(Fixture("edge_cases.ini")), 1);
    const fs::path target = m_dir / "skin.ini";
    WriteBytes(target, "old content");

    // A write cut short by the file-size limit, in a child process so the limit stays there.
    EXPECT_EXIT(std::exit(SaveWithFileSizeLimit(&ini, target, 16) == 0 ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"skin.ini"});

    // A target that cannot be replaced (a folder) and a folder that does not exist.
    fs::create_directory(m_dir / "folder.ini");
    EXPECT_EQ(ini.Save((m_dir / "folder.ini").string()), 0);
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.ini"));
    EXPECT_EQ(ini.Save((m_dir / "no" / "such.ini").string()), 0);
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(IniFileTest, SaveReplacesALinkedFileInItsFolder) {
    CIniFile ini;
    ASSERT_EQ(ini.Load(Fixture("crlf_two_empty_lines.ini")), 1);
    fs::create_directory(m_dir / "real");
    WriteBytes(m_dir / "real" / "skin.ini", "old");
    fs::create_symlink(m_dir / "real" / "skin.ini", m_dir / "link.ini");
    ASSERT_EQ(ini.Save((m_dir / "link.ini").string()), 1);
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.ini"));
    EXPECT_EQ(ReadBytes(m_dir / "real" / "skin.ini"), "[First]\r\nA=1\r\n\r\n");
}

}  // namespace
