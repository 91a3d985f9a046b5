#include "skin/skin_bitmap.h"

#include <QImageReader>
#include <QString>

bool CSkinBitmap::LoadFromFile(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    // Decide by content only, as the skins name their files freely.
    reader.setDecideFormatFromContent(true);
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull()) {
        return false;
    }
    m_image = decoded.convertToFormat(QImage::Format_RGB32);
    if (m_image.isNull()) {
        return false;
    }
    m_width = m_image.width();
    m_height = m_image.height();
    return true;
}
