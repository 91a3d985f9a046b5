#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

// One line of label text with ^{superscript} and _{subscript} runs, laid out on whole pixels
// with a hinted font so that every label is drawn for the pixel grid, never scaled.
class LabelText {
public:
    LabelText(const QString& markup, const QString& family, int pixelSize, bool bold);

    int Width() const { return m_width; }
    int CapHeight() const { return m_capHeight; }
    int XHeight() const { return m_xHeight; }
    // Baseline that centres the text's lower-case and capital letters around y.
    int BaselineFor(int centreY) const;
    // Draws with the pen's colour; x is the left edge, baseline the base run's baseline.
    void Draw(QPainter* painter, int x, int baseline, const QColor& color) const;

    static QFont MakeFont(const QString& family, int pixelSize, bool bold);

private:
    struct Run {
        QString text;
        QFont font;
        int dx = 0;
        int dy = 0;  // baseline shift, down positive
    };
    QList<Run> m_runs;
    int m_width = 0;
    int m_capHeight = 0;
    int m_xHeight = 0;
};

// Coverage of text drawn on a transparent picture: 0..255 per pixel.
QImage RenderCoverage(const LabelText& text, QSize size, int x, int baseline);
