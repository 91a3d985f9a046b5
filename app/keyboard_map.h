#pragma once

#include <array>

#include "engine/button_codes.h"
#include "engine/calculator.h"

// What a typed key presses on the calculator.
struct KeyboardKey {
    char character;
    int type;
    int id;
};

// Typed characters. The letters j, k, m, n and o carry the character codes of the numeric
// keypad's multiply, add, subtract, decimal and divide keys, so they stand for those keys; the
// bracket, power and percent characters are what desktop users expect on top.
// clang-format off
constexpr std::array<KeyboardKey, 44> kKeyboardMap = {{
    {'0', kBtnDigit, 0},  {'1', kBtnDigit, 1},  {'2', kBtnDigit, 2},  {'3', kBtnDigit, 3},
    {'4', kBtnDigit, 4},  {'5', kBtnDigit, 5},  {'6', kBtnDigit, 6},  {'7', kBtnDigit, 7},
    {'8', kBtnDigit, 8},  {'9', kBtnDigit, 9},
    {'A', kBtnDigit, 10}, {'B', kBtnDigit, 11}, {'C', kBtnDigit, 12}, {'D', kBtnDigit, 13},
    {'E', kBtnDigit, 14}, {'F', kBtnDigit, 15},
    {'a', kBtnDigit, 10}, {'b', kBtnDigit, 11}, {'c', kBtnDigit, 12}, {'d', kBtnDigit, 13},
    {'e', kBtnDigit, 14}, {'f', kBtnDigit, 15},
    {',', kBtnDigit, kDigitPoint}, {'.', kBtnDigit, kDigitPoint}, {'n', kBtnDigit, kDigitPoint},
    {'+', kBtnBinaryOperator, 0}, {'k', kBtnBinaryOperator, 0},
    {'-', kBtnBinaryOperator, 1}, {'m', kBtnBinaryOperator, 1},
    {'*', kBtnBinaryOperator, 2}, {'j', kBtnBinaryOperator, 2},
    {'/', kBtnBinaryOperator, 3}, {'o', kBtnBinaryOperator, 3},
    {'=', kBtnEquals, 0}, {'\r', kBtnEquals, 0},
    {'(', kBtnBracket, kBracketOpen}, {')', kBtnBracket, kBracketClose},
    {'^', kBtnBinaryOperator, 4},
    {'%', kBtnFunction, kFunctionPercent},
    // Escape, Backspace, Delete, Ctrl+C and Ctrl+V arrive as these control characters.
    {'\x1B', kBtnClear, kClearAll},
    {'\x08', kBtnClear, kClearLastCharacter},
    {'\x7F', kBtnClear, kClearEntry},
    {'\x03', kBtnClipboard, kClipboardCopyValue},
    {'\x16', kBtnClipboard, kClipboardPaste},
}};
// clang-format on

// The calculator key of a typed character; false for a character that presses nothing.
constexpr bool MapTypedCharacter(char character, int* type, int* id) {
    if (character == '\0') {
        return false;
    }
    for (const KeyboardKey& key : kKeyboardMap) {
        if (key.character == character) {
            *type = key.type;
            *id = key.id;
            return true;
        }
    }
    return false;
}
