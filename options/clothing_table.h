#pragma once

// The international clothing sizes: for each clothing type one column of size texts per region,
// all of equal length, so row k of every region is the same size. Three types have no U.K. and
// Japan columns. Texts are Windows-1252 bytes ("\xBC" is 1/4, "\xBD" 1/2, "\xBE" 3/4). Plain
// data without Qt, so that it can be checked without a window.

enum ClothingRegion { kClothingUs = 0, kClothingUk = 1, kClothingEurope = 2, kClothingJapan = 3 };

inline constexpr int kClothingRegionCount = 4;
inline constexpr int kClothingMaxSizes = 8;
inline constexpr int kClothingTypeCount = 10;

struct ClothingType {
    const char* name;
    int sizeCount;
    bool hasUkAndJapan;
    // Indexed by ClothingRegion; the columns of absent regions are empty.
    const char* sizes[kClothingRegionCount][kClothingMaxSizes];

    constexpr bool HasRegion(int region) const {
        return region == kClothingUs || region == kClothingEurope ||
               ((region == kClothingUk || region == kClothingJapan) && hasUkAndJapan);
    }
};

// In the order of the type list, row 0 first.
inline constexpr ClothingType kClothingTypes[kClothingTypeCount] = {
    {"Blouses and Sweaters",
     8,
     false,
     {{"32", "34", "36", "38", "40", "42", "44", "46"},
      {},
      {"38", "40", "42", "44", "46", "48", "50", "52"},
      {}}},
    {"Women's Shoes",
     8,
     true,
     {{"3", "4", "5", "6", "7", "8", "9", "10"},
      {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5", "8.5"},
      {"35", "36", "37", "38", "39", "40", "41", "42"},
      {"20", "21", "22", "23", "24", "25", "26", "27"}}},
    {"Dresses: Junior Sizes",
     7,
     true,
     {{"3", "5", "7", "9", "11", "13", "15"},
      {"5", "7", "9", "11", "13", "15", "17"},
      {"30", "32", "34", "36", "38", "40", "42"},
      {"2", "4", "6", "8", "10", "12", "14"}}},
    {"Dresses: Misses Sizes",
     8,
     true,
     {{"4", "6", "8", "10", "12", "14", "16", "18"},
      {"6", "8", "10", "12", "14", "16", "18", "20"},
      {"34", "36", "38", "40", "42", "44", "46", "48"},
      {"3", "5", "7", "9", "11", "13", "15", "17"}}},
    {"Dresses: Women's Sizes",
     8,
     true,
     {{"32", "34", "36", "38", "40", "42", "44", "46"},
      {"34", "36", "38", "40", "42", "44", "46", "48"},
      {"42", "44", "46", "48", "50", "52", "54", "56"},
      {"31", "33", "35", "37", "39", "41", "43", "45"}}},
    {"Men's Shirts",
     8,
     true,
     {{"14", "14\xBD", "15", "15\xBD", "16", "16\xBD", "17", "17\xBD"},
      {"14", "14\xBD", "15", "15\xBD", "16", "16\xBD", "17", "17\xBD"},
      {"36", "37", "38", "39", "41", "42", "43", "44"},
      {"36", "37", "38", "39", "41", "42", "43", "44"}}},
    {"Suits, Coats & Sweaters",
     8,
     true,
     {{"34", "36", "38", "40", "42", "44", "46", "48"},
      {"34", "36", "38", "40", "42", "44", "46", "48"},
      {"44", "46", "48", "50", "52", "54", "56", "58"},
      {"S", "-", "M", "L", "-", "LL", "-", "-"}}},
    {"Men's Shoes",
     8,
     true,
     {{"6", "7", "8", "9", "10", "11", "12", "13"},
      {"5.5", "6.5", "7.5", "8.5", "9.5", "10.5", "11.5", "12.5"},
      {"38", "39", "40", "41", "42", "43", "44", "45"},
      {"25", "26", "27", "28", "29", "30", "31", "32"}}},
    {"Men's Hats",
     5,
     false,
     {{"6", "7", "7\xBC", "7\xBD", "7\xBE"}, {}, {"54", "56", "58", "60", "62"}, {}}},
    {"Men's Underwear",
     8,
     false,
     {{"34", "36", "38", "40", "42", "44", "46", "48"},
      {},
      {"5", "6", "7", "8", "9", "10", "11", "12"},
      {}}},
};
