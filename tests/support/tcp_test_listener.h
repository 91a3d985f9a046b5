#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Accepts TCP connections on 127.0.0.1 (a free port chosen by the system) and hands each to the
// handler on a thread of its own. Stop() wakes handlers blocked on their socket and joins them;
// handlers that wait for other reasons must watch Stopping().
class TcpTestListener {
public:
    using Handler = std::function<void(int socket)>;

    explicit TcpTestListener(Handler handler);
    ~TcpTestListener();
    TcpTestListener(const TcpTestListener&) = delete;
    TcpTestListener& operator=(const TcpTestListener&) = delete;

    int Port() const { return m_port; }
    bool Stopping() const { return m_stopping.load(); }
    const std::atomic<bool>& StoppingFlag() const { return m_stopping; }
    void Stop();

private:
    void AcceptLoop();
    void Serve(int socket);

    Handler m_handler;
    int m_listenSocket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::set<int> m_openSockets;
    std::vector<std::thread> m_connections;
};

// Reads an HTTP request head (up to the empty line). False when the peer closed first, the head
// grew beyond 64 KiB or stop was raised.
bool ReadRequestHead(int socket, std::string* head, const std::atomic<bool>& stop);
// Sends everything; false when the peer is gone.
bool SendAll(int socket, const std::string& data);
// A connected socket to 127.0.0.1:port, or -1.
int ConnectLocal(int port);
// Waits up to timeoutMs for the socket to become readable (or closed); false on time-out.
bool WaitReadable(int socket, int timeoutMs);

// A port on 127.0.0.1 that is bound but never listens, so every connection to it is refused
// while this object lives (and no other program can take the port meanwhile).
class ClosedTestPort {
public:
    ClosedTestPort();
    ~ClosedTestPort();
    ClosedTestPort(const ClosedTestPort&) = delete;
    ClosedTestPort& operator=(const ClosedTestPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
