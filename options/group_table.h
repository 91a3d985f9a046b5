#pragma once

#include <array>
#include <string>

// One group of the Groups page's table: its name, its group code and whether the menu shows it.
struct GroupEntry {
    std::string name;
    int code = 0;
    bool inMenu = false;
};

inline constexpr int kGroupTableSize = 14;

// The Groups page's table of one run: every opening of the page reorders it in place, so the
// application keeps one for the whole run.
using GroupOrder = std::array<GroupEntry, kGroupTableSize>;

// The fourteen groups in the order the list starts with in a new run, named as the group menu
// names them (skin/group_codes.h).
inline constexpr std::array<int, kGroupTableSize> kInitialGroupCodes = {
    1, 2, 3, 4, 12, 7, 8, 6, 9, 10, 11, 13, 14, 5,
};

// The table as a new run starts with it.
GroupOrder InitialGroupOrder();
