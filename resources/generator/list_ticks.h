#pragma once

// Bitmap 154 of the Groups page: two 18 x 16 images on magenta, a ticked box (image 0) and an
// empty box (image 1). Both boxes are a black 14 x 14 outline whose top-left corner is at
// (2, 1); the tick is the pixels below, in image coordinates.
struct TickPixel {
    int x;
    int y;
};

constexpr int kTickImageWidth = 18;
constexpr int kTickImageHeight = 16;
constexpr int kTickBoxLeft = 2;
constexpr int kTickBoxTop = 1;
constexpr int kTickBoxSize = 14;
constexpr TickPixel kTickPixels[] = {
    {12, 4}, {11, 5}, {12, 5}, {10, 6}, {11, 6}, {12, 6}, {5, 7},  {9, 7},
    {10, 7}, {11, 7}, {5, 8},  {6, 8},  {8, 8},  {9, 8},  {10, 8}, {5, 9},
    {6, 9},  {7, 9},  {8, 9},  {9, 9},  {6, 10}, {7, 10}, {8, 10}, {7, 11},
};
