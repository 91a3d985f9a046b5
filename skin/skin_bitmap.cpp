#include "skin/skin_bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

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

QImage ReadBuiltIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QImage();
    }
    const char* format = BuiltInFormat(file.peek(8));
    if (format == nullptr) {
        return QImage();
    }
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    QImage decoded;
    return reader.read(&decoded) ? decoded : QImage();
}

}  // namespace

bool CSkinBitmap::LoadFromFile(const std::string& path) {
    const QString name = QString::fromStdString(path);
    QImage decoded = ReadBuiltIn(name);
    if (decoded.isNull()) {
        // Any other picture (or one the quick look got wrong) goes through every decoder there
        // is, deciding by content only, as the skins name their files freely.
        QImageReader reader(name);
        reader.setDecideFormatFromContent(true);
        if (!reader.read(&decoded) || decoded.isNull()) {
            return false;
        }
    }
    m_image = decoded.convertToFormat(QImage::Format_RGB32);
    if (m_image.isNull()) {
        return false;
    }
    m_width = m_image.width();
    m_height = m_image.height();
    return true;
}
