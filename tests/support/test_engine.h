#pragma once

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/locale_data.h"
#include "engine/number_formatter.h"

// A calculator of its own for a test: evaluator, formatter with fixed US English conventions
// and utilities without a clipboard.
struct TestEngine {
    CFixedLocale locale;
    CExpressionEvaluator evaluator;
    CNumberFormatter formatter{locale};
    CCalcUtilities utilities;
    CCalculator calculator{evaluator, formatter, utilities};
};
