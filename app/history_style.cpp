/*
 * Works out the history window's colours and face from a skin and puts them on the widgets. Read
 * settles each value through a chain of fallbacks, in an order that matters: the background first,
 * then the text that must read on it, then the highlight and its text, which may borrow from those
 * two. DisplayColor supplies a background from the skin's picture, and Contrast decides whether a
 * text colour may stay. Apply writes the finished values into the window's palette and the list's
 * font.
 */
#include "app/history_style.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "skin/skin_keys.h"
#include "skin/skin_resources.h"
#include "skin/window_layout.h"

namespace {

using namespace skin_keys;
// Text below this contrast to its background is hard to read (the large-text threshold).
constexpr double kReadableContrast = 3.0;
constexpr int kBinBits = 5;

// Red is in the lowest byte and blue in the third, the reverse of Qt's own packed order: 0x0000FF
// is pure red.
QColor FromColorRef(uint32_t colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// The skin's colour at section/key, or an invalid colour where the skin has no such key.
QColor SkinColor(CSkinResources& skin, const char* section, const char* key) {
    // The text is looked at first because a missing colour would come back as the default 0, which
    // could not be told from a black the skin asks for.
    if (skin.GetSkinString(section, key, "").empty()) {
        return {};
    }
    return FromColorRef(skin.GetSkinColor(section, key, 0));
}

// Relative luminance, 0 for black to 1 for white. Each channel is made linear first, then weighted
// by how bright the eye finds it, green most.
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// colour where it reads on background, else black or white, whichever reads better.
QColor Readable(const QColor& colour, const QColor& background) {
    // An invalid colour fails the first test and so also ends as black or white.
    if (colour.isValid() && HistoryStyle::Contrast(colour, background) >= kReadableContrast) {
        return colour;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return HistoryStyle::Contrast(black, background) >= HistoryStyle::Contrast(white, background)
               ? black
               : white;
}

}  // namespace

double HistoryStyle::Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor HistoryStyle::DisplayColor(const QImage& picture) {
    if (picture.isNull()) {
        return {};
    }
    // Four bytes a pixel in a known layout, which reading the scan lines as QRgb below relies on.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The strip is scaled with the picture: at 54 rows of 296, a picture 592 rows high gives 108.
    // At least one row is read, so the count divided by below is not zero.
    const int rows =
        std::max(1, image.height() * window_layout::kDisplayHeight / window_layout::kHeight);
    // Colours are counted in bins of 32 levels a channel; the bin's mean is the answer.
    constexpr int kBins = 1 << (3 * kBinBits);
    std::vector<int> count(kBins);
    std::vector<int64_t> red(kBins), green(kBins), blue(kBins);
    int best = 0;
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // The top five bits of each channel, side by side: red 200, green 100, blue 50 become
            // 25, 12 and 6, which is bin 25 * 1024 + 12 * 32 + 6 = 25990.
            const int bin = (qRed(p) >> (8 - kBinBits)) << (2 * kBinBits) |
                            (qGreen(p) >> (8 - kBinBits)) << kBinBits | qBlue(p) >> (8 - kBinBits);
            ++count[bin];
            red[bin] += qRed(p);
            green[bin] += qGreen(p);
            blue[bin] += qBlue(p);
            // On a tie the bin that reached the count first stays.
            if (count[bin] > count[best]) {
                best = bin;
            }
        }
    }
    const int n = count[best];
    return QColor(static_cast<int>(red[best] / n), static_cast<int>(green[best] / n),
                  static_cast<int>(blue[best] / n));
}

HistoryStyle HistoryStyle::Read(CSkinResources& skin) {
    HistoryStyle style;
    style.background = SkinColor(skin, kHistory, kBackColor);
    if (!style.background.isValid()) {
        const CSkinBitmap* picture = skin.Pictures().background;
        style.background = picture != nullptr ? DisplayColor(picture->Image()) : QColor();
    }
    if (!style.background.isValid()) {
        style.background = FromColorRef(window_layout::kPanelColor);
    }
    QColor text = SkinColor(skin, kHistory, kTextColor);
    if (!text.isValid()) {
        text = SkinColor(skin, kDisplay, kTextColor);
    }
    // The text must be final here, since the highlight below may take it over.
    style.text = Readable(text, style.background);
    // A chosen entry is shown the other way round unless the skin says otherwise.
    style.highlight = SkinColor(skin, kHistory, kSelectColor);
    if (!style.highlight.isValid()) {
        style.highlight = style.text;
    }
    QColor selectedText = SkinColor(skin, kHistory, kSelectTextColor);
    if (!selectedText.isValid()) {
        selectedText = style.background;
    }
    // Checked against the highlight and not the background, because that is what lies behind a
    // chosen row.
    style.highlightedText = Readable(selectedText, style.highlight);
    std::string face = skin.GetSkinString(kHistory, kTextFont, "");
    if (face.empty()) {
        face = skin.GetSkinString(kDisplay, kTextFont, "");
    }
    style.face = QString::fromStdString(face);
    return style;
}

void HistoryStyle::Apply(QWidget* window, QWidget* list) const {
    QPalette palette = window->palette();
    // The disabled group is left as it was, so disabled buttons do not take on the skin's text
    // colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::AlternateBase, background);
        palette.setColor(group, QPalette::Button, background);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightedText);
        QColor placeholder = text;
        placeholder.setAlpha(140);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    if (list != nullptr) {
        // The font starts from the window's, so a skin without a face puts the list back to the
        // default after one that had a face.
        QFont font = window->font();
        if (!face.isEmpty()) {
            font.setFamily(face);
        }
        list->setFont(font);
    }
}
