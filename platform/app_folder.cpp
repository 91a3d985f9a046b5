/*
 * Picks the application's data folder once per run and, when that is the user's folder, copies in
 * what it lacks. ApplicationFolder triggers DetectFolder, which either accepts the executable's
 * folder or has SeedFrom fill the user's. The QCoreApplication must exist before the first call,
 * because applicationDirPath needs it.
 */
#include "platform/app_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

std::string WithSlash(const QString& folder) {
    std::string path = QDir::cleanPath(folder).toStdString();
    // cleanPath drops a trailing slash except from the root, so "/" must not get a second one.
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// Copies what the user's folder lacks from the installed folder, never overwriting a file.
void SeedFrom(const QString& installed, const QString& user) {
    for (const QString& entry : {QStringLiteral("Skins"), QStringLiteral("Numvex.htm")}) {
        const QString source = installed + QLatin1Char('/') + entry;
        const QFileInfo info(source);
        if (info.isFile()) {
            // Needs no existence test: QFile::copy fails when the target exists.
            QFile::copy(source, user + QLatin1Char('/') + entry);
            continue;
        }
        if (!info.isDir()) {
            continue;
        }
        QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = user + QLatin1Char('/') + entry + QLatin1Char('/') +
                                   QDir(source).relativeFilePath(file);
            // QFile::copy creates no folders, so the subfolder must exist first.
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFileInfo::exists(target)) {
                QFile::copy(file, target);
            }
        }
    }
}

std::string DetectFolder() {
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const QFileInfo skins(exeFolder + QStringLiteral("/Skins"));
    const QFileInfo folder(exeFolder);
    if (skins.isDir() && folder.isWritable()) {
        return WithSlash(exeFolder);
    }
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(user);
    // An install under /usr keeps its data in share/numvex beside bin/.
    const QString shared = QDir::cleanPath(exeFolder + QStringLiteral("/../share/numvex"));
    // Runs whenever this branch is taken, so a deleted skin file returns at the next start.
    SeedFrom(skins.isDir() ? exeFolder : shared, user);
    return WithSlash(user);
}

}  // namespace

std::string ApplicationFolder() {
    static const std::string detected = DetectFolder();
    return detected;
}
