#pragma once

#include <string>

// What a calculator key does, in words, for screen readers and anyone who cannot see the glyph
// on a skin's face: "7", "plus", "square root", "memory store", "clear entry". Keyed by the
// button code (type, identifier), so a skin's own buttons are named too. An unknown code gives
// an empty text.
std::string SpokenButtonName(int type, int id);

// A number as the display shows it, in a form a speech synthesiser reads right: a leading minus
// sign spoken, and the exponent as "times ten to the power of" without its plus sign and padding
// zeros ("-1.5", "+010" gives "minus 1.5 times ten to the power of 10"). Texts that are no number,
// such as an error, come back as they are.
std::string SpokenNumber(const std::string& digits, const std::string& exponent);

// The angle unit (0 degrees, 1 radians, 2 grads) in words; empty outside them.
std::string SpokenAngleUnit(int unit);
