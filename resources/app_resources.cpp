#include "resources/app_resources.h"

#include <QFile>
#include <QString>

// Outside any namespace, as the resource compiler's functions are.
static void RegisterNumvexResources() {
    Q_INIT_RESOURCE(numvex);
}

void InitAppResources() {
    static const bool registered = [] {
        RegisterNumvexResources();
        return true;
    }();
    (void)registered;
}

QIcon AppIcon() {
    InitAppResources();
    QIcon icon;
    for (const int size : app_resources::kIconSizes) {
        icon.addFile(QString::fromLatin1(app_resources::kIconPathPattern).arg(size),
                     QSize(size, size));
    }
    return icon;
}

QImage CheckMarkBitmap() {
    InitAppResources();
    return QImage(QString::fromLatin1(app_resources::kCheckMarkPath));
}

QImage ListTicksBitmap() {
    InitAppResources();
    return QImage(QString::fromLatin1(app_resources::kListTicksPath));
}

QByteArray TickWave() {
    InitAppResources();
    QFile file(QString::fromLatin1(app_resources::kTickPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QUrl TickWaveUrl() {
    InitAppResources();
    return QUrl(QString::fromLatin1(app_resources::kTickUrl));
}
