/*
 * Renders a skin's key faces and labels as RGB32 images, m_scale image pixels to each skin pixel.
 * Keys builds a sheet with a row per face style, calling PaintFace for the normal and the pressed
 * picture and deriving a mask from the two. Labels builds one strip of label cells with their
 * masks in the lower half, and hands it out only if every label fits its face. Both rely on Body
 * for the face's place, which keeps labels centred on the unpressed face as it is drawn.
 */
#include "skins/face_painter.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "skins/label_text.h"

namespace {

void FillShape(QPainter* painter, const QRect& rect, int radius, const QColor& color) {
    // Insetting for a border can use up a tiny face: one 2 pixels wide has nothing left to fill.
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    QPainterPath path;
    if (radius > 0) {
        path.addRoundedRect(QRectF(rect), radius, radius);
    } else {
        path.addRect(QRectF(rect));
    }
    painter->fillPath(path, color);
}

// Weighted mean by coverage, 0 giving from and 255 giving to; adding 127 rounds to nearest. From
// 100 to 200 at coverage 128 is 38427 / 255 = 150.
QColor Mix(const QColor& from, const QColor& to, int coverage) {
    const auto mix = [coverage](int a, int b) {
        return (a * (255 - coverage) + b * coverage + 127) / 255;
    };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

}  // namespace

QRect FacePainter::Body(const FaceStyle& face, bool small, bool pressed) const {
    const QRect outer = small ? face.smallFace : face.largeFace;
    if (!face.shadow.isValid()) {
        return outer;
    }
    // With a shadow the body is a pixel shorter than the face, and pressing moves it down by one:
    // a face 20 high fills rows 0 to 18 normally and 1 to 19 pressed.
    return pressed ? outer.adjusted(0, 1, 0, 0) : outer.adjusted(0, 0, 0, -1);
}

void FacePainter::PaintFace(QImage* image, QPoint at, const FaceStyle& face, bool small,
                            bool pressed) const {
    const QSize cell = small ? m_skin.smallCell : m_skin.largeCell;
    QPainter painter(image);
    painter.translate(at);
    painter.scale(m_scale, m_scale);
    // The surface goes down first because antialiased corners blend into it and Keys recognises
    // the surface by exactly this colour.
    painter.fillRect(QRect(QPoint(0, 0), cell), face.on);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect outer = small ? face.smallFace : face.largeFace;
    int radius = small ? face.smallRadius : face.radius;
    if (!pressed && face.shadow.isValid()) {
        // Drawn at full size; the body then covers all but the bottom edge.
        FillShape(&painter, outer, radius, face.shadow);
    }
    QRect body = Body(face, small, pressed);
    const QColor border =
        pressed && face.pressedBorder.isValid() ? face.pressedBorder : face.border;
    if (border.isValid()) {
        // The border is a filled shape, and the smaller fill on top leaves a ring one skin pixel
        // wide. The radius shrinks with it so that the corners stay concentric.
        FillShape(&painter, body, radius, border);
        body = body.adjusted(1, 1, -1, -1);
        radius = std::max(0, radius - 1);
    }
    FillShape(&painter, body, radius, pressed ? face.pressedFill : face.fill);
}

QImage FacePainter::Keys(bool small) const {
    const QSize cell = small ? m_skin.smallCell : m_skin.largeCell;
    const int w = cell.width() * m_scale;
    const int h = cell.height() * m_scale;
    QImage image(3 * w, static_cast<int>(m_skin.faces.size()) * h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int row = 0; row < m_skin.faces.size(); ++row) {
        const FaceStyle& face = m_skin.faces[row];
        const int top = row * h;
        PaintFace(&image, QPoint(0, top), face, small, false);
        PaintFace(&image, QPoint(w, top), face, small, true);
        // Opaque wherever either face differs from the surface it sits on.
        const QRgb on = face.on.rgb();
        for (int y = top; y < top + h; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // One mask serves both pictures, so a row that only the normal or only the pressed
                // body covers is still opaque. Black marks opaque, white see-through.
                const bool opaque = line[x] != on || line[x + w] != on;
                line[x + 2 * w] = opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            }
        }
    }
    return image;
}

bool FacePainter::Labels(bool small, int strip, QImage* out, QString* error) const {
    const QSize label = small ? m_skin.smallLabel : m_skin.largeLabel;
    const QPoint offset = small ? m_skin.smallLabelOffset : m_skin.largeLabelOffset;
    const int s = m_scale;
    const int fw = label.width() * s;
    const int fh = label.height() * s;
    int columns = 0;
    for (const ButtonDef& button : m_skin.buttons) {
        // The strip gets as many columns as it has buttons. Each button.column must be below that
        // count, since the pixel writes further down use it unchecked.
        columns += button.strip == strip ? 1 : 0;
    }
    QImage image(columns * fw, 2 * fh, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Ink outside the cell shows up in this margin and is reported instead of being cut off.
    const int margin = 12 * s;
    QStringList misfits;
    for (const ButtonDef& button : m_skin.buttons) {
        if (button.strip != strip) {
            continue;
        }
        const int column = button.column;
        const FaceStyle& face = m_skin.faces[button.style];
        const LabelFont& font = small ? face.smallFont : face.largeFont;
        // "large~small": the small size may need a shorter text.
        const QStringList variants = button.label.split(QLatin1Char('~'));
        QString markup = small && variants.size() > 1 ? variants[1] : variants[0];
        // "10:text": this label at most 10 pixels high, for a longer text on a narrow face.
        int labelSize = font.pixelSize;
        const int colon = static_cast<int>(markup.indexOf(QLatin1Char(':')));
        // A colon after something other than a positive number belongs to the text, which then
        // stays whole.
        bool sized = false;
        const int ownSize = colon > 0 ? markup.left(colon).toInt(&sized) : 0;
        if (sized && ownSize > 0) {
            labelSize = std::min(labelSize, ownSize);
            markup = markup.mid(colon + 1);
        }
        const QRect body = Body(face, small, false);
        const QRect inner = face.border.isValid() ? body.adjusted(1, 1, -1, -1) : body;
        const int side = small ? 0 : 1;
        // Hinting makes a double-size text a pixel or two wider than twice the 1x one; a text
        // that fits at 1x gets the size that fits its face at 2x.
        int pixelSize = labelSize * s;
        // At scale 2 a label of size 12 starts at 24 and may shrink to 12 but no further; if it is
        // still too wide, the check below reports it.
        while (s > 1 && pixelSize > labelSize &&
               LabelText(markup, m_skin.labelFamily, pixelSize, font.bold).Width() >
                   (inner.width() - 2 * side) * s) {
            --pixelSize;
        }
        const LabelText text(markup, m_skin.labelFamily, pixelSize, font.bold);
        // Subtracting the offset turns cell positions into label positions. With the body at 2,
        // offset 1, body width 20, text width 9 and scale 1, left is 1 + 12 / 2 = 7.
        const int left = (body.x() - offset.x()) * s + (body.width() * s - text.Width() + 1) / 2;
        const int baseline = text.BaselineFor((body.y() - offset.y()) * s + body.height() * s / 2);
        const QImage coverage = RenderCoverage(text, QSize(fw + 2 * margin, fh + 2 * margin),
                                               left + margin, baseline + margin);
        // Inside the label cell and inside the face, with a pixel to spare below, where the
        // pressed label moves, and at the sides of a Large face.
        const QRect room = inner.adjusted(side, 0, -side, -1).translated(-offset);
        // Both rectangles are shifted by the margin, because the coverage image starts that far
        // outside the label cell.
        const QRect allowed =
            QRect(margin, margin, fw, fh) & QRect(room.x() * s + margin, room.y() * s + margin,
                                                  room.width() * s, room.height() * s);
        bool fits = true;
        for (int y = 0; y < coverage.height() && fits; ++y) {
            const uchar* line = coverage.constScanLine(y);
            for (int x = 0; x < coverage.width() && fits; ++x) {
                // Fainter pixels may stray outside, as the same threshold drops them from the
                // strip below.
                fits = line[x] < kLabelOpaqueCoverage || allowed.contains(x, y);
            }
        }
        if (!fits) {
            // Misfits are collected rather than ending the loop, so one run names them all.
            misfits.append(QStringLiteral("label \"%1\" of %2 (%3 pixels wide) does not fit "
                                          "its %4 face")
                               .arg(markup, button.section)
                               .arg(text.Width())
                               .arg(small ? QStringLiteral("small") : QStringLiteral("large")));
        }
        for (int y = 0; y < fh; ++y) {
            const uchar* cov = coverage.constScanLine(y + margin) + margin;
            QRgb* pixel = reinterpret_cast<QRgb*>(image.scanLine(y)) + column * fw;
            QRgb* mask = reinterpret_cast<QRgb*>(image.scanLine(y + fh)) + column * fw;
            for (int x = 0; x < fw; ++x) {
                const bool opaque = cov[x] >= kLabelOpaqueCoverage;
                // The mask is only on or off, so soft text edges are mixed into the unpressed fill
                // here.
                pixel[x] = opaque ? Mix(face.fill, face.text, cov[x]).rgb() : face.fill.rgb();
                mask[x] = opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            }
        }
    }
    if (!misfits.isEmpty()) {
        *error = misfits.join(QLatin1Char('\n'));
        // out is left untouched when a label does not fit.
        return false;
    }
    *out = image;
    return true;
}
