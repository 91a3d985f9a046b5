/*
 * Tests how the settings travel between the settings file, CAppSettings and the calculator. A test
 * usually stores values in a file, makes a start over it, calls LoadSettings, and then looks at
 * the fields and the calculator; after SaveSettings it reads the file again or makes a second
 * start. Starts share nothing but the file name, so whatever the second one knows has been through
 * the file. Other tests cover missing, unreadable and damaged values, the order of loading and
 * writing, and the bits of ApplyDefaults.
 */
#include "config/app_settings.h"

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "engine/locale_data.h"
#include "platform/registry_store_qt.h"
#include "tests/support/settings_engine.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Goes in front of every key handed to a store, and RecordingStore cuts it off again. The trailing
// backslash is needed because group names are appended directly.
const std::string kRoot = "SOFTWARE\\Tarnwell\\Numvex\\";

using Start = SettingsEngine;

// Holds a temporary folder and the name of the current settings file in it. The helpers open that
// file anew on each call, so they see only what has been written to it.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        UseNewFile();
    }

    // A settings file that no start has seen yet, for each case of a table.
    void UseNewFile() {
        // The counter makes every name new, so values stored for one case of a table cannot fill a
        // gap in the next.
        m_fileName = m_dir.filePath(QString("Numvex%1.conf").arg(m_files++)).toStdString();
    }
    std::string FileName() const { return m_fileName; }

    // Makes a calculator and settings over the current file without loading anything; the test
    // calls LoadSettings itself.
    std::unique_ptr<Start> NewStart() const { return std::make_unique<Start>(FileName()); }

    // Values stored before a start, as a previous run or the user left them.
    void Store(const std::string& key, const std::string& name, int32_t value) const {
        // A store of its own, flushed before it goes, so that the value is in the file before a
        // start opens it.
        CQtRegistryStore store(FileName());
        store.WriteDword(kRoot + key, name, value);
        store.Flush();
    }
    void StoreText(const std::string& key, const std::string& name, const std::string& text) const {
        CQtRegistryStore store(FileName());
        store.WriteString(kRoot + key, name, text);
        store.Flush();
    }
    int32_t Stored(const std::string& key, const std::string& name) const {
        CQtRegistryStore store(FileName());
        // An unlikely starting value, so a failed read is not mistaken for a stored 0.
        int32_t value = -12345;
        EXPECT_EQ(store.ReadDword(kRoot + key, name, &value), 1) << key << "\\" << name;
        return value;
    }
    std::string StoredText(const std::string& key, const std::string& name) const {
        CQtRegistryStore store(FileName());
        std::string text = "<missing>";
        store.ReadString(kRoot + key, name, &text, 1024);
        return text;
    }

    QTemporaryDir m_dir;
    std::string m_fileName;
    int m_files = 0;
};

// Every stored value, in the order SaveSettings writes them.
const std::vector<std::string> kSavedValues = {
    "General\\IniFile",
    "General\\RegionalSettings",
    "General\\RegionalCurrency",
    "General\\ClearType",
    "General\\PlaySounds",
    "General\\Scrolling",
    "General\\KeepHistory",
    "General\\WindowPositionLeft",
    "General\\WindowPositionTop",
    "Menu\\SelectedWindow",
    "Menu\\NumberOfWindows",
    "Menu\\MenuItem0",
    "Menu\\MenuItem1",
    "Menu\\MenuItem2",
    "Menu\\MenuItem3",
    "Menu\\MenuItem4",
    "Menu\\MenuItem5",
    "Menu\\MenuItem6",
    "Menu\\MenuItem7",
    "Menu\\MenuItem8",
    "Currency\\Download_Day",
    "Currency\\Download_Month",
    "Currency\\Download_Year",
    "Currency\\AutoDownload",
    "Currency\\From",
    "Currency\\To",
    "Currency\\FromSelect",
    "Currency\\UseProxy",
    "Currency\\UseConMgr",
    "Currency\\UseWireless",
    "Currency\\RateServer",
    "Currency\\ProxyServer",
    "Convertor\\Section",
    "Convertor\\From",
    "Convertor\\To",
    "Convertor\\FromSelect",
    "TipCalc\\Percentage",
    "TipCalc\\NumPeople",
    "Memory\\Memory1",
    "Memory\\Memory2",
    "Memory\\Memory3",
    "Memory\\Memory4",
    "Memory\\Memory5",
    "Calculator\\CalcBase",
    "Calculator\\Notation",
    "Calculator\\RepeatedEquals",
    "Calculator\\CalcMode",
    "Calculator\\StackSize",
};

// MenuItem has room for more than nine entries, and only the first nine are stored and compared
// here.
std::vector<int> MenuOf(const CAppSettings& s) {
    return std::vector<int>(s.MenuItem.begin(), s.MenuItem.begin() + 9);
}

TEST_F(AppSettingsTest, FirstStartWithNothingStoredTakesEveryDefault) {
    auto start = NewStart();
    start->settings.LoadSettings();
    const CAppSettings& s = start->settings;

    EXPECT_EQ(s.IniFile, "default.ini");
    EXPECT_EQ(s.RegionalSettings, 0);
    EXPECT_EQ(s.RegionalCurrency, 1);
    EXPECT_EQ(s.ClearType, 1);
    EXPECT_EQ(s.PlaySounds, 1);
    EXPECT_EQ(s.Scrolling, 0);
    EXPECT_EQ(s.KeepHistory, 1);
    EXPECT_EQ(s.SelectedWindow, 0);
    EXPECT_EQ(s.NumberOfWindows, 9);
    EXPECT_EQ(MenuOf(s), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.WindowPositionLeft, 0);
    EXPECT_EQ(s.WindowPositionTop, 0);
    // The default download date is 1 June 2004.
    EXPECT_EQ(s.Download_Day, 1);
    EXPECT_EQ(s.Download_Month, 6);
    EXPECT_EQ(s.Download_Year, 2004);
    EXPECT_EQ(s.AutoDownload, 1);
    EXPECT_EQ(s.CurrencyFrom, 0);
    EXPECT_EQ(s.CurrencyTo, 1);
    EXPECT_EQ(s.CurrencyFromSelect, 1);
    EXPECT_EQ(s.UseProxy, 2);
    EXPECT_EQ(s.RateServer, CAppSettings::kDefaultRateServer);
    EXPECT_EQ(s.ProxyServer, "");
    EXPECT_EQ(s.UseConMgr, 1);
    EXPECT_EQ(s.UseWireless, 1);
    EXPECT_EQ(s.ConvertorSection, 0);
    EXPECT_EQ(s.ConvertorFrom, 0);
    EXPECT_EQ(s.ConvertorTo, 1);
    EXPECT_EQ(s.ConvertorFromSelect, 1);
    EXPECT_EQ(s.Percentage, 0);
    EXPECT_EQ(s.NumPeople, 0);

    // LoadSettings also sets up the calculator, which with nothing stored stays in chain mode,
    // base 10, with a stack of four and five empty memories.
    const CCalculator& calc = start->calculator;
    EXPECT_EQ(calc.GetCalcMode(), kModeChain);
    EXPECT_EQ(calc.GetNumberBase(), 10);
    EXPECT_EQ(calc.GetNotation(), 0);
    EXPECT_EQ(calc.GetStackSize(), 4);
    EXPECT_EQ(calc.GetRepeatedEquals(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(calc.IsMemoryInUse(i), 0) << i;
    }
}

TEST_F(AppSettingsTest, MenuEntriesAreReadUpToNumberOfWindows) {
    struct Case {
        int numberOfWindows;
        std::vector<int> stored;  // MenuItem0, MenuItem1, ...
        std::vector<int> expected;
    };
    // NumberOfWindows says how many entries must exist. With 4 announced and only 5 and 7 stored,
    // the third read fails and the two already read are replaced by the defaults as well.
    // NumberOfWindows itself keeps the stored 4.
    const Case cases[] = {
        // A missing entry resets the whole menu.
        {4, {5, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Complete: the listed entries are read, the others stay as they were.
        {4, {5, 7, 12, 2}, {5, 7, 12, 2, 0, 0, 0, 0, 0}},
        {9, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.size());
        UseNewFile();
        Store("Menu", "NumberOfWindows", c.numberOfWindows);
        for (size_t i = 0; i < c.stored.size(); ++i) {
            Store("Menu", "MenuItem" + std::to_string(i), c.stored[i]);
        }
        auto start = NewStart();
        start->settings.LoadSettings();
        EXPECT_EQ(start->settings.NumberOfWindows, c.numberOfWindows);
        EXPECT_EQ(MenuOf(start->settings), c.expected);
    }
}

TEST_F(AppSettingsTest, AMissingDatePartResetsTheWholeDateBeforeLaterPartsApply) {
    struct Case {
        int day, month, year;  // 0: not stored
        int expectedDay, expectedMonth, expectedYear;
    };
    // The parts are read as day, month, year, and a missing one sets all three to 1.6.2004 before
    // reading goes on. For {15, 0, 2005} the 15 is read, the month resets the date, and 2005 then
    // replaces 2004. With the year missing nothing follows the reset, so the full default remains.
    // 70000 keeps its low 16 bits, 4464.
    const Case cases[] = {
        {15, 0, 2005, 1, 6, 2005},  // the missing month also drops the day read before it
        {0, 3, 2005, 1, 3, 2005},   {15, 3, 0, 1, 6, 2004},
        {15, 3, 2005, 15, 3, 2005}, {15, 3, 70000, 15, 3, 70000 & 0xFFFF},  // the parts are 16-bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." +
                     std::to_string(c.year));
        UseNewFile();
        if (c.day != 0) {
            Store("Currency", "Download_Day", c.day);
        }
        if (c.month != 0) {
            Store("Currency", "Download_Month", c.month);
        }
        if (c.year != 0) {
            Store("Currency", "Download_Year", c.year);
        }
        auto start = NewStart();
        start->settings.LoadSettings();
        EXPECT_EQ(start->settings.Download_Day, c.expectedDay);
        EXPECT_EQ(start->settings.Download_Month, c.expectedMonth);
        EXPECT_EQ(start->settings.Download_Year, c.expectedYear);
    }
}

TEST_F(AppSettingsTest, StackSizeOutsideThreeToTwentyKeepsTheStack) {
    // The cases share one file, and each Store replaces the size that the round before saved.
    for (int stored : {2, 25, 7}) {
        SCOPED_TRACE(stored);
        Store("Calculator", "StackSize", stored);
        auto start = NewStart();
        start->settings.LoadSettings();
        const int expected = stored == 7 ? 7 : 4;
        EXPECT_EQ(start->calculator.GetStackSize(), expected);
        start->settings.SaveSettings();
        // The save writes the size in use and not the one that was read, so a stored 2 or 25 is
        // replaced by 4.
        EXPECT_EQ(Stored("Calculator", "StackSize"), expected);
    }
}

TEST_F(AppSettingsTest, MemoriesTravelAsDecimalTextInEveryBase) {
    {
        // The first start ends with this block, and everything after it is read from the file.
        auto start = NewStart();
        start->settings.LoadSettings();
        CCalculator& calc = start->calculator;
        ASSERT_EQ(calc.PressButton(kBtnNumberBase, 16), 1);
        // Two digits of value 15 in base 16 make FF, which is 255.
        ASSERT_EQ(calc.PressButton(kBtnDigit, 15), 1);
        ASSERT_EQ(calc.PressButton(kBtnDigit, 15), 1);
        ASSERT_EQ(calc.PressButton(kBtnMemory, 0), 1);  // store into the first memory
        start->settings.SaveSettings();
    }
    EXPECT_EQ(StoredText("Memory", "Memory1"), "255");
    // A memory that was never used is saved as "0".
    EXPECT_EQ(StoredText("Memory", "Memory2"), "0");
    EXPECT_EQ(Stored("Calculator", "CalcBase"), 16);

    auto next = NewStart();
    next->settings.LoadSettings();
    EXPECT_EQ(next->calculator.GetNumberBase(), 16);
    std::string shown;
    next->calculator.GetMemoryText(&shown, 0);
    // The file holds decimal text whatever the base; only the display follows the base, so 255 is
    // shown as FF again.
    EXPECT_EQ(shown, "FF");
}

TEST_F(AppSettingsTest, LongMemoryTextsAreKeptWholeAndOverlongOnesStartEmpty) {
    const std::string longText = "-1.23456789012345e-300";  // 22 characters
    StoreText("Memory", "Memory1", longText);
    // Thirty-two characters and the closing zero need 33 bytes, one more than there is room for.
    // The text is dropped whole and not cut short, as a shortened number would be a different
    // number.
    StoreText("Memory", "Memory3", std::string(32, '9'));  // no room for the zero
    StoreText("Memory", "Memory4", "42");
    auto start = NewStart();
    start->settings.LoadSettings();
    std::string text;
    start->calculator.GetStoredMemoryText(&text, 0);
    EXPECT_EQ(text, longText);
    // Stored names count from 1 and the calculator's memories from 0, so Memory3 is index 2.
    // Memory4 after it must still be read.
    EXPECT_EQ(start->calculator.IsMemoryInUse(2), 0);
    start->calculator.GetStoredMemoryText(&text, 3);
    EXPECT_EQ(text, "42");

    start->settings.SaveSettings();
    EXPECT_EQ(StoredText("Memory", "Memory1"), longText);
}

TEST_F(AppSettingsTest, UnreadableValuesTakeTheirDefaults) {
    StoreText("General", "IniFile", std::string(256, 's'));  // one byte over the buffer
    // Text where a number is expected and, in the next line, 2 to the power of 32, which does not
    // fit into 32 bits, both count as unreadable.
    StoreText("Menu", "SelectedWindow", "two");
    StoreText("Currency", "UseProxy", "4294967296");
    // A readable value among the others. It differs from the default 1, so it shows that the bad
    // values do not reset their neighbours.
    Store("General", "PlaySounds", 0);
    auto start = NewStart();
    start->settings.LoadSettings();
    EXPECT_EQ(start->settings.IniFile, "default.ini");
    EXPECT_EQ(start->settings.SelectedWindow, 0);
    EXPECT_EQ(start->settings.UseProxy, 2);
    EXPECT_EQ(start->settings.PlaySounds, 0);
}

TEST_F(AppSettingsTest, SaveThenLoadGivesBackEveryValue) {
    auto first = NewStart();
    first->settings.LoadSettings();
    CAppSettings& s = first->settings;
    // Every value set from here on differs from its default, so one that is not saved or not
    // loaded cannot pass unnoticed. \x80 is the euro sign in CP1252 and checks that a byte outside
    // ASCII survives the file.
    s.IniFile = "Blue \x80.ini";
    s.RegionalSettings = 1;
    s.RegionalCurrency = 0;
    s.ClearType = 0;
    s.PlaySounds = 0;
    s.Scrolling = 3;
    s.KeepHistory = 0;
    s.WindowPositionLeft = -1;
    s.WindowPositionTop = 300;
    s.SelectedWindow = 2;
    s.NumberOfWindows = 3;
    s.MenuItem = {};
    for (int i = 0; i < 9; ++i) {
        // Gives 14 down to 6, so the last stored entry, MenuItem8, must read 14 - 8 = 6 below.
        s.MenuItem[i] = 14 - i;
    }
    s.Download_Day = 28;
    s.Download_Month = 2;
    s.Download_Year = 2026;
    s.AutoDownload = 0;
    s.CurrencyFrom = 17;
    s.CurrencyTo = 42;
    s.CurrencyFromSelect = 0;
    s.UseProxy = 1;
    s.ProxyServer = "http://proxy.example.com:3128";
    s.UseConMgr = 0;
    s.UseWireless = 0;
    s.ConvertorSection = 5;
    s.ConvertorFrom = 3;
    s.ConvertorTo = 8;
    s.ConvertorFromSelect = 0;
    s.Percentage = 6;
    s.NumPeople = 3;
    CCalculator& calc = first->calculator;
    calc.SetNotation(2);
    calc.SetRepeatedEquals(0);
    calc.SetStackSize(12);
    // The base is set for the mode the calculator is in, which is still the starting one; the mode
    // itself is never changed in this test.
    calc.SetBaseForMode(8);
    calc.SetMemoryText(0, "3.25");
    calc.SetMemoryText(4, "-7");
    s.SaveSettings();
    // All nine menu entries are written, whatever NumberOfWindows says.
    EXPECT_EQ(Stored("Menu", "MenuItem8"), 6);

    auto second = NewStart();
    second->settings.LoadSettings();
    const CAppSettings& t = second->settings;
    EXPECT_EQ(t.IniFile, s.IniFile);
    EXPECT_EQ(t.RegionalSettings, s.RegionalSettings);
    EXPECT_EQ(t.RegionalCurrency, s.RegionalCurrency);
    EXPECT_EQ(t.ClearType, s.ClearType);
    EXPECT_EQ(t.PlaySounds, s.PlaySounds);
    EXPECT_EQ(t.Scrolling, s.Scrolling);
    EXPECT_EQ(t.KeepHistory, s.KeepHistory);
    EXPECT_EQ(t.WindowPositionLeft, s.WindowPositionLeft);
    EXPECT_EQ(t.WindowPositionTop, s.WindowPositionTop);
    EXPECT_EQ(t.SelectedWindow, s.SelectedWindow);
    EXPECT_EQ(t.NumberOfWindows, s.NumberOfWindows);
    // NumberOfWindows is 3, so a start reads only the first three entries back although nine are
    // in the file.
    EXPECT_EQ(std::vector<int>(t.MenuItem.begin(), t.MenuItem.begin() + 3),
              (std::vector<int>{14, 13, 12}));
    EXPECT_EQ(t.Download_Day, s.Download_Day);
    EXPECT_EQ(t.Download_Month, s.Download_Month);
    EXPECT_EQ(t.Download_Year, s.Download_Year);
    EXPECT_EQ(t.AutoDownload, s.AutoDownload);
    EXPECT_EQ(t.CurrencyFrom, s.CurrencyFrom);
    EXPECT_EQ(t.CurrencyTo, s.CurrencyTo);
    EXPECT_EQ(t.CurrencyFromSelect, s.CurrencyFromSelect);
    EXPECT_EQ(t.UseProxy, s.UseProxy);
    EXPECT_EQ(t.ProxyServer, s.ProxyServer);
    EXPECT_EQ(t.UseConMgr, s.UseConMgr);
    EXPECT_EQ(t.UseWireless, s.UseWireless);
    EXPECT_EQ(t.ConvertorSection, s.ConvertorSection);
    EXPECT_EQ(t.ConvertorFrom, s.ConvertorFrom);
    EXPECT_EQ(t.ConvertorTo, s.ConvertorTo);
    EXPECT_EQ(t.ConvertorFromSelect, s.ConvertorFromSelect);
    EXPECT_EQ(t.Percentage, s.Percentage);
    EXPECT_EQ(t.NumPeople, s.NumPeople);

    const CCalculator& next = second->calculator;
    EXPECT_EQ(next.GetCalcMode(), calc.GetCalcMode());
    EXPECT_EQ(next.GetNumberBase(), 8);
    EXPECT_EQ(next.GetNotation(), 2);
    EXPECT_EQ(next.GetRepeatedEquals(), 0);
    EXPECT_EQ(next.GetStackSize(), 12);
    // All five memories are compared, including the three left unused, which must come back equal
    // after being stored as text.
    for (int i = 0; i < 5; ++i) {
        std::string before;
        std::string after;
        calc.GetStoredMemoryText(&before, i);
        next.GetStoredMemoryText(&after, i);
        EXPECT_EQ(after, before) << "memory " << i;
    }
}

TEST_F(AppSettingsTest, TheCalcModeIsSetAfterTheBaseReachedTheStartingMode) {
    // Each mode keeps a base of its own. LoadSettings applies base 2 while the calculator is still
    // in chain mode and changes to R.P.N. afterwards; the other way round, the 2 would land in the
    // R.P.N. mode.
    Store("Calculator", "CalcBase", 2);
    Store("Calculator", "CalcMode", kModeRpn);
    auto start = NewStart();
    start->settings.LoadSettings();
    EXPECT_EQ(start->calculator.GetCalcMode(), kModeRpn);
    EXPECT_EQ(start->calculator.GetNumberBase(), 10);  // the R.P.N. mode kept its own base
    // Going back to chain mode brings out the base that was loaded.
    start->calculator.SetCalcMode(kModeChain);
    EXPECT_EQ(start->calculator.GetNumberBase(), 2);
}

// Records the order of writes, to check the order in which SaveSettings writes.
class RecordingStore : public IRegistryStore {
public:
    // Reads report failure, so LoadSettings finds nothing stored and takes the defaults.
    int ReadString(const std::string&, const std::string&, std::string*, size_t) override {
        return 0;
    }
    int ReadDword(const std::string&, const std::string&, int32_t*) override { return 0; }
    int WriteString(const std::string& key, const std::string& name, const std::string&) override {
        // Cutting off the root leaves names such as General\IniFile, the form used in
        // kSavedValues.
        writes.push_back(key.substr(kRoot.size()) + "\\" + name);
        return 1;
    }
    int WriteDword(const std::string& key, const std::string& name, int32_t) override {
        writes.push_back(key.substr(kRoot.size()) + "\\" + name);
        return 1;
    }
    int Flush() override { return 1; }

    std::vector<std::string> writes;
};

TEST_F(AppSettingsTest, SaveOrderPutsTheCalculatorLast) {
    auto start = NewStart();
    RecordingStore recorder;
    // These settings write to the recorder but drive the calculator of the start, whose own
    // settings object is not used.
    CAppSettings settings(recorder, start->calculator);
    settings.LoadSettings();
    settings.SaveSettings();
    // Comparing whole lists means that a missing, doubled or additional write fails as well as a
    // wrong order. A new setting therefore needs its place in kSavedValues.
    EXPECT_EQ(recorder.writes, kSavedValues);
}

TEST_F(AppSettingsTest, AfterASaveEveryValueExists) {
    // Two windows are announced without any menu entries, and all nine entries must still exist
    // after the save.
    Store("Menu", "NumberOfWindows", 2);
    auto start = NewStart();
    start->settings.LoadSettings();
    start->settings.SaveSettings();
    CQtRegistryStore store(FileName());
    for (const std::string& value : kSavedValues) {
        // The part before the backslash is the group and the rest is the name. Numbers are read as
        // text here too, since the test only asks whether each value exists.
        const size_t split = value.find('\\');
        std::string text;
        EXPECT_EQ(
            store.ReadString(kRoot + value.substr(0, split), value.substr(split + 1), &text, 1024),
            1)
            << value;
    }
    QFile file(QString::fromStdString(FileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Qt writes a group called General as [%General], because it keeps [General] for keys without
    // a group.
    EXPECT_TRUE(file.readAll().contains("[%General]"));
}

TEST_F(AppSettingsTest, ApplyDefaultsResetsOnlyTheSelectedFields) {
    auto start = NewStart();
    CAppSettings& s = start->settings;
    // Sets fields to values other than their defaults, so that a field which was reset can be told
    // from one left alone. It runs again before each new check.
    const auto scramble = [&s] {
        s.IniFile = "x.ini";
        s.SelectedWindow = 5;
        s.NumberOfWindows = 2;
        // Fills the entries beyond the ninth too, and the check of MenuItem[9] below shows that
        // the menu defaults stop after nine.
        s.MenuItem.fill(13);
        s.Download_Day = 9;
        s.Download_Month = 9;
        s.Download_Year = 1999;
        s.UseProxy = 0;
        s.NumPeople = 4;
    };
    scramble();
    s.ApplyDefaults(CAppSettings::kDefaultSelectedWindow);
    EXPECT_EQ(s.SelectedWindow, 0);
    EXPECT_EQ(s.NumberOfWindows, 2);
    EXPECT_EQ(s.IniFile, "x.ini");

    scramble();
    s.ApplyDefaults(CAppSettings::kDefaultMenuItems | CAppSettings::kDefaultDownloadDate);
    EXPECT_EQ(MenuOf(s), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.MenuItem[9], 13);
    EXPECT_EQ(s.Download_Day, 1);
    EXPECT_EQ(s.Download_Month, 6);
    EXPECT_EQ(s.Download_Year, 2004);
    EXPECT_EQ(s.SelectedWindow, 5);

    // Bits without a field, and values whose default has no bit (UseProxy), stay untouched.
    scramble();
    // None of these bits resets a field checked here, so the call must leave them as they were
    // scrambled.
    s.ApplyDefaults(0x8 | 0x20 | 0x800000 | 0x80000000u);
    EXPECT_EQ(s.IniFile, "x.ini");
    EXPECT_EQ(s.SelectedWindow, 5);
    EXPECT_EQ(s.UseProxy, 0);
    EXPECT_EQ(s.NumPeople, 4);
    // With every bit set, NumPeople and IniFile return to their defaults, but UseProxy stays 0 and
    // does not become 2, since no bit stands for it.
    s.ApplyDefaults(0xFFFFFFFFu);
    EXPECT_EQ(s.UseProxy, 0);
    EXPECT_EQ(s.NumPeople, 0);
    EXPECT_EQ(s.IniFile, "default.ini");
}

}  // namespace

namespace {

// A start and an exit over a settings file that holds one damaged line: every other value and
// group is read, and the save writes them all back.
class DamagedSettingsFileTest : public AppSettingsTest,
                                public ::testing::WithParamInterface<const char*> {};

// Runs once for each damaged line listed at the end of the file. It loads, checks, saves, and then
// reads the file directly.
TEST_P(DamagedSettingsFileTest, ADamagedLineCostsThatLineOnly) {
    const QByteArray damaged = GetParam();
    {
        QFile file(QString::fromStdString(FileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The damaged line stands inside the first group, with IniFile before it and PlaySounds
        // after it. PlaySounds=0 differs from its default, so it would show if the line swallowed
        // the next one or closed the group.
        file.write("[%General]\nIniFile=Blue.ini\n" + damaged +
                   "\nPlaySounds=0\n\n"
                   "[Currency]\nRateServer=http://rates.example.invalid/currency.ini\n"
                   "UseProxy=1\n\n"
                   "[Memory]\nMemory1=3.25\nMemory4=-17\n\n"
                   "[Plugins]\nEnabled=yes\n");
    }
    {
        auto start = NewStart();
        start->settings.LoadSettings();
        EXPECT_EQ(start->settings.IniFile, "Blue.ini");
        EXPECT_EQ(start->settings.PlaySounds, 0);
        EXPECT_EQ(start->settings.RateServer, "http://rates.example.invalid/currency.ini");
        EXPECT_EQ(start->settings.UseProxy, 1);
        std::string memory;
        // Index 3 is Memory4, in a group two headings below the damage.
        start->calculator.GetStoredMemoryText(&memory, 3);
        EXPECT_EQ(memory, "-17");
        start->settings.SaveSettings();
    }
    EXPECT_EQ(StoredText("General", "IniFile"), "Blue.ini");
    EXPECT_EQ(Stored("General", "PlaySounds"), 0);
    EXPECT_EQ(StoredText("Currency", "RateServer"), "http://rates.example.invalid/currency.ini");
    EXPECT_EQ(StoredText("Memory", "Memory1"), "3.25");
    EXPECT_EQ(StoredText("Memory", "Memory4"), "-17");
    // A group this version does not know is the user's too.
    EXPECT_EQ(StoredText("Plugins", "Enabled"), "yes");
}

// The lines are a quote that is never closed, a group heading without a name, a heading without
// its bracket, and a value ending in a backslash, which could draw in the line after it.
INSTANTIATE_TEST_SUITE_P(OneDamagedLine, DamagedSettingsFileTest,
                         ::testing::Values("\"", "[]", "[unclosed", "Theme=dark\\"));

}  // namespace
