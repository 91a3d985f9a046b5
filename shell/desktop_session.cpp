#include "shell/desktop_session.h"

#include <csignal>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/app_message.h"

namespace {

// The signal handler may only write to a file descriptor; the event loop reads the other end.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // Nothing can be done about a full pipe here; one byte already waiting is enough.
    const ssize_t written = write(g_signalPipe[0], &byte, 1);
    (void)written;
}

}  // namespace

void EndWithSession(std::function<void()> end) {
    auto once = std::make_shared<std::function<void()>>(std::move(end));
    auto run = [once] {
        if (*once) {
            auto call = std::move(*once);
            *once = nullptr;
            call();
            return;
        }
        // Saved already: a further request only makes sure every event loop ends.
        QCoreApplication::exit(0);
    };
    if (g_signalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [run] {
            char byte = 0;
            const ssize_t got = read(g_signalPipe[1], &byte, 1);
            (void)got;
            run();
        });
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int number : {SIGTERM, SIGHUP, SIGINT}) {
            sigaction(number, &action, nullptr);
        }
    }
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [run](QSessionManager&) { run(); });
}

void BringWindowForward(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    if (window->isMinimized()) {
        window->showNormal();
    }
    PostAppMessage(window, kCommandRestore, 0, 0);
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr && window->isVisible()) {
        front = window;
    }
    if (front != nullptr) {
        front->raise();
        front->activateWindow();
    }
}
