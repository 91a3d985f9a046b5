#include "skin/skin_bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QSize>

#include <unistd.h>

#include "config/ini/regular_file.h"

namespace {

// Formats that QtGui decodes itself, told by their first bytes. Naming the format spares the
// reader from loading every image plugin only to ask each one whether it knows the file.
const char* BuiltInFormat(const QByteArray& head) {
    if (head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) {
        return "png";
    }
    if (head.startsWith("BM")) {
        return "bmp";
    }
    return nullptr;
}

// A PNG file gives its size in the header chunk that must come first: reading it there costs
// far less than setting up an image reader.
constexpr int kPngHeaderBytes = 24;

bool IsPngHeader(const QByteArray& head) {
    return head.size() >= kPngHeaderBytes && head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)) &&
           head.mid(12, 4) == "IHDR";
}

QSize PngSize(const QByteArray& head) {
    const auto bigEndian = [&head](int at) {
        uint32_t value = 0;
        for (int i = at; i < at + 4; ++i) {
            value = value << 8 | static_cast<uint8_t>(head[i]);
        }
        return value;
    };
    const uint32_t width = bigEndian(16);
    const uint32_t height = bigEndian(20);
    const auto limit = static_cast<uint32_t>(CSkinBitmap::kMaxSide);
    if (width == 0 || height == 0 || width > limit || height > limit) {
        return QSize();
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// A reader of file with the given format only (a format told by the first bytes keeps every
// image plugin unloaded), or deciding by content when format is null.
void SetUpReader(QImageReader* reader, QFile* file, const char* format) {
    reader->setDevice(file);
    if (format != nullptr) {
        reader->setFormat(QByteArray(format));
        reader->setAutoDetectImageFormat(false);
    } else {
        reader->setDecideFormatFromContent(true);
    }
}

// Opens path for reading when it is a regular file.
bool OpenPicture(const std::string& path, QFile* file) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        return false;
    }
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Decodes from the start of file with the given format, or deciding by content when format is
// null. The size the header gives is checked before any pixel is decoded.
QImage Decode(QFile* file, const char* format) {
    if (!file->seek(0)) {
        return QImage();
    }
    QImageReader reader;
    SetUpReader(&reader, file, format);
    const QSize announced = reader.size();
    if (announced.isValid() && !CSkinBitmap::IsAcceptableSize(announced)) {
        return QImage();
    }
    QImage decoded;
    if (!reader.read(&decoded) || !CSkinBitmap::IsAcceptableSize(decoded.size())) {
        return QImage();
    }
    return decoded;
}

}  // namespace

bool CSkinBitmap::IsAcceptableSize(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide &&
           size.height() <= kMaxSide &&
           static_cast<int64_t>(size.width()) * size.height() * 4 <= kMaxDecodedBytes;
}

bool CSkinBitmap::DecodeFile(const std::string& path, QImage* out) const {
    QFile file;
    if (!OpenPicture(path, &file)) {
        return false;
    }
    const char* format = BuiltInFormat(file.peek(8));
    QImage decoded = format != nullptr ? Decode(&file, format) : QImage();
    if (decoded.isNull()) {
        // Any other picture (or one the quick look got wrong) goes through every decoder there
        // is, deciding by content only, as the skins name their files freely.
        decoded = Decode(&file, nullptr);
        if (decoded.isNull()) {
            return false;
        }
    }
    *out = decoded.convertToFormat(QImage::Format_RGB32);
    return !out->isNull();
}

bool CSkinBitmap::LoadFromFile(const std::string& path) {
    DropDouble();
    m_doubled = QImage();
    if (!DecodeFile(path, &m_image)) {
        return false;
    }
    m_width = m_image.width();
    m_height = m_image.height();
    return true;
}

bool CSkinBitmap::LoadDoubleFromFile(const std::string& path) {
    DropDouble();
    // Only the header is read now: most screens never need the double size, and the pictures
    // held for one cost four times the memory of the 1x ones.
    if (m_image.isNull() || ReadSize(path) != 2 * m_image.size()) {
        return false;
    }
    m_doublePath = path;
    return true;
}

QSize CSkinBitmap::ReadSize(const std::string& path) {
    QFile file;
    if (!OpenPicture(path, &file)) {
        return QSize();
    }
    const QByteArray head = file.peek(kPngHeaderBytes);
    if (IsPngHeader(head)) {
        return PngSize(head);
    }
    QImageReader reader;
    SetUpReader(&reader, &file, BuiltInFormat(file.peek(8)));
    return reader.size();
}

void CSkinBitmap::DropDouble() {
    m_doublePath.clear();
    m_double = QImage();
}

int64_t CSkinBitmap::Bytes() const {
    // A double-size picture not decoded yet counts as if it were, so the cache's bound holds
    // whenever it is.
    const int64_t doubleBytes = HasDouble() ? 4 * m_image.sizeInBytes() : 0;
    return m_image.sizeInBytes() + doubleBytes;
}

const QImage& CSkinBitmap::ImageFor(int scale) const {
    if (scale < 2) {
        return m_image;
    }
    if (m_double.isNull() && !m_doublePath.empty()) {
        QImage picture;
        if (DecodeFile(m_doublePath, &picture) && picture.size() == 2 * m_image.size()) {
            m_double = picture;
        } else {
            // Changed or damaged since its header was read: the 1x picture doubled serves.
            m_doublePath.clear();
        }
    }
    if (!m_double.isNull()) {
        return m_double;
    }
    if (m_doubled.isNull() && !m_image.isNull()) {
        // Nearest pixel: the skin's pixels stay as sharp as they are, only larger.
        m_doubled =
            m_image.scaled(2 * m_image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return m_doubled;
}
