#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "skin/skin_accessible.h"
#include "skin/skin_context.h"
#include "skin/skin_menu_button.h"
#include "skin/skin_text_style.h"
#include "skin/window_layout.h"

class CAppSettings;
class CCalculator;
class CNumberFormatter;
class CSkinBitmap;
class CSkinDropList;

// What a tool view works with (all borrowed): the window's skin, slide and group menu, the
// calculator whose value it shows, the formatter of the user's locale and the settings that keep
// its choices.
struct ToolViewContext {
    SkinContext skin;
    CCalculator& calculator;
    CNumberFormatter& formatter;
    CAppSettings& settings;
};

// What the full-area tool views share: a 240 by 134 child of the main window over the keypad,
// drawn off-screen from the view's background picture (or a plain colour), its skinned
// controls and its texts, with the group menu's button and the slide in the band below the
// display. The skin section names the view's keys. Its menu button, selectors and readouts
// are items of their own to assistive technology (tool_view_access.cpp), and the keyboard
// opens the selectors and turns the rows around.
class CToolView : public QWidget, public IAccessibleItems {
public:
    static constexpr int kWidth = window_layout::kWidth;
    static constexpr int kHeight = window_layout::kViewHeight;
    // The band the group switch slides, in view rows.
    static constexpr int kBandTop = window_layout::kBandTop - window_layout::kViewTop;

    // Reads the keys every view has (menu button, text face, height, weight and colour) and
    // builds the menu button; the view is placed at 0,0 and hidden.
    CToolView(CSkinBitmap* background, uint32_t color, const char* name, QWidget* parent,
              const ToolViewContext& context);

    CSkinMenuButton& MenuButton() { return m_menuButton; }
    bool HasMenuButton() const { return m_menuButtonCreated; }

    // The view's picture of rectangle r, in an image the size of r, as a paint shows it.
    // At scale 2 the image is double-size (device pixel ratio 2), texts drawn at that resolution.
    QImage Compose(const QRect& r, int scale = 1);

    // Opens (or closes) the selector at index, counted from the top, as a click on it does;
    // false when the view has no such selector.
    bool OpenSelector(int index);
    int SelectorCount() { return static_cast<int>(Selectors().size()); }
    // Repaints, and tells assistive technology of each readout whose text has changed, so
    // the converted result is spoken while the display is covered.
    void RefreshReadouts();
    // Makes the result row the input, as a click on that row does; false in a view without
    // such rows.
    virtual bool SwapRows() { return false; }

    int AccessibleItemCount() override;
    Item AccessibleItem(int index) override;
    void PressAccessibleItem(int index) override;

protected:
    struct Selector {
        CSkinDropList* list;
        const char* name;  // spoken
    };
    struct Readout {
        std::string name;
        std::string value;
        SkinRect rect;
    };
    // The selectors from top to bottom, and what the view reads out beside them.
    virtual std::vector<Selector> Selectors() = 0;
    virtual std::vector<Readout> Readouts() { return {}; }
    // A converter's two readouts, each where its row is now.
    static std::vector<Readout> InputAndResult(bool topRowIsInput, const SkinRect& top,
                                               const SkinRect& bottom, std::string input,
                                               std::string result);

    // The view's own messages (the drop lists' choices), with the chosen row.
    virtual void OnViewMessage(int number, int row) = 0;
    // The controls and anything drawn with them, below the slide's capture.
    virtual void DrawControls(QImage* image, const QRect& r) = 0;
    // The texts, drawn after the capture.
    virtual void DrawTexts(QImage* image, const QRect& r) = 0;
    virtual void MouseDown(int x, int y) = 0;
    virtual void MouseUp(int x, int y) = 0;
    virtual void MouseMove(int x, int y) = 0;

    // Right-aligned so that the text ends at x, in the skin's face and colour.
    void DrawText(QImage* image, const QRect& r, int x, int y, int height, int weight,
                  const std::string& text);
    // The skin's point for key, or fallback when the key has no value.
    QPoint SkinPoint(const char* key, const QPoint& fallback) const;
    std::string SkinString(const char* key, const char* def) const;

    CCalculator& Calculator() { return m_context.calculator; }
    CNumberFormatter& Formatter() { return m_context.formatter; }
    CAppSettings& Settings() { return m_context.settings; }
    CSkinResources& Skin() { return m_context.skin.skin; }

    const std::string& SectionName() const { return m_name; }
    // Where the menu button sits; the first selector's position defaults to it.
    QPoint MenuButtonPoint() const { return m_menuPoint; }
    int TextHeight() const { return m_text.height; }
    // How far the skin moves the small captions (codes, units, labels) and the values down
    // from their places, to give each its own room in its row.
    int CaptionShift() const { return m_captionShift; }
    int ValueShift() const { return m_valueShift; }
    int TextWeight() const { return m_text.weight; }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage ComposeBackground(const QRect& r, int scale = 1);

    CSkinBitmap* m_background;
    uint32_t m_color;
    std::string m_name;
    ToolViewContext m_context;
    CSkinMenuButton m_menuButton;
    bool m_menuButtonCreated = false;
    QPoint m_menuPoint;
    SkinTextStyle m_text;
    int m_captionShift = 0;
    int m_valueShift = 0;
    // What the readouts said when assistive technology was last told.
    std::vector<std::string> m_spokenReadouts;
};
