#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// How a session reaches servers.
enum class HttpConnection {
    kDirect = 0,       // straight to the server, whatever proxy the environment names
    kSystemProxy = 1,  // the system's configured proxy (http_proxy, https_proxy, no_proxy)
};

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{10000};
    // A transfer that receives nothing for this long fails, so does a server that never answers.
    // Enforced in whole seconds, at least one.
    std::chrono::milliseconds receiveTimeout{10000};
    // The whole transfer, so a server that trickles bytes cannot hold a worker for ever.
    std::chrono::milliseconds totalTimeout{60000};
    int maxRedirects = 3;
    // The proxy of a kSystemProxy session ("http://host:port") in place of the one the
    // environment names; empty for the environment's. The caller checks the address.
    std::string proxy;
};

enum class HttpFailure {
    kNone,
    kConnect,           // no connection to the server or proxy (refused, unresolved)
    kTimeout,           // connect, receive or total time ran out
    kTooLarge,          // the answer is longer than the caller allows; nothing is kept
    kRefusedAddress,    // not an http or https address (also as a redirect target), or malformed
    kTooManyRedirects,  // more redirects than the limit
    kCancelled,         // the cancel flag was raised
    kOther,             // anything else on the way (broken connection, TLS, empty reply)
};

struct HttpResult {
    std::string body;
    long status = 0;  // HTTP status of the final answer; 0 when none arrived
    HttpFailure failure = HttpFailure::kNone;

    bool Succeeded() const { return failure == HttpFailure::kNone; }
    bool IsSuccessStatus() const { return status >= 200 && status <= 299; }
};

// One connection set-up for a run of requests; it keeps its connections open between them.
// Only http and https are spoken, also when following redirects. A session is used by one thread
// at a time; the cancel flag may be raised from any thread.
class HttpSession {
public:
    HttpSession(HttpConnection connection, const HttpLimits& limits,
                const std::atomic<bool>* cancel = nullptr);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    HttpConnection Connection() const { return m_connection; }

    // GET. An answer longer than maxBody bytes fails with kTooLarge and an empty body, but keeps
    // its status.
    HttpResult Fetch(const std::string& url, std::size_t maxBody);
    // HEAD: whether the server answers at all; the body is never read.
    HttpResult Probe(const std::string& url);

private:
    struct Impl;

    HttpConnection m_connection;
    std::unique_ptr<Impl> m_impl;
};
