#pragma once

// Reads a number the way strtod does (leading white space, optional sign, digits with "." as the
// decimal point, optional exponent, or "inf", "infinity" and "nan" in any letter case; trailing
// characters ignored; 0 for text that does not begin with a number, for hexadecimal beyond its
// "0", and for null) but always with "." as the decimal point: the desktop toolkit switches the
// C library to the user's locale, where strtod would stop at the ".".
double ReadNumber(const char* text);
