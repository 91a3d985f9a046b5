/*
 * Converts a number text between two units of a chosen category, using the category and unit
 * tables. Category, "from" unit and "to" unit are shared state: the category has to be chosen
 * before the units, because choosing it resets both. Unit indices count within the current
 * category, and the setters refuse those outside it, so the conversion code indexes the tables
 * without checking again. A conversion parses the text, applies the category's rule, and keeps the
 * formatted result as well as copying it out.
 */
#include "tools/core/unit_converter.h"

#include "tools/core/number_reader.h"
#include "tools/core/unit_tables.h"

#include <cstring>

namespace {

// Positions within the Temperature category, not record indices. They have to follow the order of
// its three records in the unit table.
constexpr int kCelsius = 0;
constexpr int kFahrenheit = 1;
constexpr int kKelvin = 2;
constexpr int kSignificantDigits = 12;

int CopyText(const char* text, std::string* out) {
    if (out == nullptr) {
        return 0;
    }
    *out = text;
    return 1;
}

// Letter case folded for ASCII letters only; the code page's other bytes compare as they are.
bool EqualNoCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y) {
            return false;
        }
    }
    // The loop stops at the end of the shorter text, so this is true only when both ended
    // together: "mi" against "mil" compares the terminator with 'l'.
    return *a == *b;
}

}  // namespace

CUnitConverter::CUnitConverter() = default;

// False for the unitless category 12, which SetCategory accepts but which has no entry in the
// category table.
bool CUnitConverter::HasUnits() const {
    return m_category >= 0 && m_category < kUnitCategoryCount;
}

int CUnitConverter::SetCategory(int index) {
    if (index < 0 || index > kUnitCategoryCount) {
        return 0;
    }
    m_category = index;
    // The old indices may not exist in the new category. Units 0 and 1 always do, since the
    // smallest category with units has three.
    m_fromUnit = 0;
    m_toUnit = 1;
    return 1;
}

int CUnitConverter::SetFromUnit(int index) {
    if (index < 0 || index >= GetUnitCount()) {
        return 0;
    }
    m_fromUnit = index;
    return 1;
}

int CUnitConverter::SetToUnit(int index) {
    if (index < 0 || index >= GetUnitCount()) {
        return 0;
    }
    m_toUnit = index;
    return 1;
}

int CUnitConverter::GetCategoryName(int index, std::string* out) const {
    if (index < 0 || index >= kUnitCategoryCount) {
        return 0;
    }
    return CopyText(kUnitCategories[index].name, out);
}

int CUnitConverter::GetUnitCount() const {
    return HasUnits() ? kUnitCategories[m_category].unitCount : 0;
}

int CUnitConverter::GetUnitName(int index, std::string* out) const {
    if (index < 0 || index >= GetUnitCount()) {
        return 0;
    }
    // The index is relative to the category's run of records: unit 2 of Speed, whose run starts at
    // 47, is record 49.
    return CopyText(kUnitRecords[kUnitCategories[m_category].firstUnit + index].name, out);
}

int CUnitConverter::GetUnitAbbreviation(int index, std::string* out) const {
    if (index < 0 || index >= GetUnitCount()) {
        return 0;
    }
    return CopyText(kUnitRecords[kUnitCategories[m_category].firstUnit + index].abbreviation, out);
}

int CUnitConverter::GetFromAbbreviation(std::string* out) const {
    return GetUnitAbbreviation(m_fromUnit, out);
}

int CUnitConverter::GetToAbbreviation(std::string* out) const {
    return GetUnitAbbreviation(m_toUnit, out);
}

int CUnitConverter::FindCategory(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    for (int i = 0; i < kUnitCategoryCount; ++i) {
        if (EqualNoCase(kUnitCategories[i].name, name)) {
            return i;
        }
    }
    return -1;
}

int CUnitConverter::FindUnit(const char* word) const {
    if (word == nullptr) {
        return -1;
    }
    int caseless = -1;
    int caselessCount = 0;
    for (int i = 0; i < GetUnitCount(); ++i) {
        const UnitRecord& unit = kUnitRecords[kUnitCategories[m_category].firstUnit + i];
        // An exact match returns at once, even after caseless matches were counted.
        if (std::strcmp(word, unit.name) == 0 || std::strcmp(word, unit.abbreviation) == 0) {
            return i;
        }
        // Name and abbreviation share one test so that a unit matching on both counts once: "BIT"
        // matches "bit" twice but still names one unit.
        if (EqualNoCase(word, unit.name) || EqualNoCase(word, unit.abbreviation)) {
            caseless = i;
            ++caselessCount;
        }
    }
    return caselessCount == 1 ? caseless : -1;
}

int CUnitConverter::Convert(const char* input, std::string* out) {
    // The input is fully read before any text is written, which lets input and out share a buffer.
    // The kept result is updated even when out is null.
    double result = ConvertValue(ReadNumber(input));
    CTextHelper::FormatDecimal(&m_resultText, result, kSignificantDigits);
    if (out == nullptr) {
        return 0;
    }
    *out = m_resultText;
    return 1;
}

double CUnitConverter::ConvertValue(double value) const {
    // The category with no units (12) converts everything to 0.
    if (!HasUnits()) {
        return 0.0;
    }
    const UnitCategory& category = kUnitCategories[m_category];
    switch (category.rule) {
        case UnitRule::kMatrix:
            // Row is "from", column is "to": 3 feet to inches is 3 x 12 = 36.
            return value * category.matrix[m_fromUnit][m_toUnit];
        case UnitRule::kTemperature:
            return ConvertTemperature(value);
        case UnitRule::kUnitsPerBase:
            // Dividing gives base units, multiplying gives target units: 2 US liquid quarts to
            // pints is 2 / 4 x 8 = 4.
            return value / kUnitRecords[category.firstUnit + m_fromUnit].factor *
                   kUnitRecords[category.firstUnit + m_toUnit].factor;
        case UnitRule::kBasePerUnit:
            // Here the factor is the unit's size, so the operations swap: 2 megabytes to kilobytes
            // is 2 x 1048576 / 1024 = 2048.
            return value * kUnitRecords[category.firstUnit + m_fromUnit].factor /
                   kUnitRecords[category.firstUnit + m_toUnit].factor;
    }
    return 0.0;
}

// An input below absolute zero is raised to it before the formula; the same unit on both sides
// passes the value through unclamped.
double CUnitConverter::ConvertTemperature(double value) const {
    if (m_fromUnit == m_toUnit) {
        return value;
    }
    switch (m_fromUnit) {
        case kCelsius:
            if (value < -273.15) {
                value = -273.15;
            }
            // Equal units have already returned, so each branch chooses between just two targets.
            // 100 Celsius gives 212 Fahrenheit; -300 is first raised to -273.15 and gives 0
            // Kelvin.
            return m_toUnit == kKelvin ? value + 273.15 : value * 1.8 + 32;
        case kKelvin:
            if (value < 0) {
                value = 0;
            }
            return m_toUnit == kFahrenheit ? value * 1.8 - 459.67 : value - 273.15;
        case kFahrenheit:
            if (value < -459.67) {
                value = -459.67;
            }
            // Kelvin counts from absolute zero (-459.67 degrees F), so that is where the
            // Fahrenheit value is measured from; absolute zero then gives exactly 0.
            return m_toUnit == kCelsius ? (value - 32) * 0.5555555555555556
                                        : (value + 459.67) * 0.5555555555555556;
    }
    return 0.0;
}
