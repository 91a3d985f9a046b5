#pragma once

#include "platform/registry_store.h"

#include <memory>
#include <string>

class QSettings;

// The registry stand-in on QSettings for organisation "Tarnwell", application "Numvex"
// (~/.config/Tarnwell/Numvex.conf here, in QSettings' INI text read by tolerant_ini so that a
// damaged line costs only itself; the real key on Windows). Key paths below
// "SOFTWARE\Tarnwell\Numvex\" become groups: "...\Numvex\General" is the group "General".
class CQtRegistryStore : public IRegistryStore {
public:
    // The current user's settings.
    CQtRegistryStore();
    // Settings kept in the given file, in the same format (tests use a temporary one); an empty
    // name stands for the current user's settings.
    explicit CQtRegistryStore(const std::string& fileName);
    ~CQtRegistryStore() override;

    int ReadString(const std::string& keyPath, const std::string& valueName, std::string* out,
                   size_t bufferSize) override;
    int ReadDword(const std::string& keyPath, const std::string& valueName, int32_t* out) override;
    int WriteString(const std::string& keyPath, const std::string& valueName,
                    const std::string& text) override;
    int WriteDword(const std::string& keyPath, const std::string& valueName,
                   int32_t value) override;
    int Flush() override;

private:
    std::unique_ptr<QSettings> m_settings;
};
