// Appending one calculation to the history tape's file when it holds 999 entries, as every
// equals does. Goal: under 50 us. The second case is the append that takes the file past
// 1,000 entries: the newest 900 are written to a new file renamed over the old one, once in a
// hundred calculations.
#include "engine/history_tape.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

HistoryEntry Entry(int n) {
    HistoryEntry entry;
    entry.time = 1700000000 + n;
    entry.mode = 3;
    entry.base = 10;
    entry.expression =
        "12345.678\xD7"
        "98.7+sqrt(" +
        std::to_string(n) + ")";
    entry.result = "1218564.5293";
    entry.value = "1218564.52930000001";
    return entry;
}

// A folder of the benchmark's own, removed at the end.
struct BenchFolder {
    BenchFolder() {
        char name[] = "/tmp/numvex_history_bench_XXXXXX";
        if (mkdtemp(name) == nullptr) {
            std::abort();
        }
        path = name;
    }
    ~BenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

// A tape file of count entries.
std::string TapeWith(int count) {
    static const BenchFolder folder;
    const std::string path = folder.path + "/History" + std::to_string(count) + ".txt";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (int n = 0; n < count; ++n) {
        file << history_file::FormatLine(Entry(n)) << '\n';
    }
    return path;
}

void AppendTo(benchmark::State& state, int entries) {
    const std::string path = TapeWith(entries);
    const std::string copy = path + ".copy";
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    int n = entries;
    std::unique_ptr<CHistoryTape> tape;
    for (auto _ : state) {
        state.PauseTiming();
        // Each append meets the same file; making and dropping the tape is not the append's.
        tape.reset();
        std::filesystem::copy_file(copy, path, std::filesystem::copy_options::overwrite_existing);
        tape = std::make_unique<CHistoryTape>(path);
        tape->Entries();  // read at start-up, not at the equals
        state.ResumeTiming();
        benchmark::DoNotOptimize(tape->Append(Entry(n++)));
    }
}

void BM_AppendTo999Entries(benchmark::State& state) {
    AppendTo(state, 999);
}
BENCHMARK(BM_AppendTo999Entries)->Unit(benchmark::kMicrosecond);

void BM_AppendPastTheLimit(benchmark::State& state) {
    AppendTo(state, 1000);
}
BENCHMARK(BM_AppendPastTheLimit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
