/*
 * Reads one request per connection, records it, picks the response stored for its path and sends
 * that in the form its kind asks for. Handle runs on the listener's connection threads, while
 * tests set responses and read the record from theirs; m_mutex guards this shared state. m_changed
 * signals two events, a newly recorded request and the release of held answers. To observe a
 * client in mid-request, call HoldAnswers before it starts, then WaitForRequests, then
 * ReleaseAnswers.
 */
#include "tests/support/http_test_server.h"

#include <sys/socket.h>

#include <chrono>

namespace {

const char* ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// The path of a request target, also when a proxy-style client sent the absolute form.
std::string PathOf(const std::string& target) {
    const size_t scheme = target.find("://");
    if (scheme == std::string::npos) {
        return target;
    }
    const size_t slash = target.find('/', scheme + 3);
    return slash == std::string::npos ? "/" : target.substr(slash);
}

}  // namespace

TestResponse TestResponse::Answer(int status, std::string body, bool withLength) {
    TestResponse response;
    response.status = status;
    response.body = std::move(body);
    response.withLength = withLength;
    return response;
}

TestResponse TestResponse::Endless() {
    TestResponse response;
    response.kind = Kind::kEndless;
    return response;
}

TestResponse TestResponse::Never() {
    TestResponse response;
    response.kind = Kind::kNever;
    return response;
}

TestResponse TestResponse::Redirect(std::string location) {
    TestResponse response = Answer(302, "moved\n");
    response.location = std::move(location);
    return response;
}

HttpTestServer::HttpTestServer()
    : m_listener(std::make_unique<TcpTestListener>([this](int socket) { Handle(socket); })) {}

HttpTestServer::~HttpTestServer() {
    // Wakes held handlers at once, so that Stop, which joins their threads, need not wait for
    // their next timeout.
    ReleaseAnswers();
    m_listener->Stop();
}

std::string HttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

void HttpTestServer::SetResponse(const std::string& path, TestResponse response) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[path] = std::move(response);
}

void HttpTestServer::HoldAnswers() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = true;
}

void HttpTestServer::ReleaseAnswers() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = false;
    m_changed.notify_all();
}

int HttpTestServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

std::vector<std::string> HttpTestServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool HttpTestServer::WaitForRequests(int count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is tested before the first wait, so requests that arrived earlier count and
    // the call returns at once when there are enough.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return static_cast<int>(m_requests.size()) >= count; });
}

void HttpTestServer::Handle(int socket) {
    std::string head;
    if (!ReadRequestHead(socket, &head, m_listener->StoppingFlag())) {
        return;
    }
    const std::string requestLine = head.substr(0, head.find("\r\n"));
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    const std::string method = requestLine.substr(0, firstSpace);
    const std::string path =
        PathOf(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));

    TestResponse response = TestResponse::Answer(404, "<html><body>Not Found</body></html>\n");
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Recorded before the hold below, so WaitForRequests can see a request whose answer is
        // still held back.
        m_requests.push_back(method + " " + path);
        m_changed.notify_all();
        const auto found = m_responses.find(path);
        if (found != m_responses.end()) {
            // Copied before the hold: a SetResponse made while this request waits affects later
            // requests, not this one.
            response = found->second;
        }
        while (m_holding && !m_listener->Stopping()) {
            // Waiting gives up the mutex, so other requests can still be recorded. The timeout is
            // needed because stopping the listener does not signal m_changed.
            m_changed.wait_for(lock, std::chrono::milliseconds(50));
        }
    }
    // Sent after the lock is gone; an endless or silent answer would otherwise block every other
    // user of m_mutex.
    Answer(socket, method, response);
}

void HttpTestServer::Answer(int socket, const std::string& method, const TestResponse& response) {
    if (response.kind == TestResponse::Kind::kNever) {
        // Hold the connection open, silent, until the client gives up or the test ends.
        char buffer[256];
        while (!m_listener->Stopping()) {
            // Anything more the client sends is read and dropped; a result of 0 or less means that
            // it closed or failed.
            if (WaitReadable(socket, 50) && recv(socket, buffer, sizeof(buffer), 0) <= 0) {
                return;
            }
        }
        return;
    }
    const bool endless = response.kind == TestResponse::Kind::kEndless;
    std::string headers = "HTTP/1.1 " + std::to_string(response.status) + " " +
                          ReasonOf(response.status) + "\r\nContent-Type: text/plain\r\n";
    if (!endless && response.withLength) {
        headers += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    if (!response.location.empty()) {
        headers += "Location: " + response.location + "\r\n";
    }
    headers += "Connection: close\r\n\r\n";
    // HEAD stops here, after headers that still give the length of the body GET would send.
    if (!SendAll(socket, headers) || method == "HEAD") {
        return;
    }
    if (!endless) {
        SendAll(socket, response.body);
        // Ends the body for a client that got no Content-Length. The descriptor itself is closed
        // by the listener once Handle returns.
        shutdown(socket, SHUT_WR);
        return;
    }
    std::string chunk = "[Conversions]\r\n";
    // Fills the chunk to at least 16384 bytes: 15 for the section line plus 2339 lines of 7 make
    // 16388. The section line comes again with each chunk.
    while (chunk.size() < 16384) {
        chunk += "USD=1\r\n";
    }
    // Ends when the client closes, which makes SendAll fail, or when the listener stops; Stop also
    // shuts the socket down, which frees a blocked send.
    while (!m_listener->Stopping() && SendAll(socket, chunk)) {
    }
}
