#pragma once

#include <string>

#include "engine/text_helper.h"

// The data object behind the unit converter view: twelve categories of units, the current
// category and the "from" and "to" units, and the conversion of a number text between them.
// It keeps no settings of its own; the view restores category and units and pushes them in.
class CUnitConverter {
public:
    CUnitConverter();
    virtual ~CUnitConverter() = default;

    int GetCategoryCount() const { return 12; }
    // 0..12 sets the category with units (0, 1) and returns 1; 12 is a category without units,
    // in which every conversion gives 0. Any other index is refused (0, nothing changes).
    int SetCategory(int index);
    int GetCategory() const { return m_category; }
    // An index outside 0..GetUnitCount() - 1 is refused (0, nothing changes), so a damaged
    // saved setting can never point past the category's units.
    int SetFromUnit(int index);
    int SetToUnit(int index);
    int GetFromUnit() const { return m_fromUnit; }
    int GetToUnit() const { return m_toUnit; }

    // Name of category 0..11; other indices leave out unchanged and return 0.
    int GetCategoryName(int index, std::string* out) const;
    // 9, 3, 9, 23, 12, 8, 9, 11, 13, 10, 8, 20 for categories 0..11; 0 otherwise.
    int GetUnitCount() const;
    // Long name and abbreviation of a unit of the current category; 0 (out unchanged) for an
    // index outside it.
    int GetUnitName(int index, std::string* out) const;
    int GetUnitAbbreviation(int index, std::string* out) const;
    int GetFromAbbreviation(std::string* out) const;
    int GetToAbbreviation(std::string* out) const;

    // The category called name, ignoring ASCII letter case; -1 when there is none.
    int FindCategory(const char* name) const;
    // The unit of the current category whose long name or abbreviation is word. The exact bytes
    // win, since abbreviations may differ only in case ("t" tonnes, "T" long tons); otherwise a
    // match ignoring ASCII letter case counts when it names one unit only. -1 when none does.
    int FindUnit(const char* word) const;

    // Converts the number at the start of input (as strtod reads it; text that is not a number
    // counts as 0) from the "from" to the "to" unit, as decimal text with 12 significant digits.
    // The result is kept (GetResultText) and copied to out; 0 when out is null. input may be
    // out's own text.
    int Convert(const char* input, std::string* out);
    const std::string& GetResultText() const { return m_resultText; }

private:
    double ConvertValue(double value) const;
    double ConvertTemperature(double value) const;
    bool HasUnits() const;

    int m_category = 0;
    int m_fromUnit = 0;
    int m_toUnit = 1;
    std::string m_resultText;
};
