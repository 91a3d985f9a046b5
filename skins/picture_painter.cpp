/*
 * Paints one picture by running its description's steps in order on a single canvas, so later
 * steps cover earlier ones. Each step's value is split at commas, its numbers and colours are
 * checked, and then it is drawn; text goes through LabelText. The first malformed step ends the
 * run with an error, and the caller's picture is assigned only after the last step succeeds.
 */
#include "skins/picture_painter.h"

#include "skins/desc_file.h"
#include "skins/label_text.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QPainterPath Shape(const QRectF& rect, int radius) {
    QPainterPath path;
    if (radius > 0) {
        path.addRoundedRect(rect, radius, radius);
    } else {
        path.addRect(rect);
    }
    return path;
}

}  // namespace

bool PaintPicture(const PictureDef& picture, const SkinModel& skin, QImage* out, QString* error,
                  int scale) {
    // The format has no transparency, so whatever the steps leave uncovered stays white.
    QImage image(picture.size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // From here on coordinates are those of the description; the painter enlarges them, so no step
    // has to multiply by scale.
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const DescFile::Entry& step : picture.steps) {
        const QStringList parts = step.value.split(QLatin1Char(','));
        auto bad = [&]() {
            *error = QStringLiteral("[Picture.%1] %2=%3: malformed")
                         .arg(picture.file, step.key, step.value);
            return false;
        };
        auto color = [&](int index, QColor* c) {
            if (index >= parts.size()) {
                return false;
            }
            *c = skin.Color(parts[index]);
            return c->isValid();
        };
        int v[5] = {0, 0, 0, 0, 0};
        QColor c1;
        QColor c2;
        if (step.key == QLatin1String("Fill")) {
            if (!color(0, &c1)) {
                return bad();
            }
            painter.fillRect(QRect(QPoint(0, 0), picture.size), c1);
        } else if (step.key == QLatin1String("Rect") || step.key == QLatin1String("Frame")) {
            if (!ParseLeadingInts(parts, 4, v) || !color(4, &c1)) {
                return bad();
            }
            const int radius = parts.size() > 5 ? parts[5].trimmed().toInt() : 0;
            const QRect rect(v[0], v[1], v[2], v[3]);
            if (step.key == QLatin1String("Rect")) {
                painter.fillPath(Shape(rect, radius), c1);
            } else {
                QPainterPath ring = Shape(rect, radius);
                // With the odd-even rule the inner shape cuts a hole in the outer one, leaving a
                // ring one unit wide. The inner radius is one less so that the corners stay
                // parallel, and it stops at 0 for square ones.
                ring.addPath(Shape(QRectF(rect).adjusted(1, 1, -1, -1), std::max(0, radius - 1)));
                ring.setFillRule(Qt::OddEvenFill);
                painter.fillPath(ring, c1);
            }
        } else if (step.key == QLatin1String("Gradient")) {
            if (!ParseLeadingInts(parts, 4, v) || !color(4, &c1) || !color(5, &c2)) {
                return bad();
            }
            // The colours run over the rectangle's own height: y 10 and height 20 blend from 10 to
            // 30.
            QLinearGradient gradient(0, v[1], 0, v[1] + v[3]);
            gradient.setColorAt(0, c1);
            gradient.setColorAt(1, c2);
            painter.fillRect(QRect(v[0], v[1], v[2], v[3]), gradient);
        } else if (step.key == QLatin1String("Text")) {
            if (parts.size() < 7 || !ParseLeadingInts(parts, 2, v) || !color(5, &c1)) {
                return bad();
            }
            const QString align = parts[2].trimmed();
            const int size = parts[3].trimmed().toInt();
            const bool bold = parts[4].trimmed() == QLatin1String("bold");
            // The text comes last because it may hold commas; the pieces from the seventh on are
            // joined again.
            const LabelText text(parts.mid(6).join(QLatin1Char(',')).trimmed(), skin.labelFamily,
                                 size, bold);
            // The given x is the anchor; Draw wants the left edge. A centred text 31 wide at x 100
            // starts at 85.
            int x = v[0];
            if (align == QLatin1String("centre")) {
                x -= text.Width() / 2;
            } else if (align == QLatin1String("right")) {
                x -= text.Width();
            } else if (align != QLatin1String("left")) {
                return bad();
            }
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            text.Draw(&painter, x, text.BaselineFor(v[1]), c1);
        } else {
            return bad();
        }
    }
    painter.end();
    *out = image;
    return true;
}
