#include "platform/fonts_qt.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

void RegisterSkinFonts() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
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
