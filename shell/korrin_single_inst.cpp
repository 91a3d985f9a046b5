#include "shell/korrin_single_inst.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

// The socket is spoken through the system's calls directly: the whole of Qt's network library
// (and the Kerberos and proxy libraries it brings) would otherwise load with every start.
namespace {

constexpr const char* kMappingPrefix = "CKorrinSingleInst_MMF_";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 1000;
// A client that says nothing useful this long is dropped.
constexpr int kClientTimeoutMs = 2000;
// The one command is a short line; anything longer is not it.
constexpr int kMaxCommandBytes = 16;
constexpr int kMaxPendingClients = 4;
// How often a start retries a listener whose queue of waiting connections is full.
constexpr int kConnectRetryMs = 10;
// Out of descriptors, accept fails while the connection waits, and the listener stays
// readable: accepting pauses this long, doubling on each failure in a row up to the longest.
constexpr int kAcceptPauseFirstMs = 50;
constexpr int kAcceptPauseLongestMs = 2000;

bool AddressOf(const QString& path, sockaddr_un* address) {
    const QByteArray bytes = QFile::encodeName(path);
    *address = {};
    address->sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) >= sizeof address->sun_path) {
        return false;
    }
    std::memcpy(address->sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// A connection to the instance listening at path, or -1 when none answers. A listener whose
// queue is full is retried until the time is up.
int ConnectTo(const QString& path, int timeoutMs) {
    sockaddr_un address;
    if (!AddressOf(path, &address)) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Not blocking: a full queue answers at once instead of holding the start.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            return -1;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return fd;
        }
        const int error = errno;
        close(fd);
        // A socket file left by a killed instance refuses the connection at once.
        if ((error != EAGAIN && error != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kConnectRetryMs));
    }
}

bool WriteAll(int fd, const QByteArray& bytes, int timeoutMs) {
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        pollfd ready = {fd, POLLOUT, 0};
        const int polled = poll(&ready, 1, timeoutMs);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false;
        }
        const ssize_t written = send(fd, data, left, MSG_NOSIGNAL);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Only a process of this same user may command the instance.
bool PeerIsSameUser(int fd) {
#ifdef SO_PEERCRED
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == geteuid();
#else
    (void)fd;
    return true;
#endif
}

}  // namespace

// One accepted connection: its socket, what it has sent so far, and its time limit.
class CKorrinSingleInst::Client {
public:
    explicit Client(int fd) : fd(fd), readable(fd, QSocketNotifier::Read) {
        timeout.setSingleShot(true);
    }
    ~Client() {
        if (fd >= 0) {
            close(fd);
        }
    }

    int fd;
    QByteArray received;
    QSocketNotifier readable;
    QTimer timeout;
};

CKorrinSingleInst::CKorrinSingleInst(const std::string& instanceName, const QString& runtimeFolder)
    : m_name(instanceName), m_folder(runtimeFolder) {
    if (m_folder.isEmpty()) {
        // The user's private runtime folder; Qt makes and checks one when the session has none.
        m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (!m_folder.isEmpty()) {
        QDir().mkpath(m_folder);
    }
}

CKorrinSingleInst::~CKorrinSingleInst() {
    Unlock();
    if (m_lockFd >= 0) {
        close(m_lockFd);
    }
    StopListening();
}

std::string CKorrinSingleInst::GetMappingName() const {
    return kMappingPrefix + m_name;
}

QString CKorrinSingleInst::LockFilePath() const {
    return m_folder.isEmpty() ? QString()
                              : m_folder + QLatin1Char('/') + QString::fromStdString(m_name) +
                                    QStringLiteral(".lock");
}

QString CKorrinSingleInst::SocketPath() const {
    return m_folder.isEmpty()
               ? QString()
               : m_folder + QLatin1Char('/') + QString::fromStdString(GetMappingName());
}

void CKorrinSingleInst::Lock() {
    if (m_folder.isEmpty() || m_held) {
        return;
    }
    // The system holds the lock for the open file and drops it when its holder ends, however
    // that happens, so a killed start leaves nothing stale behind. The file stays empty and in
    // place: removing it could let a waiting start lock a file the next one no longer sees.
    if (m_lockFd < 0) {
        m_lockFd = open(QFile::encodeName(LockFilePath()).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_lockFd < 0) {
            return;
        }
    }
    int result = 0;
    do {
        result = flock(m_lockFd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    m_held = result == 0;
}

void CKorrinSingleInst::Unlock() {
    if (m_held) {
        flock(m_lockFd, LOCK_UN);
        m_held = false;
    }
}

int CKorrinSingleInst::IsRunning() {
    if (m_folder.isEmpty()) {
        return 0;
    }
    const int fd = ConnectTo(SocketPath(), kConnectTimeoutMs);
    if (fd < 0) {
        return 0;
    }
    close(fd);
    return 1;
}

int CKorrinSingleInst::Register() {
    int result = 0;
    if (!m_folder.isEmpty() && !IsRunning()) {
        StopListening();
        result = Listen() ? 1 : 0;
    }
    Unlock();
    return result;
}

bool CKorrinSingleInst::Listen() {
    const QString path = SocketPath();
    sockaddr_un address;
    if (!AddressOf(path, &address)) {
        return false;
    }
    // The socket is made in a private folder of its own, closed to everyone else, and only then
    // moved to its place, so nobody else can reach it even for a moment.
    QByteArray privateFolder = QFile::encodeName(m_folder) + "/.numvex-XXXXXX";
    if (mkdtemp(privateFolder.data()) == nullptr) {
        return false;
    }
    const QByteArray bound = privateFolder + "/socket";
    sockaddr_un boundAddress;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool listening =
        fd >= 0 && AddressOf(QFile::decodeName(bound), &boundAddress) &&
        bind(fd, reinterpret_cast<const sockaddr*>(&boundAddress), sizeof boundAddress) == 0 &&
        chmod(bound.constData(), S_IRUSR | S_IWUSR) == 0 && listen(fd, kMaxPendingClients) == 0;
    if (listening) {
        // A socket file left by a killed instance gives way.
        unlink(address.sun_path);
        listening = rename(bound.constData(), address.sun_path) == 0;
    }
    unlink(bound.constData());
    rmdir(privateFolder.constData());
    if (!listening) {
        if (fd >= 0) {
            close(fd);
        }
        return false;
    }
    m_listener = fd;
    m_listenNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_listenNotifier.get(), &QSocketNotifier::activated,
                     [this] { OnConnection(); });
    return true;
}

void CKorrinSingleInst::StopListening() {
    for (Client* client : m_clients) {
        delete client;
    }
    m_clients.clear();
    if (m_listener < 0) {
        return;
    }
    m_acceptRetry.reset();
    m_acceptPauseMs = 0;
    m_listenNotifier.reset();
    close(m_listener);
    m_listener = -1;
    unlink(QFile::encodeName(SocketPath()).constData());
}

int CKorrinSingleInst::ActivateRunning() {
    int result = 0;
    if (!m_folder.isEmpty()) {
        const int fd = ConnectTo(SocketPath(), kConnectTimeoutMs);
        if (fd >= 0) {
            if (WriteAll(fd, QByteArray::number(kRestoreCommand) + '\n', kWriteTimeoutMs)) {
                result = 1;
            }
            close(fd);
        }
    }
    Unlock();
    return result;
}

void CKorrinSingleInst::OnConnection() {
    for (;;) {
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                PauseAccepting();
            }
            return;
        }
        m_acceptPauseMs = 0;
        if (!PeerIsSameUser(fd)) {
            close(fd);
            continue;
        }
        auto* client = new Client(fd);
        m_clients.push_back(client);
        QObject::connect(&client->readable, &QSocketNotifier::activated,
                         [this, client] { OnReadable(client); });
        QObject::connect(&client->timeout, &QTimer::timeout, [this, client] { Drop(client); });
        client->timeout.start(kClientTimeoutMs);
    }
}

void CKorrinSingleInst::PauseAccepting() {
    ++m_acceptFailures;
    m_acceptPauseMs = m_acceptPauseMs == 0 ? kAcceptPauseFirstMs
                                           : std::min(m_acceptPauseMs * 2, kAcceptPauseLongestMs);
    m_listenNotifier->setEnabled(false);
    if (!m_acceptRetry) {
        m_acceptRetry = std::make_unique<QTimer>();
        m_acceptRetry->setSingleShot(true);
        QObject::connect(m_acceptRetry.get(), &QTimer::timeout, [this] {
            if (m_listenNotifier) {
                m_listenNotifier->setEnabled(true);
            }
        });
    }
    m_acceptRetry->start(m_acceptPauseMs);
}

bool CKorrinSingleInst::IsAcceptPaused() const {
    return m_listenNotifier && !m_listenNotifier->isEnabled();
}

void CKorrinSingleInst::OnReadable(Client* client) {
    // Never more than one byte past the longest command is taken in.
    char buffer[kMaxCommandBytes + 1];
    const size_t room = sizeof buffer - static_cast<size_t>(client->received.size());
    const ssize_t got = recv(client->fd, buffer, room, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (got <= 0) {
        // Gone without a whole line: nothing to act on.
        Drop(client);
        return;
    }
    client->received.append(buffer, static_cast<int>(got));
    const int end = client->received.indexOf('\n');
    if (end < 0 || end >= kMaxCommandBytes) {
        // A line longer than a command is not one.
        if (end >= 0 || client->received.size() > kMaxCommandBytes) {
            Drop(client);
        }
        return;
    }
    const QByteArray line = client->received.left(end).trimmed();
    // One command per connection; whatever follows is not read.
    Drop(client);
    if (line == QByteArray::number(kRestoreCommand) && m_restoreHandler) {
        m_restoreHandler();
    }
}

void CKorrinSingleInst::Drop(Client* client) {
    const auto found = std::find(m_clients.begin(), m_clients.end(), client);
    if (found == m_clients.end()) {
        return;
    }
    m_clients.erase(found);
    // The client's own notifier or timer may be what called; it goes once that call is over.
    client->readable.setEnabled(false);
    client->timeout.stop();
    close(client->fd);
    client->fd = -1;
    QTimer::singleShot(0, [client] { delete client; });
}
