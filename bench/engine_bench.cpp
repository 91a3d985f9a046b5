// The evaluator, the display formatting and calculator key presses on representative input.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "engine/clipboard.h"

namespace {

struct Expression {
    const char* name;
    const char* text;
    int base;
};

const Expression kExpressions[] = {
    {"2+sin(30)x3^2",
     "2+sin(30)\xD7"
     "3\xB2",
     10},
    {"(1+2)x(3+4)/5",
     "(1+2)\xD7(3+4)\xF7"
     "5",
     10},
    {"!(20)", "!(20)", 10},
    {"0.3-0.1", "0.3-0.1", 10},
    {"FF+1 base 16", "FF+1", 16},
    {"long sum", "1.5+2.25*3-4/8+(6.125-7)*8.5-9+10.75/11*12-13.5+14", 10},
};

void BM_Evaluate(benchmark::State& state) {
    const Expression& e = kExpressions[state.range(0)];
    CExpressionEvaluator evaluator;
    evaluator.SetNumberBase(e.base);
    std::string out;
    out.reserve(256);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluator.Evaluate(e.text, &out));
    }
    state.SetLabel(e.name);
}
BENCHMARK(BM_Evaluate)->DenseRange(0, sizeof kExpressions / sizeof kExpressions[0] - 1);

void BM_FormatForDisplay(benchmark::State& state) {
    static const char* const kNames[] = {"normal", "fixed", "scientific", "engineering"};
    static const char* const kValues[] = {"12345678901234", "0.000012345678901234", "1234.5",
                                          "-3.14159265358979"};
    CNumberFormatter formatter{CFixedLocale()};
    formatter.SetNotation(static_cast<int>(state.range(0)));
    const bool regional = state.range(1) != 0;
    std::string full;
    std::string digits;
    std::string exponent;
    size_t i = 0;
    for (auto _ : state) {
        formatter.FormatForDisplay(kValues[i++ & 3], &full, &digits, &exponent, regional, 20);
        benchmark::DoNotOptimize(full.data());
    }
    state.SetLabel(std::string(kNames[state.range(0)]) + (regional ? " regional" : ""));
}
BENCHMARK(BM_FormatForDisplay)->ArgsProduct({{0, 1, 2, 3}, {0, 1}});

// A calculator as the application makes it, in Chain mode, the mode it starts in.
struct BenchCalculator {
    BenchCalculator() : formatter(CFixedLocale()), calculator(evaluator, formatter, utilities) {
        utilities.SetClipboard(&clipboard);
    }
    CExpressionEvaluator evaluator;
    CNumberFormatter formatter;
    CMemoryClipboard clipboard;
    CCalcUtilities utilities;
    CCalculator calculator;
};

// One digit key. The entry is emptied (clear entry) every 15 digits, before it reaches the
// 20-character limit, so nearly every timed press appends a digit.
void BM_PressDigit(benchmark::State& state) {
    BenchCalculator b;
    int digits = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.calculator.PressButton(kBtnDigit, 7));
        if (++digits == 15) {
            b.calculator.PressButton(kBtnClear, 2);
            digits = 0;
        }
    }
}
BENCHMARK(BM_PressDigit);

// One operator key after 2 + 3: each press replaces the pending operator, and Chain evaluates
// the line so far on every operator.
void BM_PressOperator(benchmark::State& state) {
    BenchCalculator b;
    b.calculator.PressButton(kBtnDigit, 2);
    b.calculator.PressButton(kBtnBinaryOperator, 0);
    b.calculator.PressButton(kBtnDigit, 3);
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.calculator.PressButton(kBtnBinaryOperator, id));
        id ^= 1;
    }
}
BENCHMARK(BM_PressOperator);

// One equals key after 2 + 3 =: each press repeats the addition (repeated equals).
void BM_PressEquals(benchmark::State& state) {
    BenchCalculator b;
    b.calculator.PressButton(kBtnDigit, 2);
    b.calculator.PressButton(kBtnBinaryOperator, 0);
    b.calculator.PressButton(kBtnDigit, 3);
    b.calculator.PressButton(kBtnEquals, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.calculator.PressButton(kBtnEquals, 0));
    }
}
BENCHMARK(BM_PressEquals);

// The key presses of 12 + 34 = and the display's text after each, as the display panel asks.
void BM_PressAndDisplay(benchmark::State& state) {
    static const int kKeys[][2] = {{kBtnDigit, 1}, {kBtnDigit, 2}, {kBtnBinaryOperator, 0},
                                   {kBtnDigit, 3}, {kBtnDigit, 4}, {kBtnEquals, 0},
                                   {kBtnClear, 0}};
    BenchCalculator b;
    std::string full;
    std::string digits;
    std::string exponent;
    for (auto _ : state) {
        for (const auto& key : kKeys) {
            b.calculator.PressButton(key[0], key[1]);
            b.calculator.GetDisplayTexts(&full, &digits, &exponent, true, false);
        }
        benchmark::DoNotOptimize(full.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kKeys)));
}
BENCHMARK(BM_PressAndDisplay);

}  // namespace

BENCHMARK_MAIN();
