/*
 * Takes one proxy-style request per connection, finds the server port in the route table and
 * relays the response bytes until the server closes. Handle runs on the listener's connection
 * threads while a test calls Route and ForwardedCount from its own, so m_mutex guards the routes
 * and the counter. A route has to be set before the request that needs it arrives, since Handle
 * looks it up once.
 */
#include "tests/support/http_test_proxy.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace {

constexpr char kBadGateway[] =
    "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 12\r\nConnection: close\r\n\r\nbad gateway\n";

// The headers to pass on: all but the hop-by-hop connection headers, which the proxy sets.
std::string ForwardedHeaders(const std::string& head) {
    std::string result;
    // Skips the request line: in "GET / HTTP/1.1\r\n" the line end is at 14, so the headers start
    // at 16. ReadRequestHead has already ensured that a line end exists.
    size_t lineStart = head.find("\r\n") + 2;
    while (lineStart < head.size()) {
        const size_t lineEnd = head.find("\r\n", lineStart);
        if (lineEnd == std::string::npos || lineEnd == lineStart) {
            break;
        }
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        std::string name = line.substr(0, line.find(':'));
        for (char& c : name) {
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        }
        if (name != "connection" && name != "proxy-connection") {
            result += line + "\r\n";
        }
        lineStart = lineEnd + 2;
    }
    return result;
}

}  // namespace

HttpTestProxy::HttpTestProxy()
    : m_listener(std::make_unique<TcpTestListener>([this](int socket) { Handle(socket); })) {}

HttpTestProxy::~HttpTestProxy() {
    // Joins the connection threads while the routes and the mutex they use still exist.
    m_listener->Stop();
}

std::string HttpTestProxy::Address() const {
    return "http://127.0.0.1:" + std::to_string(Port());
}

void HttpTestProxy::Route(int requestedPort, int serverPort) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[requestedPort] = serverPort;
}

int HttpTestProxy::ForwardedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_forwarded;
}

void HttpTestProxy::Handle(int client) {
    std::string head;
    if (!ReadRequestHead(client, &head, m_listener->StoppingFlag())) {
        return;
    }
    // "GET http://127.0.0.1:<port>/path HTTP/1.1"
    const std::string requestLine = head.substr(0, head.find("\r\n"));
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    const std::string method = requestLine.substr(0, firstSpace);
    const std::string target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string prefix = "http://127.0.0.1:";
    int serverPort = 0;
    std::string path = "/";
    if (target.compare(0, prefix.size(), prefix) == 0) {
        const size_t slash = target.find('/', prefix.size());
        const int requestedPort = std::atoi(target.substr(prefix.size(), slash).c_str());
        if (slash != std::string::npos) {
            path = target.substr(slash);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto route = m_routes.find(requestedPort);
        if (route != m_routes.end()) {
            serverPort = route->second;
        }
    }
    // Port 0 stands for no route, so an unrouted target and a refused connection both end in the
    // 502.
    const int server = serverPort == 0 ? -1 : ConnectLocal(serverPort);
    if (server < 0) {
        SendAll(client, kBadGateway);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_forwarded;
    }
    // Asking the server to close makes the end of its stream mark the end of the response, so the
    // relay below needs no length or chunk parsing.
    const std::string request = method + " " + path + " HTTP/1.1\r\n" + ForwardedHeaders(head) +
                                "Via: 1.1 test-proxy\r\nConnection: close\r\n\r\n";
    if (SendAll(server, request)) {
        char buffer[16384];
        while (!m_listener->Stopping()) {
            // The short wait lets the loop notice Stopping even when the server stays silent.
            if (!WaitReadable(server, 50)) {
                continue;
            }
            const ssize_t got = recv(server, buffer, sizeof(buffer), 0);
            if (got <= 0 || !SendAll(client, std::string(buffer, static_cast<size_t>(got)))) {
                break;
            }
        }
    }
    close(server);
    shutdown(client, SHUT_WR);
}
