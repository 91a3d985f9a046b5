#pragma once

// The group menu's check mark (bitmap 151): 10 by 10, "#" black, "." white. The menu combines
// it with the entry so that only its black pixels show.
constexpr int kCheckMarkSize = 10;
constexpr const char* kCheckMark[kCheckMarkSize] = {
    "..........",  //
    "........##",  //
    ".......###",  //
    "......###.",  //
    "##...###..",  //
    "###.###...",  //
    ".#####....",  //
    "..###.....",  //
    "...#......",  //
    "..........",  //
};
