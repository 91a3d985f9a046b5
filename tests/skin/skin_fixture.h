/*
 * Builds a complete skin in memory, as two INI texts and a list of pictures, and saves it below a
 * folder the caller names. The FixtureSkin constructor fills in a full skin; a test then changes
 * or removes entries and pictures and calls Write, which saves the state of that moment. The pixel
 * functions feed the picture builders and are open to tests as well, so drawn and expected colours
 * come from one formula. Two receivers complete the set: one stores message box texts, the other
 * the application messages sent to a window, both in order of arrival.
 */
#pragma once

// A small skin written into a temporary application folder, for the widget tests, the skin
// benchmark and the picture writer. Every picture is drawn here so that a test can tell from a
// pixel where it came from:
//   background.png  240 x 296, pixel (x, y) = (x, y mod 256, 100 below row 256 else 150)
//   buttons.png     cells 40 x 24 (large); style row r: released face, pressed face, mask
//   labels.png      cells 20 x 10 (large); column c: label above its mask
//   buttons_small.png / labels_small.png  the same with cells 30 x 18 and 16 x 8
//   menu.png        120 x 40, pixel (x, y) = (10, 20 + y, 30)
// A face mask is white in the cell's top-left 4 x 4 corner (the background shows there) and
// black elsewhere; a label mask is black in a block inside the cell and white around it.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/app_folder.h"
#include "platform/app_message.h"
#include "engine/message_box.h"

namespace skin_fixture {

// An INI text built section by section, in order.
class IniText {
public:
    // An existing key keeps its place and gets the new value; a new key goes to the end of its
    // section. A section that does not exist yet is created by the lookup.
    void Set(const std::string& section, const std::string& key, const std::string& value) {
        auto& entries = Section(section);
        for (auto& entry : entries) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        entries.emplace_back(key, value);
    }
    // The section itself stays, even when its last key goes. Because the lookup creates a missing
    // section, removing a key from an unknown one leaves an empty section header in the text.
    void Remove(const std::string& section, const std::string& key) {
        auto& entries = Section(section);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e.first == key; }),
                      entries.end());
    }
    // Drops the header together with its keys, unlike removing the keys one by one.
    void RemoveSection(const std::string& section) {
        m_sections.erase(std::remove_if(m_sections.begin(), m_sections.end(),
                                        [&](const auto& s) { return s.first == section; }),
                         m_sections.end());
    }
    // Lines end in CR LF and a blank line closes each section. Names and values are copied without
    // escaping, so a line break inside a value would start a new INI line.
    std::string Text() const {
        std::string text;
        for (const auto& section : m_sections) {
            text += "[" + section.first + "]\r\n";
            for (const auto& entry : section.second) {
                text += entry.first + "=" + entry.second + "\r\n";
            }
            text += "\r\n";
        }
        return text;
    }

private:
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Finds the section or appends an empty one. The reference points into m_sections and may
    // dangle once another section is added or removed, so callers use it at once and do not keep
    // it.
    Entries& Section(const std::string& name) {
        for (auto& section : m_sections) {
            if (section.first == name) {
                return section.second;
            }
        }
        m_sections.emplace_back(name, Entries());
        return m_sections.back().second;
    }
    // A vector of pairs rather than a map, so that the text keeps the order of insertion. Section
    // and Set search before they append, which keeps names and keys unique.
    std::vector<std::pair<std::string, Entries>> m_sections;
};

// Pixel sizes of one button cell and one label cell, which belong together as one skin size.
struct CellSize {
    int buttonW;
    int buttonH;
    int labelW;
    int labelH;
};
constexpr CellSize kLarge = {40, 24, 20, 10};
constexpr CellSize kSmall = {30, 18, 16, 8};
// The offsets centre a label cell in its button cell: (40 - 20) / 2 = 10 and (24 - 10) / 2 = 7 for
// the large size, (30 - 16) / 2 = 7 and (18 - 8) / 2 = 5 for the small one. They must follow any
// change of the cell sizes.
constexpr int kLargeOffsetX = 10;
constexpr int kLargeOffsetY = 7;
constexpr int kSmallOffsetX = 7;
constexpr int kSmallOffsetY = 5;
// Also the row count of the table in FacePixel: a larger value needs more colours there, since
// rows without an initialiser read as zero.
constexpr int kStyles = 2;
constexpr int kLabelColumns = 4;

// Blue tells apart rows whose green is the same: (5, 4) gives (5, 4, 100) and (5, 260) gives (5,
// 4, 150).
inline QRgb BackgroundPixel(int x, int y) {
    return qRgb(x & 0xFF, y & 0xFF, y < 256 ? 100 : 150);
}
// Faces: released and pressed colours of each style row.
inline QRgb FacePixel(int style, bool pressed) {
    static const QRgb faces[kStyles][2] = {{qRgb(200, 0, 0), qRgb(0, 200, 0)},
                                           {qRgb(0, 0, 200), qRgb(200, 200, 0)}};
    // The remainder maps larger styles back onto the table, so style 3 uses row 1. A negative
    // style would stay negative and index before the table.
    return faces[style % kStyles][pressed ? 1 : 0];
}
// Red names the column: 40, 90, 140, 190. Column 4 would still fit with 240, but column 5 would
// give 290, which qRgb cuts to 34.
inline QRgb LabelPixel(int column) {
    return qRgb(40 + 50 * column, 255, 255);
}
// Coordinates count from the cell's own corner. The clear square does not scale, so it is 4 x 4 in
// both sizes.
inline bool FaceMaskClear(int x, int y) {
    return x < 4 && y < 4;
}
// The label's opaque block inside its cell.
inline bool LabelOpaque(int x, int y, const CellSize& size) {
    // A margin of two pixels on each side: x 2..17 and y 2..7 in a large cell, x 2..13 and y 2..5
    // in a small one.
    return x >= 2 && x < size.labelW - 2 && y >= 2 && y < size.labelH - 2;
}

inline QImage BackgroundPicture() {
    QImage image(240, 296, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, BackgroundPixel(x, y));
        }
    }
    return image;
}

// Three cells across and one row per style: 120 x 48 for the large size, 90 x 36 for the small
// one.
inline QImage ButtonPicture(const CellSize& size) {
    QImage image(3 * size.buttonW, kStyles * size.buttonH, QImage::Format_RGB32);
    for (int style = 0; style < kStyles; ++style) {
        for (int y = 0; y < size.buttonH; ++y) {
            for (int x = 0; x < size.buttonW; ++x) {
                const int row = style * size.buttonH + y;
                image.setPixel(x, row, FacePixel(style, false));
                image.setPixel(size.buttonW + x, row, FacePixel(style, true));
                // The mask is repeated in each style row, so all three cells of a style lie at the
                // same height.
                image.setPixel(2 * size.buttonW + x, row,
                               FaceMaskClear(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            }
        }
    }
    return image;
}

// Two cells high and four across: 80 x 20 for the large size, 64 x 16 for the small one.
inline QImage LabelPicture(const CellSize& size) {
    QImage image(kLabelColumns * size.labelW, 2 * size.labelH, QImage::Format_RGB32);
    for (int column = 0; column < kLabelColumns; ++column) {
        for (int y = 0; y < size.labelH; ++y) {
            for (int x = 0; x < size.labelW; ++x) {
                const int px = column * size.labelW + x;
                image.setPixel(px, y, LabelPixel(column));
                // The colour above fills its cell to the edges; the label's shape is in this mask
                // alone, labelH rows further down.
                image.setPixel(px, size.labelH + y,
                               LabelOpaque(x, y, size) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
    }
    return image;
}

// Green runs from 20 to 59 down the 40 rows, so a single pixel shows which picture row was drawn
// and where the picture starts over.
inline QImage MenuPicture() {
    QImage image(120, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(10, 20 + y, 30));
        }
    }
    return image;
}

inline QImage PlainPicture(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Keypad: 20 buttons K0..K19 in a 5 x 4 grid. Group "Default": 11 large buttons; "Algebra": 12
// (small). Button section Kn: type n / 10, identifier n, style n mod 2, label column n mod 4.
struct FixtureSkin {
    // Saved as Skins/<name>.ini, beside the skin's folder.
    IniText skinFile;
    // Saved as Button.ini in the skin's folder, whatever the "Button" key of "Init" says.
    IniText buttonFile;
    // These come last in Write, so an entry named like a picture or like Button.ini replaces that
    // file.
    std::vector<std::pair<std::string, QByteArray>> rawFiles;  // written as they are
    std::vector<std::pair<std::string, QImage>> pictures;
    std::string name = "test";

    static std::string Coord(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    FixtureSkin() {
        skinFile.Set("Init", "Button", "Button.ini");
        skinFile.Set("Init", "Background", "background.png");
        skinFile.Set("Init", "ConvBackground", "conv.png");
        skinFile.Set("Init", "CurrencyBackground", "currency.png");
        skinFile.Set("Init", "TipCalcBackground", "tip.png");

        // A group names its location section, and button and position are paired by number.
        // Numbers start at 1 while the button sections start at K0, so Btn1 = K0 stands at Coord1.
        skinFile.Set("Main", "Location", "MainLocations");
        skinFile.Set("MainLocations", "NumberOfButtons", "20");
        for (int i = 0; i < 20; ++i) {
            skinFile.Set("Main", "Btn" + std::to_string(i + 1), "K" + std::to_string(i));
            // Button 7 is in column 2, row 1: 4 + 2 * 47 = 98 and 4 + 39 = 43. The last column
            // ends at 192 + 40 = 232, inside the 240 pixels of the background.
            skinFile.Set("MainLocations", "Coord" + std::to_string(i + 1),
                         Coord(4 + (i % 5) * 47, 4 + (i / 5) * 39));
        }
        skinFile.Set("Default", "Location", "LargeButtonLocations");
        skinFile.Set("LargeButtonLocations", "NumberOfButtons", "11");
        for (int i = 0; i < 11; ++i) {
            skinFile.Set("Default", "Btn" + std::to_string(i + 1), "K" + std::to_string(i));
            // Six buttons of 40 fill the 240 pixels exactly; button 10 stands at "160,44".
            skinFile.Set("LargeButtonLocations", "Coord" + std::to_string(i + 1),
                         Coord((i % 6) * 40, 8 + (i / 6) * 36));
        }
        skinFile.Set("Algebra", "Location", "SmallButtonLocations");
        skinFile.Set("SmallButtonLocations", "NumberOfButtons", "12");
        for (int i = 0; i < 12; ++i) {
            skinFile.Set("Algebra", "Btn" + std::to_string(i + 1), "K" + std::to_string(i));
            // The pitch stays 40 while the buttons are 30 wide, which leaves gaps of 10; button 11
            // stands at "205,40".
            skinFile.Set("SmallButtonLocations", "Coord" + std::to_string(i + 1),
                         Coord((i % 6) * 40 + 5, 10 + (i / 6) * 30));
        }
        skinFile.Set("Display", "BtnMenuLocation", "4,4");
        skinFile.Set("Display", "BtnMenu", "MenuButton");
        skinFile.Set("Display", "TextWeight", "700");
        skinFile.Set("Display", "TextHeight", "20");
        skinFile.Set("Display", "TextColor", "0,0,0");
        skinFile.Set("Display", "TextFont", "Tahoma");

        // Sizes come from the constants the pictures are drawn with, so the INI values and the
        // cells in the pictures cannot drift apart.
        buttonFile.Set("Init", "BtnDimensionLarge", Coord(kLarge.buttonW, kLarge.buttonH));
        buttonFile.Set("Init", "BtnDimensionSmall", Coord(kSmall.buttonW, kSmall.buttonH));
        buttonFile.Set("Init", "FntDimensionLarge", Coord(kLarge.labelW, kLarge.labelH));
        buttonFile.Set("Init", "FntDimensionSmall", Coord(kSmall.labelW, kSmall.labelH));
        buttonFile.Set("Init", "FntOffSetLarge", Coord(kLargeOffsetX, kLargeOffsetY));
        buttonFile.Set("Init", "FntOffSetSmall", Coord(kSmallOffsetX, kSmallOffsetY));
        for (int i = 0; i < 20; ++i) {
            SetButton("K" + std::to_string(i), i / 10, i, i % kStyles, i % kLabelColumns);
        }
        // Type 0 and identifier 0 are also those of K0; style 1 and label column 3 make the face
        // and label differ from K0's.
        SetButton("MenuButton", 0, 0, 1, 3);
        buttonFile.Set("MenuButton", "Background", "menu.png");
        buttonFile.Set("MenuButton", "TextColor", "255,255,0");
        buttonFile.Set("MenuButton", "TextFont", "Tahoma");
        buttonFile.Set("MenuButton", "TextHeight", "13");
        buttonFile.Set("MenuButton", "TextWeight", "400");
        buttonFile.Set("MenuButton", "MenuItemHeight", "24");
        buttonFile.Set("MenuButton", "MenuItemWidth", "120");

        pictures.emplace_back("background.png", BackgroundPicture());
        pictures.emplace_back("conv.png", PlainPicture(240, 134, qRgb(0, 0, 255)));
        pictures.emplace_back("currency.png", PlainPicture(240, 134, qRgb(0, 128, 255)));
        pictures.emplace_back("tip.png", PlainPicture(240, 134, qRgb(0, 255, 128)));
        pictures.emplace_back("buttons.png", ButtonPicture(kLarge));
        pictures.emplace_back("labels.png", LabelPicture(kLarge));
        pictures.emplace_back("buttons_small.png", ButtonPicture(kSmall));
        pictures.emplace_back("labels_small.png", LabelPicture(kSmall));
        pictures.emplace_back("menu.png", MenuPicture());
    }

    // Sets the eight keys of an ordinary button. Other keys of the section stay, so it can be
    // called again on a section that holds more.
    void SetButton(const std::string& section, int type, int id, int style, int column) {
        buttonFile.Set(section, "BtnType", std::to_string(type));
        buttonFile.Set(section, "BtnId", std::to_string(id));
        buttonFile.Set(section, "BtnStyle", std::to_string(style));
        buttonFile.Set(section, "FontStyle", std::to_string(column));
        buttonFile.Set(section, "BtnImageLarge", "buttons.png");
        buttonFile.Set(section, "BtnImageSmall", "buttons_small.png");
        buttonFile.Set(section, "FontImageLarge", "labels.png");
        buttonFile.Set(section, "FontImageSmall", "labels_small.png");
    }

    // The INI texts still name the file afterwards, so a loader meets a reference to a picture
    // that is not there.
    void RemovePicture(const std::string& file) {
        pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                      [&](const auto& p) { return p.first == file; }),
                       pictures.end());
    }

    // Writes Skins/<name>.ini and Skins/<name>/ below folder (which ends in '/').
    void Write(const std::string& folder) const {
        const QString skins = QString::fromStdString(folder + "Skins/");
        const QString skinFolder = skins + QString::fromStdString(name) + "/";
        // Creates Skins/ on the way too, and must come first because opening a file does not
        // create its folder. Nothing is cleared: files from an earlier Write to the same place
        // stay unless this one writes the same name.
        QDir().mkpath(skinFolder);
        WriteFile(skins + QString::fromStdString(name + ".ini"), skinFile.Text());
        WriteFile(skinFolder + "Button.ini", buttonFile.Text());
        for (const auto& picture : pictures) {
            // PNG is lossless, so a test can compare exact pixels after loading.
            picture.second.save(skinFolder + QString::fromStdString(picture.first), "PNG");
        }
        for (const auto& raw : rawFiles) {
            QFile file(skinFolder + QString::fromStdString(raw.first));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(raw.second);
            }
        }
    }

    // Opened without text translation, so the CR LF pairs reach the file as they are. A failed
    // open is not reported; the file is then simply missing or unchanged.
    static void WriteFile(const QString& path, const std::string& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text.data(), static_cast<qint64>(text.size()));
        }
    }
};

// Records the messages the user would have seen.
class MessageRecorder : public IMessageBox {
public:
    // Returns at once instead of waiting for a user, so a failing load cannot block a test.
    void ShowMessage(const std::string& caption, const std::string& text) override {
        messages.emplace_back(caption, text);
    }
    // Caption first, text second.
    std::vector<std::pair<std::string, std::string>> messages;
};

// Stands for the main window: a 240 x 296 parent that records the application's messages.
class MessageWindow : public QWidget {
public:
    struct Received {
        int number;
        intptr_t wParam;
        intptr_t lParam;
        bool operator==(const Received& o) const {
            return number == o.number && wParam == o.wParam && lParam == o.lParam;
        }
    };
    MessageWindow() { resize(240, 296); }
    std::vector<Received> received;

protected:
    bool event(QEvent* e) override {
        // An event of this range is taken for an AppMessage without a check, so no other custom
        // event type may be sent to this window. The values are copied because the event does not
        // outlive its delivery.
        if (e->type() >= QEvent::User && e->type() < QEvent::MaxUser) {
            auto* message = static_cast<AppMessage*>(e);
            received.push_back({message->Number(), message->WParam(), message->LParam()});
            return true;
        }
        return QWidget::event(e);
    }
};

}  // namespace skin_fixture
