#include "skin/raster_ops.h"

#include <algorithm>

namespace {

struct Span {
    int64_t first = 0;  // offset inside the requested rectangle
    int64_t last = 0;   // one past the final offset; empty when last <= first
};

// Offsets 0..extent-1 that keep start + offset inside 0..limit-1.
Span Clip(Span span, int64_t start, int64_t limit) {
    span.first = std::max(span.first, -start);
    span.last = std::min(span.last, limit - start);
    return span;
}

bool IsSurface(const QImage& image) {
    return !image.isNull() && image.depth() == 32;
}

}  // namespace

void CopyPixels(QImage* dest, int dx, int dy, int w, int h, const QImage& src, int64_t sx,
                int64_t sy) {
    if (dest == nullptr || !IsSurface(*dest) || !IsSurface(src) || w <= 0 || h <= 0) {
        return;
    }
    Span cols = Clip(Clip({0, w}, dx, dest->width()), sx, src.width());
    Span rows = Clip(Clip({0, h}, dy, dest->height()), sy, src.height());
    if (cols.last <= cols.first || rows.last <= rows.first) {
        return;
    }
    const int64_t count = cols.last - cols.first;
    for (int64_t j = rows.first; j < rows.last; ++j) {
        auto* d =
            reinterpret_cast<QRgb*>(dest->scanLine(static_cast<int>(dy + j))) + (dx + cols.first);
        auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(sy + j))) +
                  (sx + cols.first);
        std::copy_n(s, count, d);
    }
}

void MaskPixels(QImage* dest, int dx, int dy, int w, int h, const QImage& src, int64_t faceX,
                int64_t faceY, int64_t maskX, int64_t maskY) {
    if (dest == nullptr || !IsSurface(*dest) || !IsSurface(src) || w <= 0 || h <= 0) {
        return;
    }
    Span cols = Clip(Clip(Clip({0, w}, dx, dest->width()), faceX, src.width()), maskX, src.width());
    Span rows =
        Clip(Clip(Clip({0, h}, dy, dest->height()), faceY, src.height()), maskY, src.height());
    if (cols.last <= cols.first || rows.last <= rows.first) {
        return;
    }
    const int64_t count = cols.last - cols.first;
    for (int64_t j = rows.first; j < rows.last; ++j) {
        auto* d =
            reinterpret_cast<QRgb*>(dest->scanLine(static_cast<int>(dy + j))) + (dx + cols.first);
        auto* f = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(faceY + j))) +
                  (faceX + cols.first);
        auto* m = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(maskY + j))) +
                  (maskX + cols.first);
        for (int64_t i = 0; i < count; ++i) {
            d[i] = ((d[i] ^ f[i]) & m[i]) ^ f[i];
        }
    }
}

void FillPixels(QImage* dest, int x, int y, int w, int h, uint32_t colorRef) {
    if (dest == nullptr || !IsSurface(*dest) || w <= 0 || h <= 0) {
        return;
    }
    Span cols = Clip({0, w}, x, dest->width());
    Span rows = Clip({0, h}, y, dest->height());
    if (cols.last <= cols.first || rows.last <= rows.first) {
        return;
    }
    const QRgb pixel = PixelFromColorRef(colorRef);
    for (int64_t j = rows.first; j < rows.last; ++j) {
        auto* d =
            reinterpret_cast<QRgb*>(dest->scanLine(static_cast<int>(y + j))) + (x + cols.first);
        std::fill_n(d, cols.last - cols.first, pixel);
    }
}
