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

    const QImage& Image() const { return m_image; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Whether a picture of this size is within the limits above.
    static bool IsAcceptableSize(const QSize& size);

private:
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
};
