#pragma once

#include <QColor>
#include <QString>

class CSkinResources;
class QImage;
class QWidget;

// The history window's look, taken from the skin: the keys of its section "History" where the
// skin has them (BackColor, TextColor, SelectColor, SelectTextColor, TextFont), otherwise the
// display's: the text colour and face of the section "Display", on the colour most of the
// display strip of the background picture has. Text that would be hard to read on its
// background becomes black or white.
struct HistoryStyle {
    QColor background;
    QColor text;
    QColor highlight;
    QColor highlightedText;
    QString face;  // empty: the default face

    static HistoryStyle Read(CSkinResources& skin);
    // The colour most pixels of the display strip (the top 54 of 296 rows) of picture have;
    // invalid for a null picture.
    static QColor DisplayColor(const QImage& picture);
    // The contrast ratio of two colours, 1 (none) to 21 (black on white).
    static double Contrast(const QColor& a, const QColor& b);

    // Colours window and its children, and gives its entry list the face.
    void Apply(QWidget* window, QWidget* list) const;
};
