// Loading a skin-sized INI file (30,000 bytes, the reader's limit) and answering the look-ups a
// skin load makes. Goal: a load in under 1 ms.
#include "config/ini/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

struct SkinFile {
    std::string path;
    std::vector<std::pair<std::string, std::string>> lookups;  // section, key
};

// A button file's layout: many small sections of button keys, CR LF line ends.
const SkinFile& Skin() {
    // The file is built on the first call and kept in a function-local static, so both benchmarks
    // read the same file and building it is not part of any timed loop.
    static const SkinFile skin = [] {
        SkinFile s;
        char folder[] = "/tmp/numvex_ini_bench_XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            std::abort();
        }
        s.path = std::string(folder) + "/Skin.ini";
        std::string text;
        std::vector<std::pair<std::string, std::string>> keys;
        // Sections are added whole until the text reaches 30,000 bytes. Each takes 153 to 155
        // bytes depending on the digits in its number, so the loop stops after Button194 with
        // 30,115 bytes and 1,560 recorded keys.
        for (int b = 0; text.size() < 30000; ++b) {
            const std::string section = "Button" + std::to_string(b);
            std::string block = "[" + section + "]\r\n";
            const char* names[] = {"BtnType", "BtnId",     "Text",       "TextColor",
                                   "Image",   "ImageDown", "TextOffset", "Size"};
            const char* values[] = {
                "1",   "17",   "sin", "255,255,255", "Images\\Button.bmp", "Images\\ButtonDown.bmp",
                "2,3", "54,30"};
            for (int k = 0; k < 8; ++k) {
                block += std::string(names[k]) + "=" + values[k] + "\r\n";
                keys.emplace_back(section, names[k]);
            }
            block += "\r\n";
            text += block;
        }
        // Cuts the overshoot so the size equals the byte count BM_Load30000Bytes reports. The cut
        // falls inside the last section, whose later keys stay in the list although the file no
        // longer holds them.
        text.resize(30000);
        std::FILE* file = std::fopen(s.path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        for (int i = 0; i < 1000; ++i) {
            // The stride scatters the look-ups over the sections instead of walking the file in
            // order. With 1,560 keys it moves 119 places a step, so i = 1 picks Size of Button14,
            // and since 119 and 1,560 share no factor, the 1,000 picks are all different.
            s.lookups.push_back(keys[(i * 7919) % keys.size()]);
        }
        std::atexit(
            [] { std::filesystem::remove_all(std::filesystem::path(Skin().path).parent_path()); });
        return s;
    }();
    return skin;
}

void BM_Load30000Bytes(benchmark::State& state) {
    const SkinFile& skin = Skin();
    CIniFile ini;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.Load(skin.path));
    }
    state.SetBytesProcessed(state.iterations() * 30000);
}
BENCHMARK(BM_Load30000Bytes)->Unit(benchmark::kMicrosecond);

void BM_ThousandLookups(benchmark::State& state) {
    const SkinFile& skin = Skin();
    CIniFile ini;
    // Loaded once outside the timed loop, so only look-ups are measured.
    if (!ini.Load(skin.path)) {
        state.SkipWithError("load failed");
        return;
    }
    std::string value;
    int number = 0;
    for (auto _ : state) {
        int found = 0;
        for (const auto& [section, key] : skin.lookups) {
            // Every pair is asked for as text and as a number, so one iteration makes 2,000 calls,
            // some of them GetInt on values such as "sin".
            found += ini.GetString(&value, section.c_str(), key.c_str(), "");
            found += ini.GetInt(&number, section.c_str(), key.c_str(), 0);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ThousandLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
