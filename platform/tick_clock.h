#pragma once

#include <chrono>
#include <cstdint>

// A counter of 100 ns ticks.
using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

// A high-resolution counter at 10 MHz (100 ns per tick), monotonic.
inline int64_t TickCount() {
    return std::chrono::duration_cast<TickDuration>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
