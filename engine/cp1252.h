#pragma once

#include <string>
#include <string_view>

// The edge between the system's Windows-1252 texts and UTF-8.

// UTF-8 to Windows-1252. A character the code page lacks becomes "?", and so does each byte of
// a malformed sequence (overlong forms, surrogates and values past U+10FFFF included).
std::string Utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes without a character (81h, 8Dh, 8Fh, 90h, 9Dh) become
// U+FFFD.
std::string Cp1252ToUtf8(std::string_view text);
