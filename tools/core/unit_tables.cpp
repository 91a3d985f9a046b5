#include "tools/core/unit_tables.h"

namespace {

// The definitions the computed factors and cells are built from; each is exact.
constexpr double kMetresPerInch = 0.0254;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerYard = 0.9144;
constexpr double kMetresPerMile = 1609.344;
constexpr double kMetresPerNauticalMile = 1852;
constexpr double kSpeedOfLight = 299792458;  // m/s
constexpr double kSpeedOfSound = 340.29;     // m/s: what this table takes Mach 1 to be
constexpr double kSquareMetresPerSquareFoot = 0.09290304;
constexpr double kSquareMetresPerSquareInch = 0.00064516;
constexpr double kCubicInchesPerGallon = 231;  // US liquid gallon
constexpr double kCubicInchesPerDryGallon = 268.8025;
constexpr double kLitresPerGallon = 3.785411784;  // 231 in^3 at 0.0254 m to the inch
constexpr double kLitresPerUkGallon = 4.54609;
constexpr double kGramsPerPound = 453.59237;
constexpr double kStandardGravity = 9.80665;  // m/s^2: 1 kgf is 9.80665 N
constexpr double kNewtonsPerPoundForce = kGramsPerPound / 1000 * kStandardGravity;
constexpr double kJoulesPerFootPound = kMetresPerFoot * kNewtonsPerPoundForce;
constexpr double kJoulesPerCalorie = 4.184;      // thermochemical, the Energy category's
constexpr double kJoulesPerItCalorie = 4.1868;   // International Table, the Power category's
constexpr double kJoulesPerBtu = 1055.05585262;  // International Table Btu
constexpr double kJoulesPerTherm = 105480400;    // US therm
constexpr double kWattsPerHorsepower = 550 * kJoulesPerFootPound;    // 550 ft-lbf/s
constexpr double kWattsPerMetricHorsepower = 75 * kStandardGravity;  // 75 kgf-m/s
constexpr double kPascalsPerAtmosphere = 101325;
constexpr double kPascalsPerTonneForcePerCm2 = 1000 * kStandardGravity * 10000;

// How many of a pressure unit of the given size make one tonne-force per square centimetre.
constexpr double PerTonneForcePerCm2(double pascals) {
    return kPascalsPerTonneForcePerCm2 / pascals;
}

}  // namespace

// Distance: the cell in row "from", column "to" is how many "to" units make one "from" unit.
// Columns: mi, km, ft, in, nm, yd, m, cm, mm. A typed cell is the exact ratio correctly rounded
// to the digits shown and never more than a part in 10^9 off; every other cell is computed from
// the definitions above (m -> mi is 1 / 1609.344, not 0.000621371). The matrix is therefore not
// exactly reciprocal (km -> mi is 0.621371192, not 1 / 1.609344); the cells are used as they
// stand. The cells written as products such as 1e-6 * 6.21371192 keep the exact double of that
// product.
constexpr double kDistanceMatrix[kMatrixSize][kMatrixSize] = {
    {1, 1.609344, 5280, 63360, 0.868976242, 1760, 1609.344, 160934.4, 1609344},
    {0.621371192, 1, 1000 / kMetresPerFoot, 1000 / kMetresPerInch, 0.539956803,
     1000 / kMetresPerYard, 1000, 100000, 1000000},
    {1.0 / 5280, 0.0003048, 1, 12, kMetresPerFoot / kMetresPerNauticalMile, 1.0 / 3, 0.3048, 30.48,
     304.8},
    {1.0 / 63360, 2.54e-5, 1.0 / 12, 1, 1.37149028e-5, 1.0 / 36, 0.0254, 2.54, 25.4},
    {kMetresPerNauticalMile / kMetresPerMile, 1.852, 6076.11549, 72913.3858, 1, 2025.37183, 1852,
     185200, 1852000},
    {1.0 / 1760, 0.0009144, 3, 36, kMetresPerYard / kMetresPerNauticalMile, 1, 0.9144, 91.44,
     914.4},
    {1 / kMetresPerMile, 0.001, 1 / kMetresPerFoot, 1 / kMetresPerInch, 1 / kMetresPerNauticalMile,
     1 / kMetresPerYard, 1, 100, 1000},
    {1e-6 * 6.21371192, 1e-5, 0.01 / kMetresPerFoot, 0.01 / kMetresPerInch, 1e-6 * 5.39956803,
     0.01 / kMetresPerYard, 0.01, 1, 10},
    {1e-7 * 6.21371192, 1e-6, 0.001 / kMetresPerFoot, 0.001 / kMetresPerInch, 1e-7 * 5.39956803,
     0.001 / kMetresPerYard, 0.001, 0.1, 1},
};

// Speed, read and written like Distance. Columns: mph, km/h, nmph, f/s, m/s, c, Mach, ft/min,
// m/min. Mach 1 is 340.29 m/s in every cell, so c -> Mach is 299792458 / 340.29.
constexpr double kSpeedMatrix[kMatrixSize][kMatrixSize] = {
    {1, 1.609344, 0.868976242, 5280.0 / 3600, 0.44704, kMetresPerMile / 3600 / kSpeedOfLight,
     kMetresPerMile / 3600 / kSpeedOfSound, 88, 26.8224},
    {0.621371192, 1, 0.539956803, 0.911344415, 0.277777778, 1 / (3.6 * kSpeedOfLight),
     0.000816297210549, 54.6806649, 1000.0 / 60},
    {kMetresPerNauticalMile / kMetresPerMile, 1.852, 1,
     kMetresPerNauticalMile / 3600 / kMetresPerFoot, 0.514444444,
     kMetresPerNauticalMile / 3600 / kSpeedOfLight, kMetresPerNauticalMile / 3600 / kSpeedOfSound,
     kMetresPerNauticalMile / 60 / kMetresPerFoot, kMetresPerNauticalMile / 60},
    {0.681818182, 1.09728, 0.592483801, 1, 0.3048, kMetresPerFoot / kSpeedOfLight,
     kMetresPerFoot / kSpeedOfSound, 60, 18.288},
    {2.23693629, 3.6, 3600 / kMetresPerNauticalMile, 1 / kMetresPerFoot, 1, 3.33564095198e-9,
     0.00293866995798, 60 / kMetresPerFoot, 60},
    {670616629, 1079252848.8, 582749918, 983571056.43, 299792458, 1, kSpeedOfLight / kSpeedOfSound,
     59014263385.8, 17987547480},
    {761.207051, 1225.044, 661.470842, kSpeedOfSound / kMetresPerFoot, 340.29,
     kSpeedOfSound / kSpeedOfLight, 1, kSpeedOfSound * 60 / kMetresPerFoot, 20417.4},
    {1.0 / 88, 0.018288, kMetresPerFoot * 60 / kMetresPerNauticalMile, 1.0 / 60, 0.00508,
     kMetresPerFoot / 60 / kSpeedOfLight, kMetresPerFoot / 60 / kSpeedOfSound, 1, 0.3048},
    {0.0372822715, 0.06, 60 / kMetresPerNauticalMile, 1 / (60 * kMetresPerFoot), 1.0 / 60,
     5.55940158664e-11, 4.8977832633e-5, 1 / kMetresPerFoot, 1},
};

constexpr UnitCategory kUnitCategories[kUnitCategoryCount] = {
    {"Distance", 0, 9, UnitRule::kMatrix, kDistanceMatrix},
    {"Temperature", 9, 3, UnitRule::kTemperature, nullptr},
    {"Speed", 47, 9, UnitRule::kMatrix, kSpeedMatrix},
    {"Volume", 12, 23, UnitRule::kUnitsPerBase, nullptr},
    {"Cooking", 35, 12, UnitRule::kUnitsPerBase, nullptr},
    {"Computers", 56, 8, UnitRule::kBasePerUnit, nullptr},
    {"Area", 64, 9, UnitRule::kBasePerUnit, nullptr},
    {"Energy", 73, 11, UnitRule::kUnitsPerBase, nullptr},
    {"Power", 84, 13, UnitRule::kUnitsPerBase, nullptr},
    {"Mass", 97, 10, UnitRule::kUnitsPerBase, nullptr},
    {"Force", 107, 8, UnitRule::kUnitsPerBase, nullptr},
    {"Pressure", 115, 20, UnitRule::kUnitsPerBase, nullptr},
};

// 2^n for the byte multiples, computed rather than typed.
constexpr double PowerOfTwo(int n) {
    double result = 1;
    for (int i = 0; i < n; ++i) {
        result *= 2;
    }
    return result;
}

constexpr UnitRecord kUnitRecords[kUnitRecordCount] = {
    // 0-8 Distance (matrix).
    {"miles", "mi", 0},
    {"kilometers", "km", 0},
    {"feet", "ft", 0},
    {"inches", "in", 0},
    {"nautical miles", "nm", 0},
    {"yards", "yd", 0},
    {"meters", "m", 0},
    {"centimeters", "cm", 0},
    {"millimeters", "mm", 0},
    // 9-11 Temperature (formulas).
    {"Celcius",
     "\xB0"
     "C",
     0},
    {"Fahrenheit",
     "\xB0"
     "F",
     0},
    {"Kelvin",
     "\xB0"
     "K",
     0},
    // 12-34 Volume: how many of the unit make one US liquid gallon.
    {"Gallons, liquid (US)", "gal (US)", 1},
    {"Gallons, dry (US)", "gal (US dry)", kCubicInchesPerGallon / kCubicInchesPerDryGallon},
    {"Gallons (UK)", "gal (UK)", kLitresPerGallon / kLitresPerUkGallon},
    {"Quarts, liquid (US)", "qt (US)", 4},
    // A dry quart is a quarter of 268.8025 in^3: 3.437468 of them to the gallon, not 3.427468.
    {"Quarts, dry (US)", "qt (US dry)", 4 * kCubicInchesPerGallon / kCubicInchesPerDryGallon},
    {"Quarts (UK)", "qt (UK)", 4 * kLitresPerGallon / kLitresPerUkGallon},
    {"Pints, liquid (US)", "pt (US)", 8},
    {"Pints, dry (US)", "pt (US dry)", 8 * kCubicInchesPerGallon / kCubicInchesPerDryGallon},
    {"Pints (UK)", "pt (UK)", 8 * kLitresPerGallon / kLitresPerUkGallon},
    {"Cups (US)", "c (US)", 16},
    {"Cups (metric)", "c", kLitresPerGallon / 0.25},
    {"Gill (US)", "gi (US)", 32},
    {"Gill (UK)", "gi (UK)", 32 * kLitresPerGallon / kLitresPerUkGallon},
    {"Fluid Ounces (US)", "fl oz (US)", 128},
    {"Fluid Ounces (UK)", "fl oz (UK)", 160 * kLitresPerGallon / kLitresPerUkGallon},
    {"Cubic feet", "ft\xB3", kCubicInchesPerGallon / 1728},
    {"Cubic Inches", "in\xB3", 231},
    {"Liters", "l", kLitresPerGallon},
    {"Centiliters", "cl", 100 * kLitresPerGallon},
    {"milliliters", "ml", 1000 * kLitresPerGallon},
    {"Cubic meters", "m\xB3", kLitresPerGallon / 1000},
    {"Cubic centimeters", "cm\xB3", 1000 * kLitresPerGallon},
    {"Cubic millimeters", "mm\xB3", 1000000 * kLitresPerGallon},
    // 35-46 Cooking: how many of the unit make one US liquid gallon.
    {"Gallons, liquid (US)", "gal (US)", 1},
    {"Gallons (UK)", "gal (UK)", kLitresPerGallon / kLitresPerUkGallon},
    {"Quarts, liquid (US)", "qt (US)", 4},
    {"Quarts (UK)", "qt (UK)", 4 * kLitresPerGallon / kLitresPerUkGallon},
    {"Cups (US)", "c (US)", 16},
    {"Cups (metric)", "c", kLitresPerGallon / 0.25},
    {"milliliters", "ml", 1000 * kLitresPerGallon},
    {"Fluid Ounces (US)", "fl oz (US)", 128},
    {"Fluid Ounces (UK)", "fl oz (UK)", 160 * kLitresPerGallon / kLitresPerUkGallon},
    {"Tablespoon", "tbsp", 256},
    {"Teaspoon", "tsp", 768},
    {"Liters", "l", kLitresPerGallon},
    // 47-55 Speed (matrix).
    {"Miles per Hour", "mph", 0},
    {"Kilometers per Hour", "km/h", 0},
    {"Knots", "nmph", 0},
    {"Feet per Second", "f/s", 0},
    {"Meters per Second", "m/s", 0},
    {"Speed of Light", "c", 0},
    {"Speed of Sound", "Mach", 0},
    {"Feet per Minute", "ft/min", 0},
    {"Meters per Minute", "m/min", 0},
    // 56-63 Computers: the size of one unit in bytes (kilo means 1024).
    {"bit", "bit", 0.125},
    {"byte", "byte", 1},
    {"kilobyte", "Kb", PowerOfTwo(10)},
    {"megabyte", "MB", PowerOfTwo(20)},
    {"gigabyte", "GB", PowerOfTwo(30)},
    {"terabyte", "TB", PowerOfTwo(40)},
    {"petabyte", "PB", PowerOfTwo(50)},
    {"exabyte", "EB", PowerOfTwo(60)},
    // 64-72 Area: the area of one unit in square feet.
    {"Acres", "A", 43560},
    {"Square Miles", "mi\xB2", 27878400},
    {"Square Yards", "yd\xB2", 9},
    {"Square Feet", "ft\xB2", 1},
    {"Square Inches", "in\xB2", 1.0 / 144},
    {"Hectares", "ha", 10000 / kSquareMetresPerSquareFoot},
    {"Square Kilometers", "km\xB2", 1000000 / kSquareMetresPerSquareFoot},
    {"Square Meters", "m\xB2", 1 / kSquareMetresPerSquareFoot},
    {"Square Centimeters", "cm\xB2", 0.0001 / kSquareMetresPerSquareFoot},
    // 73-83 Energy: how many of the unit make one joule.
    {"Joules", "J", 1},
    {"Calories", "cal", 1 / kJoulesPerCalorie},
    {"Kilocalories", "kcal", 1 / (1000 * kJoulesPerCalorie)},
    {"Kilowatt-hours", "kW\xB7h", 1 / 3600000.0},
    {"Watt-hours", "W\xB7h", 1 / 3600.0},
    {"Watt-seconds", "W\xB7s", 1},
    // 1 Btu (International Table) is 1055.05585262 J; 1 therm (US) is 105480400 J.
    {"British thermal units", "Btu", 1 / kJoulesPerBtu},
    {"Therms", "thm", 1 / kJoulesPerTherm},
    {"Foot Pounds", "Ft-lbf", 1 / kJoulesPerFootPound},
    {"HorsePower per Hour", "Hp-hr", 1 / (3600 * kWattsPerHorsepower)},
    {"Kilogram Meters", "Kg-m", 1 / kStandardGravity},
    // 84-96 Power: how many of the unit make one watt.
    {"Watts", "W", 1},
    {"Kilowatts", "kW", 0.001},
    {"MegaWatts", "MW", 1e-6},
    {"Gigawatts", "GW", 1e-9},
    {"Calories per hour", "cal/h", 3600 / kJoulesPerItCalorie},
    {"Calories per min", "cal/min", 60 / kJoulesPerItCalorie},
    {"Calories per second", "cal/s", 1 / kJoulesPerItCalorie},
    {"Btu per hour", "Btu/h", 3600 / kJoulesPerBtu},
    {"Btu per minute", "Btu/min", 60 / kJoulesPerBtu},
    {"Btu per second", "Btu/s", 1 / kJoulesPerBtu},
    {"Horse Power (IT)", "hp (IT)", 1 / kWattsPerHorsepower},
    {"Horse Power (metric)", "hp (metric)", 1 / kWattsPerMetricHorsepower},
    // One foot-pound each second: 0.7375621 of them make a watt (44.25 is the count per minute).
    {"Foot Pounds per sec", "ft\xB7lb/s", 1 / kJoulesPerFootPound},
    // 97-106 Mass: how many of the unit make one gram.
    {"Grams", "g", 1},
    {"Kilograms", "kg", 0.001},
    // 1 lb is 453.59237 g exactly; every pound-based unit follows from it.
    {"Ounces", "oz", 16 / kGramsPerPound},
    {"Pounds", "lb", 1 / kGramsPerPound},
    {"Tonnes (metric)", "t", 1e-6},
    {"Tons (US - short)", "tn", 1 / (2000 * kGramsPerPound)},
    {"Tons (UK - long)", "T", 1 / (2240 * kGramsPerPound)},
    {"Stones", "st", 1 / (14 * kGramsPerPound)},
    {"Hundredweights (US - short)", "Cwt (US)", 1 / (100 * kGramsPerPound)},
    {"Hundredweights (UK - long)", "Cwt (UK)", 1 / (112 * kGramsPerPound)},
    // 107-114 Force: how many of the unit make one meganewton.
    {"Newtons", "N", 1000000},
    {"KiloNewtons", "kN", 1000},
    {"MegaNewtons", "MN", 1},
    {"Pound force", "lbf", 1000000 / kNewtonsPerPoundForce},
    {"Tonnes force (metric)", "tnf (metric)", 1000000 / (1000 * kStandardGravity)},
    {"Tons force (US)", "tnf (US)", 1000000 / (2000 * kNewtonsPerPoundForce)},
    {"Tons force (UK)", "tnf (UK)", 1000000 / (2240 * kNewtonsPerPoundForce)},
    {"Kilgram Force", "kgf", 1000000 / kStandardGravity},
    // 115-134 Pressure: how many of the unit make one tonne-force per square centimetre. The ton
    // rows are 2000 or 2240 lbf on the area; a torr is 1/760 atm.
    {"Kilogram force per meter\xB2", "kg/m\xB2", 10000000},
    {"Kilogram force per cm\xB2", "kg/cm\xB2", 1000},
    {"Kilogram force per mm\xB2", "kg/mm\xB2", 10},
    {"Tons (US) per foot\xB2", "tn/ft\xB2",
     PerTonneForcePerCm2(2000 * kNewtonsPerPoundForce / kSquareMetresPerSquareFoot)},
    {"Tons (US) per inch\xB2", "tn/in\xB2",
     PerTonneForcePerCm2(2000 * kNewtonsPerPoundForce / kSquareMetresPerSquareInch)},
    {"Tons (UK) per foot\xB2", "T/ft\xB2",
     PerTonneForcePerCm2(2240 * kNewtonsPerPoundForce / kSquareMetresPerSquareFoot)},
    {"Tons (UK) per inch\xB2", "T/in\xB2",
     PerTonneForcePerCm2(2240 * kNewtonsPerPoundForce / kSquareMetresPerSquareInch)},
    {"Tonnes per meter\xB2", "t/m\xB2", 10000},
    {"Tonnes per cm\xB2", "t/cm\xB2", 1},
    {"Newtons per meter\xB2", "N/m\xB2", 98066500},
    {"Newtons per cm\xB2", "N/cm\xB2", 9806.65},
    {"Newtons per mm\xB2", "N/mm\xB2", 98.0665},
    {"Bars", "b", 980.665},
    {"Millibars", "mb", 980665},
    {"Pascals", "Pa", 98066500},
    {"Atmospheres", "atm", PerTonneForcePerCm2(kPascalsPerAtmosphere)},
    {"Torrs",
     "mm\xB7Hg (0\xB0"
     "C)",
     PerTonneForcePerCm2(kPascalsPerAtmosphere / 760)},
    {"Pounds force per foot\xB2", "lb/ft\xB2",
     PerTonneForcePerCm2(kNewtonsPerPoundForce / kSquareMetresPerSquareFoot)},
    {"Pounds force per inch\xB2", "PSI",
     PerTonneForcePerCm2(kNewtonsPerPoundForce / kSquareMetresPerSquareInch)},
    {"Hectopascals", "hPa", 980665},
};
