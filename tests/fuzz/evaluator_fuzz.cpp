// Expressions reach the evaluator from keys, pasted text and typed-expression mode: evaluate
// arbitrary text in a base and angle unit chosen by the input's first bytes, and convert
// between two bases.
#include "engine/expression_evaluator.h"

#include <cstdint>
#include <string>

namespace {

// Bases 2..36: the byte itself when it names one, so seeds stay readable.
int Base(uint8_t byte) {
    return byte >= 2 && byte <= 36 ? byte : 2 + byte % 35;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    static CExpressionEvaluator evaluator;
    evaluator.SeedRandom(1);
    const int angleUnit = data[0] % 3;
    const int inputBase = Base(data[1]);
    const int outputBase = Base(data[2]);
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    evaluator.SetAngleUnit(angleUnit);
    std::string out;
    evaluator.SetNumberBase(inputBase);
    evaluator.Evaluate(text, &out);
    evaluator.SetNumberBase(10);
    evaluator.EvaluateInBases(text, &out, inputBase, outputBase);
    evaluator.Evaluate(text, &out);
    std::string converted;
    evaluator.ConvertAngle(text, &converted);
    return 0;
}
