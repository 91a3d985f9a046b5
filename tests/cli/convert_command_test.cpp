/*
 * Checks the convert sub-command against the converter object that supplies its answers.
 * ConvertDirectly asks that object by index, while RunEval sends the same question as words
 * through the command line, and the two texts must agree. The remaining tests cover the way from a
 * typed word to an index, and the messages for words or argument counts that are not accepted. The
 * converter works with CP1252 names and the user types UTF-8, so words cross between the two
 * encodings.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cp1252.h"
#include "tests/cli/command_line_run.h"
#include "tools/core/unit_converter.h"

namespace {

// What the data object itself answers, for comparison with the command's output.
std::string ConvertDirectly(int category, int from, int to, const char* value) {
    CUnitConverter converter;
    // The category comes first because unit indexes count within the category chosen: unit 1 is km
    // in Distance but °F in Temperature.
    converter.SetCategory(category);
    converter.SetFromUnit(from);
    converter.SetToUnit(to);
    std::string out;
    converter.Convert(value, &out);
    return out;
}

// Every long name and abbreviation, written in UTF-8 as a user types it, leads back to its
// unit through the same conversion and lookup the command uses.
TEST(ConvertCommandTest, EveryNameAndAbbreviationRoundTripsThroughUtf8) {
    CUnitConverter converter;
    for (int category = 0; category < converter.GetCategoryCount(); ++category) {
        std::string categoryName;
        converter.GetCategoryName(category, &categoryName);
        // The trip from CP1252 to UTF-8 and back must return the same bytes, or names holding
        // characters such as ° or ³ would not be found.
        EXPECT_EQ(converter.FindCategory(Utf8ToCp1252(Cp1252ToUtf8(categoryName)).c_str()),
                  category);
        converter.SetCategory(category);
        for (int unit = 0; unit < converter.GetUnitCount(); ++unit) {
            std::string name;
            std::string abbreviation;
            converter.GetUnitName(unit, &name);
            converter.GetUnitAbbreviation(unit, &abbreviation);
            // Both words must give this very index, so no two units of one category can share a
            // name or abbreviation: the lookup returns a single index, and the other unit would
            // fail here.
            for (const std::string& word : {name, abbreviation}) {
                std::string typed = Cp1252ToUtf8(word);
                EXPECT_EQ(converter.FindUnit(Utf8ToCp1252(typed).c_str()), unit) << typed;
            }
        }
    }
}

// One run per category, naming one unit by its long name and the other by its abbreviation,
// non-ASCII ones where the category has them.
TEST(ConvertCommandTest, ConvertsInEveryCategory) {
    struct Run {
        const char* category;
        const char* from;  // UTF-8
        const char* to;
        const char* value;
        int categoryIndex;
        int fromIndex;
        int toIndex;
    };
    // The three indexes must follow the converter's own order, so a unit inserted into a category
    // shifts the numbers after it here. Categories written "distance" and "SPEED" show that letter
    // case does not matter for them.
    const Run runs[] = {
        {"distance", "miles", "km", "1", 0, 0, 1},
        {"Temperature", "Fahrenheit", "\u00B0C", "212", 1, 1, 0},
        {"SPEED", "Speed of Light", "m/s", "1", 2, 5, 4},
        {"Volume", "Cubic feet", "in\u00B3", "1", 3, 15, 16},
        {"Cooking", "Tablespoon", "tsp", "2", 4, 9, 10},
        {"Computers", "exabyte", "byte", "1", 5, 7, 1},
        {"Area", "Square Meters", "ft\u00B2", "1", 6, 7, 3},
        {"Energy", "Kilowatt-hours", "W\u00B7h", "1.5", 7, 3, 4},
        {"Power", "ft\u00B7lb/s", "Watts", "3", 8, 12, 0},
        {"Mass", "Tonnes (metric)", "T", "1", 9, 4, 6},
        {"Force", "Kilgram Force", "N", "1", 10, 7, 0},
        {"Pressure", "Tons (UK) per inch\u00B2", "mm\u00B7Hg (0\u00B0C)", "-2.5", 11, 6, 16},
    };
    for (const Run& run : runs) {
        ProgramRun result = RunEval({"convert", run.category, run.from, run.to, run.value});
        EXPECT_EQ(result.status, 0) << run.category << ": " << result.err;
        EXPECT_EQ(result.out,
                  ConvertDirectly(run.categoryIndex, run.fromIndex, run.toIndex, run.value) + "\n")
            << run.category;
        EXPECT_EQ(result.err, "");
    }
}

TEST(ConvertCommandTest, UnknownNamesListWhatIsAccepted) {
    ProgramRun category = RunEval({"convert", "Clothing", "US", "UK", "9"});
    EXPECT_EQ(category.status, 2);
    EXPECT_EQ(category.out, "");
    EXPECT_NE(category.err.find("Clothing"), std::string::npos);
    EXPECT_NE(category.err.find("Distance, Temperature, Speed"), std::string::npos);

    // "Celsius" is refused although "°C" names a unit of this category, so the message has to
    // quote the words that would have worked.
    ProgramRun unit = RunEval({"convert", "Temperature", "Celsius", "\u00B0F", "1"});
    EXPECT_EQ(unit.status, 2);
    EXPECT_EQ(unit.out, "");
    EXPECT_NE(unit.err.find("\"Celsius\""), std::string::npos);
    EXPECT_NE(unit.err.find("\"\u00B0K\" or \"Kelvin\""), std::string::npos);

    // With the value left out, the arguments are too few to look anything up, and the answer is
    // the usage line.
    ProgramRun missing = RunEval({"convert", "Distance", "mi", "km"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("convert CATEGORY FROM TO VALUE"), std::string::npos);
}

}  // namespace
