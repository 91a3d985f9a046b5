// Skin pictures are decoded by what the file holds, whatever its name says: PNG and BMP by
// QtGui itself, the other formats through the image plugins.
#include "skin/skin_bitmap.h"

#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lossy formats shift a colour a little; a plain block keeps it within a few steps.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

TEST(SkinBitmapTest, EveryFormatIsToldByItsContent) {
    struct Case {
        const char* format;
        const char* name;  // never the format's own extension
    };
    const Case cases[] = {
        {"png", "picture.bmp"},  {"bmp", "picture.png"}, {"jpg", "picture.png"},
        {"tiff", "picture.png"}, {"ppm", "picture.bmp"}, {"png", "no_extension"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage source(12, 7, QImage::Format_RGB32);
    source.fill(qRgb(40, 120, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " as " + c.name);
        if (!QImageWriter::supportedImageFormats().contains(c.format)) {
            continue;  // a plugin this system lacks; nothing can write (or read) it
        }
        const QString path = folder.filePath(QString::fromLatin1(c.format) + "_" + c.name);
        ASSERT_TRUE(source.save(path, c.format));
        CSkinBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromFile(path.toStdString()));
        EXPECT_EQ(bitmap.Width(), 12);
        EXPECT_EQ(bitmap.Height(), 7);
        EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
        EXPECT_TRUE(Near(bitmap.Image().pixel(5, 3), qRgb(40, 120, 200)));
    }
}

TEST(SkinBitmapTest, APictureThatOnlyStartsLikeOneIsRefused) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray contents[] = {
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'),
        QByteArray("BM") + QByteArray(60, '\0'),
        QByteArray("BM"),
        QByteArray(),
    };
    int index = 0;
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(index);
        const QString path = folder.filePath(QStringLiteral("broken_%1.png").arg(index++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        CSkinBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadFromFile(path.toStdString()));
        EXPECT_TRUE(bitmap.Image().isNull());
    }
    CSkinBitmap absent;
    EXPECT_FALSE(absent.LoadFromFile(folder.filePath("absent.png").toStdString()));
}

}  // namespace
