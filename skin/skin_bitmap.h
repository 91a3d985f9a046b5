#pragma once

#include <cstdint>
#include <string>

#include <QImage>

class QSize;

// One decoded skin picture, kept as 32-bit pixels ready for the raster operations.
class CSkinBitmap {
public:
    // Pictures for a 240 x 296 window: a side longer than this, or more decoded bytes than
    // this (at 4 bytes a pixel), is out of all proportion and refused before decoding. The side
    // leaves room for label strips (one cell per button, over 5000 pixels wide in the shipped
    // skins); the bytes are what bounds the memory.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxDecodedBytes = 16 * 1024 * 1024;

    // Decodes the file (format detected from its content, whatever its name says). False when
    // the file is absent or not a regular file, not a picture, larger than the limits above,
    // or refused by the decoder.
    bool LoadFromFile(const std::string& path);

    // The same picture drawn at twice the size ("name@2x.png" beside "name.png"), taken only
    // when it is exactly twice as wide and high; false otherwise, and the picture stays 1x.
    bool LoadDoubleFromFile(const std::string& path);
    void DropDouble() { m_double = QImage(); }
    bool HasDouble() const { return !m_double.isNull(); }

    const QImage& Image() const { return m_image; }
    // The picture for a surface of scale device pixels per pixel: the double-size picture at 2
    // (the 1x one with every pixel doubled when the skin has none), the 1x one otherwise.
    const QImage& ImageFor(int scale) const;
    // Bytes of the decoded pictures held.
    int64_t Bytes() const { return m_image.sizeInBytes() + m_double.sizeInBytes(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Whether a picture of this size is within the limits above.
    static bool IsAcceptableSize(const QSize& size);

private:
    bool DecodeFile(const std::string& path, QImage* out) const;

    QImage m_image;
    QImage m_double;
    mutable QImage m_doubled;  // made from m_image on first need
    int m_width = 0;
    int m_height = 0;
};
