/*
 * Forwards a session's requests to a client created by a module that is loaded on first need. The
 * module's factory is looked up once per process, and each session asks it for a client of its
 * own. Fetch and Probe both go through Impl::Perform, which answers kOther when the session has no
 * client.
 */
#include "platform/http_fetch.h"

#include "platform/http_backend.h"
#include "platform/module_loader.h"

namespace {

HttpBackendFactory Factory() {
    // A failed look-up is kept as well, so later sessions do not try again.
    static const HttpBackendFactory factory =
        reinterpret_cast<HttpBackendFactory>(LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol));
    return factory;
}

}  // namespace

struct HttpSession::Impl {
    std::unique_ptr<HttpBackend> backend;

    HttpResult Perform(HttpConnection connection, const std::string& url, bool headOnly,
                       std::size_t maxBody) {
        if (!backend) {
            // Without the client module nothing can be fetched; the caller reports a failure.
            HttpResult result;
            result.failure = HttpFailure::kOther;
            return result;
        }
        return backend->Perform(connection, url, headOnly, maxBody);
    }
};

HttpSession::HttpSession(HttpConnection connection, const HttpLimits& limits,
                         const std::atomic<bool>* cancel)
    : m_connection(connection), m_impl(std::make_unique<Impl>()) {
    if (const HttpBackendFactory factory = Factory()) {
        // The factory may answer nullptr, which leaves backend empty as if the module were
        // missing. The client keeps the cancel pointer, so the flag must outlive the session.
        m_impl->backend.reset(factory(limits, cancel));
    }
}

HttpSession::~HttpSession() = default;

HttpResult HttpSession::Fetch(const std::string& url, std::size_t maxBody) {
    return m_impl->Perform(m_connection, url, false, maxBody);
}

HttpResult HttpSession::Probe(const std::string& url) {
    return m_impl->Perform(m_connection, url, true, 0);
}
