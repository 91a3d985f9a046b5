/*
 * Checks a settings store that is addressed by registry-style key paths but keeps its values in an
 * INI file. Calls give 1 for success and 0 for failure; texts are code-page bytes and numbers are
 * 32 bits wide. The tests write through one store and read through another, or put raw text in the
 * file first, so what they see has passed through the disk.
 */
#include "platform/registry_store_qt.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr char kGeneral[] = "SOFTWARE\\Tarnwell\\Numvex\\General";
constexpr char kCalculator[] = "SOFTWARE\\Tarnwell\\Numvex\\Calculator";

// Every test gets its own temporary folder, removed with the fixture, so no value leaks from one
// test into the next.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string FileName() const { return m_dir.filePath("Numvex.conf").toStdString(); }

    QByteArray FileText() const {
        QFile file(m_dir.filePath("Numvex.conf"));
        // A file that cannot be opened reads as empty, which makes the checks on its contents
        // fail.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteFileText(const QByteArray& text) const {
        QFile file(m_dir.filePath("Numvex.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir m_dir;
};

TEST_F(RegistryStoreTest, ValuesSurviveIntoTheNextStart) {
    {
        // This store is flushed and then destroyed before the file is looked at, so the second
        // store can only know what was saved.
        CQtRegistryStore store(FileName());
        EXPECT_EQ(store.WriteString(kGeneral, "IniFile", "Blue \x80 skin.ini"), 1);
        EXPECT_EQ(store.WriteDword(kGeneral, "WindowPositionLeft", -1), 1);
        EXPECT_EQ(store.WriteDword(kCalculator, "CalcBase", 16), 1);
        EXPECT_EQ(store.Flush(), 1);
    }
    // Key paths below the application's root become groups; "General" is QSettings' own name
    // for the top level, so it is escaped in the file.
    const QByteArray text = FileText();
    EXPECT_TRUE(text.contains("[%General]")) << text.constData();
    EXPECT_TRUE(text.contains("[Calculator]\nCalcBase=16")) << text.constData();

    CQtRegistryStore store(FileName());
    std::string s;
    int32_t n = 0;
    EXPECT_EQ(store.ReadString(kGeneral, "IniFile", &s, 256), 1);
    EXPECT_EQ(s, "Blue \x80 skin.ini");
    EXPECT_EQ(store.ReadDword(kGeneral, "WindowPositionLeft", &n), 1);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(store.ReadDword(kCalculator, "CalcBase", &n), 1);
    EXPECT_EQ(n, 16);
    // The value's type is not checked for a text, as in the registry.
    EXPECT_EQ(store.ReadString(kCalculator, "CalcBase", &s, 256), 1);
    EXPECT_EQ(s, "16");
    // Another key's value of the same name is a different value.
    EXPECT_EQ(store.ReadDword(kGeneral, "CalcBase", &n), 0);
    EXPECT_EQ(store.ReadDword(kCalculator, "Missing", &n), 0);
}

// The size includes the closing zero: "abcd" needs 5, so 4 is refused and the caller's string
// stays as it was.
TEST_F(RegistryStoreTest, TextsMustFitTheirBuffer) {
    CQtRegistryStore store(FileName());
    ASSERT_EQ(store.WriteString(kGeneral, "Text", "abcd"), 1);
    std::string s = "unchanged";
    EXPECT_EQ(store.ReadString(kGeneral, "Text", &s, 4), 0);  // no room for the zero
    EXPECT_EQ(s, "unchanged");
    EXPECT_EQ(store.ReadString(kGeneral, "Text", &s, 5), 1);
    EXPECT_EQ(s, "abcd");
    // A code-page byte counts as one byte, whatever its size in the file.
    ASSERT_EQ(store.WriteString(kGeneral, "Euro", "\x80\x80\x80"), 1);
    // Three euro signs need 3 bytes and the zero, so 4 is enough, although UTF-8 would take 9
    // bytes for the signs alone.
    EXPECT_EQ(store.ReadString(kGeneral, "Euro", &s, 4), 1);
    EXPECT_EQ(s, "\x80\x80\x80");
}

// Accepted numbers run from -2147483648 to 4294967295. Those above INT32_MAX keep their 32 bits
// and come back negative, so 4294967295 reads as -1; one step beyond either end counts as not
// found.
TEST_F(RegistryStoreTest, OnlyThirtyTwoBitIntegersReadAsDwords) {
    WriteFileText(
        "[Calculator]\n"
        "Plain=42\n"
        "Negative=-2147483648\n"
        "Unsigned=4294967295\n"
        "TooBig=4294967296\n"
        "TooSmall=-2147483649\n"
        "Fraction=1.5\n"
        "Word=abc\n"
        "Empty=\n");
    struct Case {
        const char* name;
        int found;
        int32_t value;
    };
    const Case cases[] = {
        {"Plain", 1, 42},   {"Negative", 1, INT32_MIN}, {"Unsigned", 1, -1}, {"TooBig", 0, 7},
        {"TooSmall", 0, 7}, {"Fraction", 0, 7},         {"Word", 0, 7},      {"Empty", 0, 7},
        {"Absent", 0, 7},
    };
    CQtRegistryStore store(FileName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 7 is a marker: a refused read must leave the caller's variable alone, so it is also
        // the expected value of each case that is not found.
        int32_t n = 7;
        EXPECT_EQ(store.ReadDword(kCalculator, c.name, &n), c.found);
        EXPECT_EQ(n, c.value);
    }
}

}  // namespace
