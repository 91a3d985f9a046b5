#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/http_fetch.h"

// The HTTP client behind HttpSession, built as the module kHttpModuleFile (libcurl and its many
// libraries load with the first session, not with the application).
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual HttpResult Perform(HttpConnection connection, const std::string& url, bool headOnly,
                               std::size_t maxBody) = 0;
};

// The module's one entry point: a new client for one session; nullptr when none can be made.
using HttpBackendFactory = HttpBackend* (*)(const HttpLimits& limits,
                                            const std::atomic<bool>* cancel);

inline constexpr char kHttpModuleFile[] = "libnumvex_http.so";
inline constexpr char kHttpFactorySymbol[] = "NumvexCreateHttpBackend";
