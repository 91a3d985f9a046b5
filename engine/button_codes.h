#pragma once

// The vocabulary of calculator keys: what each identifier of a button type appends to an
// expression, and the names the display shows. Skin files name keys by these type/identifier
// pairs, so the positions in these tables are fixed.

// Type 0: identifiers 0..15 are the digits 0..F, 16 the decimal point.
inline constexpr int kDigitPoint = 16;
inline constexpr const char* kDigitTexts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8",
                                              "9", "A", "B", "C", "D", "E", "F", "."};

// Type 1: binary operators. From kFirstDecimalOperator on they work in base 10 only.
inline constexpr int kFirstDecimalOperator = 4;
inline constexpr int kOperatorTimes = 2;
inline constexpr int kOperatorMinus = 1;
inline constexpr const char* kOperatorTexts[] = {
    "+", "-", "\xD7", "\xF7", "^", "E", "r", "C", "P", "R", "X", "<", "Y", "&", "|", "x", "n", "%",
};
inline constexpr int kOperatorCount = sizeof kOperatorTexts / sizeof kOperatorTexts[0];

// Type 2: functions (base 10 only). Null entries are handled by the modes themselves: the two
// angle keys and percent.
inline constexpr int kFunctionConvertAngle = 12;
inline constexpr int kFunctionSwitchAngle = 13;
inline constexpr int kFunctionChangeSign = 18;
inline constexpr int kFunctionInverse = 21;
inline constexpr int kFunctionSquare = 22;
inline constexpr int kFunctionCube = 23;
inline constexpr int kFunctionPercent = 30;
inline constexpr const char* kFunctionTexts[] = {
    "cos(",  "sin(",  "tan(",  "acos(", "asin(", "atan(", "cosh(", "sinh(",
    "tanh(", "acsh(", "asnh(", "atnh(", nullptr, nullptr, "log(",  "ln(",
    "log2(", "abs(",  "pm(",   "dc(",   "dms(",  "inv(",  "sqrd(", "cbd(",
    "sqrt(", "crt(",  "e^(",   "10^(",  "!(",    "sum(",  nullptr, "rand(",
};
inline constexpr int kFunctionCount = sizeof kFunctionTexts / sizeof kFunctionTexts[0];
// The expression mode writes the evaluator's own percent function.
inline constexpr const char* kPercentFunctionText = "pct(";
// What the power keys (inverse, square, cube) write after a value; the evaluator reads "-¹" as
// ^(-1).
inline constexpr const char* kPowerTexts[] = {"-\xB9", "\xB2", "\xB3"};

// Type 3: brackets.
inline constexpr int kBracketOpen = 0;
inline constexpr int kBracketClose = 1;

// Type 4: memories.
inline constexpr int kMemoryCount = 8;
inline constexpr int kMemoryStoreFirst = 0;   // 0..7 store
inline constexpr int kMemoryRecallFirst = 8;  // 8..15 recall
inline constexpr int kMemoryClearFirst = 16;  // clears memory 0
inline constexpr int kMemoryAddFirst = 24;    // 24 and 33 add into memory 0
inline constexpr int kMemoryGroupFirst = 25;  // 25..32 the memory-group keys
inline constexpr int kMemoryAddAgain = 33;
inline constexpr int kMemorySubtractFirst = 34;

// Type 6: constants, written in brackets so they combine with any neighbour; 99 recalls the
// last result of the mode.
inline constexpr int kConstantLastResult = 99;
inline constexpr const char* kConstantTexts[] = {
    "(3.141592653589793238)",
    "(2.718281828459045235)",
    "(299792458)",
    "(6.6742e-011)",
    "(9.1093826e-031)",
    "(1.67262158e-027)",
    "(1.67492716e-027)",
    "(1.88353109e-028)",
    "(6.022141998e+023)",
    "(1.60217646e-019)",
    "(7.297352533e-003)",
    "(5.6705e-008)",
    "(6.6260693e-034)",
    "(8.314472)",
    "(1.3806505e-023)",
    "(4*pi*10^-7)",
    "(96485.3415)",
    "(149597870691)",
    "(9.80665)",
};
inline constexpr int kConstantCount = sizeof kConstantTexts / sizeof kConstantTexts[0];

// Type 8: clear keys.
inline constexpr int kClearAll = 0;
inline constexpr int kClearAllToo = 1;
inline constexpr int kClearEntry = 2;
inline constexpr int kClearLastCharacter = 3;

// Type 9: clipboard keys.
inline constexpr int kClipboardCopyValue = 0;
inline constexpr int kClipboardCopyExpression = 1;
inline constexpr int kClipboardPaste = 2;

// Type 10: the number bases that have a display name and digits.
inline constexpr int kLowestBase = 2;
inline constexpr int kHighestBase = 16;

// Type 11: R.P.N. stack keys.
inline constexpr int kStackExchange = 0;
inline constexpr int kStackRollUp = 1;
inline constexpr int kStackRollDown = 2;
inline constexpr int kStackDrop = 3;

// Display names: angle units 0..2 and the bases 2..16.
inline constexpr const char* kAngleUnitNames[] = {"DEG", "RAD", "GRAD"};
inline constexpr const char* kBaseNames[] = {
    "BIN",     "Base 3",  "Base 4",  "Base 5",  "Base 6",  "Base 7",  "OCT", "Base 9",
    "Decimal", "Base 11", "Base 12", "Base 13", "Base 14", "Base 15", "HEX",
};
