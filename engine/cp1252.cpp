/*
 * Converts text between UTF-8 and Windows-1252, one character at a time, using the lookups of the
 * code page table. In one direction a sequence is decoded to a code point and then narrowed to a
 * byte; in the other a byte is widened to a code point and then encoded. Bytes below 80h are the
 * same in both encodings and skip both steps. Neither direction fails: what cannot be converted
 * leaves a substitute character in the output.
 */
#include "engine/cp1252.h"

#include <cstdint>

#include "engine/cp1252_table.h"

namespace {

// Three bytes are the longest form written, so cp must not exceed FFFFh, which holds for all
// values of the code page table. E9h becomes C3 A9, and 20ACh becomes E2 82 AC.
void AppendUtf8(std::string* out, char32_t cp) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, or 0 when it is malformed.
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t* cp) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[pos + i]); };
    uint8_t lead = byte(0);
    size_t length;
    char32_t value;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - pos < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // The lead byte alone does not rule out overlong forms: E0 80 AF decodes to 2Fh, below the
    // three-byte minimum of 800h.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *cp = value;
    return length;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        auto c = static_cast<uint8_t>(utf8[pos]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++pos;
            continue;
        }
        char32_t cp = 0;
        size_t length = DecodeUtf8(utf8, pos, &cp);
        if (length == 0) {
            out.push_back('?');
            ++pos;
        } else {
            out.push_back(CodePointToCp1252(cp));
            pos += length;
        }
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        auto c = static_cast<uint8_t>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            AppendUtf8(&out, Cp1252ToCodePoint(c));
        }
    }
    return out;
}
