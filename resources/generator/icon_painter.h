#pragma once

#include <QImage>

class QPainter;

// Icon 138 at one size: a blue rounded square holding a white read-out and a small keypad
// with one amber key. Every part is placed on whole pixels for that size, so the small sizes
// stay sharp instead of being shrunk from a large drawing.
QImage PaintAppIcon(int size);

// The same drawing onto any paint device of size x size units (a scalable picture).
void PaintAppIcon(QPainter* painter, int size);

// The sizes the desktop's icon theme gets (a superset of what the program embeds).
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The size whose drawing the scalable icon repeats.
inline constexpr int kScalableIconSize = 256;
