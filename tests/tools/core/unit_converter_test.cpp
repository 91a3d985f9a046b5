/*
 * Checks a unit converter that holds a category, a from unit, a to unit and the text of its last
 * result. Selecting a category resets the units to 0 and 1, so the tests set the category first
 * and the units after it. Unit indices, names and lookups then refer to that category, and Convert
 * reads number text and writes the converted value as text. The tests cover conversions in every
 * category, the limits of the indices, the table's names, and lookup by name or abbreviation.
 */
#include "tools/core/unit_converter.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// Uses a new converter for each call, so no selection leaks between cases. The EXPECT checks do
// not stop the function: after a refused unit the conversion still runs with the unit that was
// selected before.
std::string ConvertIn(int category, int from, int to, const char* input) {
    CUnitConverter converter;
    EXPECT_EQ(converter.SetCategory(category), 1);
    EXPECT_EQ(converter.SetFromUnit(from), 1);
    EXPECT_EQ(converter.SetToUnit(to), 1);
    std::string out;
    EXPECT_EQ(converter.Convert(input, &out), 1);
    return out;
}

TEST(UnitConverterTest, FreshObjectConvertsMilesToKilometers) {
    CUnitConverter converter;
    EXPECT_EQ(converter.GetCategory(), 0);
    EXPECT_EQ(converter.GetFromUnit(), 0);
    EXPECT_EQ(converter.GetToUnit(), 1);
    std::string out;
    EXPECT_EQ(converter.Convert("1", &out), 1);
    EXPECT_EQ(out, "1.609344");
    // The converter keeps its own copy of the last result, apart from the string passed to
    // Convert.
    EXPECT_EQ(converter.GetResultText(), "1.609344");
    std::string from;
    std::string to;
    converter.GetFromAbbreviation(&from);
    converter.GetToAbbreviation(&to);
    EXPECT_EQ(from, "mi");
    EXPECT_EQ(to, "km");
}

// expected is text rather than a number, so digit count and exponent form are part of the check: 1
// metre in miles must read "6.21371192237e-004", with a three-digit exponent.
struct ConversionCase {
    int category;
    int from;
    int to;
    const char* input;
    const char* expected;
};

// Has no members of its own; it only lets GoogleTest run the test body once for each
// ConversionCase.
class UnitConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(UnitConversionTest, ConvertsToTwelveDigits) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(ConvertIn(c.category, c.from, c.to, c.input), c.expected)
        << "category " << c.category << " " << c.from << " -> " << c.to << " of " << c.input;
}

// One or more cases in every category, including the matrix cells that are not reciprocal,
// the computed cells, the clamps at absolute zero and input that is not a number.
INSTANTIATE_TEST_SUITE_P(
    EveryCategory, UnitConversionTest,
    testing::Values(
        // Distance.
        ConversionCase{0, 1, 0, "1", "0.621371192"},
        ConversionCase{0, 6, 0, "1", "6.21371192237e-004"},  // 1 / 1609.344
        ConversionCase{0, 2, 0, "5280", "1"}, ConversionCase{0, 2, 5, "1", "0.333333333333"},
        ConversionCase{0, 7, 0, "1", "6.21371192e-006"},  // computed cell, exponent form
        ConversionCase{0, 8, 4, "1000000", "0.539956803"},
        ConversionCase{0, 0, 8, "-2.5", "-4023360"},
        ConversionCase{0, 0, 1, "  3.5e2xyz", "563.2704"},  // strtod reading
        // Temperature: formulas and clamps.
        ConversionCase{1, 0, 2, "-300", "0"}, ConversionCase{1, 1, 0, "-500", "-273.15"},
        ConversionCase{1, 2, 0, "-5", "-273.15"}, ConversionCase{1, 1, 0, "212", "100"},
        ConversionCase{1, 1, 0, "0", "-17.7777777778"},
        ConversionCase{1, 1, 0, "abc", "-17.7777777778"}, ConversionCase{1, 0, 1, "100", "212"},
        ConversionCase{1, 0, 1, "-273.15", "-459.67"}, ConversionCase{1, 2, 1, "0", "-459.67"},
        ConversionCase{1, 2, 1, "-40", "-459.67"}, ConversionCase{1, 0, 2, "25", "298.15"},
        // Fahrenheit to Kelvin counts from absolute zero, so freezing water is 273.15 K.
        ConversionCase{1, 1, 2, "32", "273.15"}, ConversionCase{1, 1, 2, "212", "373.15"},
        ConversionCase{1, 1, 2, "-500", "0"},
        // Speed, with the computed km/h -> c cell.
        ConversionCase{2, 0, 1, "1", "1.609344"},
        ConversionCase{2, 1, 5, "1", "9.26566931106e-010"},
        ConversionCase{2, 5, 4, "1", "299792458"}, ConversionCase{2, 7, 8, "100", "30.48"},
        // Volume (units per base).
        ConversionCase{3, 0, 17, "1", "3.785411784"}, ConversionCase{3, 17, 19, "1", "1000"},
        ConversionCase{3, 13, 0, "128", "1"},
        // Cooking.
        ConversionCase{4, 9, 10, "1", "3"}, ConversionCase{4, 4, 9, "1", "16"},
        // Computers (base per unit): powers of two.
        ConversionCase{5, 7, 1, "1", "1.15292150461e+018"}, ConversionCase{5, 0, 1, "1", "0.125"},
        ConversionCase{5, 1, 2, "2048", "2"}, ConversionCase{5, 4, 3, "1", "1024"},
        // Area (base per unit).
        ConversionCase{6, 0, 3, "1", "43560"}, ConversionCase{6, 4, 3, "144", "1"},
        ConversionCase{6, 5, 7, "1", "10000"},
        // Energy.
        ConversionCase{7, 0, 6, "1000", "0.947817120313"}, ConversionCase{7, 0, 3, "3600000", "1"},
        ConversionCase{7, 0, 7, "1", "9.48043427973e-009"},
        // Power.
        ConversionCase{8, 1, 0, "1", "1000"}, ConversionCase{8, 0, 10, "1000", "1.3410220896"},
        // Mass.
        ConversionCase{9, 1, 0, "1", "1000"}, ConversionCase{9, 3, 2, "1", "16"},
        // Force.
        ConversionCase{10, 3, 0, "1", "4.44822161526"}, ConversionCase{10, 2, 1, "1", "1000"},
        // Pressure.
        ConversionCase{11, 15, 14, "1", "101325"}, ConversionCase{11, 12, 18, "1", "14.503773773"},
        ConversionCase{11, 14, 19, "100", "1"}));

// Unit 0 to unit 1 is a plain factor outside temperature, so zero stays zero. In category 1 the
// same pair is Celsius to Fahrenheit, where 0 becomes 32.
TEST(UnitConverterTest, TextThatIsNotANumberConvertsAsZero) {
    for (int category = 0; category < 12; ++category) {
        if (category == 1) {
            continue;  // temperature scales have different zeros
        }
        EXPECT_EQ(ConvertIn(category, 0, 1, "abc"), "0") << "category " << category;
    }
}

TEST(UnitConverterTest, SameUnitReturnsTheInputEvenBelowAbsoluteZero) {
    CUnitConverter converter;
    for (int category = 0; category < 12; ++category) {
        // ASSERT ends the test here, since going on after a refused selection would check the
        // wrong unit.
        ASSERT_EQ(converter.SetCategory(category), 1);
        for (int unit = 0; unit < converter.GetUnitCount(); ++unit) {
            ASSERT_EQ(converter.SetFromUnit(unit), 1);
            ASSERT_EQ(converter.SetToUnit(unit), 1);
            std::string out;
            converter.Convert("-1000.25", &out);
            EXPECT_EQ(out, "-1000.25") << "category " << category << " unit " << unit;
        }
    }
}

// Other tests loop up to GetUnitCount, so a count that is too small would make them skip units and
// still pass. The fixed numbers here catch that.
TEST(UnitConverterTest, UnitCountsPerCategory) {
    const int expected[12] = {9, 3, 9, 23, 12, 8, 9, 11, 13, 10, 8, 20};
    CUnitConverter converter;
    EXPECT_EQ(converter.GetCategoryCount(), 12);
    int total = 0;
    for (int category = 0; category < 12; ++category) {
        converter.SetCategory(category);
        EXPECT_EQ(converter.GetUnitCount(), expected[category]) << "category " << category;
        total += converter.GetUnitCount();
    }
    EXPECT_EQ(total, 135);
}

// Category 12 is one past the twelve real ones and is accepted as an empty category, although
// GetCategoryCount returns 12. 13 and -1 are refused.
TEST(UnitConverterTest, CategoryTwelveHasNoUnitsAndThirteenIsRefused) {
    CUnitConverter converter;
    // Units other than 0 and 1 are chosen first, so the reset by SetCategory(12) can be seen.
    converter.SetCategory(3);
    converter.SetFromUnit(5);
    converter.SetToUnit(7);
    EXPECT_EQ(converter.SetCategory(12), 1);
    EXPECT_EQ(converter.GetCategory(), 12);
    EXPECT_EQ(converter.GetFromUnit(), 0);
    EXPECT_EQ(converter.GetToUnit(), 1);
    EXPECT_EQ(converter.GetUnitCount(), 0);
    std::string out = "untouched";
    // With no units Convert still succeeds and overwrites the output with "0", whereas the name
    // getters below return 0 and leave their output alone.
    EXPECT_EQ(converter.Convert("42", &out), 1);
    EXPECT_EQ(out, "0");
    std::string name = "untouched";
    EXPECT_EQ(converter.GetCategoryName(12, &name), 0);
    EXPECT_EQ(converter.GetUnitName(0, &name), 0);
    EXPECT_EQ(converter.GetFromAbbreviation(&name), 0);
    EXPECT_EQ(name, "untouched");

    // A category other than the starting one shows that a refused call keeps the current selection
    // instead of falling back to 0.
    converter.SetCategory(6);
    EXPECT_EQ(converter.SetCategory(13), 0);
    EXPECT_EQ(converter.SetCategory(-1), 0);
    EXPECT_EQ(converter.GetCategory(), 6);
}

TEST(UnitConverterTest, SetCategoryResetsTheUnitsAndUnitIndicesStayInRange) {
    CUnitConverter converter;
    // Category 11 has 20 units, so 19 is the last valid index.
    converter.SetCategory(11);
    EXPECT_EQ(converter.SetFromUnit(19), 1);
    EXPECT_EQ(converter.SetToUnit(18), 1);
    // A saved index that does not fit the category is refused rather than read past the table.
    EXPECT_EQ(converter.SetFromUnit(20), 0);
    EXPECT_EQ(converter.SetToUnit(-1), 0);
    EXPECT_EQ(converter.GetFromUnit(), 19);
    EXPECT_EQ(converter.GetToUnit(), 18);
    // Temperature has three units, so keeping 19 and 18 would point past its table; the reset to 0
    // and 1 prevents that. Index 3 is the first one refused.
    converter.SetCategory(1);
    EXPECT_EQ(converter.GetFromUnit(), 0);
    EXPECT_EQ(converter.GetToUnit(), 1);
    EXPECT_EQ(converter.SetToUnit(3), 0);
}

TEST(UnitConverterTest, ConvertWithoutOutputStillKeepsTheResult) {
    CUnitConverter converter;
    // The return value 0 means that nothing was written out, not that the conversion failed: 2
    // miles are still stored as 3.218688.
    EXPECT_EQ(converter.Convert("2", nullptr), 0);
    EXPECT_EQ(converter.GetResultText(), "3.218688");
    // Input and output may be the same text.
    std::string text = "10";
    // The input pointer refers to the buffer of the output string, so Convert must finish reading
    // the number before it assigns the result. A null input counts as zero.
    EXPECT_EQ(converter.Convert(text.c_str(), &text), 1);
    EXPECT_EQ(text, "16.09344");
    EXPECT_EQ(converter.Convert(nullptr, &text), 1);
    EXPECT_EQ(text, "0");
}

TEST(UnitConverterTest, NamesAndAbbreviationsAreTheSystemsOwnBytes) {
    struct NameCase {
        int category;
        int unit;
        const char* name;
        const char* abbreviation;
    };
    // Symbols are single bytes, such as 0xB0 for the degree sign and 0xB2 for a superscript two,
    // not UTF-8 sequences. A literal is split before "C" because C is a hex digit and would
    // otherwise become part of the escape. Names are compared byte for byte, spelling included.
    const NameCase cases[] = {
        {0, 4, "nautical miles", "nm"},
        {1, 0, "Celcius",
         "\xB0"
         "C"},
        {1, 2, "Kelvin",
         "\xB0"
         "K"},
        {2, 6, "Speed of Sound", "Mach"},
        {3, 15, "Cubic feet", "ft\xB3"},
        {3, 22, "Cubic millimeters", "mm\xB3"},
        {4, 10, "Teaspoon", "tsp"},
        {5, 2, "kilobyte", "Kb"},
        {6, 1, "Square Miles", "mi\xB2"},
        {7, 3, "Kilowatt-hours", "kW\xB7h"},
        {8, 12, "Foot Pounds per sec", "ft\xB7lb/s"},
        {9, 8, "Hundredweights (US - short)", "Cwt (US)"},
        {10, 7, "Kilgram Force", "kgf"},
        {11, 6, "Tons (UK) per inch\xB2", "T/in\xB2"},
        {11, 16, "Torrs",
         "mm\xB7Hg (0\xB0"
         "C)"},
        {11, 19, "Hectopascals", "hPa"},
    };
    CUnitConverter converter;
    for (const NameCase& c : cases) {
        converter.SetCategory(c.category);
        std::string name;
        std::string abbreviation;
        EXPECT_EQ(converter.GetUnitName(c.unit, &name), 1);
        EXPECT_EQ(converter.GetUnitAbbreviation(c.unit, &abbreviation), 1);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(abbreviation, c.abbreviation);
    }
    // The position in this array is the category index, so reordering the converter's categories
    // fails here.
    const char* categories[12] = {"Distance", "Temperature", "Speed", "Volume",
                                  "Cooking",  "Computers",   "Area",  "Energy",
                                  "Power",    "Mass",        "Force", "Pressure"};
    for (int i = 0; i < 12; ++i) {
        std::string name;
        EXPECT_EQ(converter.GetCategoryName(i, &name), 1);
        EXPECT_EQ(name, categories[i]);
    }
}

// Every unit must be reachable by its abbreviation and by its long name within its category.
TEST(UnitConverterTest, NamesAndAbbreviationsAreDistinctWithinACategory) {
    CUnitConverter converter;
    for (int category = 0; category < 12; ++category) {
        converter.SetCategory(category);
        // The sets are new for each category because a text may recur across categories; "gal
        // (US)" is in both Volume and Cooking.
        std::set<std::string> names;
        std::set<std::string> abbreviations;
        for (int unit = 0; unit < converter.GetUnitCount(); ++unit) {
            std::string text;
            converter.GetUnitName(unit, &text);
            // insert reports false in second when the text is already in the set, which marks a
            // duplicate.
            EXPECT_TRUE(names.insert(text).second) << text;
            EXPECT_LT(text.size(), 40u);
            converter.GetUnitAbbreviation(unit, &text);
            EXPECT_TRUE(abbreviations.insert(text).second) << text;
            EXPECT_LT(text.size(), 20u);
        }
    }
}

TEST(UnitConverterTest, EveryNameAndAbbreviationFindsItsUnit) {
    CUnitConverter converter;
    for (int category = 0; category < 12; ++category) {
        std::string categoryName;
        converter.GetCategoryName(category, &categoryName);
        // Going back to category 0 shows that FindCategory searches all categories, whatever the
        // current one is.
        converter.SetCategory(0);
        EXPECT_EQ(converter.FindCategory(categoryName.c_str()), category);
        // FindUnit searches the current category, so the category has to be selected again before
        // its units are looked up.
        converter.SetCategory(category);
        for (int unit = 0; unit < converter.GetUnitCount(); ++unit) {
            std::string name;
            std::string abbreviation;
            converter.GetUnitName(unit, &name);
            converter.GetUnitAbbreviation(unit, &abbreviation);
            EXPECT_EQ(converter.FindUnit(name.c_str()), unit) << name;
            EXPECT_EQ(converter.FindUnit(abbreviation.c_str()), unit) << abbreviation;
        }
    }
}

// An exact match decides first, and a match that ignores case counts when it leaves a single unit.
// "MI" therefore finds "mi", while "t" and "T" in Mass stay two different units, 4 and 6.
TEST(UnitConverterTest, LookupIgnoresCaseOnlyWhereItNamesOneUnit) {
    CUnitConverter converter;
    EXPECT_EQ(converter.FindCategory("distance"), 0);
    EXPECT_EQ(converter.FindCategory("PRESSURE"), 11);
    EXPECT_EQ(converter.FindCategory("Clothing..."), -1);
    EXPECT_EQ(converter.FindCategory(nullptr), -1);
    EXPECT_EQ(converter.FindUnit("MI"), 0);
    // Part of a name is not enough; the whole name or abbreviation has to match.
    EXPECT_EQ(converter.FindUnit("mile"), -1);
    converter.SetCategory(9);  // Mass: "t" tonnes and "T" long tons
    EXPECT_EQ(converter.FindUnit("t"), 4);
    EXPECT_EQ(converter.FindUnit("T"), 6);
    EXPECT_EQ(converter.FindUnit("cwt (us)"), 8);
    converter.SetCategory(1);
    // The literal is split because "f" is a hex digit and would be read into the escape. The
    // lower-case letter still finds Fahrenheit.
    EXPECT_EQ(converter.FindUnit("\xB0"
                                 "f"),
              1);
    EXPECT_EQ(converter.FindUnit("celcius"), 0);
    EXPECT_EQ(converter.FindUnit("Celsius"), -1);
    // The empty category has nothing to search, so even a known abbreviation gives -1.
    converter.SetCategory(12);
    EXPECT_EQ(converter.FindUnit("mi"), -1);
}

}  // namespace
