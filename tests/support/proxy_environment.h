#pragma once

#include <string>
#include <utility>
#include <vector>

// Clears every proxy variable libcurl reads, optionally sets http_proxy, and puts all of them
// back when it goes. Set it up before a transfer starts and drop it after the transfer ended:
// the environment is read by the transferring thread.
class ScopedProxyEnvironment {
public:
    explicit ScopedProxyEnvironment(const std::string& httpProxy = std::string());
    ~ScopedProxyEnvironment();
    ScopedProxyEnvironment(const ScopedProxyEnvironment&) = delete;
    ScopedProxyEnvironment& operator=(const ScopedProxyEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};
