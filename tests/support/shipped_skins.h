#pragma once

// The skins the build draws into Skins/ beside the application (skins/ in the source tree), for
// the tests that check them as the application will meet them.

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace shipped_skins {

// Base names: <name>.ini and the folder <name>/ in Skins/.
inline const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"default", "Dark", "HighContrast"};
    return names;
}

inline QString BuiltSkinsFolder() {
    return QStringLiteral(NUMVEX_BINARY_DIR "/Skins");
}

inline bool Built() {
    return QFileInfo::exists(BuiltSkinsFolder() + QStringLiteral("/default.ini"));
}

// Copies Skins/ into folder (an application folder); false on any failure.
inline bool CopyInto(const QString& folder) {
    const QDir source(BuiltSkinsFolder());
    const QDir target(folder);
    if (!target.mkpath(QStringLiteral("Skins"))) {
        return false;
    }
    for (const std::string& name : Names()) {
        const QString base = QString::fromStdString(name);
        if (!QFile::copy(
                source.filePath(base + QStringLiteral(".ini")),
                target.filePath(QStringLiteral("Skins/") + base + QStringLiteral(".ini"))) ||
            !target.mkpath(QStringLiteral("Skins/") + base)) {
            return false;
        }
        const QDir skinFolder(source.filePath(base));
        for (const QString& file : skinFolder.entryList(QDir::Files)) {
            if (!QFile::copy(skinFolder.filePath(file),
                             target.filePath(QStringLiteral("Skins/%1/%2").arg(base, file)))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace shipped_skins
