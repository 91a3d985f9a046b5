#pragma once

#include <cstdint>

// The arithmetic behind the evaluator's operators and functions. Angles are taken and given in
// the angle unit passed (0 degrees, 1 radians, 2 grads; other values act as radians).
namespace evaluator_functions {

// The value truncated toward zero as a signed 64-bit integer; not-a-number and values outside
// the range give INT64_MIN, the processor's own answer for such a conversion.
int64_t TruncateToInt64(double value);

// a - b rounded half away from zero to as many decimals as the longer of the general texts
// of a (resultDigits significant digits) and b (one digit fewer) could hold.
double SubtractRounded(double a, double b, int resultDigits);

// Binary operator `code` (3..20) on a (left) and b (right).
double ApplyBinary(int code, double a, double b, int angleUnit, int resultDigits);

// Prefix function `code` (24..56, except pct and rand, which need the evaluation's state).
double ApplyFunction(int code, double x, int angleUnit);

double Factorial(double x);
double SumTo(double x);
double DegreesToDms(double x);
double DmsToDegrees(double x);

}  // namespace evaluator_functions
