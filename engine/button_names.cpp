/*
 * Puts a button code or a displayed number into words, using its arguments alone and keeping no
 * state. SpokenButtonName chooses by type between the name tables, read through At and OrEmpty,
 * and small functions for memories and bases. An identifier that a table does not hold becomes
 * null in At and then an empty text in OrEmpty. The larger tables run parallel to those in
 * engine/button_codes.h, so an entry's position is its identifier. SpokenNumber works apart from
 * the tables, on the display's digits and exponent.
 */
#include "engine/button_names.h"

#include <cctype>
#include <iterator>

#include "engine/button_codes.h"

namespace {

// N is deduced from the array, so the bound follows the table when entries are added: with the
// four stack names, 3 gives "drop" while 4 and -1 give null.
template <size_t N>
const char* At(const char* const (&names)[N], int id) {
    return id >= 0 && id < static_cast<int>(N) ? names[id] : nullptr;
}

// Type 0: the digits and the point.
constexpr const char* kDigitNames[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "point",
};
// Stops the build when a key is added to one table alone. It compares counts, so two swapped names
// would still pass.
static_assert(std::size(kDigitNames) == std::size(kDigitTexts));

// Type 1: the binary operators, as the evaluator reads them.
constexpr const char* kOperatorNames[] = {
    "plus",
    "minus",
    "times",
    "divided by",
    "to the power of",
    "times ten to the power of",
    "root",
    "combinations",
    "permutations",
    "rectangular to radius",
    "polar to x",
    "rectangular to angle",
    "polar to y",
    "and",
    "or",
    "exclusive or",
    "modulo",
    "remainder",
};
static_assert(std::size(kOperatorNames) == std::size(kOperatorTexts));

// Type 2: the functions.
constexpr const char* kFunctionNames[] = {
    "cosine",
    "sine",
    "tangent",
    "arc cosine",
    "arc sine",
    "arc tangent",
    "hyperbolic cosine",
    "hyperbolic sine",
    "hyperbolic tangent",
    "inverse hyperbolic cosine",
    "inverse hyperbolic sine",
    "inverse hyperbolic tangent",
    "convert to the next angle unit",
    "next angle unit",
    "logarithm",
    "natural logarithm",
    "logarithm base 2",
    "absolute value",
    "change sign",
    "degrees minutes seconds to decimal",
    "decimal to degrees minutes seconds",
    "reciprocal",
    "square",
    "cube",
    "square root",
    "cube root",
    "e to the power of",
    "ten to the power of",
    "factorial",
    "sum up to",
    "percent",
    "random number",
};
// The null entries of kFunctionTexts (12, 13 and 30) count here too, and those keys do have names.
static_assert(std::size(kFunctionNames) == std::size(kFunctionTexts));

// Type 6: the constants, in the order of their texts.
constexpr const char* kConstantNames[] = {
    "pi",
    "e",
    "speed of light",
    "gravitational constant",
    "electron mass",
    "proton mass",
    "neutron mass",
    "muon mass",
    "Avogadro's number",
    "elementary charge",
    "fine-structure constant",
    "Stefan-Boltzmann constant",
    "Planck's constant",
    "gas constant",
    "Boltzmann's constant",
    "magnetic constant",
    "Faraday constant",
    "astronomical unit",
    "standard gravity",
};
static_assert(std::size(kConstantNames) == std::size(kConstantTexts));

// Identifiers 0 and 1 both clear everything; the repeated name keeps "clear entry" at 2 and
// "backspace" at 3.
constexpr const char* kClearNames[] = {"clear all", "clear all", "clear entry", "backspace"};
constexpr const char* kClipboardNames[] = {"copy", "copy expression", "paste"};
constexpr const char* kStackNames[] = {"exchange x and y", "roll up", "roll down", "drop"};

// Memories are counted from 0 in the codes but from 1 in speech: recall key 8 has index 0 and
// becomes "recall memory 1".
std::string Memory(const char* action, int index) {
    return std::string(action) + " " + std::to_string(index + 1);
}

// Identifiers 17 to 23 and those above 34 have no name. The group keys 25 to 32 get just a number,
// such as "memory 3" for 27, because their action depends on the memory-key mode of the moment.
std::string MemoryName(int id) {
    if (id >= kMemoryStoreFirst && id < kMemoryStoreFirst + kMemoryCount) {
        return Memory("store in memory", id - kMemoryStoreFirst);
    }
    if (id >= kMemoryRecallFirst && id < kMemoryRecallFirst + kMemoryCount) {
        return Memory("recall memory", id - kMemoryRecallFirst);
    }
    if (id == kMemoryClearFirst) {
        return "clear memory";
    }
    if (id == kMemoryAddFirst || id == kMemoryAddAgain) {
        return "add to memory";
    }
    if (id >= kMemoryGroupFirst && id < kMemoryGroupFirst + kMemoryCount) {
        return Memory("memory", id - kMemoryGroupFirst);
    }
    if (id == kMemorySubtractFirst) {
        return "subtract from memory";
    }
    return std::string();
}

// Type 7: what the memory keys of the memory group do next.
std::string MemoryModeName(int id) {
    // Unlike the other types, an unknown identifier gets a name here too, through the default
    // case.
    switch (id) {
        case 0:
            return "memory subtract";
        case 1:
            return "memory add or subtract";
        case 3:
            return "memory recall";
        case 4:
            return "memory store";
        default:
            return "memory add";
    }
}

std::string BaseName(int base) {
    switch (base) {
        case 2:
            return "binary";
        case 8:
            return "octal";
        case 10:
            return "decimal";
        case 16:
            return "hexadecimal";
        default:
            return base >= kLowestBase && base <= kHighestBase ? "base " + std::to_string(base)
                                                               : std::string();
    }
}

// Building a std::string from a null pointer is undefined, so null has to be caught before the
// conversion.
std::string OrEmpty(const char* name) {
    return name != nullptr ? std::string(name) : std::string();
}

}  // namespace

std::string SpokenButtonName(int type, int id) {
    switch (type) {
        case 0:
            return OrEmpty(At(kDigitNames, id));
        case 1:
            return OrEmpty(At(kOperatorNames, id));
        case 2:
            return OrEmpty(At(kFunctionNames, id));
        case 3:
            return id == kBracketOpen ? "open bracket" : id == kBracketClose ? "close bracket" : "";
        case 4:
            return MemoryName(id);
        case 5:
            return id == 0 ? "equals" : "";
        case 6:
            // 99 lies far beyond the constants table, so it must be tested before the lookup,
            // which would give an empty text.
            return id == kConstantLastResult ? "last result" : OrEmpty(At(kConstantNames, id));
        case 7:
            return MemoryModeName(id);
        case 8:
            return OrEmpty(At(kClearNames, id));
        case 9:
            return OrEmpty(At(kClipboardNames, id));
        case 10:
            return BaseName(id);
        case 11:
            return OrEmpty(At(kStackNames, id));
        default:
            return std::string();
    }
}

namespace {

// "-5" and "+005" become "minus 5" and "5"; digits stay as they are.
std::string SpokenSigned(const std::string& text, bool dropZeros) {
    std::string body = text;
    std::string sign;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        sign = body[0] == '-' ? "minus " : "";
        body.erase(0, 1);
    }
    if (dropZeros) {
        // A text of zeros alone keeps one: "+000" gives "0". An empty body gives "0" as well.
        const size_t first = body.find_first_not_of('0');
        body = first == std::string::npos ? "0" : body.substr(first);
    }
    return sign + body;
}

}  // namespace

std::string SpokenNumber(const std::string& digits, const std::string& exponent) {
    // Every message the formatter shows instead of a number ("syntax error", "infinity",
    // "Display too large") has a letter that no digit of base 16 or below uses.
    for (const char c : digits) {
        // tolower is undefined for negative values, which a plain char above 127 can have; hence
        // the cast.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Letters up to f pass, so "FF" is read as a number. In "Display too large" the D passes
        // and the i ends the search; the exponent is then left out.
        if (lower > 'f' && lower <= 'z') {
            return digits;
        }
    }
    // Zeros stay in the digits, since dropping them would turn "0.5" into ".5"; the exponent is a
    // whole number and can lose them.
    std::string spoken = SpokenSigned(digits, false);
    if (!exponent.empty()) {
        spoken += " times ten to the power of " + SpokenSigned(exponent, true);
    }
    return spoken;
}

std::string SpokenAngleUnit(int unit) {
    constexpr const char* kUnits[] = {"degrees", "radians", "grads"};
    return OrEmpty(At(kUnits, unit));
}
