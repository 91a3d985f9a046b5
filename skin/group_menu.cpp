/*
 * Rebuilds the skinned group menu from the user's list of group codes. The old entries are freed
 * first, then a radio entry is appended for each code, its text taken from the group code table,
 * and the fixed entries follow. Groups come first, so an entry's index in the menu is also its
 * position in the list.
 */
#include "skin/group_menu.h"

#include <algorithm>

#include "skin/group_codes.h"

namespace {

void Append(SkinGroupMenu* menu, const char* text, int type, int checked) {
    auto item = std::make_unique<SkinMenuItem>();
    item->text = text;
    item->type = type;
    item->flags = type == SkinMenuItem::kSeparator ? SkinMenuItem::kSeparatorFlag : 0;
    item->checked = checked;
    // No bounds check here: the clamp in BuildGroupMenu limits the groups to 14, which with the 6
    // fixed entries fill exactly 20 slots.
    menu->items[menu->count++] = std::move(item);
}

}  // namespace

SkinMenuItem* SkinGroupMenu::Item(int index) const {
    return index >= 0 && index < count ? items[index].get() : nullptr;
}

void SkinGroupMenu::Free() {
    for (auto& item : items) {
        item.reset();
    }
    count = 0;
}

void BuildGroupMenu(SkinGroupMenu* menu, int groupCount, const int* codes, int selected) {
    if (menu == nullptr) {
        return;
    }
    menu->Free();
    // The fixed entries need five slots, so a longer list would overrun the menu.
    const int groups = codes == nullptr ? 0 : std::clamp(groupCount, 0, SkinGroupMenu::kMaxGroups);
    for (int i = 0; i < groups; ++i) {
        Append(menu, GroupCode(codes[i]).menuText, SkinMenuItem::kRadio, i == selected ? 1 : 0);
    }
    Append(menu, "", SkinMenuItem::kSeparator, 0);
    Append(menu, "History", SkinMenuItem::kCommand, 0);
    Append(menu, "Options...", SkinMenuItem::kCommand, 0);
    Append(menu, "Help", SkinMenuItem::kCommand, 0);
    Append(menu, "", SkinMenuItem::kSeparator, 0);
    Append(menu, "Exit", SkinMenuItem::kCommand, 0);
}
