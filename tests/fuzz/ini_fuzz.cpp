// Skin and rate files come from anywhere: load arbitrary bytes as an INI file, look up every
// name the input itself offers with every getter, rewrite values, save and load the result.
#include "config/ini/ini_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A private folder in memory-backed storage when there is one, so saving costs no disk flush.
const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        pattern += "/numvex_ini_fuzz_XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr) {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(WorkFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Candidate section and key names: the bracketed texts and the texts before "=" of the input's
// lines, untrimmed and trimmed, plus names every skin uses.
std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names = {"Main", "Display", "BtnType", "Rates", ""};
    size_t pos = 0;
    while (pos < text.size() && names.size() < 32) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t open = line.find('[');
        const size_t close = line.rfind(']');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            names.push_back(line.substr(open + 1, close - open - 1));
        }
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            std::string key = line.substr(0, equals);
            names.push_back(key);
            const size_t first = key.find_first_not_of(" \t\r\v\f");
            const size_t last = key.find_last_not_of(" \t\r\v\f");
            if (first != std::string::npos) {
                names.push_back(key.substr(first, last - first + 1));
            }
        }
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path input = WorkFolder() / "input.ini";
    const std::filesystem::path output = WorkFolder() / "output.ini";
    {
        std::FILE* file = std::fopen(input.c_str(), "wb");
        if (file == nullptr) {
            std::abort();
        }
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    CIniFile ini;
    if (ini.Load(input.string()) != 1) {
        std::abort();  // an existing, readable file always loads
    }
    const std::vector<std::string> names = Names(bytes);
    for (const std::string& section : names) {
        if (ini.FindSection(section.c_str()) < 0) {
            continue;
        }
        for (const std::string& key : names) {
            std::string value;
            int n = 0;
            int x = 0;
            int y = 0;
            uint32_t colour = 0;
            double d = 0;
            const int found = ini.GetString(&value, section.c_str(), key.c_str(), "default");
            ini.GetInt(&n, section.c_str(), key.c_str(), -1);
            ini.GetPoint(&x, &y, section.c_str(), key.c_str(), 1, 2);
            ini.GetColor(&colour, section.c_str(), key.c_str(), 0xFFFFFF);
            ini.GetDouble(&d, section.c_str(), key.c_str(), 0.5);
            if (found != ini.SetString(section.c_str(), key.c_str(), (value + value).c_str())) {
                std::abort();  // SetString finds exactly what GetString finds
            }
        }
    }
    ini.FindKey(-1, "x");
    ini.FindKey(ini.SectionCount(), "x");

    if (ini.Save(output.string()) != 1) {
        std::abort();
    }
    CIniFile again;
    if (again.Load(output.string()) != 1) {
        std::abort();
    }
    return 0;
}
