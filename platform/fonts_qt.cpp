/*
 * Lists the system's font families at most once per process, through one shared future that both
 * entry points use, and adds the Tahoma files the first time that face is asked for.
 */
#include "platform/fonts_qt.h"

#include <future>
#include <mutex>

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace {

std::mutex g_mutex;
std::shared_future<void> g_systemFaces;
std::once_flag g_tahoma;

void ReadSystemFaces() {
    // Reads every family the system has, which the first look-up of a face would do otherwise.
    QFontDatabase::families();
}

// The policy counts only for the call that creates the future; later callers share that one. The
// lock covers creation alone, so nobody waits while holding it.
std::shared_future<void> SystemFaces(std::launch policy) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_systemFaces.valid()) {
        g_systemFaces = std::async(policy, ReadSystemFaces).share();
    }
    return g_systemFaces;
}

void RegisterTahoma() {
    const QStringList files = {
        QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
        QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"),
    };
    for (const QString& file : files) {
        if (QFileInfo::exists(file)) {
            QFontDatabase::addApplicationFont(file);
        }
    }
}

}  // namespace

void BeginRegisteringSkinFonts() {
    SystemFaces(std::launch::async);
}

void RegisterSkinFonts(const QString& face) {
    // If nothing was begun, the deferred policy makes wait() do the listing on this thread.
    SystemFaces(std::launch::deferred).wait();
    if (face.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0) {
        std::call_once(g_tahoma, RegisterTahoma);
    }
}
