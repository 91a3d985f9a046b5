#pragma once

#include <vector>

#include <QImage>
#include <QWidget>

#include "skin/skin_accessible.h"
#include "skin/skin_button.h"

class CSkinMenuButton;
class QEventLoop;

// The group menu on screen: a frameless pop-up whose entries are measured and drawn by the menu
// button's owner-draw callbacks. The entries keep what was drawn into them until they are drawn
// again, so the highlight follows the mouse exactly as those callbacks paint it. Assistive
// technology sees a pop-up menu of entries, told of each move of the highlight.
class CSkinMenuPopup : public QWidget, public IAccessibleItems {
public:
    CSkinMenuPopup(CSkinMenuButton* button, QWidget* owner);
    ~CSkinMenuPopup() override;

    // Shows the menu below the button whose global rectangle is given (above it when the
    // screen has no room below) and waits until the user chooses or cancels. The chosen
    // entry's index + 1, or 0 when cancelled.
    int Exec(const QRect& globalButton);

    // The entry under a point of the pop-up (index from 0), or -1.
    int EntryAt(const QPoint& point) const;
    int EntryCount() const { return static_cast<int>(m_rects.size()); }
    SkinRect EntryRect(int index) const;

    int AccessibleItemCount() override { return EntryCount(); }
    Item AccessibleItem(int index) override;
    // Chooses the entry, as a click on it does.
    void PressAccessibleItem(int index) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Select(int index);
    // The entry step (1 or -1) away from the highlighted one that is no separator.
    int NextEntry(int step) const;
    void Finish(int command);

    CSkinMenuButton* m_button;
    std::vector<SkinRect> m_rects;
    QImage m_image;
    int m_scale = 1;  // device pixels per window pixel of m_image
    int m_selected = -1;
    int m_result = 0;
    bool m_finished = false;
    // A press inside the menu since it opened: until then a release is the opening click's.
    bool m_pressedInside = false;
    QEventLoop* m_loop = nullptr;
};
