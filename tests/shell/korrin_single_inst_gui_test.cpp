// The single instance: registering, finding and activating the running instance, the one
// command it accepts, and starting again after a killed instance left its lock and socket.
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/korrin_single_inst.h"

namespace {

constexpr const char* kName = "Numvex Application";

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Folder() const { return m_dir.path(); }

    // Sends raw bytes to the running instance's socket as any local process could.
    void SendRaw(const CKorrinSingleInst& instance, const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(instance.SocketPath());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }

    // Whether another process could take the start-up lock now, tried without waiting.
    static bool LockIsFree(const CKorrinSingleInst& instance) {
        const int fd = open(QFile::encodeName(instance.LockFilePath()).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
        close(fd);
        return free;
    }

    static void Pump() {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceTest, NamesAndPathsLiveInTheRuntimeFolder) {
    CKorrinSingleInst instance(kName, Folder());
    EXPECT_EQ(instance.GetMappingName(), "CKorrinSingleInst_MMF_Numvex Application");
    EXPECT_EQ(instance.SocketPath(), Folder() + "/CKorrinSingleInst_MMF_Numvex Application");
    EXPECT_EQ(instance.LockFilePath(), Folder() + "/Numvex Application.lock");
}

TEST_F(SingleInstanceTest, SecondStartFindsTheFirstAndAsksItToRestore) {
    CKorrinSingleInst first(kName, Folder());
    int restores = 0;
    first.SetRestoreHandler([&] { ++restores; });
    first.Lock();
    EXPECT_FALSE(LockIsFree(first));
    EXPECT_EQ(first.IsRunning(), 0);
    ASSERT_EQ(first.Register(), 1);
    // Registering released the start-up lock.
    EXPECT_TRUE(LockIsFree(first));
    // Only the user may reach the socket.
    struct stat info = {};
    ASSERT_EQ(stat(first.SocketPath().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);

    CKorrinSingleInst second(kName, Folder());
    second.Lock();
    EXPECT_EQ(second.IsRunning(), 1);
    EXPECT_EQ(second.Register(), 0);
    second.Lock();
    EXPECT_EQ(second.ActivateRunning(), 1);
    EXPECT_TRUE(LockIsFree(second));
    QTRY_COMPARE_WITH_TIMEOUT(restores, 1, 5000);
}

TEST_F(SingleInstanceTest, TheRunningInstanceIgnoresEverythingButRestore) {
    CKorrinSingleInst first(kName, Folder());
    int restores = 0;
    first.SetRestoreHandler([&] { ++restores; });
    first.Lock();
    ASSERT_EQ(first.Register(), 1);
    const QByteArray ignored[] = {
        "32772\n",
        "restore\n",
        "327710\n",
        "32771",
        QByteArray(4096, '3'),
        "\n",
        "",
        // The command padded past the longest line a command takes.
        "32771" + QByteArray(20, ' ') + "\n",
    };
    for (const QByteArray& bytes : ignored) {
        SendRaw(first, bytes);
        Pump();
    }
    EXPECT_EQ(restores, 0);
    SendRaw(first, "32771\n");
    QTRY_COMPARE_WITH_TIMEOUT(restores, 1, 5000);
}

TEST_F(SingleInstanceTest, ASilentClientHoldsNobodyUpAndACommandMayArriveInPieces) {
    CKorrinSingleInst first(kName, Folder());
    int restores = 0;
    first.SetRestoreHandler([&] { ++restores; });
    first.Lock();
    ASSERT_EQ(first.Register(), 1);
    // The socket was made elsewhere and moved in: nothing but it and the empty lock file is
    // left in the folder.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot),
              (QStringList{"CKorrinSingleInst_MMF_Numvex Application", "Numvex Application.lock"}));

    QLocalSocket silent;
    silent.connectToServer(first.SocketPath());
    ASSERT_TRUE(silent.waitForConnected(2000));
    QLocalSocket client;
    client.connectToServer(first.SocketPath());
    ASSERT_TRUE(client.waitForConnected(2000));
    client.write("327");
    client.waitForBytesWritten(2000);
    Pump();
    EXPECT_EQ(restores, 0);
    client.write("71\n");
    client.waitForBytesWritten(2000);
    QTRY_COMPARE_WITH_TIMEOUT(restores, 1, 5000);
    // The silent one is dropped after a while.
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 5000);
    EXPECT_EQ(restores, 1);
}

TEST_F(SingleInstanceTest, AfterTheFirstInstanceEndsTheNextStartRunsNormally) {
    {
        CKorrinSingleInst first(kName, Folder());
        first.Lock();
        ASSERT_EQ(first.Register(), 1);
    }
    CKorrinSingleInst next(kName, Folder());
    next.Lock();
    EXPECT_EQ(next.IsRunning(), 0);
    EXPECT_EQ(next.Register(), 1);
}

// A process that exits at once; its number then names no running process.
qint64 DeadProcessId() {
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    process.waitForFinished(5000);
    return process.processId() != 0 ? process.processId() : 999999;
}

TEST_F(SingleInstanceTest, LockAndSocketLeftByAKilledInstanceDoNotStopTheNextStart) {
    CKorrinSingleInst next(kName, Folder());
    // The lock file as an earlier version's killed start left it: the holder's process number,
    // name and host.
    QFile lock(next.LockFilePath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(DeadProcessId()) + "\nnumvex\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    // A start that took the lock and was killed while holding it.
    const QByteArray lockPath = QFile::encodeName(next.LockFilePath());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int held = open(lockPath.constData(), O_RDWR);
        if (held >= 0 && flock(held, LOCK_EX) == 0) {
            const char byte = 1;
            (void)!write(ready[1], &byte, 1);
        }
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_FALSE(LockIsFree(next));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // A socket file nobody listens on.
    const QByteArray socketPath = next.SocketPath().toLocal8Bit();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(socketPath.size()), sizeof address.sun_path);
    memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(QFileInfo::exists(next.SocketPath()));

    auto locked = std::async(std::launch::async, [&] { next.Lock(); });
    ASSERT_EQ(locked.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the stale lock was not taken over";
    EXPECT_EQ(next.IsRunning(), 0);
    EXPECT_EQ(next.Register(), 1);
    EXPECT_EQ(next.IsRunning(), 1);
}

TEST_F(SingleInstanceTest, AStartWaitsWhileAnotherStartHoldsTheLock) {
    CKorrinSingleInst first(kName, Folder());
    first.Lock();
    CKorrinSingleInst second(kName, Folder());
    auto locked = std::async(std::launch::async, [&] { second.Lock(); });
    EXPECT_EQ(locked.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    ASSERT_EQ(first.Register(), 1);
    ASSERT_EQ(locked.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(second.IsRunning(), 1);
    second.Unlock();
}

TEST_F(SingleInstanceTest, OutOfDescriptorsTheListenerRestsInsteadOfSpinning) {
    CKorrinSingleInst first(kName, Folder());
    int restores = 0;
    first.SetRestoreHandler([&] { ++restores; });
    first.Lock();
    ASSERT_EQ(first.Register(), 1);

    // A start of the same user connects and sends its command while descriptors remain.
    const QByteArray path = first.SocketPath().toLocal8Bit();
    const int client = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(client, "32771\n", 6), 6);

    // Then the process runs out of descriptors: the limit falls to the lowest free one.
    struct rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    struct rlimit exhausted = {static_cast<rlim_t>(lowestFree), saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    constexpr int kRounds = 200;
    for (int i = 0; i < kRounds; ++i) {
        QCoreApplication::processEvents();
    }
    const int failures = first.AcceptFailures();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    // A listener that retried at once would have failed in every round.
    EXPECT_GE(failures, 1);
    EXPECT_LE(failures, 3);
    EXPECT_EQ(restores, 0);
    // With descriptors free again, the waiting start is served.
    QTRY_COMPARE_WITH_TIMEOUT(restores, 1, 10000);
    EXPECT_FALSE(first.IsAcceptPaused());
    close(client);
}

}  // namespace
