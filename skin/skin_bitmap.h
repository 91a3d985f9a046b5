#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QSize>

// One skin picture, kept as 32-bit pixels ready for the raster operations. A PNG file that is
// whole (every chunk checked) has its pixels decoded the first time they are asked for; any
// other picture is decoded when it is loaded.
class CSkinBitmap {
public:
    // Pictures for a 240 x 296 window: a side longer than this, or more decoded bytes than
    // this (at 4 bytes a pixel), is out of all proportion and refused before decoding. The side
    // leaves room for label strips (one cell per button, over 5000 pixels wide in the shipped
    // skins); the bytes are what bounds the memory.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxDecodedBytes = 16 * 1024 * 1024;

    // Loads the file (format detected from its content, whatever its name says). False when
    // the file is absent or not a regular file, not a picture, larger than the limits above,
    // or refused by the decoder.
    bool LoadFromFile(const std::string& path);

    // The same picture drawn at twice the size ("name@2x.png" beside "name.png"), taken only
    // when it is exactly twice as wide and high; false otherwise, and the picture stays 1x.
    // Its header is read here; its pixels are decoded the first time a 2x surface asks.
    bool LoadDoubleFromFile(const std::string& path);
    void DropDouble();
    bool HasDouble() const { return !m_doublePath.empty(); }
    // Whether the double-size picture's pixels are held (decoded on first use).
    bool IsDoubleDecoded() const { return !m_double.isNull(); }

    const QImage& Image() const { return Pixels(); }
    // Whether the 1x pixels are held (decoded on first use for a whole PNG file).
    bool IsDecoded() const { return !m_image.isNull(); }
    // The picture for a surface of scale device pixels per pixel: the double-size picture at 2
    // (the 1x one with every pixel doubled when the skin has none), the 1x one otherwise.
    const QImage& ImageFor(int scale) const;
    // Bytes of the decoded pictures, the double-size one counted before it is decoded.
    int64_t Bytes() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QSize Size() const { return QSize(m_width, m_height); }

    // Whether a picture of this size is within the limits above.
    static bool IsAcceptableSize(const QSize& size);

private:
    bool DecodeFile(const std::string& path, QImage* out) const;
    // The size of a whole PNG file within the limits; invalid for anything else.
    static QSize CheckedPngSize(const std::string& path);
    const QImage& Pixels() const;
    // The picture's size from its header alone; invalid when it cannot be read.
    static QSize ReadSize(const std::string& path);

    mutable QImage m_image;
    mutable std::string m_pendingPath;  // a checked PNG file whose pixels are not decoded yet
    mutable std::string m_doublePath;   // the double-size picture, once its header passed
    mutable QImage m_double;            // its pixels, decoded on first need
    mutable QImage m_doubled;           // made from m_image on first need
    int m_width = 0;
    int m_height = 0;
};
