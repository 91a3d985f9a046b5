#pragma once

#include <cstdint>
#include <string>

class IRegistryStore;

// The settings store's accessor of values below the current user's root. Each operation does one
// read or write and answers 1 on success, 0 on failure (a null argument is a failure).
class CRegistry {
public:
    explicit CRegistry(IRegistryStore& store) : m_store(store) {}

    // A text that does not fit bufferSize bytes with its terminating zero counts as missing.
    int ReadString(const char* keyPath, const char* valueName, std::string* out, int bufferSize);
    // A value that is not a 32-bit integer counts as missing.
    int ReadDword(const char* keyPath, const char* valueName, int32_t* out);
    // Writes the first length bytes of text (never past its end).
    int WriteString(const char* keyPath, const char* valueName, const char* text, int length);
    int WriteDword(const char* keyPath, const char* valueName, int32_t value);
    // Makes the writes so far durable.
    int Flush();

private:
    IRegistryStore& m_store;
};
