#pragma once

#include <array>

// The fourteen groups the Groups page offers, in the order the list starts with in a new run.
// The codes are the group codes of the user's group list (skin/group_codes.h).
struct GroupTableRow {
    const char* name;
    int code;
};

inline constexpr int kGroupTableSize = 14;

// clang-format off
inline constexpr std::array<GroupTableRow, kGroupTableSize> kInitialGroupTable = {{
    {"Default",             1},
    {"Algebra",             2},
    {"Trigonometry 1",      3},
    {"Trigonometry 2",      4},
    {"Base Conversions",    12},
    {"Unit Converter",      7},
    {"Currency Converter",  8},
    {"Memory",              6},
    {"Custom 1",            9},
    {"Custom 2",            10},
    {"Custom 3",            11},
    {"Constants",           13},
    {"Stats & Conversions", 14},
    {"Tip Calculator",      5},
}};
// clang-format on
