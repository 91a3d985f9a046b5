/*
 * Saves each listed proxy variable with a flag for whether it was set, so the destructor can tell
 * an empty value from an absent one.
 */
#include "tests/support/proxy_environment.h"

#include <cstdlib>

namespace {

const char* const kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                       "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

}  // namespace

ScopedProxyEnvironment::ScopedProxyEnvironment(const std::string& httpProxy) {
    for (const char* name : kProxyVariables) {
        const char* value = std::getenv(name);
        // The value is copied into a string before unsetenv, after which getenv's pointer may no
        // longer be valid.
        m_saved.push_back({name, {value != nullptr, value != nullptr ? value : ""}});
        unsetenv(name);
    }
    if (!httpProxy.empty()) {
        setenv("http_proxy", httpProxy.c_str(), 1);
    }
}

ScopedProxyEnvironment::~ScopedProxyEnvironment() {
    for (const auto& [name, saved] : m_saved) {
        if (saved.first) {
            setenv(name.c_str(), saved.second.c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}
