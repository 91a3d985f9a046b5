#pragma once

#include <string>

// A calculation the calculator finished: an equals, an R.P.N. operation or a converter's value.
// Texts are the system's Windows-1252 texts.
struct CalcResult {
    // What the small line showed (the typed expression), or the keys written as one ("2+3×4");
    // for a converter's value, the conversion ("12 in to cm").
    std::string expression;
    // The value as the mode keeps it, in the mode's base.
    std::string value;
    int mode = 0;  // the calc mode, 0..4
    int base = 10;
};

// Told of every finished calculation, once the calculator's state shows its result; the
// calculator knows nothing of who listens.
class IResultObserver {
public:
    virtual ~IResultObserver() = default;
    virtual void OnResult(const CalcResult& result) = 0;
};
