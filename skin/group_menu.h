#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One entry of the skinned group menu.
struct SkinMenuItem {
    static constexpr uint32_t kSeparatorFlag = 2048;
    enum Type { kCommand = 1, kCheck = 2, kRadio = 3, kSeparator = 4 };

    std::string text;
    uint32_t flags = 0;
    int type = kCommand;
    int checked = 0;
};

// The group menu: the user's groups, then a separator, "History", "Options...", "Help", a
// separator and "Exit". Entries are owned by the menu.
struct SkinGroupMenu {
    static constexpr int kSlots = 20;
    static constexpr int kFixedEntries = 6;
    // The fixed entries leave room for this many groups.
    static constexpr int kMaxGroups = kSlots - kFixedEntries;

    std::array<std::unique_ptr<SkinMenuItem>, kSlots> items;
    int count = 0;

    // The entry at index, or null outside the entries in use.
    SkinMenuItem* Item(int index) const;
    void Free();
};

// Fills menu from the group list: groupCount codes, the entry at position selected checked.
// More groups than the menu can hold are left out.
void BuildGroupMenu(SkinGroupMenu* menu, int groupCount, const int* codes, int selected);
