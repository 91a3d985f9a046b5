/*
 * Checks conversion between UTF-8 and code page 1252, first with known pairs run in both
 * directions. Input that the code page cannot express is then run one way only, since a question
 * mark cannot be turned back. The last test feeds single bytes through both functions, so the two
 * must agree with each other.
 */
#include "engine/cp1252.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Cp1252Test, SystemSymbolsBothWays) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    // A hex escape takes in every hex digit that follows it, so "\x97" and "3" have to be separate
    // literals.
    const Case cases[] = {
        {"2\xC3\x97"
         "3",
         "2\xD7"
         "3"},                 // ×
        {"\xC3\xB7", "\xF7"},  // ÷
        {"\xC2\xB2\xC2\xB3\xC2\xB9", "\xB2\xB3\xB9"},
        {"\xC2\xB0", "\xB0"},      // °
        {"\xE2\x82\xAC", "\x80"},  // €
        {"\xE2\x80\xA6", "\x85"},  // …
        {"\xC5\xB8", "\x9F"},      // Ÿ
        {"M\xC3\xBC"
         "nchen",
         "M\xFCnchen"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(Cp1252Test, WhatTheCodePageLacksBecomesAQuestionMark) {
    struct Case {
        std::string utf8;
        const char* cp1252;
    };
    // A well-formed character outside the code page costs one question mark however long it is, so
    // the four-byte emoji gives "?". Malformed input costs one for each byte.
    const Case cases[] = {
        {"1\xE2\x88\x92"
         "2",
         "1?2"},                       // U+2212 minus sign
        {"\xF0\x9F\x98\x80", "?"},     // an emoji
        {"\xFF", "?"},                 // never a UTF-8 byte
        {"a\xC3", "a?"},               // cut-off sequence
        {"\xC3(", "?("},               // lead byte without continuation
        {"\xC0\xAF", "??"},            // overlong form
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xC2\x81", "?"},             // U+0081 has no byte here
        {std::string("a\0b", 3), "a\0b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            Utf8ToCp1252(c.utf8),
            std::string(c.cp1252, c.utf8 == std::string("a\0b", 3) ? 3 : std::strlen(c.cp1252)));
    }
}

TEST(Cp1252Test, EveryDefinedByteSurvivesTheRoundTrip) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        const std::string utf8 = Cp1252ToUtf8(text);
        // These five bytes have no character, so they decode to the replacement character and
        // cannot come back.
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            EXPECT_EQ(utf8, "\xEF\xBF\xBD") << byte;  // U+FFFD
        } else {
            EXPECT_EQ(Utf8ToCp1252(utf8), text) << byte;
        }
    }
}

}  // namespace
