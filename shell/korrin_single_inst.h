#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

class QSocketNotifier;
class QTimer;

// One running instance per user. The start-up lock ("named mutex") is a lock on a file, held from
// Lock until the instance has registered or handed over to the running one. The running
// instance listens on a local socket ("shared section") for the one command it accepts,
// "Restore" (32771), from a process of the same user; anything else is ignored. Both live in
// the user's private runtime folder ($XDG_RUNTIME_DIR), never under a bare name in /tmp. A lock
// or socket left behind by a killed instance does not stop the next start.
class CKorrinSingleInst {
public:
    static constexpr int kRestoreCommand = 32771;

    // runtimeFolder: where the lock and the socket live; the user's runtime folder when empty.
    explicit CKorrinSingleInst(const std::string& instanceName,
                               const QString& runtimeFolder = QString());
    virtual ~CKorrinSingleInst();
    CKorrinSingleInst(const CKorrinSingleInst&) = delete;
    CKorrinSingleInst& operator=(const CKorrinSingleInst&) = delete;

    // "CKorrinSingleInst_MMF_" followed by the instance name: the socket's file name.
    virtual std::string GetMappingName() const;
    // Runs when another start asks for this instance's window.
    void SetRestoreHandler(std::function<void()> handler) { m_restoreHandler = std::move(handler); }

    // Takes the start-up lock, waiting as long as another start holds it.
    void Lock();
    // Releases the start-up lock if it is held.
    void Unlock();
    // 1 when a live instance listens on the socket.
    int IsRunning();
    // Publishes this instance (listens on the socket) unless one is running; always ends with
    // Unlock. 1 on success, 0 when another instance runs or the socket cannot be made.
    int Register();
    // Asks the running instance to restore its window; always ends with Unlock. 1 when the
    // command was delivered.
    int ActivateRunning();

    QString LockFilePath() const;
    QString SocketPath() const;
    // Whether accepting connections rests after accept failed for lack of descriptors, and how
    // often that happened.
    bool IsAcceptPaused() const;
    int AcceptFailures() const { return m_acceptFailures; }

private:
    class Client;

    // The listening socket's file, made reachable by this user only.
    bool Listen();
    void StopListening();
    void OnConnection();
    void PauseAccepting();
    void OnReadable(Client* client);
    void Drop(Client* client);

    std::string m_name;
    QString m_folder;
    int m_lockFd = -1;
    bool m_held = false;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
    std::unique_ptr<QTimer> m_acceptRetry;
    int m_acceptPauseMs = 0;
    int m_acceptFailures = 0;
    std::vector<Client*> m_clients;
    std::function<void()> m_restoreHandler;
};
