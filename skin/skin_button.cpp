/*
 * Builds a button from the skin's settings and two pictures, draws it through their masks, and
 * turns a mouse press and release into a message for the target. Create has to succeed first:
 * without m_created, Draw does nothing and no press begins. A press sets m_pressed, moving off the
 * face clears it, and a release posts only while it is still set. Draw reads the same flag to
 * choose the face and shift the label.
 */
#include "skin/skin_button.h"

#include <algorithm>

#include <QObject>
#include <QRect>
#include <QWidget>

#include "config/ini/ini_file.h"
#include "skin/raster_ops.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"

// With the limit at 1 << 20 (1048576), a position plus an offset plus a size is at most 3145728,
// which fits an int; 5000000 comes back as 1048576.
int ClampSkinValue(int value) {
    return std::clamp(value, -kMaxSkinCoordinate, kMaxSkinCoordinate);
}

namespace {

// Every key of the button file is required: a lookup that finds nothing fails the button,
// whatever default the reader would give.
bool ReadInt(CIniFile& reader, const char* section, const char* key, int* out) {
    if (!reader.GetInt(out, section, key, 0)) {
        return false;
    }
    *out = ClampSkinValue(*out);
    return true;
}

bool ReadPoint(CIniFile& reader, const char* section, const char* key, int* x, int* y) {
    if (!reader.GetPoint(x, y, section, key, 0, 0)) {
        return false;
    }
    *x = ClampSkinValue(*x);
    *y = ClampSkinValue(*y);
    return true;
}

}  // namespace

bool CSkinButton::Create(CSkinResources& skin, int x, int y, const char* section, QWidget* panel,
                         QObject* target, int message, bool small) {
    // Cleared first, so a rebuild that fails leaves a button that does not draw, even if an
    // earlier Create succeeded.
    m_created = false;
    m_skin = &skin;
    if (panel == nullptr || target == nullptr) {
        return false;
    }
    m_x = ClampSkinValue(x);
    m_y = ClampSkinValue(y);
    m_panel = panel;
    m_target = target;
    m_message = message;
    m_small = small;
    m_created = LoadFromSkin(section);
    return m_created;
}

// Keeps the panel, target, message and numbers read from the skin. The pictures are only let go,
// not freed, as this class does not own them.
void CSkinButton::Reset() {
    m_created = false;
    m_pressed = 0;
    m_buttonRect = SkinRect();
    m_labelRect = SkinRect();
    m_buttonBitmap = nullptr;
    m_labelBitmap = nullptr;
}

// The type, identifier and styles come from the button's own section, the sizes and label offset
// from the common kInit section. The first missing key ends the reading, so a failure can leave
// some members already changed.
bool CSkinButton::LoadFromSkin(const char* section) {
    CIniFile& reader = m_skin->ButtonReader();
    if (section == nullptr || !ReadInt(reader, section, skin_keys::kButtonType, &m_buttonType) ||
        !ReadInt(reader, section, skin_keys::kButtonId, &m_buttonId) ||
        !ReadInt(reader, section, skin_keys::kButtonStyle, &m_buttonStyle) ||
        !ReadInt(reader, section, skin_keys::kFontStyle, &m_fontStyle)) {
        return false;
    }
    std::string buttonImage;
    std::string labelImage;
    int w = 0;
    int h = 0;
    int fw = 0;
    int fh = 0;
    if (!reader.GetString(&buttonImage, section,
                          m_small ? skin_keys::kButtonImageSmall : skin_keys::kButtonImageLarge,
                          "") ||
        !reader.GetString(&labelImage, section,
                          m_small ? skin_keys::kFontImageSmall : skin_keys::kFontImageLarge, "") ||
        !ReadPoint(reader, skin_keys::kInit,
                   m_small ? skin_keys::kButtonDimensionSmall : skin_keys::kButtonDimensionLarge,
                   &w, &h) ||
        !ReadPoint(reader, skin_keys::kInit,
                   m_small ? skin_keys::kFontDimensionSmall : skin_keys::kFontDimensionLarge, &fw,
                   &fh) ||
        !ReadPoint(reader, skin_keys::kInit,
                   m_small ? skin_keys::kFontOffsetSmall : skin_keys::kFontOffsetLarge, &m_labelDx,
                   &m_labelDy)) {
        return false;
    }
    // At (10, 20) with a 30 x 15 face, the button is {10, 20, 40, 35}; a label offset of (5, 3)
    // and size of 20 x 8 give {15, 23, 35, 31}.
    m_buttonRect = {m_x, m_y, m_x + w, m_y + h};
    m_labelRect = {m_x + m_labelDx, m_y + m_labelDy, m_x + m_labelDx + fw, m_y + m_labelDy + fh};
    CSkinResources& resources = *m_skin;
    const std::string& folder = resources.SkinFolder();
    // Both are asked for, so the user hears about each picture that is missing.
    m_buttonBitmap = resources.GetBitmap(folder + buttonImage);
    m_labelBitmap = resources.GetBitmap(folder + labelImage);
    return m_buttonBitmap != nullptr && m_labelBitmap != nullptr;
}

bool CSkinButton::Contains(int x, int y) const {
    return m_buttonRect.left <= x && x < m_buttonRect.right && m_buttonRect.top <= y &&
           y < m_buttonRect.bottom;
}

void CSkinButton::Invalidate() {
    if (m_panel == nullptr) {
        return;
    }
    // The label may reach outside the face and moves one row down while pressed.
    QRect area(m_buttonRect.left, m_buttonRect.top, std::max(0, m_buttonRect.Width()),
               std::max(0, m_buttonRect.Height()));
    area |= QRect(m_labelRect.left, m_labelRect.top, std::max(0, m_labelRect.Width()),
                  std::max(0, m_labelRect.Height()) + 1);
    m_panel->update(area);
}

bool CSkinButton::OnLButtonDown(int x, int y) {
    if (!m_created || !Contains(x, y)) {
        return false;
    }
    m_pressed = 1;
    Invalidate();
    return true;
}

// False only when this move cancels the press. Coming back onto the face does not restore it, so
// the later release posts nothing.
bool CSkinButton::OnMouseMove(int x, int y) {
    if (!m_pressed || Contains(x, y)) {
        return true;
    }
    m_pressed = 0;
    Invalidate();
    return false;
}

bool CSkinButton::OnLButtonUp(int, int) {
    // A press not cancelled by leaving the button completes wherever the mouse is released.
    if (!m_pressed) {
        return false;
    }
    m_pressed = 0;
    PostAppMessage(m_target, m_message, m_buttonType, m_buttonId);
    Invalidate();
    return true;
}

// Leaves m_pressed alone and repaints nothing, as there is no release to follow.
void CSkinButton::Press() {
    if (m_created) {
        PostAppMessage(m_target, m_message, m_buttonType, m_buttonId);
    }
}

void CSkinButton::Draw(QImage* surface, int left, int top, int right, int bottom) {
    if (!m_created || surface == nullptr) {
        return;
    }
    const SkinRect& b = m_buttonRect;
    const bool columnsHit =
        (b.left >= left && b.left <= right) || (b.right >= left && b.right <= right);
    const bool rowsHit = b.top <= bottom && b.bottom >= top;
    if (!columnsHit && !rowsHit) {
        return;
    }
    const int64_t w = b.Width();
    const int64_t h = b.Height();
    // The face picture has a row for each style and three columns: normal, pressed, mask. For a 30
    // x 15 face of style 2, the row starts at y = 30, the pressed face at x = 30 and the mask at x
    // = 60. The products are 64-bit because two clamped values multiplied can reach 2^40.
    const int64_t faceY = m_buttonStyle * h;
    const int64_t faceX = m_pressed ? w : 0;
    MaskPixels(surface, b.left - left, b.top - top, b.Width(), b.Height(),
               m_buttonBitmap->ImageFor(SurfaceScale(*surface)), faceX, faceY, 2 * w, faceY);

    const SkinRect& l = m_labelRect;
    // Label cells lie side by side, each with its mask directly below: style 3 of a 20 x 8 label
    // is at (60, 0), its mask at (60, 8).
    const int64_t labelX = static_cast<int64_t>(m_fontStyle) * l.Width();
    MaskPixels(surface, l.left - left, l.top - top + (m_pressed ? 1 : 0), l.Width(), l.Height(),
               m_labelBitmap->ImageFor(SurfaceScale(*surface)), labelX, 0, labelX, l.Height());
}

// Moves both rectangles by the same distance for one Draw, then puts them back, so hit testing and
// Invalidate still use the real place. A button at x = 10 drawn at x = 50 shifts its label by 40
// too.
void CSkinButton::DrawAt(QImage* surface, int left, int top, int right, int bottom, int x, int y) {
    const SkinRect savedButton = m_buttonRect;
    const SkinRect savedLabel = m_labelRect;
    const int dx = ClampSkinValue(x) - m_buttonRect.left;
    const int dy = ClampSkinValue(y) - m_buttonRect.top;
    m_buttonRect = {savedButton.left + dx, savedButton.top + dy, savedButton.right + dx,
                    savedButton.bottom + dy};
    m_labelRect = {savedLabel.left + dx, savedLabel.top + dy, savedLabel.right + dx,
                   savedLabel.bottom + dy};
    Draw(surface, left, top, right, bottom);
    m_buttonRect = savedButton;
    m_labelRect = savedLabel;
}
