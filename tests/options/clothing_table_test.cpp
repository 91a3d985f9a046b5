/*
 * Checks the clothing size table without any dialog. A type holds one column of sizes for each
 * region, and equal row numbers across the columns are equivalent sizes, so converting means
 * finding the row in one column and reading it in the others. One test looks up sample rows; the
 * other walks the whole table for the order of types and for which cells are filled.
 */
#include "options/clothing_table.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Needs the exact name and returns a pointer into the table, or null when no type matches, which
// is why the tests assert before using it.
const ClothingType* FindType(const std::string& name) {
    for (const ClothingType& type : kClothingTypes) {
        if (name == type.name) {
            return &type;
        }
    }
    return nullptr;
}

// The size in every region on the row where region `from` shows `size`.
std::string Row(const ClothingType& type, int from, const std::string& size) {
    // Stops at the type's own size count, since cells beyond it are null and can't be compared
    // with a string. For the same reason, from must be a region the type has.
    for (int row = 0; row < type.sizeCount; ++row) {
        if (size == type.sizes[from][row]) {
            std::string line;
            for (int region = 0; region < kClothingRegionCount; ++region) {
                // An absent region gives "(none)", which keeps it apart from the "-" entry of a
                // region that merely lacks that size.
                line += type.HasRegion(region) ? type.sizes[region][row] : "(none)";
                line += region + 1 < kClothingRegionCount ? " | " : "";
            }
            return line;
        }
    }
    return "no such size";
}

TEST(ClothingTableTest, RowsConvertBetweenRegions) {
    const ClothingType* shoes = FindType("Men's Shoes");
    ASSERT_NE(shoes, nullptr);
    EXPECT_EQ(Row(*shoes, kClothingUs, "9"), "9 | 8.5 | 41 | 28");
    EXPECT_EQ(Row(*shoes, kClothingJapan, "32"), "13 | 12.5 | 45 | 32");

    const ClothingType* suits = FindType("Suits, Coats & Sweaters");
    ASSERT_NE(suits, nullptr);
    EXPECT_EQ(Row(*suits, kClothingUs, "38"), "38 | 38 | 48 | M");
    EXPECT_EQ(Row(*suits, kClothingUs, "36"), "36 | 36 | 46 | -");

    const ClothingType* hats = FindType("Men's Hats");
    ASSERT_NE(hats, nullptr);
    EXPECT_EQ(hats->sizeCount, 5);
    EXPECT_FALSE(hats->HasRegion(kClothingUk));
    EXPECT_FALSE(hats->HasRegion(kClothingJapan));
    // The table stores fractions as single code page bytes: \xBC is the quarter sign that the
    // dialog shows as a Unicode character.
    EXPECT_EQ(Row(*hats, kClothingUs, "7\xBC"), "7\xBC | (none) | 58 | (none)");
    EXPECT_EQ(Row(*hats, kClothingEurope, "62"), "7\xBE | (none) | 62 | (none)");

    const ClothingType* shirts = FindType("Men's Shirts");
    ASSERT_NE(shirts, nullptr);
    EXPECT_EQ(Row(*shirts, kClothingUk, "16\xBD"), "16\xBD | 16\xBD | 42 | 42");
}

TEST(ClothingTableTest, TypesInListOrderWithFullColumns) {
    const char* names[kClothingTypeCount] = {"Blouses and Sweaters",
                                             "Women's Shoes",
                                             "Dresses: Junior Sizes",
                                             "Dresses: Misses Sizes",
                                             "Dresses: Women's Sizes",
                                             "Men's Shirts",
                                             "Suits, Coats & Sweaters",
                                             "Men's Shoes",
                                             "Men's Hats",
                                             "Men's Underwear"};
    for (int i = 0; i < kClothingTypeCount; ++i) {
        const ClothingType& type = kClothingTypes[i];
        EXPECT_STREQ(type.name, names[i]);
        // Blouses, hats and underwear are the types with only U.S. and European columns.
        bool partial = i == 0 || i == 8 || i == 9;
        EXPECT_EQ(type.hasUkAndJapan, !partial) << type.name;
        if (!partial) {
            EXPECT_EQ(type.sizeCount, i == 2 ? 7 : 8) << type.name;
        }
        // Present columns are full to the type's size count; absent ones are empty.
        for (int region = 0; region < kClothingRegionCount; ++region) {
            for (int row = 0; row < kClothingMaxSizes; ++row) {
                // Hats have five sizes, so rows 0 to 4 must be filled for the U.S. and Europe and
                // all later rows null, while their U.K. and Japanese columns are null throughout.
                bool filled = type.HasRegion(region) && row < type.sizeCount;
                EXPECT_EQ(type.sizes[region][row] != nullptr, filled)
                    << type.name << " region " << region << " row " << row;
            }
        }
    }
}

}  // namespace
