#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QRect>

#include "skin/skin_keys.h"

class CSkinResources;

// The text keys of a skin section whose panel draws its own read-out (TextFont, TextColor,
// TextHeight, TextWeight), and drawing in them.
struct SkinTextStyle {
    CSkinResources* skin = nullptr;  // the skin read from, which draws the text
    std::string face = skin_keys::kDefaultFace;
    uint32_t color = 0;
    int height = 20;
    int weight = 700;

    // The section's keys of the loaded skin, each absent one taking its default; the height is
    // clamped like every size a skin gives.
    static SkinTextStyle Read(CSkinResources& skin, const char* section);

    // One line in the face and colour that ends at x, with the given height and weight; (x, y)
    // are panel pixels and the image covers the panel's rectangle r.
    void Draw(QImage* image, const QRect& r, int x, int y, int textHeight, int textWeight,
              const std::string& text) const;
};
