#pragma once

#include <QImage>

// Icon 138 at one size: a blue rounded square holding a white read-out and a small keypad
// with one amber key. Every part is placed on whole pixels for that size, so the small sizes
// stay sharp instead of being shrunk from a large drawing.
QImage PaintAppIcon(int size);
