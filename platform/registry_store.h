#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Per-user settings storage organised like the registry below the current user's root: values
// are named inside keys given by a backslash path ("SOFTWARE\Tarnwell\Numvex\General"). Texts
// are the system's Windows-1252 texts. Every operation answers 1 on success and 0 on failure.
class IRegistryStore {
public:
    virtual ~IRegistryStore() = default;

    // The text when the value exists and fits, terminating zero included, in bufferSize bytes.
    virtual int ReadString(const std::string& keyPath, const std::string& valueName,
                           std::string* out, size_t bufferSize) = 0;
    // The value when it exists and is a 32-bit integer (signed, or unsigned as its bit pattern).
    virtual int ReadDword(const std::string& keyPath, const std::string& valueName,
                          int32_t* out) = 0;
    // Creates the key when needed.
    virtual int WriteString(const std::string& keyPath, const std::string& valueName,
                            const std::string& text) = 0;
    virtual int WriteDword(const std::string& keyPath, const std::string& valueName,
                           int32_t value) = 0;
    // Makes every write so far durable for the next start; 0 when that failed.
    virtual int Flush() = 0;
};
