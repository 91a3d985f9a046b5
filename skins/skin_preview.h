#pragma once

#include <QImage>
#include <QMap>
#include <QString>

#include "skins/skin_model.h"

// Pictures for judging a skin by eye before the application runs it: the whole window with
// each group in the band (buttons combined with their masks as the application combines them,
// one of them pressed), the three views, and the group menu. They go to a folder of their own
// and are never shipped.
class SkinPreview {
public:
    // checkMark: the application's menu check mark (resources/), or a null image.
    // scale 2: pictures are the double-size ones and every preview is drawn at twice the size.
    SkinPreview(const SkinModel& skin, const QMap<QString, QImage>& pictures,
                const QImage& checkMark, int scale = 1)
        : m_skin(skin), m_pictures(pictures), m_checkMark(checkMark), m_scale(scale) {}

    bool WriteTo(const QString& folder, QString* error) const;

private:
    struct Sample;
    QImage Window(const QString& group, bool pressed, const Sample& sample) const;
    QImage View(const QString& view, const QString& background) const;
    QImage Menu() const;
    // The window showing the display with a long number (or message) in the keypad's window.
    QImage LongText(const QString& full, const QString& digits, const QString& exponent,
                    const QString& leftStatus) const;
    // A picture of the skin by name, marked with the preview's scale so that painting on it
    // takes window pixels.
    QImage Picture(const QString& name) const;
    // A new surface of w x h window pixels at the preview's scale.
    QImage Surface(int w, int h) const;
    void DrawDisplay(QImage* window, const QString& leftStatus, const QString& angle,
                     const QStringList& memories, const QString& full, const QString& digits,
                     const QString& exponent) const;
    int TextWidth(int height, int weight, const QString& face, const QString& text) const;
    QFont TextFont(int height, int weight, const QString& face) const;

    void DrawButton(QImage* target, QPoint at, const QString& section, bool small,
                    bool pressed) const;
    void DrawPanel(QImage* target, QPoint origin, const QString& group, int pressedIndex) const;
    void DrawMenuButtons(QImage* target, const QString& section) const;
    // Stands in for the application's text drawing: cell height, weight, face, right-aligned
    // (align 2), centred (1) or left-aligned (0) at x.
    void DrawText(QImage* target, int x, int y, int height, int weight, const QString& face,
                  const QColor& color, const QString& text, int align) const;
    QString SkinValue(const QString& section, const QString& key, const QString& def) const;
    QColor SkinColor(const QString& section, const QString& key) const;

    const SkinModel& m_skin;
    const QMap<QString, QImage>& m_pictures;
    const QImage m_checkMark;
    int m_scale = 1;
};
