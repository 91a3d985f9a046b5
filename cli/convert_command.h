#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// numvex-eval convert CATEGORY FROM TO VALUE: converts VALUE between two units of a category.
// args are the words after "convert", in UTF-8. CATEGORY is a category name (any letter case),
// FROM and TO a unit's long name or abbreviation ("mi", "\u00B0F", "m\u00B2"). Prints the
// converted value and returns 0; an unknown category or unit or a wrong number of words prints
// what is accepted on err and returns 2.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
