#pragma once

#include <chrono>
#include <cstdint>

// A high-resolution counter at 10 MHz (100 ns per tick), monotonic.
inline int64_t TickCount() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
