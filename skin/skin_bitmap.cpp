#include "skin/skin_bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QSize>

#include <unistd.h>

#include "config/ini/regular_file.h"
#include "skin/png_check.h"

namespace {

// A PNG file is read whole to check it before its pixels are decoded; one larger than this is
// decoded at once instead.
constexpr qint64 kMaxCheckedFileBytes = 16 * 1024 * 1024;

// Formats that QtGui decodes itself, told by their first bytes. Naming the format spares the
// reader from loading every image plugin only to ask each one whether it knows the file.
const char* BuiltInFormat(const QByteArray& head) {
    if (HasPngSignature(head)) {
        return "png";
    }
    if (head.startsWith("BM")) {
        return "bmp";
    }
    return nullptr;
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
    m_image = QImage();
    m_pendingPath.clear();
    m_width = 0;
    m_height = 0;
    QSize size = CheckedPngSize(path);
    if (size.isValid()) {
        // Whole and within the limits: its pixels wait until it is first drawn, as many
        // pictures of a skin are never drawn in a run or only well after start-up.
        m_pendingPath = path;
    } else {
        if (!DecodeFile(path, &m_image)) {
            return false;
        }
        size = m_image.size();
    }
    m_width = size.width();
    m_height = size.height();
    return true;
}

QSize CSkinBitmap::CheckedPngSize(const std::string& path) {
    QFile file;
    if (!OpenPicture(path, &file) || !HasPngSignature(file.peek(kPngHeaderBytes)) ||
        file.size() > kMaxCheckedFileBytes) {
        return QSize();
    }
    const QSize size = WholePngSize(file.readAll());
    return IsAcceptableSize(size) ? size : QSize();
}

const QImage& CSkinBitmap::Pixels() const {
    if (m_image.isNull() && !m_pendingPath.empty()) {
        QImage picture;
        // A file changed since it was checked, or data that passed the check and still does
        // not decode, leaves the picture undrawn.
        if (DecodeFile(m_pendingPath, &picture) && picture.size() == Size()) {
            m_image = picture;
        }
        m_pendingPath.clear();
    }
    return m_image;
}

bool CSkinBitmap::LoadDoubleFromFile(const std::string& path) {
    DropDouble();
    // Only the header is read now: most screens never need the double size, and the pictures
    // held for one cost four times the memory of the 1x ones.
    if (m_width <= 0 || ReadSize(path) != 2 * Size()) {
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
    // A PNG file gives its size in the header chunk that must come first: reading it there
    // costs far less than setting up an image reader.
    const QByteArray head = file.peek(kPngHeaderBytes);
    if (HasPngSignature(head)) {
        const QSize size = PngHeaderSize(head);
        return IsAcceptableSize(size) ? size : QSize();
    }
    QImageReader reader;
    SetUpReader(&reader, &file, BuiltInFormat(head));
    return reader.size();
}

void CSkinBitmap::DropDouble() {
    m_doublePath.clear();
    m_double = QImage();
}

int64_t CSkinBitmap::Bytes() const {
    // A double-size picture not decoded yet counts as if it were, so the cache's bound holds
    // whenever it is.
    const int64_t bytes = static_cast<int64_t>(m_width) * m_height * 4;
    return HasDouble() ? 5 * bytes : bytes;
}

const QImage& CSkinBitmap::ImageFor(int scale) const {
    if (scale < 2) {
        return Pixels();
    }
    if (m_double.isNull() && !m_doublePath.empty()) {
        QImage picture;
        if (DecodeFile(m_doublePath, &picture) && picture.size() == 2 * Size()) {
            m_double = picture;
        } else {
            // Changed or damaged since its header was read: the 1x picture doubled serves.
            m_doublePath.clear();
        }
    }
    if (!m_double.isNull()) {
        return m_double;
    }
    if (m_doubled.isNull() && !Pixels().isNull()) {
        // Nearest pixel: the skin's pixels stay as sharp as they are, only larger.
        m_doubled =
            m_image.scaled(2 * m_image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return m_doubled;
}
