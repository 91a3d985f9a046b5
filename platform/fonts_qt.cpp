#include "platform/fonts_qt.h"

#include <future>
#include <mutex>

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace {

std::mutex g_mutex;
std::shared_future<void> g_registered;

void Register() {
    const QStringList files = {
        QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
        QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"),
    };
    for (const QString& file : files) {
        if (QFileInfo::exists(file)) {
            QFontDatabase::addApplicationFont(file);
        }
    }
    // Reads every family the system has, which the first look-up of a face would do otherwise.
    QFontDatabase::families();
}

std::shared_future<void> Registration(std::launch policy) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_registered.valid()) {
        g_registered = std::async(policy, Register).share();
    }
    return g_registered;
}

}  // namespace

void BeginRegisteringSkinFonts() {
    Registration(std::launch::async);
}

void RegisterSkinFonts() {
    Registration(std::launch::deferred).wait();
}
