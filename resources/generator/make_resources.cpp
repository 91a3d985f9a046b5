// Draws the application's resources into a folder, laid out as resources/numvex.qrc expects:
//   numvex_resource_generator <folder>
// icons/numvex_<size>.png, bitmaps/checkmark.bmp (151), bitmaps/listticks.bmp (154),
// sounds/tick.wav ("TICK").
// Or the icon for the desktop's icon theme, laid out as the hicolor theme is installed:
//   numvex_resource_generator --theme <folder> <icon name>
// <size>x<size>/apps/<icon name>.png and scalable/apps/<icon name>.svg.
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cstdio>

#include "resources/app_resources.h"
#include "resources/generator/check_mark.h"
#include "resources/generator/click_sound.h"
#include "resources/generator/icon_painter.h"
#include "resources/generator/list_ticks.h"

namespace {

QImage CheckMark() {
    QImage image(kCheckMarkSize, kCheckMarkSize, QImage::Format_RGB32);
    for (int y = 0; y < kCheckMarkSize; ++y) {
        for (int x = 0; x < kCheckMarkSize; ++x) {
            // The pattern is indexed by row first: row 1, "........##", blackens x 8 and 9 at y 1.
            image.setPixel(x, y, kCheckMark[y][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return image;
}

// Draws the two images side by side on one 36 x 16 canvas. The first outline spans x 2 to 15 and
// the second x 20 to 33, both from y 1 to 14.
QImage ListTicks() {
    QImage image(2 * kTickImageWidth, kTickImageHeight, QImage::Format_RGB32);
    // This must stay the colour of kListTicksTransparent, 0xFF00FF, or the background would show
    // in the list.
    image.fill(qRgb(255, 0, 255));
    for (int box = 0; box < 2; ++box) {
        const int left = box * kTickImageWidth + kTickBoxLeft;
        const int right = left + kTickBoxSize - 1;
        const int bottom = kTickBoxTop + kTickBoxSize - 1;
        for (int i = 0; i < kTickBoxSize; ++i) {
            image.setPixel(left + i, kTickBoxTop, qRgb(0, 0, 0));
            image.setPixel(left + i, bottom, qRgb(0, 0, 0));
            image.setPixel(left, kTickBoxTop + i, qRgb(0, 0, 0));
            image.setPixel(right, kTickBoxTop + i, qRgb(0, 0, 0));
        }
    }
    // The tick's coordinates are used without a box offset and all lie left of x 18, so only the
    // first box is ticked.
    for (const TickPixel& pixel : kTickPixels) {
        image.setPixel(pixel.x, pixel.y, qRgb(0, 0, 0));
    }
    return image;
}

// QSaveFile writes to a temporary file and puts it in place on commit(), so a failed or short
// write leaves an existing file at path as it was.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Records the drawing as SVG text by pointing the painter at a generator instead of an image. The
// view box equals the drawing size, so one unit is one pixel of the 256 icon. Empty when painting
// cannot start.
QByteArray ScalableIcon(const QString& name) {
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kScalableIconSize, kScalableIconSize));
    generator.setViewBox(QRect(0, 0, kScalableIconSize, kScalableIconSize));
    generator.setTitle(name);
    QPainter painter;
    if (!painter.begin(&generator)) {
        return QByteArray();
    }
    PaintAppIcon(&painter, kScalableIconSize);
    // The generator completes the document when painting ends, so svg must not be read before
    // this.
    painter.end();
    return svg;
}

// Returns the process's exit code. After the first failure ok keeps the remaining files from being
// written, but those already written stay.
int WriteThemeIcons(const QDir& folder, const QString& name) {
    bool ok = true;
    for (const int size : kThemeIconSizes) {
        // arg() replaces both %1 marks, so 22 gives "22x22/apps".
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        ok =
            ok && folder.mkpath(sub) &&
            PaintAppIcon(size).save(folder.filePath(sub + QLatin1Char('/') + name + ".png"), "PNG");
    }
    const QByteArray svg = ScalableIcon(name);
    // The emptiness test comes first so that a failed drawing does not leave an empty icon file
    // behind.
    ok = ok && !svg.isEmpty() && folder.mkpath(QStringLiteral("scalable/apps")) &&
         WriteBytes(folder.filePath(QStringLiteral("scalable/apps/") + name + ".svg"), svg);
    if (!ok) {
        std::fprintf(stderr, "numvex_resource_generator: cannot write the theme icons into %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first. The offscreen one lets the tool run without a display; a platform already set is
    // respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // QGuiApplication has taken its own options out of argc and argv by now, so only the tool's
    // arguments are counted. "--theme" with a folder but no name makes argc 3 and ends in the
    // usage text.
    if (argc == 4 && QByteArray(argv[1]) == "--theme") {
        return WriteThemeIcons(QDir(QString::fromLocal8Bit(argv[2])),
                               QString::fromLocal8Bit(argv[3]));
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: numvex_resource_generator <folder>\n"
                     "       numvex_resource_generator --theme <folder> <icon name>\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The folders are made up front because saving a file does not create the folder it goes into.
    for (const char* sub : {"icons", "bitmaps", "sounds"}) {
        if (!folder.mkpath(QLatin1String(sub))) {
            std::fprintf(stderr, "numvex_resource_generator: cannot create %s\n", sub);
            return 1;
        }
    }
    bool ok = true;
    for (const int size : app_resources::kIconSizes) {
        // Sizes come from the same list the program loads from, and the name has to match
        // kIconPathPattern: 16 is written as icons/numvex_16.png and read as
        // ":/icons/numvex_16.png".
        ok = ok && PaintAppIcon(size).save(
                       folder.filePath(QStringLiteral("icons/numvex_%1.png").arg(size)), "PNG");
    }
    ok = ok && CheckMark().save(folder.filePath(QStringLiteral("bitmaps/checkmark.bmp")), "BMP");
    ok = ok && ListTicks().save(folder.filePath(QStringLiteral("bitmaps/listticks.bmp")), "BMP");
    ok = ok && WriteBytes(folder.filePath(QStringLiteral("sounds/tick.wav")), MakeClickWave());
    // One flag covers all the files: the first failure skips the rest, and the exit code 1 tells
    // the caller that the set is incomplete.
    if (!ok) {
        std::fprintf(stderr, "numvex_resource_generator: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
