/*
 * Pins down the words that SpokenButtonName, SpokenNumber and SpokenAngleUnit return. Key names
 * are checked in three ways: samples compared with their exact text, sweeps over id ranges that
 * look for gaps and duplicates, and codes outside the table that must give an empty string. The
 * expectations inside loops print the code or text they were working on, so a failing row can be
 * found without counting through the table.
 */
#include "engine/button_names.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/button_codes.h"

namespace {

// A key is known by its type and its id together: id 0 is "plus" under type 1 but "pi" under type
// 6.
struct NameCase {
    int type;
    int id;
    const char* name;
};

TEST(ButtonNamesTest, KeysAreNamedByWhatTheyDo) {
    const NameCase cases[] = {
        {0, 7, "7"},
        {0, 11, "B"},
        {0, kDigitPoint, "point"},
        {1, 0, "plus"},
        {1, kOperatorTimes, "times"},
        {1, 3, "divided by"},
        {1, 15, "exclusive or"},
        {2, 24, "square root"},
        {2, 22, "square"},
        {2, 18, "change sign"},
        {2, kFunctionPercent, "percent"},
        {3, kBracketOpen, "open bracket"},
        {3, kBracketClose, "close bracket"},
        {4, 0, "store in memory 1"},
        {4, 12, "recall memory 5"},
        {4, 16, "clear memory"},
        {4, 25, "memory 1"},
        {5, 0, "equals"},
        {6, 0, "pi"},
        {6, kConstantLastResult, "last result"},
        {7, 4, "memory store"},
        {7, 3, "memory recall"},
        {8, kClearEntry, "clear entry"},
        {8, kClearAll, "clear all"},
        {8, kClearLastCharacter, "backspace"},
        {9, kClipboardPaste, "paste"},
        {10, 16, "hexadecimal"},
        {10, 5, "base 5"},
        {11, kStackExchange, "exchange x and y"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(SpokenButtonName(c.type, c.id), c.name) << c.type << ":" << c.id;
    }
}

TEST(ButtonNamesTest, EveryKeyOfTheTableHasANameAndNoTwoOfATypeShareOne) {
    struct Range {
        int type;
        int count;
    };
    // The count is one past the last id, so {0, 17} sweeps ids 0 to 16. Where the count is a
    // literal, a key added to that type stays unchecked until the literal is raised.
    const Range ranges[] = {
        {0, 17}, {1, kOperatorCount}, {2, kFunctionCount}, {6, kConstantCount}, {9, 3}, {11, 4}};
    for (const Range& range : ranges) {
        // Made anew for each type, so two types may share a name and only a repeat within one type
        // fails.
        std::set<std::string> seen;
        for (int id = 0; id < range.count; ++id) {
            const std::string name = SpokenButtonName(range.type, id);
            EXPECT_FALSE(name.empty()) << range.type << ":" << id;
            // The second member of what insert returns is false when the name is already there, so
            // a duplicate is reported at the later of its two ids.
            EXPECT_TRUE(seen.insert(name).second) << range.type << ":" << id << " " << name;
        }
    }
    // For type 10 the id is the base itself, so the sweep starts at the lowest base and not at 0.
    for (int base = kLowestBase; base <= kHighestBase; ++base) {
        EXPECT_FALSE(SpokenButtonName(10, base).empty()) << base;
    }
}

TEST(ButtonNamesTest, CodesOutsideTheTableHaveNoName) {
    // Many rows lie just past an end, such as bases 1 and 17 around 2 to 16. Type 4 also has a
    // gap: id 20 has no name although 25 is "memory 1".
    const NameCase cases[] = {{-1, 0, ""}, {12, 0, ""}, {0, 17, ""}, {1, kOperatorCount, ""},
                              {2, -1, ""}, {3, 2, ""},  {4, 20, ""}, {5, 1, ""},
                              {6, 19, ""}, {8, 4, ""},  {9, 3, ""},  {10, 17, ""},
                              {10, 1, ""}, {11, 4, ""}};
    for (const NameCase& c : cases) {
        EXPECT_EQ(SpokenButtonName(c.type, c.id), "") << c.type << ":" << c.id;
    }
}

TEST(ButtonNamesTest, NumbersAreSpokenWithTheirSignAndExponentInWords) {
    struct NumberCase {
        const char* digits;
        const char* exponent;
        const char* spoken;
    };
    // The exponent loses its plus sign and leading zeros, so "-007" is read as "minus 7" and
    // "+000" as "0". A leading minus becomes a word only before digits: "-1A" changes, "-infinity"
    // does not.
    const NumberCase cases[] = {
        {"9", "", "9"},
        {"-5", "", "minus 5"},
        {"1,234.5", "", "1,234.5"},
        {"0.25", "", "0.25"},
        {"1.5", "+010", "1.5 times ten to the power of 10"},
        {"-1.5", "-007", "minus 1.5 times ten to the power of minus 7"},
        {"2", "+000", "2 times ten to the power of 0"},
        {"FF", "", "FF"},
        {"-1A", "", "minus 1A"},
        // What the display shows instead of a number is read as it is.
        {"syntax error", "", "syntax error"},
        {"infinity", "", "infinity"},
        {"-infinity", "", "-infinity"},
        {"imaginary", "", "imaginary"},
        {"Display too large", "", "Display too large"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(SpokenNumber(c.digits, c.exponent), c.spoken) << c.digits << " " << c.exponent;
    }
}

TEST(ButtonNamesTest, AngleUnitsAreSpokenInFull) {
    EXPECT_EQ(SpokenAngleUnit(0), "degrees");
    EXPECT_EQ(SpokenAngleUnit(1), "radians");
    EXPECT_EQ(SpokenAngleUnit(2), "grads");
    EXPECT_EQ(SpokenAngleUnit(3), "");
    EXPECT_EQ(SpokenAngleUnit(-1), "");
}

}  // namespace
