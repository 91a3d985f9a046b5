// The evaluator and the display formatting on representative calculator input.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"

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

}  // namespace

BENCHMARK_MAIN();
