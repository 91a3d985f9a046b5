#pragma once

// The fixed measurement tables of the unit converter: twelve categories, 135 units. Texts are
// Windows-1252 bytes.

// How a category turns a value of its "from" unit into its "to" unit.
enum class UnitRule {
    kMatrix,        // value x cell[from][to]
    kTemperature,   // offset formulas with absolute-zero clamps
    kUnitsPerBase,  // value / factor[from] x factor[to]; factor = units making one base unit
    kBasePerUnit,   // value x factor[from] / factor[to]; factor = base units in one unit
};

struct UnitRecord {
    const char* name;
    const char* abbreviation;
    double factor;  // unused (0) in matrix and temperature categories
};

struct UnitCategory {
    const char* name;
    int firstUnit;  // index of the category's first record in kUnitRecords
    int unitCount;
    UnitRule rule;
    const double (*matrix)[9];  // the 9 x 9 cells of a matrix category, else null
};

inline constexpr int kUnitCategoryCount = 12;
inline constexpr int kUnitRecordCount = 135;
inline constexpr int kMatrixSize = 9;

extern const UnitCategory kUnitCategories[kUnitCategoryCount];
// One array for all categories; each category owns a contiguous run, not in category order.
extern const UnitRecord kUnitRecords[kUnitRecordCount];
extern const double kDistanceMatrix[kMatrixSize][kMatrixSize];
extern const double kSpeedMatrix[kMatrixSize][kMatrixSize];
