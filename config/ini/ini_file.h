#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Reader and writer of INI text files (skins, the rate file). Loads a whole file into a table of
// sections and keys, answers typed look-ups with caller-supplied defaults, updates values of
// keys that exist and writes the table back. Section and key look-ups ignore ASCII case.
class CIniFile {
public:
    static constexpr int kMaxSections = 125;
    static constexpr int kMaxKeys = 82;
    static constexpr int kMaxKeyLength = 39;
    static constexpr int kMaxTextLength = 255;  // section names, values and whole lines
    static constexpr int kReadLimit = 30000;

    CIniFile() = default;

    // 1 when the file was read (the table then holds its content); 0 otherwise, table unchanged.
    // Only a regular file is read: anything else (a FIFO, a device) counts as absent.
    int Load(const std::string& path);
    // Reads text as Load reads a file's bytes (at most kReadLimit of them, up to the first NUL),
    // so an answer can be judged by what the reader would make of it as a file. Returns 1.
    int LoadText(const std::string& text);
    // 1 when found (out = value); 0 otherwise (out = def). Null section or key: 0, out = def.
    int GetString(std::string* out, const char* section, const char* key, const char* def);
    int GetInt(int* out, const char* section, const char* key, int def);
    int GetPoint(int* x, int* y, const char* section, const char* key, int defX, int defY);
    // Colours are 0x00BBGGRR.
    int GetColor(uint32_t* out, const char* section, const char* key, uint32_t def);
    int GetDouble(double* out, const char* section, const char* key, double def);
    // Replaces the value of an existing key; 0 (nothing changes) when section or key is absent.
    int SetString(const char* section, const char* key, const char* value);
    // Writes the whole table (CR LF lines), replacing the file atomically; 0 on any failure,
    // which leaves the old file intact.
    int Save(const std::string& path);
    // Removes from folder the temporary files that saves of processes no longer running left
    // behind (a kill between writing and renaming); nothing else. Answers how many went.
    static int RemoveLeftoverTemporaries(const std::string& folder);
    void Clear();
    int FindSection(const char* name) const;
    int FindKey(int section, const char* key) const;

    int SectionCount() const { return static_cast<int>(m_sections.size()); }

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void Parse(const std::string& text);

    std::mutex m_fileLock;  // guards opening and creating the file
    std::vector<Section> m_sections;
};
