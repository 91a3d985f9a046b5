/*
 * Lets QSettings keep its values in INI text, through Read and Write, which Format registers. Read
 * takes one physical line at a time: Scan finds its comment, its '=' and any damage, then
 * UnescapedKey and UnescapeValue decode the two sides, and TextToVariant or ListToVariant makes
 * the value. Write goes the opposite way, from VariantToText through AppendEscapedText or
 * AppendEscapedList. The two directions must stay matched: an escape or "@" form that is written
 * has to be one the reading half understands.
 */
#include "platform/tolerant_ini_format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QVariant>

namespace tolerant_ini {

namespace {

constexpr char kEndOfLine = '\n';

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char HexDigitUpper(unsigned value) {
    return "0123456789ABCDEF"[value & 0xF];
}

// --- Keys: letters, digits, '_', '-' and '.' stand as they are, '/' becomes '\', every other
// character is written as %XX (up to U+00FF) or %UXXXX.

void AppendEscapedKey(const QString& key, QByteArray* out) {
    // Works on UTF-16 units: U+00E9 becomes "%E9", U+20AC becomes "%U20AC", and a character beyond
    // U+FFFF becomes two "%U" escapes, which UnescapedKey joins again by appending both units.
    for (const QChar qch : key) {
        unsigned ch = qch.unicode();
        if (ch == '/') {
            *out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                   (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.') {
            *out += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            *out += '%';
            *out += HexDigitUpper(ch >> 4);
            *out += HexDigitUpper(ch);
        } else {
            *out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                *out += HexDigitUpper(ch >> shift);
            }
        }
    }
}

QString UnescapedKey(QByteArrayView bytes) {
    // AppendEscapedKey leaves pure ASCII, but a key typed by hand may hold UTF-8, so the bytes are
    // decoded before the escapes are looked at.
    const QString decoded = QString::fromUtf8(bytes);
    QString key;
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar ch = decoded.at(i);
        if (ch == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == decoded.size() - 1) {
            key += ch;
            ++i;
            continue;
        }
        const bool wide = decoded.at(i + 1) == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        // With too few characters left, ok stays false, just as it does for digits that aren't
        // hex: "%4" at the end and "%zz" both stay as written.
        const ushort code =
            first + digits <= decoded.size() ? decoded.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            // Not an escape after all: the '%' stands for itself.
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

// --- Values as text: what the "@" forms stand for.

QStringList SplitArguments(const QString& text, qsizetype open) {
    // open is the index of the opening bracket. A blank or ')' closes an item, so "@Rect(1 2 30
    // 40)" with open 5 gives four items, and "@Size()" gives one empty item, which fails the
    // caller's count.
    QStringList arguments;
    QString item;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u')' || c == u' ') {
            arguments.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    return arguments;
}

QVariant FromStream(const QString& text, qsizetype offset, QDataStream::Version version) {
    // Latin-1 turns each character back into the byte it was written from. The closing ')' is
    // still at the end, but the stream stops reading once the value is complete.
    QByteArray bytes = QStringView(text).sliced(offset).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    // Has to be the version VariantToText wrote with: 4.0 for "@Variant(", 5.6 for "@DateTime(".
    stream.setVersion(version);
    QVariant result;
    stream >> result;
    return result;
}

// Text that begins with '@' but matches no form, or has the wrong number of arguments, falls
// through to the end and comes back as plain text.
QVariant TextToVariant(const QString& text) {
    if (!text.startsWith(u'@')) {
        return QVariant(text);
    }
    if (text.endsWith(u')')) {
        if (text.startsWith(QLatin1String("@ByteArray("))) {
            return QVariant(QStringView(text).sliced(11).chopped(1).toLatin1());
        }
        if (text.startsWith(QLatin1String("@String("))) {
            return QVariant(QStringView(text).sliced(8).chopped(1).toString());
        }
        if (text.startsWith(QLatin1String("@Variant("))) {
            return FromStream(text, 9, QDataStream::Qt_4_0);
        }
        if (text.startsWith(QLatin1String("@DateTime("))) {
            return FromStream(text, 10, QDataStream::Qt_5_6);
        }
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = SplitArguments(text, 5);
            if (a.size() == 4) {
                return QVariant(QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()));
            }
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList a = SplitArguments(text, 5);
            if (a.size() == 2) {
                return QVariant(QSize(a[0].toInt(), a[1].toInt()));
            }
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList a = SplitArguments(text, 6);
            if (a.size() == 2) {
                return QVariant(QPoint(a[0].toInt(), a[1].toInt()));
            }
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    // Undoes the doubling in VariantToText: "@@home" is the text "@home".
    if (text.startsWith(QLatin1String("@@"))) {
        return QVariant(text.sliced(1));
    }
    return QVariant(text);
}

QVariant ListToVariant(const QStringList& items) {
    QStringList plain = items;
    for (QString& item : plain) {
        if (!item.startsWith(u'@')) {
            continue;
        }
        if (item.size() < 2 || item.at(1) != u'@') {
            // One "@" form makes the whole list a list of values.
            QVariantList values;
            // Goes over items, not plain, because plain may already have lost a leading '@' that
            // TextToVariant has to see.
            for (const QString& each : items) {
                values.append(TextToVariant(each));
            }
            return values;
        }
        item.remove(0, 1);
    }
    return plain;
}

QString VariantToText(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::UnknownType:
            return QStringLiteral("@Invalid()");
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return QLatin1String("@ByteArray(") + QLatin1String(bytes) + u')';
        }
        // These are written as bare text and lose their type: the number 42 is read back as the
        // string "42".
        case QMetaType::QKeySequence:
        case QMetaType::QString:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Bool:
        case QMetaType::Float:
        case QMetaType::Double: {
            QString text = value.toString();
            // Tested before the '@' rule: the "@String(" wrapper already shields a leading '@', so
            // such a text needs no doubling.
            if (text.contains(QChar::Null)) {
                return QLatin1String("@String(") + text + u')';
            }
            // A second '@' keeps a user's text such as "@Size(1 2)" from being read back as a
            // typed value.
            if (text.startsWith(u'@')) {
                text.prepend(u'@');
            }
            return text;
        }
        case QMetaType::QRect: {
            const QRect r = value.toRect();
            return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
        }
        case QMetaType::QSize: {
            const QSize s = value.toSize();
            return QString::asprintf("@Size(%d %d)", s.width(), s.height());
        }
        case QMetaType::QPoint: {
            const QPoint p = value.toPoint();
            return QString::asprintf("@Point(%d %d)", p.x(), p.y());
        }
        default:
            break;
    }
    // Types without a text form are streamed whole. The stream versions are part of the file
    // format: changing one can make FromStream misread values already stored.
    const bool dateTime = value.metaType().id() == QMetaType::QDateTime;
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        stream << value;
    }
    return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QLatin1String(bytes) + u')';
}

// --- Values on the line: escapes, quotes and comma-separated lists.

void AppendEscapedText(const QString& text, QByteArray* out) {
    // The binary forms are Latin-1 bytes and written as escapes; everything else as UTF-8.
    const bool binary = text.startsWith(QLatin1String("@ByteArray(")) ||
                        text.startsWith(QLatin1String("@Variant(")) ||
                        text.startsWith(QLatin1String("@DateTime("));
    const qsizetype start = out->size();
    bool needsQuotes = false;
    // After "\0" or "\x.." a following hex digit would be read as part of the escape.
    bool escapeHexDigit = false;
    // Lives outside the loop because it is fed one UTF-16 unit at a time and must remember the
    // first half of a surrogate pair until the second arrives.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qch : text) {
        const unsigned ch = qch.unicode();
        // Outside quotes, ';' would cut the line off as a comment and ',' would split the text
        // into a list.
        if (ch == ';' || ch == ',' || ch == '=') {
            needsQuotes = true;
        }
        // U+0001 followed by 'b' is written "\x1\x62"; as "\x1b" it would be read back as U+001B.
        // The flag stays set, because the new escape is open-ended too. The 0x80 test keeps the
        // cast from turning U+0141 into 'A'.
        if (escapeHexDigit && ch < 0x80 && HexValue(static_cast<char>(ch)) >= 0) {
            *out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (ch) {
            case '\0':
                *out += "\\0";
                escapeHexDigit = true;
                break;
            case '\a':
                *out += "\\a";
                break;
            case '\b':
                *out += "\\b";
                break;
            case '\f':
                *out += "\\f";
                break;
            case '\n':
                *out += "\\n";
                break;
            case '\r':
                *out += "\\r";
                break;
            case '\t':
                *out += "\\t";
                break;
            case '\v':
                *out += "\\v";
                break;
            case '"':
            case '\\':
                *out += '\\';
                *out += static_cast<char>(ch);
                break;
            default:
                // In the binary forms, bytes from 0x7F up are escaped because the reader decodes
                // bare text as UTF-8, which a lone Latin-1 byte would break.
                if (ch <= 0x1F || (ch >= 0x7F && binary)) {
                    *out += "\\x" + QByteArray::number(ch, 16);
                    escapeHexDigit = true;
                } else if (binary) {
                    *out += static_cast<char>(ch);
                } else {
                    *out += QByteArray(toUtf8(QStringView(&qch, 1)));
                }
        }
    }
    // UnescapeValue drops unquoted blanks at both ends, so a blank there forces quotes too. The
    // size test keeps at() off an empty text.
    if (needsQuotes ||
        (start < out->size() && (out->at(start) == ' ' || out->at(out->size() - 1) == ' '))) {
        out->insert(start, '"');
        *out += '"';
    }
}

void AppendEscapedList(const QStringList& items, QByteArray* out) {
    if (items.isEmpty()) {
        // An empty list reads back as no value, which converts to an empty list.
        *out += "@Invalid()";
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i != 0) {
            *out += ", ";
        }
        AppendEscapedText(items.at(i), out);
    }
}

// Gives 0 when the character has no one-letter escape. That can't clash with a real NUL, as "\0"
// takes the octal path in UnescapeValue.
char SimpleEscape(char c) {
    switch (c) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        case '"':
        case '?':
        case '\'':
        case '\\':
            return c;
        default:
            return 0;
    }
}

// The value after '=': one text, or a list when an unquoted comma separates items. Answers
// whether it is a list.
bool UnescapeValue(QByteArrayView bytes, QString* text, QStringList* list) {
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    QString current;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;  // the current item had quotes: its blanks are its own
    bool chopAtEnd = true;
    qsizetype chopLimit = 0;  // blanks before this index came from escapes or quotes
    auto skipBlanks = [&] {
        while (i < n && IsBlank(bytes[i])) {
            ++i;
        }
    };
    auto chopBlanks = [&] {
        while (current.size() > chopLimit && (current.back() == u' ' || current.back() == u'\t')) {
            current.chop(1);
        }
    };
    // A numeric escape: digits of the given base for as long as they come, kept to 16 bits.
    auto numericEscape = [&](int base, unsigned value) {
        while (i < n) {
            const int digit = base == 16
                                  ? HexValue(bytes[i])
                                  : (bytes[i] >= '0' && bytes[i] <= '7' ? bytes[i] - '0' : -1);
            if (digit < 0) {
                break;
            }
            value = (value * base + static_cast<unsigned>(digit)) & 0xFFFF;
            ++i;
        }
        current += QChar(static_cast<ushort>(value));
        // An escape that closes the value may itself stand for a blank, as "\x20" does, and must
        // survive the final chop.
        chopAtEnd = i < n;
    };

    skipBlanks();
    while (i < n && chopAtEnd) {
        const char c = bytes[i];
        if (c == '\\') {
            ++i;
            if (i >= n) {
                chopAtEnd = false;
                break;
            }
            const char escaped = bytes[i++];
            if (const char simple = SimpleEscape(escaped)) {
                current += QLatin1Char(simple);
            } else if (escaped == 'x') {
                if (i >= n) {
                    chopAtEnd = false;
                    break;
                }
                if (HexValue(bytes[i]) >= 0) {
                    numericEscape(16, 0);
                }
            } else if (escaped >= '0' && escaped <= '7') {
                // The first digit is already consumed, so it goes in as the start value: "\101"
                // runs 1, 8, 65, which is 'A'.
                numericEscape(8, static_cast<unsigned>(escaped - '0'));
            }
            // Any other escaped character is dropped.
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // Blanks between a closing quote and the next comma are layout and are skipped, while
            // those inside the quotes stay.
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (c == ',' && !inQuotes) {
            // Without quotes the blanks before the comma go as well: "a , b" gives "a" and "b".
            if (!quoted) {
                chopBlanks();
            }
            isList = true;
            list->append(current);
            current.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            // The run starts one past i so that a comma inside quotes, which also lands here, is
            // taken as text and the loop moves on. Decoding a whole run keeps multi-byte
            // characters together; the three stop characters are ASCII and can't occur inside one.
            qsizetype j = i + 1;
            while (j < n && bytes[j] != '\\' && bytes[j] != '"' && bytes[j] != ',') {
                ++j;
            }
            current += QString(fromUtf8.decode(bytes.sliced(i, j - i)));
            i = j;
        }
    }
    if (chopAtEnd && !quoted) {
        chopBlanks();
    }
    // The last item has no comma after it, so it is added here; "a," thus gives "a" and an empty
    // item.
    if (isList) {
        list->append(current);
    } else {
        *text = current;
    }
    return isList;
}

// --- Lines.

struct ScannedLine {
    QByteArrayView text;  // up to a comment, if any
    // Index of the separating '=' within text, or -1 while none was found.
    qsizetype equals = -1;
    bool damaged = false;  // it would run on into the next line
};

// A line as the file's grammar reads it: an unquoted ';' starts a comment, '\' takes the
// character after it, '=' outside quotes separates key and value. A quote left open or a
// '\' at the end would carry the line on into the next one: such a line is damaged.
ScannedLine Scan(QByteArrayView line) {
    ScannedLine scanned;
    scanned.text = line;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (i + 1 >= line.size()) {
                scanned.damaged = true;
                return scanned;
            }
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '=' && !inQuotes && scanned.equals < 0) {
            scanned.equals = i;
        } else if (c == ';' && !inQuotes) {
            // Quotes are closed here and any equals found lies before i, so the line counts as
            // whole and equals stays valid within text.
            scanned.text = line.first(i);
            return scanned;
        }
    }
    scanned.damaged = inQuotes;
    return scanned;
}

// The group prefix a header line opens ("" for the top level, "Name/" otherwise); false when
// the header is damaged (no closing bracket, or no name).
bool HeaderPrefix(QByteArrayView line, QString* prefix) {
    const qsizetype close = line.indexOf(']');
    if (close < 0) {
        return false;
    }
    // The caller passes a line that starts with '[', so close is at least 1 and "[]" gives an
    // empty name.
    const QByteArrayView name = line.sliced(1, close - 1).trimmed();
    if (name.isEmpty()) {
        return false;
    }
    // A bare "General" means the top level. A real group of that name is marked with '%':
    // "[%General]" opens "General/".
    if (name.compare("general", Qt::CaseInsensitive) == 0) {
        prefix->clear();
    } else if (name.compare("%general", Qt::CaseInsensitive) == 0) {
        *prefix = QString::fromLatin1(name.sliced(1)) + u'/';
    } else {
        *prefix = UnescapedKey(name) + u'/';
    }
    return true;
}

}  // namespace

bool Read(QIODevice& device, QSettings::SettingsMap& map) {
    QByteArray data = device.readAll();
    // A UTF-8 byte order mark would otherwise stick to the first line and hide its '[' or become
    // part of its key.
    if (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
    }
    // The lines and keys below are views into data, so it must not change from here on.
    const QByteArrayView all(data);
    QString prefix;
    // Below a damaged header the keys stay in the group above it, but cannot overwrite what
    // that group holds: they most likely belong to another group.
    bool belowDamagedHeader = false;
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        // Either character ends a line, so "\r\n" yields an extra empty line, which is skipped
        // below.
        while (end < all.size() && all[end] != '\n' && all[end] != '\r') {
            ++end;
        }
        QByteArrayView line = all.sliced(pos, end - pos);
        pos = end + 1;
        qsizetype lead = 0;
        while (lead < line.size() && IsBlank(line[lead])) {
            ++lead;
        }
        line = line.sliced(lead);
        if (line.isEmpty() || line.startsWith(';')) {
            continue;
        }
        const ScannedLine scanned = Scan(line);
        if (line.startsWith('[')) {
            QString opened;
            if (!scanned.damaged && HeaderPrefix(scanned.text, &opened)) {
                prefix = opened;
                belowDamagedHeader = false;
            } else {
                belowDamagedHeader = true;
            }
            continue;
        }
        if (scanned.damaged || scanned.equals < 0) {
            continue;
        }
        const QByteArrayView keyBytes = scanned.text.first(scanned.equals).trimmed();
        if (keyBytes.isEmpty()) {
            continue;
        }
        const QString key = prefix + UnescapedKey(keyBytes);
        if (belowDamagedHeader && map.contains(key)) {
            continue;
        }
        QString text;
        QStringList list;
        // Outside a damaged header's reach, a repeated key replaces the earlier value, so the last
        // line wins.
        map.insert(key, UnescapeValue(scanned.text.sliced(scanned.equals + 1), &text, &list)
                            ? ListToVariant(list)
                            : TextToVariant(text));
    }
    // Damaged lines were passed over, not reported: answering false would make QSettings treat the
    // whole file as a format error.
    return true;
}

bool Write(QIODevice& device, const QSettings::SettingsMap& map) {
    // Groups by name, the top level first; keys in the map's order within each.
    QMap<QString, QList<QSettings::SettingsMap::const_iterator>> groups;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // The first slash alone decides the group; deeper levels stay in the key, so "a/b/c" goes
        // under [a] as "b\c".
        const qsizetype slash = it.key().indexOf(u'/');
        groups[slash < 0 ? QString() : it.key().left(slash)].append(it);
    }
    bool first = true;
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        QByteArray block;
        if (!first) {
            block += kEndOfLine;
        }
        first = false;
        QByteArray name;
        AppendEscapedKey(group.key(), &name);
        if (name.isEmpty()) {
            block += "[General]";
        } else if (name.compare("general", Qt::CaseInsensitive) == 0) {
            block += "[%General]";
        } else {
            block += '[' + name + ']';
        }
        block += kEndOfLine;
        for (const auto& entry : group.value()) {
            const QString& fullKey = entry.key();
            const qsizetype slash = fullKey.indexOf(u'/');
            AppendEscapedKey(slash < 0 ? fullKey : fullKey.mid(slash + 1), &block);
            block += '=';
            const QVariant& value = entry.value();
            const int type = value.metaType().id();
            // A one-item QVariantList would have no comma and read back as a single value, so it
            // is streamed whole as "@Variant(". A one-item QStringList is written as its bare text
            // and comes back as a string, which QVariant converts to a list of one.
            if (type == QMetaType::QStringList ||
                (type == QMetaType::QVariantList && value.toList().size() != 1)) {
                QStringList items;
                for (const QVariant& item : value.toList()) {
                    items.append(VariantToText(item));
                }
                AppendEscapedList(items, &block);
            } else {
                AppendEscapedText(VariantToText(value), &block);
            }
            block += kEndOfLine;
        }
        if (device.write(block) != block.size()) {
            return false;
        }
    }
    return true;
}

QSettings::Format Format() {
    // The static registers the format once, since QSettings has room for a limited number of
    // custom formats. Keys are case-sensitive, so "From" and "from" are two values.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), Read, Write, Qt::CaseSensitive);
    return format;
}

}  // namespace tolerant_ini
