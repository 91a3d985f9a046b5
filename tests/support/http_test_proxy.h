#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tests/support/tcp_test_listener.h"

// A forwarding HTTP proxy on 127.0.0.1 for tests. It forwards only requests for
// http://127.0.0.1:<port>/... whose port has a route, and sends them to 127.0.0.1:<route>; all
// else gets 502. So a server behind a routed port is reachable only through this proxy.
class HttpTestProxy {
public:
    HttpTestProxy();
    ~HttpTestProxy();

    int Port() const { return m_listener->Port(); }
    // The value for http_proxy.
    std::string Address() const;
    void Route(int requestedPort, int serverPort);
    // Requests forwarded to a server.
    int ForwardedCount() const;

private:
    void Handle(int socket);

    mutable std::mutex m_mutex;
    std::map<int, int> m_routes;
    int m_forwarded = 0;
    std::unique_ptr<TcpTestListener> m_listener;  // last: it stops before the rest goes
};
