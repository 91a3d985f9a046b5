#pragma once

#include <memory>
#include <vector>

#include <QListWidget>
#include <QPointer>

#include "skin/skin_button.h"

// The pop-up list of a drop list: a list box in the main window, below its button. A choice
// posts (message, row, 0) to the owner and closes the list.
class CSkinListBox : public QListWidget {
public:
    static constexpr int kInitialWidth = 20;
    static constexpr int kEmptyHeight = 20;
    static constexpr int kWidthLimit = 240;

    CSkinListBox(QWidget* parent, QObject* owner, QWidget* panel, int message, int maxHeight,
                 int* pressed, const SkinRect& buttonRect, const QPoint& origin);

    void AddItem(int row, const QString& text);
    void ResetItems();
    // Selects a row without reporting a choice.
    void SetSelection(int row);
    void ShowList();
    void HideList();
    // Height = item height * (rows + 1), 20 when empty, never above the maximum.
    void Layout();

    int ItemHeight() const { return m_itemHeight; }
    // The height of one row; the list's font gives it until it is set.
    void SetItemHeight(int height);
    int CurrentWidth() const { return m_currentWidth; }
    // The width an entry of this text needs: the text, one "0" and the scroll bar, plus the
    // frame and margins drawn around an entry.
    int NeededWidth(const QString& text) const;

protected:
    // The arrows, page keys, Home and End move through the rows without choosing; Enter or
    // Space chooses the current row and Escape closes the list, leaving the choice as it was.
    void keyPressEvent(QKeyEvent* event) override;
    // Keeps the releases too: the window would take an arrow's release for a group switch.
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyItemHeight(int height);
    void OnSelectionChanged();
    // Hides the list and lets its button up, chosen or not.
    void CloseList();

    QPointer<QObject> m_owner;
    QPointer<QWidget> m_panel;
    int m_message;
    int m_maxHeight;
    int* m_pressed;
    SkinRect m_buttonRect;
    QPoint m_origin;  // the button's bottom-left corner in the parent's coordinates
    int m_currentWidth = kInitialWidth;
    int m_itemHeight;
    bool m_itemHeightSet = false;  // SetItemHeight was called: the font no longer decides
    int m_rowWhenShown = -1;       // what Escape goes back to
};

// A selector of the tool views: a skinned button that opens and closes its pop-up list.
class CSkinDropList : public CSkinButton {
public:
    CSkinDropList() = default;
    ~CSkinDropList() override;

    using CSkinButton::Create;
    // Builds the button part from section, then the list as a child of the panel's parent
    // window. False when the button fails or the panel, its parent or the owner is missing.
    bool Create(CSkinResources& skin, int x, int y, const char* section, QWidget* panel,
                QObject* target, int message, int maxHeight, bool small);

    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    // Opens the list with its current row selected, or closes it when open.
    void Press() override;
    bool IsOpen() const { return m_pressed != 0; }
    // The text of the list's current row; empty without one.
    std::string CurrentText() const;

    // Row -1 appends.
    void AddItem(int row, const char* text);
    void ResetItems();
    void SetSelection(int row);

    // The pop-up list, made when first asked for; null when it cannot be made.
    CSkinListBox* List();

private:
    void Close();

    // Until the list is first opened or asked for, its rows and current row wait here: a tool
    // view fills its lists when it is made, and most of them are never opened in a session.
    struct PendingList {
        QPointer<QWidget> window;
        QPointer<QObject> target;
        QPointer<QWidget> panel;
        int message = 0;
        int maxHeight = 0;
        QPoint origin;
        std::vector<QString> rows;
        int current = -1;
    };

    QPointer<CSkinListBox> m_list;
    std::unique_ptr<PendingList> m_pending;
};
