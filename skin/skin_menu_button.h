#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "skin/skin_accessible.h"
#include "skin/skin_button.h"

class QEvent;
class QWidget;
struct SkinGroupMenu;

// The button that opens the group menu. Its entries are drawn from the skin (background
// picture, face, colours, entry size) by the owner-draw callbacks below; a choice posts
// (message, entry index, 0) to the target.
class CSkinMenuButton : public CSkinButton {
public:
    // Drawing actions of a draw request.
    static constexpr int kDrawEntire = 1;
    static constexpr int kSelectionChanged = 2;
    static constexpr uint32_t kHighlightColor = 0x9C0000;  // RGB(0, 0, 156)

    struct MeasureItemRequest {
        int itemId = 0;  // entry index + 1
        int width = 0;
        int height = 0;
    };
    struct DrawItemRequest {
        int itemId = 0;  // entry index + 1
        int action = kDrawEntire;
        QImage* surface = nullptr;
        SkinRect rect;
    };

    using CSkinButton::Create;
    // Reads the menu keys and the button keys of section; false without a menu, when a key is
    // absent or when the background or a button picture does not load.
    bool Create(CSkinResources& skin, SkinGroupMenu* menu, int x, int y, const char* section,
                QWidget* panel, QObject* target, int message, bool small);

    // A press on the button shows the menu and waits for the user's choice.
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    // Opens the menu as a click does and waits for the choice.
    void Press() override;
    // The tip that names the button and the keys that open its menu.
    static const char* ToolTip();

    void MeasureItem(MeasureItemRequest* request) const;
    void DrawItem(const DrawItemRequest& request);

    SkinGroupMenu* Menu() const { return m_menu; }
    int MenuItemHeight() const { return m_itemHeight; }
    int MenuItemWidth() const { return m_itemWidth; }
    int TextHeight() const { return m_textHeight; }

    // The 10 by 10 check mark of the checked group entry.
    static const QImage& CheckMark();
    // The mark with every pixel doubled, for double-size surfaces.
    static const QImage& DoubleCheckMark();

private:
    void DrawBackground(const DrawItemRequest& request, int width, int height);

    CSkinBitmap* m_menuBackground = nullptr;
    SkinGroupMenu* m_menu = nullptr;
    uint32_t m_textColor = 0;
    uint32_t m_highlightColor = kHighlightColor;
    uint32_t m_highlightTextColor = 0xFFFFFF;
    uint32_t m_separatorColor = 0;
    std::string m_face;
    int m_textHeight = 0;
    int m_textWeight = 0;
    int m_itemHeight = 0;
    int m_itemWidth = 0;
    // Which entry shows the highlight; the platform's own selection is not consulted.
    bool m_highlighted = false;
    int m_highlightCommand = 0;
    int m_highlightAction = kDrawEntire;
    SkinRect m_highlightRect;
};

// The menu button as assistive technology sees it.
IAccessibleItems::Item MenuButtonItem(const CSkinMenuButton& button);
// Shows the menu button's tip when event asks for a tip over the button; true when it did.
bool ShowMenuButtonTip(QWidget* widget, QEvent* event, const CSkinMenuButton& button);
