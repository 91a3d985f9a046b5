/*
 * Hands the program its embedded icons, bitmaps and tick sound. The accessors register the
 * resource data through InitAppResources before they use a resource path, and the pictures are
 * decoded anew on every call, as nothing is cached here. A picture or sound that cannot be read
 * comes back null or empty, with no other sign of failure.
 */
#include "resources/app_resources.h"

#include <limits>

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QString>

// Outside any namespace, as the resource compiler's functions are.
static void RegisterNumvexResources() {
    Q_INIT_RESOURCE(numvex);
}

namespace {

// The embedded pictures' formats are known, and naming them keeps the reader from loading
// every image plugin to guess.
QImage ReadEmbedded(const QString& path, const char* format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QImage();
    }
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    QImage image;
    // A failed decode gives a null image, so a partly filled one is not passed on.
    return reader.read(&image) ? image : QImage();
}

// Adds the listed sizes up to largest: 128 leaves out only the 256 picture. Unreadable sizes are
// skipped, so the icon is null if none can be read.
QIcon IconUpTo(int largest) {
    InitAppResources();
    QIcon icon;
    for (const int size : app_resources::kIconSizes) {
        if (size > largest) {
            continue;
        }
        const QImage image =
            ReadEmbedded(QString::fromLatin1(app_resources::kIconPathPattern).arg(size), "png");
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace

void InitAppResources() {
    // The static's initialiser runs once, even when several threads call, so repeated calls cost
    // only a check.
    static const bool registered = [] {
        RegisterNumvexResources();
        return true;
    }();
    (void)registered;
}

QIcon AppIcon() {
    return IconUpTo(std::numeric_limits<int>::max());
}

QIcon WindowIcon() {
    return IconUpTo(app_resources::kWindowIconLargest);
}

QImage CheckMarkBitmap() {
    InitAppResources();
    return ReadEmbedded(QString::fromLatin1(app_resources::kCheckMarkPath), "bmp");
}

QImage ListTicksBitmap() {
    InitAppResources();
    return ReadEmbedded(QString::fromLatin1(app_resources::kListTicksPath), "bmp");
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
