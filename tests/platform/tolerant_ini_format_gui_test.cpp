// The settings file's reader and writer: what QSettings' own INI format wrote loads to the same
// values, what is written here QSettings reads back to the same values, and a damaged line
// costs that line only.

#include "platform/tolerant_ini_format.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/registry_store_qt.h"

namespace {

// A settings file as the application and its user leave it: QSettings' own text, with the top
// level, the escaped "General" group, memories, the rate server and a group it does not know.
const QByteArray kSettingsFile =
    "[General]\n"
    "TopLevel=kept\n"
    "\n"
    "[%General]\n"
    "IniFile=Blue skin.ini\n"
    "PlaySounds=0\n"
    "Greeting=\"hello, world\"\n"
    "\n"
    "[Currency]\n"
    "RateServer=http://rates.example.invalid/currency.ini\n"
    "UseProxy=1\n"
    "\n"
    "[Memory]\n"
    "Memory1=3.25\n"
    "Memory2=-17\n"
    "Memory5=1e+300\n"
    "\n"
    "[Unknown%20Group]\n"
    "Note=left by a later version\n"
    "List=a, b, c\n";

// The text is copied because QBuffer works on a byte array it may change. A failed read is
// reported but does not stop the test, so the comparison that follows still shows what was lost.
QSettings::SettingsMap ReadText(const QByteArray& text) {
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    EXPECT_TRUE(tolerant_ini::Read(buffer, map));
    return map;
}

QByteArray WriteText(const QSettings::SettingsMap& map) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(tolerant_ini::Write(buffer, map));
    return bytes;
}

// Same keys, and each value of the same type with the same content.
void ExpectSameValues(const QSettings::SettingsMap& actual,
                      const QSettings::SettingsMap& expected) {
    // The map is sorted by key, so both key lists have the same order however the values went in.
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QVariant value = actual.value(it.key());
        // The types are compared on their own because QVariant can call values of different types
        // equal, such as the int 1 and the double 1.0.
        EXPECT_EQ(value.metaType(), it.value().metaType());
        EXPECT_TRUE(value == it.value())
            << value.toString().toStdString() << " vs " << it.value().toString().toStdString();
    }
}

// QSettings' own reader serves as the reference here: the same text goes through it and through
// the tolerant reader, and both maps must match.
class TolerantIniTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A path no QSettings of this process has seen, so its own reader parses the file afresh.
    QString FreshPath() { return m_dir.filePath(QString("settings%1.ini").arg(m_files++)); }

    // What QSettings' own INI reader makes of text.
    QSettings::SettingsMap QtReads(const QByteArray& text) {
        const QString path = FreshPath();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing writes the buffered bytes out, so the reader below finds the whole text on disk.
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        QSettings::SettingsMap map;
        // Keys come with their group in front, as in "Currency/UseProxy", which is the form the
        // tolerant reader uses too.
        for (const QString& key : settings.allKeys()) {
            map.insert(key, settings.value(key));
        }
        return map;
    }

    QTemporaryDir m_dir;
    // Counts up with each path handed out, giving settings0.ini, settings1.ini and so on, so no
    // name comes twice within a test.
    int m_files = 0;
};

TEST_F(TolerantIniTest, AnIntactFileReadsAsQSettingsReadsIt) {
    const QSettings::SettingsMap map = ReadText(kSettingsFile);
    ExpectSameValues(map, QtReads(kSettingsFile));
    EXPECT_EQ(map.value("TopLevel").toString(), "kept");
    // The quotes are dropped and keep the comma inside one text, while the unquoted commas of the
    // next key make a list of three. The escaped group loads as "General", and keys under the
    // plain [General] header load without a group.
    EXPECT_EQ(map.value("General/Greeting").toString(), "hello, world");
    EXPECT_EQ(map.value("Unknown Group/List").toStringList(), QStringList({"a", "b", "c"}));
}

// Twelve damaged lines at six places give 72 files, and each must load the same values as the
// intact one. Some would swallow their neighbour if taken at their word: the backslash ending
// "Memory3=7\" continues a line, and an open quote runs on. The last place is the end of the file,
// where nothing follows.
TEST_F(TolerantIniTest, ADamagedLineCostsThatLineOnly) {
    const QSettings::SettingsMap intact = ReadText(kSettingsFile);
    // Each damaged line, put after the line that opens the file's each part in turn.
    const QByteArray damaged[] = {
        "\"",  "[]", "[unclosed",  "Memory3=7\\", "Key=\"open", "[\"x]",
        "[ ]", "=5", "\"quoted=1", "\\",          "[Memory\\",  "Broken=a\"b\\\"",
    };
    const QByteArray anchors[] = {"TopLevel=kept\n", "[%General]\n",     "PlaySounds=0\n",
                                  "[Memory]\n",      "Memory5=1e+300\n", "List=a, b, c\n"};
    for (const QByteArray& line : damaged) {
        for (const QByteArray& anchor : anchors) {
            SCOPED_TRACE(line.toStdString() + " after " + anchor.trimmed().toStdString());
            QByteArray text = kSettingsFile;
            const qsizetype at = text.indexOf(anchor);
            // A text that is not found gives -1, and the damaged line would then go in at the
            // wrong place.
            ASSERT_GE(at, 0);
            // The insertion point lies just behind the anchor's own line break, so the damage
            // forms a line of its own.
            text.insert(at + anchor.size(), line + "\n");
            const QSettings::SettingsMap map = ReadText(text);
            ExpectSameValues(map, intact);
            // And the next save keeps them all.
            ExpectSameValues(ReadText(WriteText(map)), intact);
        }
    }
}

// The header without its bracket opens no group, so the lines below it still belong to Currency.
// From is already 3 there and the later 5 is ignored; Section is new and is kept as
// Currency/Section. The next whole header, TipCalc, starts a group as usual.
TEST_F(TolerantIniTest, KeysBelowADamagedHeaderCannotOverwriteTheGroupAboveIt) {
    const QSettings::SettingsMap map =
        ReadText("[Currency]\nFrom=3\n[Convertor\nFrom=5\nSection=2\n[TipCalc]\nNumPeople=4\n");
    EXPECT_EQ(map.value("Currency/From").toString(), "3");
    EXPECT_EQ(map.value("Currency/Section").toString(), "2");
    EXPECT_EQ(map.value("TipCalc/NumPeople").toString(), "4");
}

// Covers both directions: text written by QSettings must load here as QSettings loads it, and text
// written here must load the same in both readers.
TEST_F(TolerantIniTest, WhatQSettingsWroteLoadsIdenticallyAndWhatIsWrittenHereItReadsBack) {
    const QString written = FreshPath();
    {
        // The inner scope matters: QSettings saves its pending values when it is destroyed, so the
        // file is complete before it is read below.
        QSettings qt(written, QSettings::IniFormat);
        qt.setValue("top", "level");
        qt.setValue("General/IniFile", QString::fromUtf8("Bl\u00fce \u20ac skin.ini"));
        qt.setValue("General/Number", 42);
        qt.setValue("General/Negative", -7);
        qt.setValue("General/Flag", true);
        qt.setValue("General/Real", 2.5);
        qt.setValue("General/Empty", QString());
        // Spaces at either end survive only if the writer quotes the text, since a reader trims
        // unquoted values.
        qt.setValue("General/Spaces", "  padded  ");
        qt.setValue("General/Punctuation", "a;b,c=d \"quoted\" back\\slash");
        qt.setValue("General/Controls", QString("tab\there\nnew\rline\x01\x1f end"));
        // The characters after the zero, "1b", are hex digits as well, so the escape for the zero
        // must not take them in when it is read back.
        qt.setValue("General/Zero", QString("a") + QChar(0) + "1b");
        // A leading @ marks typed values such as @Rect(1 2 3 4) in QSettings' format, so plain
        // text that starts with one has to be escaped.
        qt.setValue("General/At", "@not a variant");
        // This character lies beyond 16 bits and is held as two QChar units, which must stay
        // together through escaping.
        qt.setValue("General/Emoji", QString::fromUtf8("\xF0\x9F\x98\x80"));
        qt.setValue("General/Sub/Key", "nested");
        qt.setValue("Odd group name/Key with spaces %", "x");
        qt.setValue(QString::fromUtf8("Gr\u00fcn/\u20ac"), "unicode names");
        qt.setValue("Lists/Several", QStringList({"one", " two ", "th,ree", "@four"}));
        qt.setValue("Lists/One", QStringList({"only"}));
        qt.setValue("Lists/None", QStringList());
        qt.setValue("Lists/Mixed", QVariantList({1, QString("two"), QRect(1, 2, 3, 4)}));
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end. Nine covers the eight bytes written out and the literal's closing zero.
        qt.setValue("Binary/Bytes", QByteArray("\x00\x01\xFFtext\x7F", 9));
        qt.setValue("Binary/Rect", QRect(-1, 2, 30, 40));
        qt.setValue("Binary/Size", QSize(5, 6));
        qt.setValue("Binary/Point", QPoint(-7, 8));
        qt.setValue("Binary/When", QDateTime(QDate(2024, 2, 29), QTime(12, 34, 56), Qt::UTC));
        qt.setValue("Binary/Date", QDate(2004, 6, 1));
        qt.setValue("Binary/Invalid", QVariant());
    }
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray qtText = file.readAll();

    // The yardstick is what QSettings reads back, not what was set above: INI text does not keep
    // simple types, so the number 42 returns as the text "42".
    const QSettings::SettingsMap expected = QtReads(qtText);
    // One entry for each setValue call above; a new call needs this number raised. It also keeps
    // the comparisons from passing on two maps that are both short.
    ASSERT_EQ(expected.size(), 27);
    ExpectSameValues(ReadText(qtText), expected);

    const QByteArray ourText = WriteText(ReadText(qtText));
    ExpectSameValues(QtReads(ourText), expected);
    ExpectSameValues(ReadText(ourText), expected);
}

// Follows a damaged file through the store as the application uses it: load, read, change one
// value, save. Every other value must come out as it went in.
TEST_F(TolerantIniTest, TheSettingsStoreReadsAndRewritesADamagedFileKeepingEverythingElse) {
    const QString path = m_dir.filePath("Numvex.conf");
    QByteArray text = kSettingsFile;
    // The lone quote goes directly above PlaySounds, the value read and changed below, so a reader
    // that took it for the start of a quoted text would lose that very line.
    text.insert(text.indexOf("PlaySounds=0\n"), "\"\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    {
        CQtRegistryStore store(path.toStdString());
        std::string server;
        // Starts at -1 so that the 0 expected below can only have come from the file.
        int32_t sounds = -1;
        EXPECT_EQ(
            store.ReadString("SOFTWARE\\Tarnwell\\Numvex\\Currency", "RateServer", &server, 256),
            1);
        EXPECT_EQ(server, "http://rates.example.invalid/currency.ini");
        EXPECT_EQ(store.ReadDword("SOFTWARE\\Tarnwell\\Numvex\\General", "PlaySounds", &sounds), 1);
        EXPECT_EQ(sounds, 0);
        EXPECT_EQ(store.WriteDword("SOFTWARE\\Tarnwell\\Numvex\\General", "PlaySounds", 1), 1);
        EXPECT_EQ(store.Flush(), 1);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QSettings::SettingsMap expected = ReadText(kSettingsFile);
    // The number was written as 1 but is expected as text, because plain INI values load as
    // strings and the comparison checks types too.
    expected.insert("General/PlaySounds", "1");
    ExpectSameValues(ReadText(saved), expected);
    // The damaged line is gone, so the file is whole again for every reader.
    ExpectSameValues(QtReads(saved), expected);
}

}  // namespace
