#pragma once

// The built-in currencies. A rate is the value of one unit of the currency in United States
// dollars. Texts are Windows-1252 bytes.
struct CurrencyInfo {
    const char* name;
    const char* code;
    const char* symbol;
    double rate;
};

inline constexpr int kCurrencyCount = 81;

extern const CurrencyInfo kCurrencies[kCurrencyCount];
