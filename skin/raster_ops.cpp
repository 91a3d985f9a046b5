/*
 * Combines 32-bit pictures row by row for the skin's panels. The operations share one pattern:
 * reject unusable surfaces, turn window pixels into device pixels, clip a span of column and row
 * offsets, then work on what is left without further checks. The scale comes from the
 * destination's device pixel ratio, so that ratio must be set before anything is drawn.
 */
#include "skin/raster_ops.h"

#include <algorithm>

#include <QPainter>
#include <QWidget>

namespace {

struct Span {
    int64_t first = 0;  // offset inside the requested rectangle
    int64_t last = 0;   // one past the final offset; empty when last <= first
};

// Offsets 0..extent-1 that keep start + offset inside 0..limit-1.
Span Clip(Span span, int64_t start, int64_t limit) {
    // With start -3, limit 5 and offsets 0 to 9, the span becomes first 3 and last 8: offsets 3 to
    // 7 land on pixels 0 to 4.
    span.first = std::max(span.first, -start);
    span.last = std::min(span.last, limit - start);
    return span;
}

// PixelsAt treats a row as an array of QRgb, so any depth other than 32 bits must be refused.
bool IsSurface(const QImage& image) {
    return !image.isNull() && image.depth() == 32;
}

bool IsEmpty(const Span& cols, const Span& rows) {
    return cols.last <= cols.first || rows.last <= rows.first;
}

// Window pixels to the surface's device pixels: every coordinate and extent times its scale.
template <typename... Values>
void ToDevicePixels(const QImage& surface, Values*... values) {
    const int scale = SurfaceScale(surface);
    ((*values *= scale), ...);
}

// The pixel at (x, y) and those right of it; the caller has clipped both to the image.
QRgb* PixelsAt(QImage* image, int64_t x, int64_t y) {
    return reinterpret_cast<QRgb*>(image->scanLine(static_cast<int>(y))) + x;
}

const QRgb* PixelsAt(const QImage& image, int64_t x, int64_t y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y))) + x;
}

}  // namespace

int DeviceScale(const QWidget* widget) {
    return widget != nullptr && widget->devicePixelRatioF() > 1.0 ? 2 : 1;
}

void DrawComposed(QPainter* painter, const QRect& r, const QImage& surface) {
    if (painter == nullptr || surface.isNull()) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The source rectangle is in the image's own pixels, so a double-size surface is taken whole
    // and fitted into r.
    painter->drawImage(QRectF(r), surface, QRectF(surface.rect()));
}

int SurfaceScale(const QImage& surface) {
    return surface.devicePixelRatio() > 1.0 ? 2 : 1;
}

void CopyPixels(QImage* dest, int dx, int dy, int w, int h, const QImage& src, int64_t sx,
                int64_t sy) {
    if (dest == nullptr || !IsSurface(*dest) || !IsSurface(src) || w <= 0 || h <= 0) {
        return;
    }
    ToDevicePixels(*dest, &dx, &dy, &w, &h, &sx, &sy);
    // Both clips narrow the same offsets, so a column cut off at the source is also skipped in the
    // destination and the two stay aligned.
    Span cols = Clip(Clip({0, w}, dx, dest->width()), sx, src.width());
    Span rows = Clip(Clip({0, h}, dy, dest->height()), sy, src.height());
    if (IsEmpty(cols, rows)) {
        return;
    }
    const int64_t count = cols.last - cols.first;
    for (int64_t j = rows.first; j < rows.last; ++j) {
        QRgb* d = PixelsAt(dest, dx + cols.first, dy + j);
        std::copy_n(PixelsAt(src, sx + cols.first, sy + j), count, d);
    }
}

void MaskPixels(QImage* dest, int dx, int dy, int w, int h, const QImage& src, int64_t faceX,
                int64_t faceY, int64_t maskX, int64_t maskY) {
    if (dest == nullptr || !IsSurface(*dest) || !IsSurface(src) || w <= 0 || h <= 0) {
        return;
    }
    ToDevicePixels(*dest, &dx, &dy, &w, &h, &faceX, &faceY, &maskX, &maskY);
    // Face and mask are two areas of the same picture, so the columns are clipped against its
    // width once for each.
    Span cols = Clip(Clip(Clip({0, w}, dx, dest->width()), faceX, src.width()), maskX, src.width());
    Span rows =
        Clip(Clip(Clip({0, h}, dy, dest->height()), faceY, src.height()), maskY, src.height());
    if (IsEmpty(cols, rows)) {
        return;
    }
    const int64_t count = cols.last - cols.first;
    for (int64_t j = rows.first; j < rows.last; ++j) {
        QRgb* d = PixelsAt(dest, dx + cols.first, dy + j);
        const QRgb* f = PixelsAt(src, faceX + cols.first, faceY + j);
        const QRgb* m = PixelsAt(src, maskX + cols.first, maskY + j);
        for (int64_t i = 0; i < count; ++i) {
            // Works bit by bit. With d 0x12 and f 0x34 the XOR is 0x26: a mask of 0 gives 0x34,
            // the face, and a mask of 0xFF gives 0x26 ^ 0x34 = 0x12, the destination.
            d[i] = ((d[i] ^ f[i]) & m[i]) ^ f[i];
        }
    }
}

void FillPixels(QImage* dest, int x, int y, int w, int h, uint32_t colorRef) {
    if (dest == nullptr || !IsSurface(*dest) || w <= 0 || h <= 0) {
        return;
    }
    ToDevicePixels(*dest, &x, &y, &w, &h);
    Span cols = Clip({0, w}, x, dest->width());
    Span rows = Clip({0, h}, y, dest->height());
    if (IsEmpty(cols, rows)) {
        return;
    }
    const QRgb pixel = PixelFromColorRef(colorRef);
    for (int64_t j = rows.first; j < rows.last; ++j) {
        std::fill_n(PixelsAt(dest, x + cols.first, y + j), cols.last - cols.first, pixel);
    }
}

QImage BackgroundSurface(int w, int h, const QImage* picture, int64_t left, int64_t top,
                         uint32_t colorRef, int scale) {
    scale = scale > 1 ? 2 : 1;
    QImage image = NewSurface(w * scale, h * scale);
    // Must come before the fill and the copy, which read their scale from this ratio.
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined pixels, so the colour goes down first unless the picture covers
    // the whole area. The test is in device pixels: 240 columns from left 0 at scale 2 need a
    // picture 480 wide.
    const bool covered = picture != nullptr && left >= 0 && top >= 0 &&
                         (left + w) * scale <= picture->width() &&
                         (top + h) * scale <= picture->height();
    if (!covered) {
        FillPixels(&image, 0, 0, w, h, colorRef);
    }
    if (picture != nullptr) {
        CopyPixels(&image, 0, 0, w, h, *picture, left, top);
    }
    return image;
}
