/*
 * Draws the application icon from rectangles measured afresh for the requested size: the body, the
 * read-out inside it, then the keys below. Measures are rounded to whole pixels with a minimum,
 * and positions build on the parts before them, so changing one shifts those that follow. The
 * image version runs the painter version on a transparent canvas.
 */
#include "resources/generator/icon_painter.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

int Scaled(int size, double fraction, int minimum) {
    return std::max(minimum, static_cast<int>(std::lround(size * fraction)));
}

void FillRounded(QPainter* painter, const QRect& rect, double radius, const QBrush& brush) {
    QPainterPath path;
    if (radius > 0) {
        path.addRoundedRect(QRectF(rect), radius, radius);
    } else {
        path.addRect(QRectF(rect));
    }
    painter->fillPath(path, brush);
}

}  // namespace

QImage PaintAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintAppIcon(&painter, size);
    painter.end();
    return image;
}

void PaintAppIcon(QPainter* target, int size) {
    QPainter& painter = *target;
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Below 32 pixels there is no room for detail: the body fills the canvas, the read-out stays
    // blank and the small parts have square corners.
    const int margin = size >= 32 ? Scaled(size, 1.0 / 32, 1) : 0;
    const QRect body(margin, margin, size - 2 * margin, size - 2 * margin);
    // QRect's bottom() and right() give the last pixel inside, so the edge itself is one further,
    // here and below.
    QLinearGradient blue(0, body.top(), 0, body.bottom() + 1);
    blue.setColorAt(0, QColor(0x2E, 0x8C, 0xFF));
    blue.setColorAt(1, QColor(0x0A, 0x58, 0xC2));
    FillRounded(&painter, body, std::max(2.5, size * 0.19), blue);

    const int pad = Scaled(size, 0.16, 3);
    const QRect display(body.left() + pad, body.top() + pad, body.width() - 2 * pad,
                        Scaled(size, 0.19, 3));
    const double smallRadius = size >= 32 ? size * 0.04 : 0;
    FillRounded(&painter, display, smallRadius, QColor(0xFF, 0xFF, 0xFF));
    if (size >= 32) {
        // A figure on the read-out.
        const int inset = Scaled(size, 0.06, 2);
        const int figureHeight = std::max(2, display.height() / 3);
        // Set against the right end: at size 32 the read-out spans x 6 to 26, so a figure 10 wide
        // with inset 2 runs from 14 to 24.
        const QRect figure(display.right() + 1 - inset - display.width() / 2,
                           display.top() + (display.height() - figureHeight) / 2,
                           display.width() / 2, figureHeight);
        FillRounded(&painter, figure, 0, QColor(0x1F, 0x2A, 0x3A));
    }

    // Two rows of three keys under the read-out, the last one amber like an equals key.
    const int gap = Scaled(size, 0.07, 2);
    const int top = display.bottom() + 1 + gap;
    const int bottom = body.bottom() + 1 - pad;
    const int keyWidth = (display.width() - 2 * gap) / 3;
    // At size 16 the division gives 1, so the minimum of 2 applies and the lower row ends at y 14,
    // one pixel into the padding that starts at 13.
    const int keyHeight = std::max(2, (bottom - top - gap) / 2);
    // The pixels lost to whole key widths are split to centre the keys: at size 64, 40 - (3 * 10 +
    // 2 * 4) leaves 2, so they start 1 pixel in.
    const int spareX = display.width() - (3 * keyWidth + 2 * gap);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect key(display.left() + spareX / 2 + column * (keyWidth + gap),
                            top + row * (keyHeight + gap), keyWidth, keyHeight);
            const bool equals = row == 1 && column == 2;
            FillRounded(&painter, key, smallRadius / 2,
                        equals ? QColor(0xFF, 0xB0, 0x20) : QColor(0xFF, 0xFF, 0xFF, 0xE0));
        }
    }
}
