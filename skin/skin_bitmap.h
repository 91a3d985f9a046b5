#pragma once

#include <string>

#include <QImage>

// One decoded skin picture, kept as 32-bit pixels ready for the raster operations.
class CSkinBitmap {
public:
    // Decodes the file (format detected from its content, whatever its name says). False when
    // the file is absent, not a picture, or refused by the decoder's size limit.
    bool LoadFromFile(const std::string& path);

    const QImage& Image() const { return m_image; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
};
