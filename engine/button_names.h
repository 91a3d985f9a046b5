#pragma once

#include <string>

// What a calculator key does, in words, for screen readers and anyone who cannot see the glyph
// on a skin's face: "7", "plus", "square root", "memory store", "clear entry". Keyed by the
// button code (type, identifier), so a skin's own buttons are named too. An unknown code gives
// an empty text.
std::string SpokenButtonName(int type, int id);
