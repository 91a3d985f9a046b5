#include "engine/evaluator_functions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/evaluator_tables.h"
#include "engine/text_helper.h"

namespace evaluator_functions {
namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kGradsToRadians = 0.015707963267948967;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kRadiansToGrads = 63.66197723675814;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

double ToRadians(double x, int angleUnit) {
    switch (angleUnit) {
        case 0:
            return x * kDegreesToRadians;
        case 2:
            return x * kGradsToRadians;
        default:
            return x;
    }
}

double FromRadians(double x, int angleUnit) {
    switch (angleUnit) {
        case 0:
            return x * kRadiansToDegrees;
        case 2:
            return x * kRadiansToGrads;
        default:
            return x;
    }
}

// Rounding noise of the trigonometric functions is dropped, so sin(180) in degrees is 0. The
// bounds differ on purpose: 1e-11 above zero, 1e-10 below.
double CleanUp(double r) {
    if ((r > 0 && r < 1e-11) || (r < 0 && r > -1e-10)) {
        return 0.0;
    }
    return r;
}

// k x (k-1) x ... x 1 for a whole k >= 1; 1 for 0; k itself for a negative k. Past 170 the
// product is infinite, so the loop is never longer than that.
double FactorialProduct(double k) {
    if (std::isnan(k)) {
        return k;
    }
    if (k < 0) {
        return k;
    }
    if (k > 170) {
        return HUGE_VAL;
    }
    double product = 1.0;
    for (double i = k; i >= 1; --i) {
        product *= i;
    }
    return product;
}

double Combinations(double a, double b) {
    double n = std::floor(a);
    double k = std::floor(b);
    double rest = n - k;
    double restFactor = rest <= 0 ? 1.0 : FactorialProduct(rest);
    return FactorialProduct(n) / (FactorialProduct(k) * restFactor);
}

double Permutations(double a, double b) {
    double n = std::floor(a);
    double rest = n - std::floor(b);
    return FactorialProduct(n) / (rest <= 0 ? 1.0 : FactorialProduct(rest));
}

// Angle of the point (a, b), from atan(b/a) moved into the right quadrant.
double PointAngle(double a, double b, int angleUnit) {
    double k = 0.0;
    if (a < 0) {
        k = kPi;
    } else if (b < 0) {
        k = kTwoPi;
    }
    return FromRadians(std::atan(b / a) + k, angleUnit);
}

double Bitwise(int code, double a, double b) {
    // An infinity or NaN has no bits: its error word passes through, NaN first.
    if (std::isnan(a) || std::isnan(b)) {
        return std::nan("");
    }
    if (std::isinf(a)) {
        return a;
    }
    if (std::isinf(b)) {
        return b;
    }
    // In unsigned arithmetic the bit operations are those of two's complement, with no
    // signed-integer pitfalls.
    uint64_t x = static_cast<uint64_t>(TruncateToInt64(a));
    uint64_t y = static_cast<uint64_t>(TruncateToInt64(b));
    uint64_t r = code == token::kAnd ? (x & y) : code == token::kOr ? (x | y) : (x ^ y);
    return static_cast<double>(static_cast<int64_t>(r));
}

// Gamma(x + 1) by Windschitl's approximation, for values with a fraction.
double Windschitl(double x) {
    double y = x + 1;
    double inner = y * std::sinh(1 / y) + 1 / (810 * std::pow(y, 6));
    return std::pow(y * 0.36787944117144233 * std::sqrt(inner), y) *
           std::sqrt(6.283185307179586 / y);
}

}  // namespace

int64_t TruncateToInt64(double value) {
    // -2^63 is the smallest value that fits; 2^63 the first that does not.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(value);
}

double SubtractRounded(double a, double b, int resultDigits) {
    std::string aText = CTextHelper::GeneralText(a, resultDigits);
    std::string bText = CTextHelper::GeneralText(b, resultDigits - 1);
    int d;
    if (aText.find('e') != std::string::npos || bText.find('e') != std::string::npos) {
        d = resultDigits;
    } else {
        d = static_cast<int>(std::max(aText.size(), bText.size())) - 1;
    }
    double r = a - b;
    double s = r * std::pow(10.0, d + 1);
    // Past about 1.8e292 the scaled difference overflows; the digits it would round are far
    // beyond what a double holds there, so the plain difference is the right answer.
    if (!std::isfinite(s)) {
        return r;
    }
    s += r >= 0 ? 5 : -5;
    s /= 10;
    // Dropping the fraction in floating point keeps the result defined for any magnitude.
    s = std::trunc(s);
    return s / std::pow(10.0, d);
}

double ApplyBinary(int code, double a, double b, int angleUnit, int resultDigits) {
    switch (code) {
        case token::kPlus:
            return a + b;
        case token::kMinus:
            return SubtractRounded(a, b, resultDigits);
        case token::kTimes:
            return a * b;
        case token::kDivide:
            return a / b;
        case token::kPower:
            return std::pow(a, b);
        case token::kExponent:
            return a * std::pow(10.0, b);
        case token::kRoot:
            return std::pow(a, 1 / b);
        case token::kCombinations:
            return Combinations(a, b);
        case token::kPermutations:
            return Permutations(a, b);
        case token::kPolarX:
            return a * std::cos(ToRadians(b, angleUnit));
        case token::kPolarY:
            return a * std::sin(ToRadians(b, angleUnit));
        case token::kRadius:
            return std::pow(a * a + b * b, 0.5);
        case token::kAngle:
            return PointAngle(a, b, angleUnit);
        case token::kAnd:
        case token::kOr:
        case token::kXor:
            return Bitwise(code, a, b);
        case token::kModulo:
        case token::kRemainder:
            return std::fmod(a, b);
        default:
            return std::nan("");
    }
}

double Factorial(double x) {
    if (x < 0) {
        return -Factorial(-x);
    }
    if (x == 0) {
        return 1.0;
    }
    if (x != std::floor(x)) {
        return Windschitl(x);
    }
    // Stops once the product is no longer below the largest double, so a huge n ends at once.
    double product = 1.0;
    for (double i = x; i >= 1 && product < DBL_MAX; --i) {
        product *= i;
    }
    return product;
}

double SumTo(double x) {
    double n = std::floor(x);
    if (n > 0) {
        return n * (n + 1) / 2;
    }
    if (n < 0) {
        return -(-n * (-n + 1) / 2);
    }
    return n == 0 ? 0.0 : n;
}

double DegreesToDms(double x) {
    double d = std::floor(x);
    double m = (x - d) * 0.6 * 100;
    double s = (m - std::floor(m)) * 60;
    return d + std::floor(m) * 0.01 + s * 0.0001;
}

double DmsToDegrees(double x) {
    double d = std::floor(x);
    const double scaled = x * 1e8;
    if (!std::isfinite(scaled)) {
        return scaled;
    }
    // Within 64 bits the whole seconds come from the integer step; beyond it (|x| >= 9.2e10) a
    // double has no fraction of a second left, so the same step in floating point is exact.
    double h;
    if (std::fabs(scaled) < 9223372036854775808.0) {
        h = static_cast<double>(TruncateToInt64(scaled) / 1000000);
    } else {
        h = std::trunc(scaled / 1000000);
    }
    double s = (100 * x - h) * 0.01;
    double m = (x - d) - s;
    return d + (m + s * 1.6666666666666667) * 1.6666666666666667;
}

double ApplyFunction(int code, double x, int angleUnit) {
    switch (code) {
        case token::kUnaryMinus:
            return -x;
        case token::kAbs:
            return x < 0 ? -x : x;
        case token::kAcos:
            return CleanUp(FromRadians(std::acos(x), angleUnit));
        case token::kAsin:
            return CleanUp(FromRadians(std::asin(x), angleUnit));
        case token::kAtanhLog:
            return 0.5 * std::log((1 + x) / (1 - x));
        case token::kAtan:
            return CleanUp(FromRadians(std::atan(x), angleUnit));
        case token::kCosh:
            return std::cosh(x);
        case token::kCos:
            return CleanUp(std::cos(ToRadians(x, angleUnit)));
        case token::kExp:
            return std::exp(x);
        case token::kLog2:
            return std::log(x) / std::log(2.0);
        case token::kLog:
            return std::log10(x);
        case token::kLn:
            return std::log(x);
        case token::kSinh:
            return std::sinh(x);
        case token::kSin:
            return CleanUp(std::sin(ToRadians(x, angleUnit)));
        case token::kSqrt:
            return std::sqrt(x);
        case token::kTanh:
            return std::tanh(x);
        case token::kTan:
            return CleanUp(std::tan(ToRadians(x, angleUnit)));
        case token::kFactorial:
            return Factorial(x);
        case token::kAsnh:
            return std::log(x + std::sqrt(x * x + 1));
        case token::kAcsh:
            return x < 1 ? 0.0 : std::log(x + std::sqrt(x * x - 1));
        case token::kAtnh:
            return (x >= 1 || x <= -1) ? 0.0 : 0.5 * std::log((1 + x) / (1 - x));
        case token::kSum:
            return SumTo(x);
        case token::kDc:
            return DmsToDegrees(x);
        case token::kDms:
            return DegreesToDms(x);
        case token::kTenX:
            return std::pow(10.0, x);
        case token::kCubeRoot: {
            double r = std::pow(std::fabs(x), 0.3333333333333333);
            return x < 0 ? -r : r;
        }
        case token::kCubed:
            return std::pow(x, 3);
        case token::kSquared:
            return std::pow(x, 2);
        case token::kInverse:
            return 1 / x;
        case token::kPlusMinus:
            return x * -1;
        case token::kEx:
            return std::pow(2.718281828459045, x);
        default:
            return std::nan("");
    }
}

}  // namespace evaluator_functions
