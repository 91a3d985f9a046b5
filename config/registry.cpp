/*
 * Checks arguments and then forwards each call to the store, whose answer is returned unchanged.
 * An argument that fails the checks gives 0 without reaching the store.
 */
#include "config/registry.h"

#include "platform/registry_store.h"

#include <cstring>

int CRegistry::ReadString(const char* keyPath, const char* valueName, std::string* out,
                          int bufferSize) {
    // A size of zero or less must stop here, as a negative one would turn into a huge size_t
    // below.
    if (keyPath == nullptr || valueName == nullptr || out == nullptr || bufferSize <= 0) {
        return 0;
    }
    return m_store.ReadString(keyPath, valueName, out, static_cast<size_t>(bufferSize));
}

int CRegistry::ReadDword(const char* keyPath, const char* valueName, int32_t* out) {
    if (keyPath == nullptr || valueName == nullptr || out == nullptr) {
        return 0;
    }
    return m_store.ReadDword(keyPath, valueName, out);
}

int CRegistry::WriteString(const char* keyPath, const char* valueName, const char* text,
                           int length) {
    if (keyPath == nullptr || valueName == nullptr || text == nullptr || length < 0) {
        return 0;
    }
    const size_t available = std::strlen(text);
    // The length is only an upper bound: "abcdef" with 4 stores "abcd", and "ab" with 10 stores
    // "ab". The text must end in NUL even when length is shorter.
    const size_t count = static_cast<size_t>(length) < available ? length : available;
    return m_store.WriteString(keyPath, valueName, std::string(text, count));
}

int CRegistry::WriteDword(const char* keyPath, const char* valueName, int32_t value) {
    if (keyPath == nullptr || valueName == nullptr) {
        return 0;
    }
    return m_store.WriteDword(keyPath, valueName, value);
}

int CRegistry::Flush() {
    return m_store.Flush();
}
