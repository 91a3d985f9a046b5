#pragma once

#include <cstdint>

// Token codes of the evaluator. A binary operator's code is also its precedence (higher binds
// tighter); codes from kUnaryMinus to kLastFunction are prefix functions; an operand is
// kFirstOperand plus its slot number.
namespace token {
constexpr int16_t kEnd = 1;
constexpr int16_t kOpen = 2;
constexpr int16_t kPlus = 3;
constexpr int16_t kMinus = 4;
constexpr int16_t kTimes = 5;
constexpr int16_t kDivide = 6;
constexpr int16_t kPower = 7;
constexpr int16_t kExponent = 8;
constexpr int16_t kRoot = 9;
constexpr int16_t kCombinations = 10;
constexpr int16_t kPermutations = 11;
constexpr int16_t kPolarX = 12;
constexpr int16_t kPolarY = 13;
constexpr int16_t kRadius = 14;
constexpr int16_t kAngle = 15;
constexpr int16_t kAnd = 16;
constexpr int16_t kOr = 17;
constexpr int16_t kXor = 18;
constexpr int16_t kModulo = 19;
constexpr int16_t kRemainder = 20;
constexpr int16_t kClose = 21;
constexpr int16_t kUnaryMinus = 24;
constexpr int16_t kFirstFunction = 25;
constexpr int16_t kLastFunction = 56;
constexpr int16_t kFirstOperand = 75;

// Function codes used by name in the evaluation.
constexpr int16_t kAbs = 25, kAcos = 26, kAsin = 27, kAtanhLog = 28, kAtan = 29, kCosh = 30,
                  kCos = 31, kExp = 32, kLog2 = 33, kLog = 34, kLn = 35, kSinh = 36, kSin = 37,
                  kSqrt = 38, kTanh = 39, kTan = 40, kPct = 41, kFactorial = 42, kAsnh = 43,
                  kAcsh = 44, kAtnh = 45, kSum = 46, kDc = 47, kDms = 48, kRand = 49, kTenX = 50,
                  kCubeRoot = 51, kCubed = 52, kSquared = 53, kInverse = 54, kPlusMinus = 55,
                  kEx = 56;
}  // namespace token

// Function names in the order they are tried; a name matches as a prefix of the text, so each
// longer name comes before the shorter name it begins with. The code is kFirstFunction + index.
inline constexpr const char* kFunctionNames[] = {
    "abs",  "acos", "asin", "atanh", "atan", "cosh", "cos",  "exp",  "log2", "log",  "ln",
    "sinh", "sin",  "sqrt", "tanh",  "tan",  "pct",  "!",    "asnh", "acsh", "atnh", "sum",
    "dc",   "dms",  "rand", "tenx",  "crt",  "cbd",  "sqrd", "inv",  "pm",   "ex",
};
static_assert(sizeof kFunctionNames / sizeof kFunctionNames[0] ==
                  token::kLastFunction - token::kFirstFunction + 1,
              "one name per function code");

// Named constants, tried after the function names, and the literal each stands for.
struct NamedConstant {
    const char* name;
    const char* literal;
};
inline constexpr NamedConstant kNamedConstants[] = {
    {"pi", "3.141592653589793238"},
    {"e", "2.718281828459045235"},
};

// Binary operators of the chain level (above * and /), with their codes.
struct ChainOperator {
    char symbol;
    int16_t code;
};
inline constexpr ChainOperator kChainOperators[] = {
    {'^', token::kPower},        {'E', token::kExponent},     {'r', token::kRoot},
    {'C', token::kCombinations}, {'P', token::kPermutations}, {'X', token::kPolarX},
    {'Y', token::kPolarY},       {'R', token::kRadius},       {'<', token::kAngle},
    {'&', token::kAnd},          {'|', token::kOr},           {'x', token::kXor},
    {'n', token::kModulo},       {'%', token::kRemainder},
};

// Display symbols rewritten before parsing, row by row (Windows-1252 bytes).
struct SymbolRewrite {
    const char* found;
    const char* replacement;
};
inline constexpr SymbolRewrite kSymbolRewrites[] = {
    {"\xF7", "/"}, {"\xD7", "*"}, {"\xB2", "^(2)"}, {"\xB3", "^(3)"}, {"-\xB9", "^(-1)"},
};

// Number recogniser: per state, pairs of (input class, next state); 'd' stands for a decimal
// digit or the capital letter A. States from kFirstAcceptingState on accept.
inline constexpr const char* kRecogniserRows[] = {
    "d4.1", "d5", "d6+3-3", "d6", "d4.5e2", "d5e2", "d7", "d8", "",
};
constexpr int kFirstAcceptingState = 4;
