#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/tcp_test_listener.h"

// What the test server answers for one path.
struct TestResponse {
    enum class Kind {
        kAnswer,   // status, headers and body, then the connection closes
        kEndless,  // 200 without a length, then rate-file lines for ever
        kNever,    // reads the request and never answers
    };
    Kind kind = Kind::kAnswer;
    int status = 200;
    std::string body;
    bool withLength = true;  // send Content-Length (otherwise the close ends the body)
    std::string location;    // Location header, for redirects

    static TestResponse Answer(int status, std::string body, bool withLength = true);
    static TestResponse Endless();
    static TestResponse Never();
    static TestResponse Redirect(std::string location);
};

// A small HTTP/1.1 server on 127.0.0.1 for tests. Paths without a response get 404; HEAD gets
// the headers of GET. Every request is recorded as "METHOD /path".
class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();

    int Port() const { return m_listener->Port(); }
    std::string Url(const std::string& path) const;
    void SetResponse(const std::string& path, TestResponse response);

    // While held, requests are read and recorded but their answers wait for the release.
    void HoldAnswers();
    void ReleaseAnswers();

    int RequestCount() const;
    std::vector<std::string> Requests() const;
    // Waits until at least count requests have arrived; false after timeoutMs.
    bool WaitForRequests(int count, int timeoutMs) const;

private:
    void Handle(int socket);
    void Answer(int socket, const std::string& method, const TestResponse& response);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, TestResponse> m_responses;
    std::vector<std::string> m_requests;
    bool m_holding = false;
    std::unique_ptr<TcpTestListener> m_listener;  // last: it stops before the rest goes
};
