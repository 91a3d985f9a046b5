/*
 * Turns the words of a case file into calculator keys, held as pairs of a type and an id. KeyNames
 * builds one table from name to pair on its first call, and ParseKeys looks words up in it.
 * ParseKeys tries the whole word as a name first, then as a TYPE:ID code, then character by
 * character, so a name wins over a spelling made of digits.
 */
#pragma once

// The readable key names of the case files in tests/engine/cases/ and how a word of keys is read.

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "engine/calculator.h"

namespace case_keys {

struct KeyCode {
    int type;
    int id;
};

// Readable names of the keys; any key can also be written as its code TYPE:ID.
inline const std::map<std::string, KeyCode>& KeyNames() {
    static const std::map<std::string, KeyCode> names = [] {
        std::map<std::string, KeyCode> n;
        // Case matters here: "E" is the digit 14, while the lowercase "e" set further down is a
        // constant.
        const char* const digits = "0123456789ABCDEF";
        for (int i = 0; i < 16; ++i) {
            n[std::string(1, digits[i])] = {kBtnDigit, i};
        }
        n["."] = {kBtnDigit, 16};
        // A name's place in this list is its id, so "EE" is 5. Inserting or moving a name shifts
        // the ids after it, and the loop bound has to match the list's length.
        const char* const operators[] = {"+", "-", "*", "/", "^",   "EE", "root", "nCr", "nPr",
                                         "R", "X", "<", "Y", "and", "or", "xor",  "mod", "rem"};
        for (int i = 0; i < 18; ++i) {
            n[operators[i]] = {kBtnBinaryOperator, i};
        }
        const char* const functions[] = {
            "cos",  "sin", "tan",  "acos", "asin", "atan", "cosh", "sinh", "tanh", "acsh", "asnh",
            "atnh", "drg", "unit", "log",  "ln",   "log2", "abs",  "+/-",  "dc",   "dms",  "inv",
            "x2",   "x3",  "sqrt", "crt",  "e^",   "10^",  "!",    "sum",  "%",    "rand"};
        for (int i = 0; i < 32; ++i) {
            n[functions[i]] = {kBtnFunction, i};
        }
        n["("] = {kBtnBracket, 0};
        n[")"] = {kBtnBracket, 1};
        // Stores take ids 0 to 7, recalls 8 to 15 and M0 to M7 take 25 to 32, which keeps clear of
        // 16, 24 and 34 below.
        for (int i = 0; i < 8; ++i) {
            n["MS" + std::to_string(i)] = {kBtnMemory, i};
            n["MR" + std::to_string(i)] = {kBtnMemory, 8 + i};
            n["M" + std::to_string(i)] = {kBtnMemory, 25 + i};  // the memory group's keys
        }
        n["MC"] = {kBtnMemory, 16};
        n["M+"] = {kBtnMemory, 24};
        n["M-"] = {kBtnMemory, 34};
        n["="] = {kBtnEquals, 0};
        n["ENTER"] = {kBtnEquals, 0};
        n["pi"] = {kBtnConstant, 0};
        n["e"] = {kBtnConstant, 1};
        n["ans"] = {kBtnConstant, 99};
        for (int m : {0, 1, 3, 4, 5}) {
            n["keymode" + std::to_string(m)] = {kBtnMemoryKeyMode, m};
        }
        n["AC"] = {kBtnClear, 0};
        n["AC1"] = {kBtnClear, 1};
        n["CE"] = {kBtnClear, 2};
        n["DEL"] = {kBtnClear, 3};
        n["copy"] = {kBtnClipboard, 0};
        n["copyexpr"] = {kBtnClipboard, 1};
        n["paste"] = {kBtnClipboard, 2};
        for (int b = 2; b <= 16; ++b) {
            n["base" + std::to_string(b)] = {kBtnNumberBase, b};
        }
        n["x<>y"] = {kBtnStack, 0};
        n["rollup"] = {kBtnStack, 1};
        n["rolldown"] = {kBtnStack, 2};
        n["drop"] = {kBtnStack, 3};
        return n;
    }();
    return names;
}

// The keys one word stands for: a key name, a code TYPE:ID, or a number typed digit by digit.
inline bool ParseKeys(const std::string& word, std::vector<KeyCode>* keys) {
    keys->clear();
    auto found = KeyNames().find(word);
    if (found != KeyNames().end()) {
        keys->push_back(found->second);
        return true;
    }
    const size_t colon = word.find(':');
    if (colon != std::string::npos) {
        KeyCode key{};
        try {
            size_t used = 0;
            key.type = std::stoi(word.substr(0, colon));
            key.id = std::stoi(word.substr(colon + 1), &used);
            // "1:2x" is refused because stoi stops after the 2. The pair itself is not looked up
            // in the table.
            if (colon + 1 + used != word.size()) {
                return false;
            }
        } catch (const std::exception&) {
            // stoi throws when it finds no number or one too large for an int, so "1:" ends here.
            return false;
        }
        keys->push_back(key);
        return true;
    }
    for (char c : word) {
        found = KeyNames().find(std::string(1, c));
        // Only digit keys may be strung together: "12.5" gives the ids 1, 2, 16 and 5, while "-5"
        // fails at the operator.
        if (found == KeyNames().end() || found->second.type != kBtnDigit) {
            return false;
        }
        keys->push_back(found->second);
    }
    return true;
}

}  // namespace case_keys
