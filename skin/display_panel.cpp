/*
 * Paints the calculator's read-out over the skin's background and offers the same content as words
 * to assistive technology. Painting and speech each ask the calculator for its current texts, so
 * the panel stores no number of its own; it keeps only the last spoken text, to tell whether a
 * change is worth announcing. After a change in the calculator, RefreshReadout schedules the
 * repaint and sends that announcement. The skin supplies positions and text style once, in the
 * constructor, and the number is shrunk at each paint if it would not fit.
 */
#include "skin/display_panel.h"

#include <algorithm>
#include <array>

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "engine/button_names.h"
#include "engine/calculator.h"
#include "platform/app_message.h"
#include "skin/group_menu.h"
#include "skin/raster_ops.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"

namespace {

// Right edges and rows of the read-out's items, in panel pixels; a skin may move the rows.
constexpr int kStatusTop = 6;
constexpr int kStatusHeight = 12;
constexpr int kStatusWeight = 400;
constexpr int kStatusLeftMargin = 2;
constexpr int kLeftStatusRight = 75;
constexpr int kRightStatusRight = 110;
// One right edge per memory, 20 pixels apart. The size of this array also sets how many memories
// are painted and spoken.
constexpr std::array<int, 5> kMemoryRight = {151, 171, 191, 211, 231};
constexpr int kNumberTop = 13;
constexpr int kDigitsRight = 193;
constexpr int kNumberRight = 230;
constexpr int kExponentSmaller = 6;
constexpr int kExponentGap = 3;
// A number shrunk to fit keeps its exponent at least this high, so it stays legible.
constexpr int kSmallestExponentHeight = 11;

// Six pixels smaller than the number, within limits: a number 26 high gets an exponent of 20, one
// 14 high gets 11 rather than 8, and one 9 high gets 9, so the exponent is never taller than its
// number.
int ExponentHeight(int numberHeight) {
    return std::max(numberHeight - kExponentSmaller,
                    std::min(numberHeight, kSmallestExponentHeight));
}
// No face is shrunk below this; the calculator's limit keeps every text wide enough at it.
constexpr int kSmallestNumberHeight = 9;
constexpr const char* kCutMark = "...";

}  // namespace

CDisplayPanel::CDisplayPanel(const SkinContext& context, CCalculator& calculator,
                             CSkinBitmap* background, uint32_t color, const char* name,
                             QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_calculator(calculator),
      m_background(background),
      m_color(color),
      m_name(name != nullptr ? name : "Display") {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The controls follow the mouse whether or not a button is down.
    setMouseTracking(true);
    resize(kWidth, kHeight);

    CSkinResources& skin = m_context.skin;
    const char* section = m_name.c_str();
    const QPoint menuAt = skin.GetSkinPoint(section, skin_keys::kMenuLocation, 0, 0);
    const std::string menuSection =
        skin.GetSkinString(section, skin_keys::kMenu, skin_keys::kMenuDefault);
    m_text = SkinTextStyle::Read(skin, section);
    m_statusTop = ClampSkinValue(skin.GetSkinInt(section, skin_keys::kStatusTop, kStatusTop));
    m_statusHeight =
        ClampSkinValue(skin.GetSkinInt(section, skin_keys::kStatusHeight, kStatusHeight));
    m_numberTop = ClampSkinValue(skin.GetSkinInt(section, skin_keys::kNumberTop, kNumberTop));
    m_numberLeft = ClampSkinValue(skin.GetSkinInt(section, skin_keys::kNumberLeft, 0));
    // The result is kept because the panel also works without a menu button: then there is no
    // accessible item and OpenGroupMenu does nothing.
    m_menuButtonCreated =
        m_menuButton.Create(skin, &m_context.groupMenu, menuAt.x(), menuAt.y(), menuSection.c_str(),
                            this, parent, WM_GROUP_MENU, false);
}

QImage CDisplayPanel::Compose(const QRect& r, int scale) {
    QImage image = BackgroundSurface(
        r.width(), r.height(), m_background != nullptr ? &m_background->ImageFor(scale) : nullptr,
        r.left(), r.top(), m_color, scale);
    m_menuButton.Draw(&image, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());

    CCalculator& calculator = m_calculator;
    std::string full;
    std::string digits;
    std::string exponent;
    calculator.GetDisplayTexts(&full, &digits, &exponent, true, m_regional);
    const int base = calculator.GetNumberBase();
    std::string leftStatus;
    std::string rightStatus;
    // In decimal the left status is the calculator's secondary text and the right one the angle
    // unit, blank for a unit outside 0 to 2. In another base the base's name stands on the left
    // and the right stays empty.
    if (base == 10) {
        calculator.GetSecondaryText(&leftStatus);
        const int unit = calculator.GetAngleUnit();
        rightStatus = unit >= 0 && unit <= 2 ? CCalculator::AngleUnitName(unit) : "";
    } else {
        leftStatus = CCalculator::BaseName(base);
    }
    m_text.Draw(&image, r, kRightStatusRight, m_statusTop, m_statusHeight, kStatusWeight,
                rightStatus);
    m_text.Draw(&image, r, kLeftStatusRight, m_statusTop, m_statusHeight, kStatusWeight,
                FitStatus(leftStatus));
    for (int i = 0; i < static_cast<int>(kMemoryRight.size()); ++i) {
        if (calculator.IsMemoryInUse(i)) {
            m_text.Draw(&image, r, kMemoryRight[i], m_statusTop, m_statusHeight, kStatusWeight,
                        "M" + std::to_string(i + 1));
        }
    }
    // The fit is worked out from the whole texts, not from r, so a partial repaint places the
    // number exactly where a full one would.
    const NumberFit fit = FitNumber(full, digits, exponent);
    if (!exponent.empty()) {
        m_text.Draw(&image, r, fit.digitsRight, fit.top, fit.height, m_text.weight, digits);
        m_text.Draw(&image, r, kNumberRight, fit.top, ExponentHeight(fit.height), m_text.weight,
                    exponent);
    } else {
        m_text.Draw(&image, r, kNumberRight, fit.top, fit.height, m_text.weight, full);
    }
    return image;
}

int CDisplayPanel::Measure(int height, const std::string& text) const {
    return m_context.skin.MeasureSkinText(height, m_text.weight, m_text.face.c_str(), text.c_str());
}

CDisplayPanel::NumberFit CDisplayPanel::FitNumber(const std::string& full,
                                                  const std::string& digits,
                                                  const std::string& exponent) const {
    // The skin's face when the number fits between its left column and the right edge; a
    // smaller one otherwise, on the same bottom line, so the leading digits are never lost.
    NumberFit fit;
    // Tries one pixel less each round and measures again, since the exponent's height and width
    // change with the number's.
    for (int height = m_text.height;; --height) {
        int left = 0;
        fit.height = height;
        if (!exponent.empty()) {
            const int exponentWidth = Measure(ExponentHeight(height), exponent);
            // The digits end at 193 unless a wide exponent pushes them left: an exponent 20 wide
            // leaves 207, so 193 holds, while one 50 wide moves the edge to 230 - 50 - 3 = 177.
            fit.digitsRight = std::min(kDigitsRight, kNumberRight - exponentWidth - kExponentGap);
            left = fit.digitsRight - Measure(height, digits);
        } else {
            left = kNumberRight - Measure(height, full);
        }
        // The second test ends the loop even when the text still does not fit, and at once if the
        // skin's own height is 9 or less.
        if (left >= m_numberLeft || height <= kSmallestNumberHeight) {
            break;
        }
    }
    // The height lost is added to the top. With a number top of 13 and a skin height of 30 shrunk
    // to 24, the top becomes 19 and the bottom stays at 43.
    fit.top = m_numberTop + (m_text.height - fit.height);
    return fit;
}

std::string CDisplayPanel::FitStatus(const std::string& status) const {
    // A long status (an expression being typed) keeps its end, where the typing happens.
    const int room = kLeftStatusRight - kStatusLeftMargin;
    if (Measure(m_statusHeight, status) <= room) {
        return status;
    }
    std::string tail = status;
    // The cut mark is measured together with the tail, so the joined text is what has to fit. If
    // nothing fits beside it, the tail runs empty and the mark alone is returned.
    while (!tail.empty() && Measure(m_statusHeight, kCutMark + tail) > room) {
        tail.erase(0, 1);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. After a first byte is removed,
        // the ones belonging to it go too, so a two-byte character disappears in one round.
        while (!tail.empty() && (static_cast<unsigned char>(tail[0]) & 0xC0) == 0x80) {
            tail.erase(0, 1);  // never half a character
        }
    }
    return kCutMark + tail;
}

void CDisplayPanel::paintEvent(QPaintEvent* event) {
    // Only the exposed rectangle is composed, at the screen's scale, and then copied to the same
    // place.
    const QRect r = event->rect();
    const QImage image = Compose(r, DeviceScale(this));
    QPainter painter(this);
    DrawComposed(&painter, r, image);
}

void CDisplayPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_menuButton.OnLButtonDown(p.x(), p.y());
    }
}

void CDisplayPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_menuButton.OnLButtonUp(p.x(), p.y());
        // A click on the read-out shows the stack (in reverse-Polish mode only).
        m_calculator.ShowStack();
    }
}

void CDisplayPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    m_menuButton.OnMouseMove(p.x(), p.y());
}

bool CDisplayPanel::event(QEvent* event) {
    // The tip helper sees each event first; what it does not handle takes the normal route,
    // including the mouse and paint handlers here.
    if (ShowMenuButtonTip(this, event, m_menuButton)) {
        return true;
    }
    return QWidget::event(event);
}

void CDisplayPanel::RefreshReadout() {
    update();
    // Without assistive technology nobody is told, and the words need not be made.
    if (!QAccessible::isActive()) {
        return;
    }
    // Compared as words, so a refresh that leaves the spoken text unchanged announces nothing.
    std::string spoken = SpokenReadout();
    if (spoken != m_spoken) {
        // The old text is moved out first because the notice needs both, and m_spoken already
        // holds the new one when the notice goes out.
        const std::string before = std::move(m_spoken);
        m_spoken = std::move(spoken);
        NotifyAccessibleTextChange(this, before, m_spoken);
    }
}

std::string CDisplayPanel::SpokenReadout() {
    CCalculator& calculator = m_calculator;
    std::string full;
    std::string digits;
    std::string exponent;
    // Same arguments as in Compose, so the number spoken is the number painted.
    calculator.GetDisplayTexts(&full, &digits, &exponent, true, m_regional);
    std::string spoken = exponent.empty() ? SpokenNumber(full, "") : SpokenNumber(digits, exponent);
    const int base = calculator.GetNumberBase();
    // The angle unit is spoken only in decimal; other bases use the spoken name of button type 10
    // with the base as its id. An empty name adds no comma.
    const std::string indicator =
        base == 10 ? SpokenAngleUnit(calculator.GetAngleUnit()) : SpokenButtonName(10, base);
    if (!indicator.empty()) {
        spoken += ", " + indicator;
    }
    for (int i = 0; i < static_cast<int>(kMemoryRight.size()); ++i) {
        if (calculator.IsMemoryInUse(i)) {
            // With memories 1 and 3 in use this adds ", memory 1, memory 3".
            spoken += ", memory " + std::to_string(i + 1);
        }
    }
    return spoken;
}

void CDisplayPanel::OpenGroupMenu() {
    if (m_menuButtonCreated) {
        m_menuButton.Press();
    }
}

int CDisplayPanel::AccessibleItemCount() {
    return m_menuButtonCreated ? 1 : 0;
}

// The index is ignored because the menu button is the only item this panel can have.
IAccessibleItems::Item CDisplayPanel::AccessibleItem(int) {
    return MenuButtonItem(m_menuButton);
}

void CDisplayPanel::PressAccessibleItem(int) {
    OpenGroupMenu();
}
