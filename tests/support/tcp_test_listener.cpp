/*
 * Runs an accept thread on a loopback port and hands each connection to the handler on a thread of
 * its own. Serve owns the connection's descriptor and closes it after the handler returns, so
 * handlers must not close it. Stop sets a flag that the loops poll, shuts down the open sockets
 * and joins the threads. The free functions give handlers reads that heed that flag, and complete
 * sends.
 */
#include "tests/support/tcp_test_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int kPollMs = 50;
// Checked before each read of up to 4096 bytes, so a head may end somewhat above this size and
// still be accepted.
constexpr size_t kMaxHead = 64 * 1024;

sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds a new socket to 127.0.0.1 on a free port and returns it with its port.
int BindLoopback(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    // Port 0 lets the system choose a free port; getsockname below then tells which one it took.
    sockaddr_in address = LoopbackAddress(0);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

TcpTestListener::TcpTestListener(Handler handler) : m_handler(std::move(handler)) {
    m_listenSocket = BindLoopback(&m_port);
    if (listen(m_listenSocket, 16) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        close(m_listenSocket);
        throw std::runtime_error("listen failed");
    }
    // Started last, when the socket and the handler it uses are in place.
    m_acceptThread = std::thread(&TcpTestListener::AcceptLoop, this);
}

TcpTestListener::~TcpTestListener() {
    Stop();
}

void TcpTestListener::Stop() {
    // Only the first call does the work, so the destructor may follow an explicit Stop.
    if (m_stopping.exchange(true)) {
        return;
    }
    // Once the accept thread has ended, no connection can be added behind the lists handled below.
    m_acceptThread.join();
    close(m_listenSocket);
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_openSockets) {
            // Wakes a handler blocked in recv or send; closing is left to Serve.
            shutdown(fd, SHUT_RDWR);
        }
        connections.swap(m_connections);
    }
    // Joined without the lock, because Serve needs m_mutex to finish and would otherwise deadlock
    // with this loop.
    for (std::thread& connection : connections) {
        connection.join();
    }
}

void TcpTestListener::AcceptLoop() {
    while (!m_stopping) {
        if (!WaitReadable(m_listenSocket, kPollMs)) {
            continue;
        }
        const int fd = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Listed before its thread starts, so the erase in Serve finds it.
        m_openSockets.insert(fd);
        m_connections.emplace_back(&TcpTestListener::Serve, this, fd);
    }
}

void TcpTestListener::Serve(int fd) {
    m_handler(fd);
    // Closed under the lock, so Stop never shuts down a number that was reused meanwhile.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openSockets.erase(fd);
    close(fd);
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    // A timeout and a poll error both give false. A closed peer counts as readable, and the recv
    // that follows reports it.
    return poll(&entry, 1, timeoutMs) > 0;
}

bool ReadRequestHead(int fd, std::string* head, const std::atomic<bool>& stop) {
    head->clear();
    char buffer[4096];
    // Searches all the text so far, so an end mark split between two reads is still found. Bytes
    // received after the mark stay in head.
    while (head->find("\r\n\r\n") == std::string::npos) {
        if (stop || head->size() > kMaxHead) {
            return false;
        }
        if (!WaitReadable(fd, kPollMs)) {
            continue;
        }
        const ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            return false;
        }
        head->append(buffer, static_cast<size_t>(got));
    }
    return true;
}

bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

int ConnectLocal(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address = LoopbackAddress(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

ClosedTestPort::ClosedTestPort() {
    // Bound but never listening: connections to the port are refused, while the open socket keeps
    // others from taking it.
    m_socket = BindLoopback(&m_port);
}

ClosedTestPort::~ClosedTestPort() {
    close(m_socket);
}
