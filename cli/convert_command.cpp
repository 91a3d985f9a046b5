/*
 * Converts one value between two units of a category and prints the result. Arguments arrive as
 * UTF-8 and are turned into Windows-1252 for the converter, then its answer is turned back for
 * output. A wrong argument count or an unknown name writes the accepted choices to the error
 * stream and returns status 2.
 */
#include "cli/convert_command.h"

#include "engine/cp1252.h"
#include "tools/core/unit_converter.h"

#include <ostream>

namespace {

constexpr int kUsageError = 2;

void ListCategories(const CUnitConverter& converter, std::ostream& err) {
    err << "accepted categories:";
    for (int i = 0; i < converter.GetCategoryCount(); ++i) {
        std::string name;
        converter.GetCategoryName(i, &name);
        err << (i == 0 ? " " : ", ") << name;
    }
    err << "\n";
}

// Lists the units of the converter's current category, so the category has to be set before this
// is called.
void ListUnits(const CUnitConverter& converter, std::ostream& err) {
    std::string category;
    converter.GetCategoryName(converter.GetCategory(), &category);
    err << "accepted units of " << category << ":\n";
    for (int i = 0; i < converter.GetUnitCount(); ++i) {
        std::string name;
        std::string abbreviation;
        converter.GetUnitName(i, &name);
        converter.GetUnitAbbreviation(i, &abbreviation);
        err << "  \"" << Cp1252ToUtf8(abbreviation) << "\" or \"" << Cp1252ToUtf8(name) << "\"\n";
    }
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CUnitConverter converter;
    if (args.size() != 4) {
        err << "usage: numvex-eval convert CATEGORY FROM TO VALUE\n";
        ListCategories(converter, err);
        return kUsageError;
    }
    int category = converter.FindCategory(Utf8ToCp1252(args[0]).c_str());
    if (category < 0) {
        err << "numvex-eval convert: unknown category \"" << args[0] << "\"\n";
        ListCategories(converter, err);
        return kUsageError;
    }
    // Must come before the unit look-ups, because FindUnit is given only a name and searches
    // within the selected category.
    converter.SetCategory(category);
    const std::string* unitWords[2] = {&args[1], &args[2]};
    int units[2];
    // Both names are resolved before either unit is set; the first unknown one ends the command,
    // so a bad FROM hides a bad TO.
    for (int k = 0; k < 2; ++k) {
        units[k] = converter.FindUnit(Utf8ToCp1252(*unitWords[k]).c_str());
        if (units[k] < 0) {
            err << "numvex-eval convert: unknown unit \"" << *unitWords[k] << "\"\n";
            ListUnits(converter, err);
            return kUsageError;
        }
    }
    converter.SetFromUnit(units[0]);
    converter.SetToUnit(units[1]);
    std::string result;
    converter.Convert(Utf8ToCp1252(args[3]).c_str(), &result);
    out << Cp1252ToUtf8(result) << "\n";
    return 0;
}
