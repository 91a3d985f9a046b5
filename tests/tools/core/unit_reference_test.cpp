#include "tools/core/unit_converter.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Every conversion of the unit converter checked against reference values that come from GNU
// units 2.22 (whose definitions follow the defining standards: 1 in = 0.0254 m, 1 lb =
// 0.45359237 kg, 1 US gal = 231 in^3, 1 UK gal = 4.54609 l, g = 9.80665 m/s^2, 1 atm =
// 101325 Pa, the International Table Btu and calorie, the US therm), never from the converter's
// own tables. Each value is what "units -t -d 15" prints for the command shown beside it.

namespace {

// Every unit in the tables has an exact definition (Mach 1 is the table's own 340.29 m/s; GNU
// units' "mach" is another speed), so every conversion must agree to a part in 10^9. The
// converter's 12 significant digits add at most 5e-12 to that.
constexpr double kTolerance = 1e-9;

// The value, in the unit "from", converted into "to" and read back from the converter's text.
double Convert(int category, int from, int to, const char* value = "1") {
    CUnitConverter converter;
    EXPECT_EQ(converter.SetCategory(category), 1);
    EXPECT_EQ(converter.SetFromUnit(from), 1);
    EXPECT_EQ(converter.SetToUnit(to), 1);
    std::string out;
    converter.Convert(value, &out);
    return std::strtod(out.c_str(), nullptr);
}

double RelativeError(double actual, double expected) {
    return std::fabs(actual - expected) / std::fabs(expected);
}

std::string Abbreviation(int category, int unit) {
    CUnitConverter converter;
    converter.SetCategory(category);
    std::string text;
    converter.GetUnitAbbreviation(unit, &text);
    return text;
}

int UnitCount(int category) {
    CUnitConverter converter;
    converter.SetCategory(category);
    return converter.GetUnitCount();
}

// The categories with a matrix: one reference per cell.
struct MatrixReference {
    int category;
    const char* abbreviations[9];  // the table's units, in its order
    const char* expressions[9];    // the same units as GNU units names them
    double cells[9][9];            // units -t -d 15 '1 <row expression>' '<column expression>'
};

const MatrixReference kMatrixReferences[] = {
    {0,
     {"mi", "km", "ft", "in", "nm", "yd", "m", "cm", "mm"},
     {"mile", "km", "ft", "inch", "nmile", "yd", "m", "cm", "mm"},
     {
         {1, 1.609344, 5280, 63360, 0.868976241900648, 1760, 1609.344, 160934.4, 1609344},
         {0.621371192237334, 1, 3280.83989501312, 39370.0787401575, 0.539956803455723,
          1093.61329833771, 1000, 100000, 1000000},
         {0.000189393939393939, 0.0003048, 1, 12, 0.000164578833693305, 0.333333333333333, 0.3048,
          30.48, 304.8},
         {1.57828282828283e-05, 2.54e-05, 0.0833333333333333, 1, 1.37149028077754e-05,
          0.0277777777777778, 0.0254, 2.54, 25.4},
         {1.15077944802354, 1.852, 6076.1154855643, 72913.3858267716, 1, 2025.37182852143, 1852,
          185200, 1852000},
         {0.000568181818181818, 0.0009144, 3, 36, 0.000493736501079914, 1, 0.9144, 91.44, 914.4},
         {0.000621371192237334, 0.001, 3.28083989501312, 39.3700787401575, 0.000539956803455724,
          1.09361329833771, 1, 100, 1000},
         {6.21371192237334e-06, 1e-05, 0.0328083989501312, 0.393700787401575, 5.39956803455724e-06,
          0.0109361329833771, 0.01, 1, 10},
         {6.21371192237334e-07, 1e-06, 0.00328083989501312, 0.0393700787401575,
          5.39956803455724e-07, 0.00109361329833771, 0.001, 0.1, 1},
     }},
    {2,
     {"mph", "km/h", "nmph", "f/s", "m/s", "c", "Mach", "ft/min", "m/min"},
     {"mph", "km/hr", "knot", "ft/s", "m/s", "c", "340.29 m/s", "ft/min", "m/min"},
     {
         {1, 1.609344, 0.868976241900648, 1.46666666666667, 0.44704, 1.49116493117382e-09,
          0.00131370301801405, 88, 26.8224},
         {0.621371192237334, 1, 0.539956803455723, 0.911344415281423, 0.277777777777778,
          9.26566931105978e-10, 0.000816297210549172, 54.6806649168854, 16.6666666666667},
         {1.15077944802354, 1.852, 1, 1.6878098571012, 0.514444444444444, 1.71600195640827e-09,
          0.00151178243393707, 101.268591426072, 30.8666666666667},
         {0.681818181818182, 1.09728, 0.592483801295896, 1, 0.3048, 1.01670336216397e-09,
          0.000895706603191396, 60, 18.288},
         {2.2369362920544, 3.6, 1.9438444924406, 3.28083989501312, 1, 3.33564095198152e-09,
          0.00293866995797702, 196.850393700787, 60},
         {670616629.384395, 1079252848.8, 582749918.358531, 983571056.430446, 299792458, 1,
          880991.089952687, 59014263385.8268, 17987547480},
         {761.207050823193, 1225.044, 661.470842332613, 1116.43700787402, 340.29,
          1.13508525954979e-06, 1, 66986.2204724409, 20417.4},
         {0.0113636363636364, 0.018288, 0.00987473002159827, 0.0166666666666667, 0.00508,
          1.69450560360661e-11, 1.49284433865233e-05, 1, 0.3048},
         {0.03728227153424, 0.06, 0.0323974082073434, 0.0546806649168854, 0.0166666666666667,
          5.55940158663587e-11, 4.89778326329503e-05, 3.28083989501312, 1},
     }},
};

// The categories with one factor per unit: the size of one unit in a common unit, so that the
// reference for every pair is the quotient of two rows.
struct UnitReference {
    const char* abbreviation;  // the table's own
    const char* expression;    // the unit as GNU units names it
    double value;              // units -t -d 15 '1 <expression>' '<common unit>'
};

struct CategoryReference {
    int category;
    const char* commonUnit;
    std::vector<UnitReference> units;  // in the table's order
};

const CategoryReference kCategoryReferences[] = {
    // Volume: units -t -d 15 '1 <expression>' 'l'
    {3,
     "l",
     {
         {"gal (US)", "gallon", 3.785411784},
         {"gal (US dry)", "drygallon", 4.40488377086},
         {"gal (UK)", "brgallon", 4.54609},
         {"qt (US)", "quart", 0.946352946},
         {"qt (US dry)", "dryquart", 1.101220942715},
         {"qt (UK)", "brquart", 1.1365225},
         {"pt (US)", "pint", 0.473176473},
         {"pt (US dry)", "drypint", 0.5506104713575},
         {"pt (UK)", "brpint", 0.56826125},
         {"c (US)", "cup", 0.2365882365},
         {"c", "metriccup", 0.25},
         {"gi (US)", "gill", 0.11829411825},
         {"gi (UK)", "brgill", 0.1420653125},
         {"fl oz (US)", "floz", 0.0295735295625},
         {"fl oz (UK)", "brfloz", 0.0284130625},
         {"ft\xB3", "ft^3", 28.316846592},
         {"in\xB3", "in^3", 0.016387064},
         {"l", "l", 1},
         {"cl", "cl", 0.01},
         {"ml", "ml", 0.001},
         {"m\xB3", "m^3", 1000},
         {"cm\xB3", "cm^3", 0.001},
         {"mm\xB3", "mm^3", 1e-06},
     }},
    // Cooking: units -t -d 15 '1 <expression>' 'l'
    {4,
     "l",
     {
         {"gal (US)", "gallon", 3.785411784},
         {"gal (UK)", "brgallon", 4.54609},
         {"qt (US)", "quart", 0.946352946},
         {"qt (UK)", "brquart", 1.1365225},
         {"c (US)", "cup", 0.2365882365},
         {"c", "metriccup", 0.25},
         {"ml", "ml", 0.001},
         {"fl oz (US)", "floz", 0.0295735295625},
         {"fl oz (UK)", "brfloz", 0.0284130625},
         {"tbsp", "tbsp", 0.01478676478125},
         {"tsp", "tsp", 0.00492892159375},
         {"l", "l", 1},
     }},
    // Computers: units -t -d 15 '1 <expression>' 'byte'
    {5,
     "byte",
     {
         {"bit", "bit", 0.125},
         {"byte", "byte", 1},
         {"Kb", "KiB", 1024},
         {"MB", "MiB", 1048576},
         {"GB", "GiB", 1073741824},
         {"TB", "TiB", 1099511627776},
         {"PB", "PiB", 1.12589990684262e+15},
         {"EB", "EiB", 1.15292150460685e+18},
     }},
    // Area: units -t -d 15 '1 <expression>' 'm^2'
    {6,
     "m^2",
     {
         {"A", "acre", 4046.8564224},
         {"mi\xB2", "mile^2", 2589988.110336},
         {"yd\xB2", "yd^2", 0.83612736},
         {"ft\xB2", "ft^2", 0.09290304},
         {"in\xB2", "in^2", 0.00064516},
         {"ha", "hectare", 10000},
         {"km\xB2", "km^2", 1000000},
         {"m\xB2", "m^2", 1},
         {"cm\xB2", "cm^2", 0.0001},
     }},
    // Energy: units -t -d 15 '1 <expression>' 'J'
    {7,
     "J",
     {
         {"J", "J", 1},
         {"cal", "cal", 4.184},
         {"kcal", "kcal", 4184},
         {"kW\xB7h", "kWh", 3600000},
         {"W\xB7h", "Wh", 3600},
         {"W\xB7s", "W s", 1},
         {"Btu", "btu", 1055.05585262},
         {"thm", "therm", 105480400},
         {"Ft-lbf", "ft lbf", 1.3558179483314},
         {"Hp-hr", "hp hr", 2684519.53769617},
         {"Kg-m", "kgf m", 9.80665},
     }},
    // Power: units -t -d 15 '1 <expression>' 'W'
    {8,
     "W",
     {
         {"W", "W", 1},
         {"kW", "kW", 1000},
         {"MW", "MW", 1000000},
         {"GW", "GW", 1000000000},
         {"cal/h", "cal_IT/hr", 0.001163},
         {"cal/min", "cal_IT/min", 0.06978},
         {"cal/s", "cal_IT/s", 4.1868},
         {"Btu/h", "btu/hr", 0.293071070172222},
         {"Btu/min", "btu/min", 17.5842642103333},
         {"Btu/s", "btu/s", 1055.05585262},
         {"hp (IT)", "hp", 745.69987158227},
         {"hp (metric)", "metrichorsepower", 735.49875},
         {"ft\xB7lb/s", "ft lbf/s", 1.3558179483314},
     }},
    // Mass: units -t -d 15 '1 <expression>' 'g'
    {9,
     "g",
     {
         {"g", "g", 1},
         {"kg", "kg", 1000},
         {"oz", "oz", 28.349523125},
         {"lb", "lb", 453.59237},
         {"t", "tonne", 1000000},
         {"tn", "shortton", 907184.74},
         {"T", "longton", 1016046.9088},
         {"st", "stone", 6350.29318},
         {"Cwt (US)", "shorthundredweight", 45359.237},
         {"Cwt (UK)", "longhundredweight", 50802.34544},
     }},
    // Force: units -t -d 15 '1 <expression>' 'N'
    {10,
     "N",
     {
         {"N", "N", 1},
         {"kN", "kN", 1000},
         {"MN", "MN", 1000000},
         {"lbf", "lbf", 4.4482216152605},
         {"tnf (metric)", "tonne force", 9806.65},
         {"tnf (US)", "shortton force", 8896.443230521},
         {"tnf (UK)", "longton force", 9964.01641818352},
         {"kgf", "kgf", 9.80665},
     }},
    // Pressure: units -t -d 15 '1 <expression>' 'Pa'
    {11,
     "Pa",
     {
         {"kg/m\xB2", "kgf/m^2", 9.80665},
         {"kg/cm\xB2", "kgf/cm^2", 98066.5},
         {"kg/mm\xB2", "kgf/mm^2", 9806650},
         {"tn/ft\xB2", "shortton force/ft^2", 95760.5179606717},
         {"tn/in\xB2", "shortton force/in^2", 13789514.5863367},
         {"T/ft\xB2", "longton force/ft^2", 107251.780115952},
         {"T/in\xB2", "longton force/in^2", 15444256.3366971},
         {"t/m\xB2", "tonne force/m^2", 9806.65},
         {"t/cm\xB2", "tonne force/cm^2", 98066500},
         {"N/m\xB2", "N/m^2", 1},
         {"N/cm\xB2", "N/cm^2", 10000},
         {"N/mm\xB2", "N/mm^2", 1000000},
         {"b", "bar", 100000},
         {"mb", "millibar", 100},
         {"Pa", "Pa", 1},
         {"atm", "atm", 101325},
         {"mm\xB7Hg (0\xB0"
          "C)",
          "torr", 133.322368421053},
         {"lb/ft\xB2", "lbf/ft^2", 47.8802589803358},
         {"PSI", "psi", 6894.75729316836},
         {"hPa", "hPa", 100},
     }},
};

// Temperature is offset formulas rather than factors; units -t -d 15 '<from>(<value>)' '<to>'.
struct TemperatureReference {
    int from;  // 0 Celsius, 1 Fahrenheit, 2 Kelvin
    int to;
    const char* value;
    double expected;
    const char* command;
};

const TemperatureReference kTemperatureReferences[] = {
    {0, 1, "100", 212, "'tempC(100)' 'tempF'"},   {0, 2, "100", 373.15, "'tempC(100)' 'tempK'"},
    {1, 0, "98.6", 37, "'tempF(98.6)' 'tempC'"},  {1, 2, "98.6", 310.15, "'tempF(98.6)' 'tempK'"},
    {2, 0, "300", 26.85, "'tempK(300)' 'tempC'"}, {2, 1, "300", 80.33, "'tempK(300)' 'tempF'"},
    {0, 1, "-40", -40, "'tempC(-40)' 'tempF'"},   {1, 0, "-40", -40, "'tempF(-40)' 'tempC'"},
};

TEST(UnitReferenceTest, EveryUnitOfEveryCategoryHasAReference) {
    int counts[12] = {};
    for (const MatrixReference& matrix : kMatrixReferences) {
        counts[matrix.category] += 9;
    }
    for (const CategoryReference& reference : kCategoryReferences) {
        counts[reference.category] += static_cast<int>(reference.units.size());
    }
    std::set<int> scales;
    for (const TemperatureReference& c : kTemperatureReferences) {
        scales.insert(c.from);
        scales.insert(c.to);
    }
    counts[1] += static_cast<int>(scales.size());
    int total = 0;
    for (int category = 0; category < 12; ++category) {
        EXPECT_EQ(counts[category], UnitCount(category)) << "category " << category;
        total += counts[category];
    }
    EXPECT_EQ(total, 135);
}

TEST(UnitReferenceTest, EveryMatrixCellAgreesWithTheReference) {
    for (const MatrixReference& matrix : kMatrixReferences) {
        ASSERT_EQ(UnitCount(matrix.category), 9);
        for (int unit = 0; unit < 9; ++unit) {
            EXPECT_EQ(Abbreviation(matrix.category, unit), matrix.abbreviations[unit]);
        }
        for (int from = 0; from < 9; ++from) {
            for (int to = 0; to < 9; ++to) {
                const double expected = matrix.cells[from][to];
                EXPECT_LE(RelativeError(Convert(matrix.category, from, to), expected), kTolerance)
                    << "units -t -d 15 '1 " << matrix.expressions[from] << "' '"
                    << matrix.expressions[to] << "' gives " << expected;
            }
        }
    }
}

TEST(UnitReferenceTest, EveryPairOfFactorsAgreesWithTheReference) {
    for (const CategoryReference& reference : kCategoryReferences) {
        const int count = static_cast<int>(reference.units.size());
        ASSERT_EQ(UnitCount(reference.category), count) << "category " << reference.category;
        for (int unit = 0; unit < count; ++unit) {
            EXPECT_EQ(Abbreviation(reference.category, unit), reference.units[unit].abbreviation);
        }
        for (int from = 0; from < count; ++from) {
            for (int to = 0; to < count; ++to) {
                const UnitReference& a = reference.units[from];
                const UnitReference& b = reference.units[to];
                const double expected = a.value / b.value;
                EXPECT_LE(RelativeError(Convert(reference.category, from, to), expected),
                          kTolerance)
                    << "1 " << a.expression << " is " << expected << " " << b.expression
                    << " (units -t -d 15 '1 " << a.expression << "' '" << b.expression << "')";
            }
        }
    }
}

TEST(UnitReferenceTest, TemperatureFormulasAgreeWithTheReference) {
    for (const TemperatureReference& c : kTemperatureReferences) {
        EXPECT_LE(RelativeError(Convert(1, c.from, c.to, c.value), c.expected), kTolerance)
            << "units -t -d 15 " << c.command << " gives " << c.expected;
    }
}

}  // namespace
