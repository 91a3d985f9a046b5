/*
 * Reads the size of a PNG picture from its header and checks that a file is complete, by walking
 * its chunks and comparing their CRC-32 values, without decompressing anything. WholePngSize
 * builds on PngHeaderSize, which also guarantees the 24 bytes that the first reads need.
 */
#include "skin/png_check.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

// The caller makes sure that four bytes exist at this position. The cast to uint8_t keeps bytes
// from 0x80 up from being sign-extended into the higher bits.
uint32_t BigEndian(const QByteArray& bytes, qsizetype at) {
    uint32_t value = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        value = value << 8 | static_cast<uint8_t>(bytes.at(i));
    }
    return value;
}

uint32_t Crc(const char* data, qsizetype length) {
    uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i) {
        c = kCrcTable[(c ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

}  // namespace

bool HasPngSignature(const QByteArray& bytes) {
    return bytes.startsWith(kSignature);
}

QSize PngHeaderSize(const QByteArray& head) {
    // The signature takes bytes 0 to 7 and the chunk's length 8 to 11, so the type stands at 12,
    // the width at 16 and the height at 20.
    if (head.size() < kPngHeaderBytes || !HasPngSignature(head) || head.mid(12, 4) != "IHDR") {
        return QSize();
    }
    const uint32_t width = BigEndian(head, 16);
    const uint32_t height = BigEndian(head, 20);
    // A side beyond what a QSize holds is as good as none: no picture is that large.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        return QSize();
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

QSize WholePngSize(const QByteArray& file) {
    const QSize size = PngHeaderSize(file);
    if (!size.isValid() || BigEndian(file, 8) != 13) {
        return QSize();
    }
    const qsizetype end = file.size();
    qsizetype at = kSignature.size();
    bool data = false;
    // A chunk: its data's length, its type, the data, the check value of type and data.
    while (end - at >= 12) {
        const qsizetype length = static_cast<qsizetype>(BigEndian(file, at));
        // Comparing with the bytes left keeps both the data and the check value after it inside
        // the file.
        if (length > end - at - 12) {
            return QSize();
        }
        const QByteArray type = file.mid(at + 4, 4);
        if (Crc(file.constData() + at + 4, length + 4) != BigEndian(file, at + 8 + length)) {
            return QSize();
        }
        if (type == "IDAT") {
            data = true;
        } else if (type == "IEND") {
            return data ? size : QSize();
        }
        // The 12 bytes are length, type and check value: the header chunk at 8 with 13 data bytes
        // leads to 33.
        at += 12 + length;
    }
    return QSize();
}

uint32_t PngChunkCrc(const QByteArray& typeAndData) {
    return Crc(typeAndData.constData(), typeAndData.size());
}
