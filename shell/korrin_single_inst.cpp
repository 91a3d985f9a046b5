#include "shell/korrin_single_inst.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr const char* kMappingPrefix = "CKorrinSingleInst_MMF_";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 1000;
// A client that says nothing useful this long is dropped.
constexpr int kClientTimeoutMs = 2000;
// The one command is a short line; anything longer is not it.
constexpr qint64 kMaxCommandBytes = 16;
constexpr int kMaxPendingClients = 4;

// Only a process of this same user may command the instance.
bool PeerIsSameUser(const QLocalSocket* socket) {
#ifdef SO_PEERCRED
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    const int fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == geteuid();
#else
    (void)socket;
    return true;
#endif
}

}  // namespace

CKorrinSingleInst::CKorrinSingleInst(const std::string& instanceName, const QString& runtimeFolder)
    : m_name(instanceName), m_folder(runtimeFolder) {
    if (m_folder.isEmpty()) {
        // The user's private runtime folder; Qt makes and checks one when the session has none.
        m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (!m_folder.isEmpty()) {
        QDir().mkpath(m_folder);
        m_lock = std::make_unique<QLockFile>(LockFilePath());
        // Only a lock whose holder has died is stale, however long a start-up takes.
        m_lock->setStaleLockTime(0);
    }
}

CKorrinSingleInst::~CKorrinSingleInst() {
    Unlock();
    if (m_server) {
        m_server->close();
    }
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
    if (m_lock && !m_held) {
        m_held = m_lock->lock();
    }
}

void CKorrinSingleInst::Unlock() {
    if (m_lock && m_held) {
        m_lock->unlock();
        m_held = false;
    }
}

int CKorrinSingleInst::IsRunning() {
    if (m_folder.isEmpty()) {
        return 0;
    }
    // A socket file left by a killed instance refuses the connection at once.
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    const bool connected = socket.waitForConnected(kConnectTimeoutMs);
    if (connected) {
        socket.disconnectFromServer();
    }
    return connected ? 1 : 0;
}

int CKorrinSingleInst::Register() {
    int result = 0;
    if (!m_folder.isEmpty() && !IsRunning()) {
        QLocalServer::removeServer(SocketPath());
        m_server = std::make_unique<QLocalServer>();
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        m_server->setMaxPendingConnections(kMaxPendingClients);
        QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] { OnConnection(); });
        if (m_server->listen(SocketPath())) {
            result = 1;
        } else {
            m_server.reset();
        }
    }
    Unlock();
    return result;
}

int CKorrinSingleInst::ActivateRunning() {
    int result = 0;
    if (!m_folder.isEmpty()) {
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(QByteArray::number(kRestoreCommand) + '\n');
            if (socket.waitForBytesWritten(kWriteTimeoutMs)) {
                result = 1;
            }
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState) {
                socket.waitForDisconnected(kWriteTimeoutMs);
            }
        }
    }
    Unlock();
    return result;
}

void CKorrinSingleInst::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QTimer::singleShot(kClientTimeoutMs, socket, [socket] { socket->abort(); });
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket] { OnReadable(socket); });
        if (socket->bytesAvailable() > 0) {
            OnReadable(socket);
        }
    }
}

void CKorrinSingleInst::OnReadable(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxCommandBytes) {
            socket->abort();
        }
        return;
    }
    const QByteArray line = socket->readLine(kMaxCommandBytes + 1).trimmed();
    // One command per connection; whatever follows is not read.
    socket->disconnectFromServer();
    if (line == QByteArray::number(kRestoreCommand) && m_restoreHandler) {
        m_restoreHandler();
    }
}
