/*
 * Splits label markup into runs, measures them and draws them at whole-pixel positions. The
 * constructor does all the measuring: each run gets a font and a vertical shift, then its
 * horizontal offset from the advances before it. Draw only adds the caller's origin to those
 * offsets, so one object can be drawn repeatedly. RenderCoverage draws through it onto a clear
 * picture and keeps just the alpha.
 */
#include "skins/label_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

QFont LabelText::MakeFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    // Should the family lack a weight, its stand-in is a sans face too, never a serif one.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(true);
    return font;
}

LabelText::LabelText(const QString& markup, const QString& family, int pixelSize, bool bold) {
    const QFont base = MakeFont(family, pixelSize, bold);
    const QFontMetrics baseMetrics(base);
    m_capHeight = baseMetrics.capHeight();
    m_xHeight = baseMetrics.xHeight();
    // Raised and lowered runs are smaller; their shift keeps them clear of the base letters.
    const int smallSize = std::max(7, static_cast<int>(std::lround(pixelSize * 0.7)));
    const QFont smallFont = MakeFont(family, smallSize, bold);
    // Both shifts come from the base font, not the small one. At 13 pixels the small font is 9 and
    // the drop is 2 (1.95 rounded).
    const int raise = static_cast<int>(std::lround(m_capHeight * 0.5));
    const int lower = static_cast<int>(std::lround(pixelSize * 0.15));

    int i = 0;
    QString plain;
    auto flush = [&]() {
        if (!plain.isEmpty()) {
            m_runs.append(Run{plain, base, 0, 0});
            plain.clear();
        }
    };
    while (i < markup.size()) {
        const QChar c = markup[i];
        // A marker without its brace, or a brace that is not closed, falls through and is drawn as
        // ordinary text. Runs do not nest: the first closing brace ends one.
        if ((c == QLatin1Char('^') || c == QLatin1Char('_')) && i + 1 < markup.size() &&
            markup[i + 1] == QLatin1Char('{')) {
            const int close = markup.indexOf(QLatin1Char('}'), i + 2);
            if (close > 0) {
                flush();
                const QString inner = markup.mid(i + 2, close - i - 2);
                m_runs.append(Run{inner, smallFont, 0, c == QLatin1Char('^') ? -raise : lower});
                i = close + 1;
                continue;
            }
        }
        plain.append(c);
        ++i;
    }
    flush();

    int x = 0;
    for (Run& run : m_runs) {
        run.dx = x;
        x += QFontMetrics(run.font).horizontalAdvance(run.text);
    }
    m_width = x;
}

int LabelText::BaselineFor(int centreY) const {
    // Half the mean of both letter heights, rounded: heights 9 and 7 give 18 / 4 = 4 pixels below
    // the centre.
    return centreY + (m_capHeight + m_xHeight + 2) / 4;
}

void LabelText::Draw(QPainter* painter, int x, int baseline, const QColor& color) const {
    painter->setPen(color);
    for (const Run& run : m_runs) {
        painter->setFont(run.font);
        painter->drawText(QPoint(x + run.dx, baseline + run.dy), run.text);
    }
}

QImage RenderCoverage(const LabelText& text, QSize size, int x, int baseline) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    text.Draw(&painter, x, baseline, Qt::black);
    painter.end();
    QImage coverage(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* dst = coverage.scanLine(y);
        for (int col = 0; col < size.width(); ++col) {
            // Black ink on a clear ground leaves the glyph's coverage in alpha alone.
            dst[col] = static_cast<uchar>(qAlpha(src[col]));
        }
    }
    return coverage;
}
