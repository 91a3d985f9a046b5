// Skin pictures are decoded by what the file holds, whatever its name says: PNG and BMP by
// QtGui itself, the other formats through the image plugins.
#include "skin/skin_bitmap.h"

#include <functional>

#include <cstdlib>
#include <string>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "skin/png_check.h"

namespace {

// Lossy formats shift a colour a little; a plain block keeps it within a few steps.
bool Near(QRgb a, QRgb b) {
    // The qRed family returns int, so a difference may go below zero before abs takes it. A step
    // of exactly 8 still passes, and alpha is not compared.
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
    // Width and height differ, so a decoder that swapped them would fail the size checks below.
    QImage source(12, 7, QImage::Format_RGB32);
    source.fill(qRgb(40, 120, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " as " + c.name);
        if (!QImageWriter::supportedImageFormats().contains(c.format)) {
            continue;  // a plugin this system lacks; nothing can write (or read) it
        }
        // The format in front keeps the files apart in the shared folder: three cases are called
        // picture.png and would otherwise overwrite one another.
        const QString path = folder.filePath(QString::fromLatin1(c.format) + "_" + c.name);
        // The format is passed explicitly because QImage::save would otherwise pick it from the
        // suffix, and content and name would then agree.
        ASSERT_TRUE(source.save(path, c.format));
        CSkinBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromFile(path.toStdString()));
        EXPECT_EQ(bitmap.Width(), 12);
        EXPECT_EQ(bitmap.Height(), 7);
        // Whatever layout the decoder for a format produces, the loaded picture must end up as
        // RGB32.
        EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
        EXPECT_TRUE(Near(bitmap.Image().pixel(5, 3), qRgb(40, 120, 200)));
    }
}

TEST(SkinBitmapTest, APictureThatOnlyStartsLikeOneIsRefused) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // In turn: a PNG signature followed by rubbish, a BMP mark with 60 zero bytes (long enough for
    // the usual 54 bytes of headers, but with nothing valid in them), the mark alone, and an empty
    // file.
    const QByteArray contents[] = {
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'),
        QByteArray("BM") + QByteArray(60, '\0'),
        QByteArray("BM"),
        QByteArray(),
    };
    int index = 0;
    for (const QByteArray& content : contents) {
        // The trace takes the index before the next line increments it, so the number reported
        // matches the one in the file name.
        SCOPED_TRACE(index);
        const QString path = folder.filePath(QStringLiteral("broken_%1.png").arg(index++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes; without it the loader could read a file that is
        // still empty.
        file.close();
        CSkinBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadFromFile(path.toStdString()));
        EXPECT_TRUE(bitmap.Image().isNull());
    }
    CSkinBitmap absent;
    EXPECT_FALSE(absent.LoadFromFile(folder.filePath("absent.png").toStdString()));
}

QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Where the chunk of the given type starts (its length field), or -1.
qsizetype ChunkAt(const QByteArray& png, const char* type) {
    // A chunk is a four-byte length, a four-byte type, the data and a four-byte check value, so
    // the length field starts four bytes before the type. The bytes are searched, not walked chunk
    // by chunk, so the first match of the letters counts. The test for less than 4 also covers the
    // -1 of a failed search.
    const qsizetype at = png.indexOf(type);
    return at < 4 ? -1 : at - 4;
}

// A chunk of the given type and data, its check value right.
QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    const auto length = static_cast<uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) {
        // Big-endian, as PNG requires, through shifts of 24, 16, 8 and 0: 40 data bytes give 00 00
        // 00 28. The length counts the data only, not the type or the check value.
        chunk[i] = static_cast<char>(length >> (24 - 8 * i));
    }
    chunk += type + data;
    // The check value covers type and data but not the length field.
    const uint32_t crc = PngChunkCrc(type + data);
    for (int i = 0; i < 4; ++i) {
        chunk += static_cast<char>(crc >> (24 - 8 * i));
    }
    return chunk;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as failure. The file closes when the function returns, so callers can
    // load it straight away.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(PngCheckTest, OnlyAWholeFileGivesItsSize) {
    QImage image(30, 11, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    const QByteArray good = PngOf(image);
    const qsizetype data = ChunkAt(good, "IDAT");
    const qsizetype end = ChunkAt(good, "IEND");
    // This also rules out the -1 of a chunk that was not found, which would make the cuts below
    // meaningless.
    ASSERT_GT(data, 0);
    ASSERT_GT(end, data);
    struct Case {
        const char* what;
        std::function<QByteArray()> make;
        bool whole;
    };
    const Case cases[] = {
        {"as written", [&] { return good; }, true},
        {"bytes after the end chunk", [&] { return good + "trailing"; }, true},
        {"a text chunk before the data",
         [&] { return good.left(data) + Chunk("tEXt", "Comment\0skin") + good.mid(data); }, true},
        {"one data byte changed",
         [&] {
             QByteArray bytes = good;
             // Length and type take 8 bytes, so data + 9 is the second byte of the chunk's data.
             // Flipping a bit guarantees a changed value, which storing a fixed byte would not.
             bytes[data + 9] = static_cast<char>(bytes[data + 9] ^ 0x01);
             return bytes;
         },
         false},
        {"a check value changed",
         [&] {
             QByteArray bytes = good;
             // The byte just before IEND's length field is the last one of the preceding chunk's
             // check value.
             bytes[end - 1] = static_cast<char>(bytes[end - 1] ^ 0x80);
             return bytes;
         },
         false},
        {"without its end chunk", [&] { return good.left(end); }, false},
        {"cut inside the data", [&] { return good.left(data + 10); }, false},
        {"without data", [&] { return good.left(data) + good.mid(end); }, false},
        {"a chunk longer than the file",
         [&] {
             // Length and type are replaced in place and the rest stays. The length 0x7ffffff0 is
             // so near the signed 32-bit limit that adding the chunk's offset in 32 bits would
             // overflow instead of comparing as too long.
             return good.left(data) + QByteArray("\x7f\xff\xff\xf0IDAT", 8) + good.mid(data + 8);
         },
         false},
        {"the header chunk not first",
         [&] { return good.left(8) + Chunk("tEXt", "x") + good.mid(8); }, false},
        {"only the signature", [&] { return good.left(8); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QSize size = WholePngSize(c.make());
        EXPECT_EQ(size.isValid(), c.whole);
        if (c.whole) {
            EXPECT_EQ(size, QSize(30, 11));
        }
    }
    // The header bytes alone are enough for the size, with no data or end chunk; one byte fewer
    // gives an invalid size.
    EXPECT_EQ(PngHeaderSize(good.left(kPngHeaderBytes)), QSize(30, 11));
    EXPECT_FALSE(PngHeaderSize(good.left(kPngHeaderBytes - 1)).isValid());
}

TEST(PngCheckTest, AWholePngIsDecodedWhenFirstAskedForAndADamagedOneAtOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(30, 11, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    // The bottom right pixel differs from the rest, so that the scaled and unscaled lookups below
    // show a shift or a lost edge.
    image.setPixel(29, 10, qRgb(200, 100, 0));
    const QByteArray good = PngOf(image);

    const QString whole = folder.filePath(QStringLiteral("whole.png"));
    ASSERT_TRUE(WriteFile(whole, good));
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(whole.toStdString()));
    // This has to come before the first request for a picture, since that request triggers the
    // decoding. Size and byte count are already known without it: 30 * 11 * 4 = 1320.
    EXPECT_FALSE(bitmap.IsDecoded());
    EXPECT_EQ(bitmap.Width(), 30);
    EXPECT_EQ(bitmap.Height(), 11);
    EXPECT_EQ(bitmap.Bytes(), 30 * 11 * 4);
    // At twice the size the picture is 60 by 22, and its last pixel (59, 21) comes from source
    // pixel (29, 10).
    EXPECT_EQ(bitmap.ImageFor(2).pixel(59, 21), qRgb(200, 100, 0));
    EXPECT_TRUE(bitmap.IsDecoded());
    EXPECT_EQ(bitmap.Image().pixel(29, 10), qRgb(200, 100, 0));

    // A damaged file goes to the decoder at once, which refuses it while the skin loads.
    QByteArray damaged = good;
    const qsizetype data = ChunkAt(good, "IDAT");
    damaged[data + 9] = static_cast<char>(damaged[data + 9] ^ 0x01);
    const QString broken = folder.filePath(QStringLiteral("damaged.png"));
    ASSERT_TRUE(WriteFile(broken, damaged));
    CSkinBitmap refused;
    EXPECT_FALSE(refused.LoadFromFile(broken.toStdString()));
}

TEST(PngCheckTest, DataThatPassesTheCheckButDoesNotDecodeLeavesThePictureUndrawn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(30, 11, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    const QByteArray good = PngOf(image);
    const qsizetype data = ChunkAt(good, "IDAT");
    const qsizetype end = ChunkAt(good, "IEND");
    // Data that is no compressed stream at all, with a check value to match.
    const QByteArray forged = good.left(data) + Chunk("IDAT", QByteArray(40, 'x')) + good.mid(end);
    // Confirms that the forged file gets past the check, so the null pictures below can only come
    // from decoding.
    ASSERT_TRUE(WholePngSize(forged).isValid());
    const QString path = folder.filePath(QStringLiteral("forged.png"));
    ASSERT_TRUE(WriteFile(path, forged));
    CSkinBitmap bitmap;
    // Loading succeeds because decoding is put off; the failure shows only when a picture is asked
    // for, and the size read at loading remains.
    ASSERT_TRUE(bitmap.LoadFromFile(path.toStdString()));
    EXPECT_TRUE(bitmap.Image().isNull());
    EXPECT_TRUE(bitmap.ImageFor(2).isNull());
    EXPECT_EQ(bitmap.Width(), 30);

    // A file changed to another size after its check is not taken either.
    ASSERT_TRUE(WriteFile(path, good));
    CSkinBitmap resized;
    ASSERT_TRUE(resized.LoadFromFile(path.toStdString()));
    QImage other(31, 11, QImage::Format_RGB32);
    other.fill(Qt::white);
    // The file is replaced between loading and the first request. The picture is read from the
    // path again at that point, and a width of 31 no longer matches the 30 found at loading.
    ASSERT_TRUE(WriteFile(path, PngOf(other)));
    EXPECT_TRUE(resized.Image().isNull());
}

}  // namespace
