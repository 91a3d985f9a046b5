#pragma once

#include <cstdint>

#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

// Block transfers between 32-bit pixel images, the way the skin pictures are combined. Every
// operation is clipped to the destination and to each source rectangle it reads: pixels whose
// source lies outside a picture are left alone, so a skin with absurd geometry never reads
// outside its pictures. Source positions are 64-bit because they are products of skin values.

// A surface may stand for its pixels drawn at twice the size (device pixel ratio 2, for
// high-density screens): every position and size the operations below are given is then a
// window pixel, doubled on the surface and in the source, which must be the picture drawn at
// twice the size (CSkinBitmap::ImageFor). Text drawn on such a surface is sharp by itself.

// Device pixels per window pixel of a surface: 2 for a double-size surface, 1 otherwise.
int SurfaceScale(const QImage& surface);

// The scale a widget composes its paints at: 2 on any screen denser than one device pixel per
// window pixel (a fractional ratio draws from the double-size surface scaled down), 1 otherwise.
int DeviceScale(const QWidget* widget);

// Shows a composed surface (1x or double-size) in rectangle r of a widget, pixel for pixel
// where the ratios match and scaled smoothly where they do not.
void DrawComposed(QPainter* painter, const QRect& r, const QImage& surface);

// dest(dx + i, dy + j) = src(sx + i, sy + j) for 0 <= i < w, 0 <= j < h.
void CopyPixels(QImage* dest, int dx, int dy, int w, int h, const QImage& src, int64_t sx,
                int64_t sy);

// The transparent-face combination: destination XOR face, AND mask, XOR face. Where the mask
// is black the face replaces the destination; where it is white the destination stays.
void MaskPixels(QImage* dest, int dx, int dy, int w, int h, const QImage& src, int64_t faceX,
                int64_t faceY, int64_t maskX, int64_t maskY);

// Fills the rectangle (clipped) with a colour given as 0x00BBGGRR.
void FillPixels(QImage* dest, int x, int y, int w, int h, uint32_t colorRef);

// A new surface of w x h showing picture (which may be null) from (left, top) on; where the
// picture does not reach, the colour 0x00BBGGRR shows instead. Panels start each paint with it.
// At scale 2 the surface is double-size and picture must be the double-size one.
QImage BackgroundSurface(int w, int h, const QImage* picture, int64_t left, int64_t top,
                         uint32_t colorRef, int scale = 1);

// 0x00BBGGRR, the colour layout of the skin files, as a pixel of a 32-bit image.
inline QRgb PixelFromColorRef(uint32_t colorRef) {
    return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// An image of 32-bit pixels in the format every drawing surface of the skins uses.
inline QImage NewSurface(int width, int height) {
    return QImage(width < 0 ? 0 : width, height < 0 ? 0 : height, QImage::Format_RGB32);
}
