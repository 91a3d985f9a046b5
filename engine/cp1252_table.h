#pragma once

// Unicode code points of the Windows-1252 bytes 80h..9Fh; every other byte is its own code point
// (ISO 8859-1). 0 marks the five bytes that have no character.
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The code point of one Windows-1252 byte (U+FFFD for the five unassigned bytes).
inline constexpr char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) {
        return byte;
    }
    char16_t c = kCp1252High[byte - 0x80];
    return c != 0 ? c : 0xFFFD;
}

// The Windows-1252 byte of a code point, or '?' when the code page has none.
inline constexpr char CodePointToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}
