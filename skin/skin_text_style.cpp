/*
 * Reads the text settings of one skin section and draws a line of text with them through that same
 * skin. Read stores the skin's address, so the skin must outlive the style; a default-constructed
 * style has no skin and its Draw does nothing.
 */
#include "skin/skin_text_style.h"

#include "skin/skin_button.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"

namespace {

constexpr int kRightAligned = 2;

}  // namespace

SkinTextStyle SkinTextStyle::Read(CSkinResources& skin, const char* section) {
    SkinTextStyle style;
    style.skin = &skin;
    style.weight = skin.GetSkinInt(section, skin_keys::kTextWeight, style.weight);
    style.height = ClampSkinValue(skin.GetSkinInt(section, skin_keys::kTextHeight, style.height));
    style.color = skin.GetSkinColor(section, skin_keys::kTextColor, style.color);
    style.face = skin.GetSkinString(section, skin_keys::kTextFont, style.face.c_str());
    return style;
}

void SkinTextStyle::Draw(QImage* image, const QRect& r, int x, int y, int textHeight,
                         int textWeight, const std::string& text) const {
    if (skin != nullptr) {
        // Panel pixels become image pixels: x 50 with r.left() 10 lands at 40.
        skin->DrawSkinText(x - r.left(), y - r.top(), textHeight, textWeight, face.c_str(),
                           text.c_str(), image, color, kRightAligned);
    }
}
