/*
 * Converts texts between Windows-1252 bytes and Qt strings, one character at a time, with
 * Cp1252ToCodePoint and CodePointToCp1252.
 */
#include "platform/text_qt.h"

#include "engine/cp1252_table.h"

#include <QList>

QString FromSystemText(const std::string& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char byte : text) {
        result.append(QChar(static_cast<char16_t>(Cp1252ToCodePoint(byte))));
    }
    return result;
}

QString FromSystemText(const char* text) {
    return text != nullptr ? FromSystemText(std::string(text)) : QString();
}

std::string ToSystemText(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    // Going through UCS-4 makes a surrogate pair one code point, so it yields one byte, not two.
    for (uint cp : text.toUcs4()) {
        result.push_back(CodePointToCp1252(cp));
    }
    return result;
}
