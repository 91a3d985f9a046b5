/*
 * Draws a skin into PNG files so it can be looked at without the application. WriteTo drives the
 * work: it renders windows with very long numbers, one window for each button group but the
 * keypad's, three views and the menu, saves each picture and gathers all but the long-number ones
 * on a sheet. A window starts as a copy of the skin's background picture, and display, buttons and
 * keypad are painted over it in turn. Positions are window pixels, while MaskedCopy counts real
 * picture pixels, so its caller multiplies by the scale. The model must be loaded, because groups,
 * layouts and sections are looked up by name and used directly.
 */
#include "skins/skin_preview.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "skins/window_geometry.h"

namespace {

// dest XOR face, AND mask, XOR face: the face where the mask is black, the dest where white.
void MaskedCopy(QImage* target, QPoint at, const QImage& source, QRect cell, QPoint maskShift) {
    // Rows and columns outside the target are skipped, so a button may hang over its edge. The
    // source has no such test: the cell and the cell moved by maskShift must both lie inside it.
    for (int y = 0; y < cell.height(); ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= target->height()) {
            continue;
        }
        // Pixels are read and written as 32-bit values, so both images need a 32-bit format. Scan
        // lines know nothing of the device pixel ratio, hence real pixels in all arguments.
        QRgb* dst = reinterpret_cast<QRgb*>(target->scanLine(ty));
        const QRgb* face = reinterpret_cast<const QRgb*>(source.constScanLine(cell.y() + y));
        const QRgb* mask =
            reinterpret_cast<const QRgb*>(source.constScanLine(cell.y() + maskShift.y() + y));
        for (int x = 0; x < cell.width(); ++x) {
            const int tx = at.x() + x;
            if (tx < 0 || tx >= target->width()) {
                continue;
            }
            const QRgb f = face[cell.x() + x];
            const QRgb m = mask[cell.x() + maskShift.x() + x];
            // Worked on one channel with target 0x50 and face 0x20: mask 0x00 gives (0x70 & 0x00)
            // ^ 0x20 = 0x20, the face, and mask 0xFF gives 0x70 ^ 0x20 = 0x50, the target. The top
            // byte is then forced to opaque, whatever the sources held there.
            dst[tx] = 0xFF000000u | ((((dst[tx] ^ f) & m) ^ f) & 0x00FFFFFFu);
        }
    }
}

}  // namespace

// What one window's display shows. A sample with an exponent is drawn from digits and exponent and
// its full text is ignored; without one only full is drawn.
struct SkinPreview::Sample {
    QString leftStatus;
    QString angle;
    QStringList memories;  // "M1".."M5" that are in use
    QString full;
    QString digits;
    QString exponent;
    bool menuPressed;
};

// The first entry with exactly this key wins. The default stands in for a missing section or key,
// not for a key whose value is empty.
QString SkinPreview::SkinValue(const QString& section, const QString& key,
                               const QString& def) const {
    if (const DescFile::Section* found = m_skin.FindSkinSection(section)) {
        for (const DescFile::Entry& entry : found->entries) {
            if (entry.key == key) {
                return entry.value;
            }
        }
    }
    return def;
}

// Expects "r,g,b" in numbers. A missing key and a value that does not parse both end up black, so
// callers need no check of their own.
QColor SkinPreview::SkinColor(const QString& section, const QString& key) const {
    int rgb[3];
    if (!ParseIntList(SkinValue(section, key, QStringLiteral("0,0,0")), 3, rgb)) {
        return Qt::black;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// The conversion gives the 32-bit pixels MaskedCopy writes. QImage copies itself on the first
// change, so painting on the result leaves the shared picture map as it was. A name not in the map
// gives a null image.
QImage SkinPreview::Picture(const QString& name) const {
    QImage picture = m_pictures[name].convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(m_scale);
    return picture;
}

// The pixels are uninitialised, so the caller has to fill the surface before drawing on it.
QImage SkinPreview::Surface(int w, int h) const {
    QImage surface(w * m_scale, h * m_scale, QImage::Format_RGB32);
    surface.setDevicePixelRatio(m_scale);
    return surface;
}

QFont SkinPreview::TextFont(int height, int weight, const QString& face) const {
    // A cell height, as the application asks for it: the size whose ascent and descent
    // together come nearest to it.
    QFont font(face);
    // Only two weights are told apart: 400 gives the normal face and 700 the bold one, with the
    // border at 600.
    font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    QFont probe = font;
    probe.setPixelSize(100);
    const QFontMetricsF probeMetrics(probe);
    const double cellPerEm = (probeMetrics.ascent() + probeMetrics.descent()) / 100.0;
    // The probe at 100 pixels gives the ratio of cell to font size. With ascent and descent of 120
    // together the ratio is 1.2, and a cell of 12 asks for a 10-pixel font. The lower bound of 1
    // is there because Qt rejects a pixel size of zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height / cellPerEm))));
    return font;
}

// Measures with the very font DrawText builds from the same arguments, so a width found here is
// the width drawn later.
int SkinPreview::TextWidth(int height, int weight, const QString& face, const QString& text) const {
    return QFontMetrics(TextFont(height, weight, face)).horizontalAdvance(text);
}

void SkinPreview::DrawText(QImage* target, int x, int y, int height, int weight,
                           const QString& face, const QColor& color, const QString& text,
                           int align) const {
    const QFont font = TextFont(height, weight, face);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    // For a text 40 wide at x = 230, align 0 starts at 230, align 1 at 210 and align 2 at 190.
    const int left = align == 0 ? x : align == 1 ? x - width / 2 : x - width;
    QPainter painter(target);
    painter.setFont(font);
    painter.setPen(color);
    // y names the top of the text cell, but QPainter places text by its baseline, so the ascent is
    // added.
    painter.drawText(QPoint(left, y + metrics.ascent()), text);
}

// Paints the face first and the label over it, each through its own mask. An unknown button name
// draws nothing.
void SkinPreview::DrawButton(QImage* target, QPoint at, const QString& section, bool small,
                             bool pressed) const {
    const ButtonDef* button = m_skin.FindButton(section);
    if (button == nullptr) {
        return;
    }
    const QSize cell = small ? m_skin.smallCell : m_skin.largeCell;
    const QSize label = small ? m_skin.smallLabel : m_skin.largeLabel;
    const QPoint offset = small ? m_skin.smallLabelOffset : m_skin.largeLabelOffset;
    // Looking up a const QMap returns the image by value; the const reference keeps that copy
    // alive to the end of the method.
    const QImage& keys = m_pictures[small ? m_skin.keysSmall : m_skin.keysLarge];
    const QImage& labels = m_pictures[m_skin.LabelFile(small, button->strip)];
    const int s = m_scale;
    const int w = cell.width() * s;
    const int h = cell.height() * s;
    // The keys picture has a row for each style and three columns: released face, pressed face and
    // one mask for both. The mask is in column two, so it is 2 * w away from the released face but
    // only w away from the pressed one.
    MaskedCopy(target, at * s, keys, QRect(pressed ? w : 0, button->style * h, w, h),
               QPoint(pressed ? w : 2 * w, 0));
    const int column = button->column;
    const int fw = label.width() * s;
    const int fh = label.height() * s;
    // Labels stand in one row with their masks directly below, hence the shift by fh. A pressed
    // button moves its label down by one window pixel, which the scale turns into two real pixels
    // at double size.
    MaskedCopy(target, (at + offset + QPoint(0, pressed ? 1 : 0)) * s, labels,
               QRect(column * fw, 0, fw, fh), QPoint(0, fh));
}

void SkinPreview::DrawPanel(QImage* target, QPoint origin, const QString& groupName,
                            int pressedIndex) const {
    const GroupDef* group = m_skin.FindGroup(groupName);
    const LocationDef* location = m_skin.FindLocation(group->location);
    // The same rule SkinWriter::CheckPlacement measures by: 12 or more positions mean small cells,
    // except on the keypad, which stays large.
    const bool small = groupName != QLatin1String("Main") && location->points.size() >= 12;
    // Position i belongs to button i, so the group needs at least as many buttons as its layout
    // has points. A pressedIndex of -1 matches no position and leaves all released.
    for (int i = 0; i < location->points.size(); ++i) {
        DrawButton(target, origin + location->points[i], group->buttons[i], small,
                   i == pressedIndex);
    }
}

void SkinPreview::DrawMenuButtons(QImage* target, const QString& section) const {
    const DescFile::Section* found = m_skin.FindSkinSection(section);
    for (const DescFile::Entry& entry : found->entries) {
        if (!entry.key.endsWith(QLatin1String("Location"))) {
            continue;
        }
        int p[2];
        ParseIntList(entry.value, 2, p);
        // A button is described by two keys, and dropping the 8 letters of "Location" leads from
        // one to the other: "BtnMenuLocation" holds the position, "BtnMenu" the button's name.
        const QString button = SkinValue(section, entry.key.left(entry.key.size() - 8), {});
        DrawButton(target, QPoint(p[0], p[1]), button, false, false);
    }
}

// Draws the status line, then the number. All texts are right-aligned to fixed edges, so the
// number grows to the left and only its left end has to be tested against NumberLeft.
void SkinPreview::DrawDisplay(QImage* window, const QString& leftStatus, const QString& angle,
                              const QStringList& memories, const QString& full,
                              const QString& digits, const QString& exponent) const {
    const QString display = QStringLiteral("Display");
    const QString face = SkinValue(display, QStringLiteral("TextFont"), QStringLiteral("Tahoma"));
    const QColor color = SkinColor(display, QStringLiteral("TextColor"));
    const int skinHeight =
        SkinValue(display, QStringLiteral("TextHeight"), QStringLiteral("20")).toInt();
    const int weight =
        SkinValue(display, QStringLiteral("TextWeight"), QStringLiteral("700")).toInt();
    const int statusTop =
        SkinValue(display, QStringLiteral("StatusTop"), QStringLiteral("6")).toInt();
    const int statusHeight =
        SkinValue(display, QStringLiteral("StatusHeight"), QStringLiteral("12")).toInt();
    const int numberTop =
        SkinValue(display, QStringLiteral("NumberTop"), QStringLiteral("13")).toInt();
    const int numberLeft =
        SkinValue(display, QStringLiteral("NumberLeft"), QStringLiteral("0")).toInt();
    DrawText(window, 75, statusTop, statusHeight, 400, face, color, leftStatus, 2);
    DrawText(window, 110, statusTop, statusHeight, 400, face, color, angle, 2);
    // Each memory has a fixed place, so M3 ends at 191 whether or not M1 and M2 are shown.
    const int memoryRight[] = {151, 171, 191, 211, 231};
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("M%1").arg(i + 1);
        if (memories.contains(name)) {
            DrawText(window, memoryRight[i], statusTop, statusHeight, 400, face, color, name, 2);
        }
    }
    // As the application does: a smaller face, on the same bottom line, for a long number.
    int height = skinHeight;
    int digitsRight = 193;
    // Shrinks the number a pixel at a time until its left end clears NumberLeft. Height 9 ends the
    // search even if the text is still too wide, so the loop cannot run on.
    for (;; --height) {
        int left = 0;
        if (exponent.isEmpty()) {
            left = 230 - TextWidth(height, weight, face, full);
        } else {
            // The exponent is six pixels lower than the digits, but not below 11 unless the digits
            // are: height 20 gives 14, height 15 gives 11 and height 10 gives 10. The drawing call
            // below repeats this formula and must stay equal to it.
            const int exponentHeight = std::max(height - 6, std::min(height, 11));
            // The digits end at 193 unless the exponent needs more room. An exponent 40 wide moves
            // that edge to 230 - 40 - 3 = 187, which keeps a gap of three pixels.
            digitsRight =
                std::min(193, 230 - TextWidth(exponentHeight, weight, face, exponent) - 3);
            left = digitsRight - TextWidth(height, weight, face, digits);
        }
        if (left >= numberLeft || height <= 9) {
            break;
        }
    }
    // Keeps the bottom of the cell in place. With NumberTop 13 and TextHeight 20 a number shrunk
    // to 16 starts at 17, and both end at 33.
    const int top = numberTop + skinHeight - height;
    if (exponent.isEmpty()) {
        DrawText(window, 230, top, height, weight, face, color, full, 2);
    } else {
        DrawText(window, digitsRight, top, height, weight, face, color, digits, 2);
        // The smaller exponent gets the same top as the digits, so it stands raised beside them.
        DrawText(window, 230, top, std::max(height - 6, std::min(height, 11)), weight, face, color,
                 exponent, 2);
    }
}

QImage SkinPreview::LongText(const QString& full, const QString& digits, const QString& exponent,
                             const QString& leftStatus) const {
    QImage window = Picture(SkinValue(QStringLiteral("Init"), QStringLiteral("Background"), {}));
    DrawMenuButtons(&window, QStringLiteral("Display"));
    // The angle unit gives way to a left status: with "BIN" given, no "DEG" is drawn.
    DrawDisplay(&window, leftStatus, leftStatus.isEmpty() ? QStringLiteral("DEG") : QString(),
                {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"),
                 QStringLiteral("M4"), QStringLiteral("M5")},
                full, digits, exponent);
    DrawPanel(&window, QPoint(0, 54), QStringLiteral("Default"), -1);
    DrawPanel(&window, QPoint(0, 134), QStringLiteral("Main"), -1);
    return window;
}

// Paints one group in the band above the keypad, with a sample on the display. The order matters,
// since each step covers what is already there.
QImage SkinPreview::Window(const QString& group, bool pressed, const Sample& sample) const {
    QImage window = Picture(SkinValue(QStringLiteral("Init"), QStringLiteral("Background"), {}));
    const QString display = QStringLiteral("Display");
    DrawMenuButtons(&window, display);
    DrawDisplay(&window, sample.leftStatus, sample.angle, sample.memories, sample.full,
                sample.digits, sample.exponent);
    if (sample.menuPressed) {
        int p[2];
        ParseIntList(SkinValue(display, QStringLiteral("BtnMenuLocation"), {}), 2, p);
        // DrawMenuButtons has already painted this button released. The pressed face uses the same
        // mask, so it replaces the released one pixel for pixel.
        DrawButton(&window, QPoint(p[0], p[1]), SkinValue(display, QStringLiteral("BtnMenu"), {}),
                   false, true);
    }
    DrawPanel(&window, QPoint(0, 54), group, pressed ? 0 : -1);
    // A pressed window shows one key down in each panel: the group's first and the keypad's
    // seventeenth, index 16.
    DrawPanel(&window, QPoint(0, 134), QStringLiteral("Main"), pressed ? 16 : -1);
    return window;
}

// Builds a view in layers: the skin's background, the view's own picture from the top-left corner,
// buttons, texts and last the keypad. Captions move with CaptionShift and values with ValueShift,
// so a skin can adjust the two separately.
QImage SkinPreview::View(const QString& view, const QString& backgroundKey) const {
    QImage window = Picture(SkinValue(QStringLiteral("Init"), QStringLiteral("Background"), {}));
    const QImage background = Picture(SkinValue(QStringLiteral("Init"), backgroundKey, {}));
    // The temporary painter ends with this statement. It has to, because the steps below open
    // their own painters on the window or write its pixels directly.
    QPainter(&window).drawImage(0, 0, background);
    DrawMenuButtons(&window, view);
    const QString face = SkinValue(view, QStringLiteral("TextFont"), QStringLiteral("Tahoma"));
    const QColor color = SkinColor(view, QStringLiteral("TextColor"));
    const int height = SkinValue(view, QStringLiteral("TextHeight"), QStringLiteral("20")).toInt();
    const int weight = SkinValue(view, QStringLiteral("TextWeight"), QStringLiteral("700")).toInt();
    const int c = SkinValue(view, QStringLiteral("CaptionShift"), QStringLiteral("0")).toInt();
    const int v = SkinValue(view, QStringLiteral("ValueShift"), QStringLiteral("0")).toInt();
    auto row = [&](int top, const QString& unit, const QString& value) {
        DrawText(&window, 230, top + 1 + c, 12, 400, face, color, unit, 2);
        DrawText(&window, 230, top + 8 + v, height, weight, face, color, value, 2);
    };
    // The figures fit together: 15 % of $115.00 is $17.25, and $132.25 shared by two is $66.125,
    // shown as $66.13.
    if (view == QLatin1String("TipCalculator")) {
        DrawText(&window, 230, 5 + c, 12, 400, face, color, QStringLiteral("Bill Amount"), 2);
        DrawText(&window, 230, 13 + v, height, weight, face, color, QStringLiteral("$115.00"), 2);
        DrawText(&window, 109, 54 + c, 12, 400, face, color, QStringLiteral("Tip Percent"), 2);
        DrawText(&window, 111, 62 + v, height, weight, face, color, QStringLiteral("15 %"), 2);
        DrawText(&window, 230, 54 + c, 12, 400, face, color, QStringLiteral("# of People"), 2);
        DrawText(&window, 230, 62 + v, height, weight, face, color, QStringLiteral("2"), 2);
        DrawText(&window, 109, 94 + c, 12, 400, face, color, QStringLiteral("Tip Amount"), 2);
        DrawText(&window, 111, 102 + v, height, weight, face, color, QStringLiteral("$17.25"), 2);
        DrawText(&window, 230, 94 + c, 12, 400, face, color, QStringLiteral("Total Per Person"), 2);
        DrawText(&window, 230, 102 + v, height, weight, face, color, QStringLiteral("$66.13"), 2);
    } else {
        const QString marker = m_skin.Resolve(
            SkinValue(QStringLiteral("Init"), QStringLiteral("ConvMarkerImage"), {}));
        // The marker lies under the bottom row's texts, so it is painted before them.
        QPainter(&window).drawImage(kBottomRow.topLeft(), Picture(marker));
        if (view == QLatin1String("UnitConverter")) {
            DrawText(&window, 231, 10, height, weight, face, color, QStringLiteral("Distance"), 2);
            // The widest input the row takes, 14 digits beside an exponent, and what it is in
            // kilometres, so the picture also serves as the software centre's screenshot.
            DrawText(&window, 230, kTopRow.top() + 1 + c, 12, 400, face, color,
                     QStringLiteral("mi"), 2);
            // The digits end at 193 and the exponent, six pixels smaller, at 230, the same edges
            // DrawDisplay starts from.
            DrawText(&window, 193, kTopRow.top() + 8 + v, height, weight, face, color,
                     QStringLiteral("-1.23456789012"), 2);
            DrawText(&window, 230, kTopRow.top() + 8 + v, height - 6, weight, face, color,
                     QStringLiteral("e+25"), 2);
            DrawText(&window, 230, kBottomRow.top() + 1 + c, 12, 400, face, color,
                     QStringLiteral("km"), 2);
            DrawText(&window, 193, kBottomRow.top() + 8 + v, height, weight, face, color,
                     QStringLiteral("-1.98684442656"), 2);
            DrawText(&window, 230, kBottomRow.top() + 8 + v, height - 6, weight, face, color,
                     QStringLiteral("e+25"), 2);
        } else {
            row(kTopRow.top(), QStringLiteral("USD"), QStringLiteral("$100.00"));
            row(kBottomRow.top(), QStringLiteral("EUR"), QStringLiteral("\u20AC91.84"));
        }
    }
    DrawPanel(&window, QPoint(0, 134), QStringLiteral("Main"), -1);
    return window;
}

// Paints the group menu entry by entry from the keys of the MenuButton extras. That section must
// exist, because value() reads through the pointer directly.
QImage SkinPreview::Menu() const {
    const DescFile::Section* extras = nullptr;
    for (const DescFile::Section& section : m_skin.buttonExtras) {
        if (section.name == QLatin1String("MenuButton")) {
            extras = &section;
        }
    }
    // An absent key gives an empty string, which toInt() turns into 0.
    auto value = [extras](const char* key) {
        for (const DescFile::Entry& entry : extras->entries) {
            if (entry.key == QLatin1String(key)) {
                return entry.value;
            }
        }
        return QString();
    };
    const QImage background = Picture(value("Background"));
    // QImage::height() counts real pixels, so the scale is divided out. The result is the step of
    // the tiling loop below and must be above zero for that loop to advance.
    const int backgroundHeight = background.height() / m_scale;
    auto colour = [&value](const char* key, const QColor& fallback) {
        int c[3] = {0, 0, 0};
        // The fallback is used when the key does not hold three numbers, so a skin may leave these
        // colours out.
        return ParseIntList(value(key), 3, c) ? QColor(c[0], c[1], c[2]) : fallback;
    };
    const QColor highlight = colour("HighlightColor", QColor(0, 0, 156));
    const QColor highlightText = colour("HighlightTextColor", Qt::white);
    const QColor separator = colour("SeparatorColor", Qt::black);
    const int width = value("MenuItemWidth").toInt() - 3;
    const int itemHeight = value("MenuItemHeight").toInt();
    int rgb[3] = {0, 0, 0};
    ParseIntList(value("TextColor"), 3, rgb);
    const QColor textColor(rgb[0], rgb[1], rgb[2]);
    const QStringList entries = {QStringLiteral("Default"),
                                 QStringLiteral("Algebra"),
                                 QStringLiteral("Trigonometry 1"),
                                 QStringLiteral("Trigonometry 2"),
                                 QStringLiteral("Tip Calculator"),
                                 QStringLiteral("Memory"),
                                 QStringLiteral("Unit Converter"),
                                 QStringLiteral("Currency Converter"),
                                 QStringLiteral("Custom 1"),
                                 QString(),
                                 QStringLiteral("Options..."),
                                 QStringLiteral("Help"),
                                 QString(),
                                 QStringLiteral("Exit")};
    // The height is summed before the surface is made. An empty entry is a separator of 5 pixels:
    // with items of 20, twelve texts and two separators make 250, and the frame brings it to 252.
    int total = 0;
    for (const QString& entry : entries) {
        total += entry.isEmpty() ? 5 : itemHeight;
    }
    // The platform's menu frame: one pixel around the entries.
    QImage menu = Surface(width + 2, total + 2);
    menu.fill(QColor(120, 120, 120));
    int top = 1;
    for (int i = 0; i < entries.size(); ++i) {
        const int h = entries[i].isEmpty() ? 5 : itemHeight;
        // One entry, "Trigonometry 1", is shown as if the pointer were on it, so the highlight
        // colours can be judged too.
        const bool highlighted = i == 2;
        QPainter painter(&menu);
        if (highlighted) {
            painter.fillRect(QRect(1, top, width, h), highlight);
        } else {
            // Tiles the background downwards and cuts the last piece: an item of 20 over a picture
            // of 8 gets strips of 8, 8 and 4. The source rectangle is in real pixels, the target
            // point in window pixels.
            for (int y = 0; y < h; y += backgroundHeight) {
                painter.drawImage(
                    QPoint(1, top + y), background,
                    QRect(0, 0, width * m_scale, std::min(backgroundHeight, h - y) * m_scale));
            }
        }
        // An image takes one painter at a time, and both branches below open another on the menu.
        painter.end();
        if (entries[i].isEmpty()) {
            // The line takes the middle one of the separator's 5 pixels and stays 4 away from
            // either side.
            QPainter(&menu).fillRect(QRect(1 + 4, top + 2, width - 8, 1), separator);
        } else {
            const int textHeight = value("TextHeight").toInt();
            DrawText(&menu, 1 + 20, top + (h - textHeight) / 2, textHeight,
                     value("TextWeight").toInt(), value("TextFont"),
                     highlighted ? highlightText : textColor, entries[i], 0);
            // Only the first entry is ticked, as the group in use. Each dark pixel becomes a
            // square of one window pixel, so the mark doubles at scale 2; a null image has no rows
            // and draws nothing.
            if (i == 0) {
                // The check mark's black pixels show; its white ones leave the entry alone.
                for (int y = 0; y < m_checkMark.height(); ++y) {
                    for (int x = 0; x < m_checkMark.width(); ++x) {
                        if (qGray(m_checkMark.pixel(x, y)) < 128) {
                            QPainter(&menu).fillRect(QRect(1 + 5 + x, top + (h - 10) / 2 + y, 1, 1),
                                                     Qt::black);
                        }
                    }
                }
            }
        }
        top += h;
    }
    return menu;
}

// Saves the pictures one by one and stops at the first failure with *error set. Pictures saved up
// to then stay in the folder.
bool SkinPreview::WriteTo(const QString& folder, QString* error) const {
    const QDir dir(folder);
    if (!QDir().mkpath(folder)) {
        *error = folder + QStringLiteral(": cannot be created");
        return false;
    }
    // Four displays that differ in kind: a short number, a long one with all memories and the menu
    // button down, a hexadecimal one without an angle unit, and one with an exponent.
    const Sample samples[] = {
        {QStringLiteral("+"),
         QStringLiteral("DEG"),
         {QStringLiteral("M1"), QStringLiteral("M3")},
         QStringLiteral("1,234.5678"),
         {},
         {},
         false},
        {QString(),
         QStringLiteral("RAD"),
         {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("M4"),
          QStringLiteral("M5")},
         QStringLiteral("-0.33333333333333333"),
         {},
         {},
         true},
        {QStringLiteral("HEX"), QString(), {}, QStringLiteral("7FFFFFFF"), {}, {}, false},
        {QStringLiteral("\u00D7"),
         QStringLiteral("GRAD"),
         {QStringLiteral("M2")},
         {},
         QStringLiteral("6.02214199"),
         QStringLiteral("e+23"),
         false},
    };
    // The double-size previews sit beside the others, named as the pictures are.
    const QString suffix = m_scale > 1 ? QStringLiteral("@2x") : QString();
    auto save = [&](const QImage& image, const QString& name) {
        if (!image.save(dir.filePath(name + suffix + QStringLiteral(".png")))) {
            *error = folder + QStringLiteral(": preview cannot be written");
            return false;
        }
        return true;
    };
    // The longest texts the display shows, with every indicator on.
    struct Long {
        const char* name;
        QString full, digits, exponent, status;
    };
    const Long longs[] = {
        {"long_digits", QStringLiteral("12,345,678,901,234,567,890"), {}, {}, {}},
        {"long_binary", QStringLiteral("11111111111111111111"), {}, {}, QStringLiteral("BIN")},
        {"long_exponent", {}, QStringLiteral("-1.2345678901234567"), QStringLiteral("e-123"), {}},
        {"long_error", QStringLiteral("syntax error"), {}, {}, {}},
    };
    for (const Long& text : longs) {
        if (!save(LongText(text.full, text.digits, text.exponent, text.status),
                  QLatin1String(text.name))) {
            return false;
        }
    }
    QList<QImage> sheet;
    int index = 0;
    // The keypad's group is skipped because each window shows it anyway. Samples are dealt out in
    // turn, so the fifth group gets the first again, and only the first window has pressed keys.
    for (const GroupDef& group : m_skin.groups) {
        if (group.section == QLatin1String("Main")) {
            continue;
        }
        const QImage window = Window(group.section, index == 0, samples[index % 4]);
        ++index;
        sheet.append(window);
        if (!save(window, QStringLiteral("group_%1").arg(group.section))) {
            return false;
        }
    }
    const QPair<QString, QString> views[] = {
        {QStringLiteral("UnitConverter"), QStringLiteral("ConvBackground")},
        {QStringLiteral("Currency"), QStringLiteral("CurrencyBackground")},
        {QStringLiteral("TipCalculator"), QStringLiteral("TipCalcBackground")}};
    for (const auto& view : views) {
        const QImage image = View(view.first, view.second);
        sheet.append(image);
        if (!save(image, QStringLiteral("view_%1").arg(view.first))) {
            return false;
        }
    }
    const QImage menu = Menu();
    if (!save(menu, QStringLiteral("menu"))) {
        return false;
    }

    // Everything side by side, five windows a row, the menu last.
    const int columns = 5;
    const int gap = 8;
    // Rounds up, with one more place for the menu: 14 windows give (14 + 1 + 4) / 5 = 3 rows.
    const int rows = static_cast<int>((sheet.size() + 1 + columns - 1) / columns);
    QImage all = Surface(columns * (240 + gap) + gap, rows * (296 + gap) + gap);
    all.fill(QColor(128, 128, 128));
    QPainter painter(&all);
    for (int i = 0; i < sheet.size(); ++i) {
        // Places are 240 by 296 window pixels with a gap of 8. Window 7 falls in column 2 of row
        // 1, at x = 8 + 2 * 248 = 504 and y = 8 + 304 = 312.
        painter.drawImage(gap + (i % columns) * (240 + gap), gap + (i / columns) * (296 + gap),
                          sheet[i]);
    }
    const int last = static_cast<int>(sheet.size());
    painter.drawImage(gap + (last % columns) * (240 + gap), gap + (last / columns) * (296 + gap),
                      menu);
    // The painter must let go of the sheet before the image is saved.
    painter.end();
    return save(all, QStringLiteral("sheet"));
}
