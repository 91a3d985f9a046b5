/*
 * Runs the skinned button that opens the group menu, and paints that menu's entries for the
 * pop-up. Create must succeed first: it reads the sizes, colours and background name from one
 * section of the button file. Press then holds a CSkinMenuPopup on the stack, which asks
 * MeasureItem for entry sizes and has DrawItem paint into its image, and posts the choice once the
 * pop-up returns. Item ids are entry index + 1, so 0 can mean no choice. The highlight fields
 * carry over from one DrawItem call to the next.
 */
#include "skin/skin_menu_button.h"

#include <algorithm>

#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include "config/ini/ini_file.h"
#include "resources/app_resources.h"
#include "skin/group_menu.h"
#include "skin/raster_ops.h"
#include "skin/skin_keys.h"
#include "skin/skin_menu_popup.h"
#include "skin/skin_resources.h"

namespace {

constexpr int kCheckMarkSize = 10;
// Leaves room for the mark, which covers columns 5 to 14 of an entry.
constexpr int kTextIndent = 20;
constexpr int kSeparatorHeight = 5;
constexpr uint32_t kWhite = 0xFFFFFF;

// Halves toward minus infinity, as a centring offset must for entries smaller than their text.
int HalfDown(int value) {
    // Plain division rounds toward zero and would turn -3 into -1; here -3 gives -(4 / 2) = -2,
    // and 7 gives 3.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

}  // namespace

// Built on the first call and shared by all menu buttons. A picture of any other size is replaced
// by a blank one, because DrawItem masks a fixed 10 by 10 area.
const QImage& CSkinMenuButton::CheckMark() {
    static const QImage mark = [] {
        const QImage resource = CheckMarkBitmap();
        if (resource.width() == kCheckMarkSize && resource.height() == kCheckMarkSize) {
            return resource.convertToFormat(QImage::Format_RGB32);
        }
        // An all-white mark leaves the entry as it is.
        QImage blank = NewSurface(kCheckMarkSize, kCheckMarkSize);
        blank.fill(Qt::white);
        return blank;
    }();
    return mark;
}

const QImage& CSkinMenuButton::DoubleCheckMark() {
    // The fast transformation repeats pixels without blending, so the doubled mask gains no greys
    // along its edges.
    static const QImage mark = CheckMark().scaled(2 * kCheckMarkSize, 2 * kCheckMarkSize,
                                                  Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return mark;
}

bool CSkinMenuButton::Create(CSkinResources& skin, SkinGroupMenu* menu, int x, int y,
                             const char* section, QWidget* panel, QObject* target, int message,
                             bool small) {
    // Stays false on the early returns below, so a button with an incomplete section ignores
    // clicks and Press.
    m_created = false;
    // DrawItem draws its text through this pointer, so the skin must outlive the last draw.
    m_skin = &skin;
    if (menu == nullptr || section == nullptr) {
        return false;
    }
    m_menu = menu;
    CheckMark();
    CIniFile& reader = skin.ButtonReader();
    std::string background;
    if (!reader.GetString(&background, section, skin_keys::kBackground, "")) {
        return false;
    }
    m_menuBackground = skin.GetBitmap(skin.SkinFolder() + background);
    if (m_menuBackground == nullptr) {
        return false;
    }
    // The first missing key ends the chain and fails the button; members read before it keep their
    // new values.
    if (!reader.GetColor(&m_textColor, section, skin_keys::kTextColor, 0) ||
        !reader.GetString(&m_face, section, skin_keys::kTextFont, skin_keys::kDefaultFace) ||
        !reader.GetInt(&m_textHeight, section, skin_keys::kTextHeight, 0) ||
        !reader.GetInt(&m_textWeight, section, skin_keys::kTextWeight, 0) ||
        !reader.GetInt(&m_itemHeight, section, skin_keys::kMenuItemHeight, 0) ||
        !reader.GetInt(&m_itemWidth, section, skin_keys::kMenuItemWidth, 0)) {
        return false;
    }
    // The highlight, its text and the separators may take the skin's colours; a skin without
    // them keeps the classic navy, white and black.
    reader.GetColor(&m_highlightColor, section, skin_keys::kMenuHighlightColor, kHighlightColor);
    reader.GetColor(&m_highlightTextColor, section, skin_keys::kMenuHighlightTextColor, kWhite);
    reader.GetColor(&m_separatorColor, section, skin_keys::kMenuSeparatorColor, 0);
    m_textHeight = ClampSkinValue(m_textHeight);
    m_itemHeight = ClampSkinValue(m_itemHeight);
    m_itemWidth = ClampSkinValue(m_itemWidth);
    // The button part comes last, so it is not built at all when the menu's own keys or background
    // fail.
    return CSkinButton::Create(skin, x, y, section, panel, target, message, small);
}

const char* CSkinMenuButton::ToolTip() {
    return "Menu (F10 or Alt+M)";
}

bool CSkinMenuButton::OnLButtonDown(int x, int y) {
    if (!m_created || !Contains(x, y)) {
        return false;
    }
    Press();
    return true;
}

// Returns only after the menu has closed, because Exec runs an event loop of its own. m_pressed
// doubles as the guard against a second call arriving from that loop.
void CSkinMenuButton::Press() {
    if (!m_created || m_pressed) {
        return;
    }
    m_pressed = 1;
    // Each pop-up composes a fresh image, so a highlight left from the last menu must not be
    // repainted into it.
    m_highlighted = false;
    Invalidate();
    // The panel, and this button with it, may be destroyed while the menu is showing.
    QPointer<QWidget> panel(m_panel);
    QPointer<QObject> target(m_target);
    // SkinRect excludes its right and bottom edges while QRect's corner is inclusive, hence the
    // (1, 1): left 10 and right 30 become columns 10 to 29, still 20 wide.
    const QRect button(
        m_panel->mapToGlobal(QPoint(m_buttonRect.left, m_buttonRect.top)),
        m_panel->mapToGlobal(QPoint(m_buttonRect.right, m_buttonRect.bottom)) - QPoint(1, 1));
    const int message = m_message;
    int command = 0;
    {
        CSkinMenuPopup popup(this, qobject_cast<QWidget*>(m_target));
        command = popup.Exec(button);
    }
    // With the panel gone this object may be gone too, so no member is touched from here on.
    if (panel.isNull()) {
        return;
    }
    m_pressed = 0;
    Invalidate();
    // The pop-up returns index + 1: choosing the third entry gives 3 and posts 2. The target is
    // checked separately, as it can be destroyed while the panel lives on.
    if (command != 0 && !target.isNull()) {
        PostAppMessage(target.data(), message, command - 1, 0);
    }
}

// Nothing is left to do on release: the press has already shown the menu and posted the choice.
bool CSkinMenuButton::OnLButtonUp(int, int) {
    return false;
}

bool CSkinMenuButton::OnMouseMove(int, int) {
    return false;
}

void CSkinMenuButton::MeasureItem(MeasureItemRequest* request) const {
    if (request == nullptr) {
        return;
    }
    // An id without an entry leaves item null and is measured like an ordinary entry.
    const SkinMenuItem* item = m_menu != nullptr ? m_menu->Item(request->itemId - 1) : nullptr;
    request->width = m_itemWidth - 3;
    request->height =
        item != nullptr && item->type == SkinMenuItem::kSeparator ? kSeparatorHeight : m_itemHeight;
}

void CSkinMenuButton::DrawBackground(const DrawItemRequest& request, int width, int height) {
    const SkinRect& r = request.rect;
    if (m_menuBackground == nullptr) {
        FillPixels(request.surface, r.left, r.top, width, height, kWhite);
        return;
    }
    // A picture shorter than the entry is repeated once from its top.
    const int scale = SurfaceScale(*request.surface);
    const QImage& picture = m_menuBackground->ImageFor(scale);
    // The picture is in surface pixels and the entry in unscaled ones: at scale 2 a picture 30
    // pixels high covers 15 rows, so an entry of 20 rows takes its last 5 from the picture's top.
    const int first = std::min(height, picture.height() / scale);
    CopyPixels(request.surface, r.left, r.top, width, first, picture, 0, 0);
    if (height > first) {
        CopyPixels(request.surface, r.left, r.top + first, width, height - first, picture, 0, 0);
    }
}

// Paints one entry and, when the selection moves, also restores the entry that had the highlight.
// Both go to the same surface, so the caller must pass the image that already holds the whole
// menu.
void CSkinMenuButton::DrawItem(const DrawItemRequest& request) {
    const SkinMenuItem* item = m_menu != nullptr ? m_menu->Item(request.itemId - 1) : nullptr;
    if (item == nullptr || request.surface == nullptr) {
        return;
    }
    const SkinRect& r = request.rect;
    const int width = r.Width();
    const int height = r.Height();
    const bool separator = item->type == SkinMenuItem::kSeparator;
    if (request.action == kSelectionChanged) {
        // Selecting the entry that is already highlighted skips the fill and only draws its text
        // again.
        if (!separator && (!m_highlighted || request.itemId != m_highlightCommand)) {
            FillPixels(request.surface, r.left, r.top, width, height, m_highlightColor);
            if (m_highlighted) {
                // Moving from entry 2 to entry 5 fills 5, then repaints 2 through this nested
                // call. The stored action is kDrawEntire, so the call takes the plain branch,
                // leaves the highlight fields alone and goes no deeper.
                DrawItemRequest previous;
                previous.itemId = m_highlightCommand;
                previous.action = m_highlightAction;
                previous.surface = request.surface;
                previous.rect = m_highlightRect;
                DrawItem(previous);
            }
            m_highlighted = true;
            m_highlightCommand = request.itemId;
            m_highlightAction = kDrawEntire;
            m_highlightRect = r;
        } else if (separator) {
            // A separator never takes the highlight, and the recorded entry stays as it was.
            DrawBackground(request, width, height);
        }
    } else {
        DrawBackground(request, width, height);
    }

    switch (item->type) {
        case SkinMenuItem::kCommand:
        case SkinMenuItem::kCheck:
        case SkinMenuItem::kRadio:
            // The text is centred by height: an entry of 20 with text of 13 starts it 3 rows down,
            // and an entry of 10 starts it 2 rows above its top.
            m_skin->DrawSkinText(
                r.left + kTextIndent, r.top + HalfDown(height - m_textHeight), m_textHeight,
                m_textWeight, m_face.c_str(), item->text.c_str(), request.surface,
                request.action == kSelectionChanged ? m_highlightTextColor : m_textColor, 0);
            if (item->type == SkinMenuItem::kRadio && item->checked) {
                // The mark is its own mask: black shows, white leaves the entry alone.
                MaskPixels(request.surface, r.left + 5, r.top + HalfDown(height - kCheckMarkSize),
                           kCheckMarkSize, kCheckMarkSize,
                           SurfaceScale(*request.surface) > 1 ? DoubleCheckMark() : CheckMark(), 0,
                           0, 0, 0);
            }
            break;
        case SkinMenuItem::kSeparator:
            // One row in the middle of the five, stopping 4 columns short of each side: an entry
            // 147 wide gets a line of 139.
            FillPixels(request.surface, r.left + 4, r.top + 2, (r.right - 4) - (r.left + 4), 1,
                       m_separatorColor);
            break;
        default:
            break;
    }
}

IAccessibleItems::Item MenuButtonItem(const CSkinMenuButton& button) {
    IAccessibleItems::Item item;
    item.kind = IAccessibleItems::Kind::kMenuButton;
    item.name = "menu";
    item.help = CSkinMenuButton::ToolTip();
    item.rect = button.ButtonRect();
    item.pressed = button.IsPressed();
    return item;
}

bool ShowMenuButtonTip(QWidget* widget, QEvent* event, const CSkinMenuButton& button) {
    if (event->type() != QEvent::ToolTip || !button.IsCreated()) {
        return false;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const SkinRect& r = button.ButtonRect();
    // Negative sizes are held to 0, which makes an empty area that contains no point. The
    // rectangle and the event position must share coordinates, so widget has to be the one the
    // button is placed in.
    const QRect area(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
    if (!area.contains(help->pos())) {
        // Elsewhere the widget's own tip, if it has one, shows.
        return false;
    }
    // Given the area, Qt hides the tip as soon as the pointer leaves the button.
    QToolTip::showText(help->globalPos(), QString::fromLatin1(CSkinMenuButton::ToolTip()), widget,
                       area);
    return true;
}
