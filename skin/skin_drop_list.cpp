/*
 * Pairs a skinned button with a pop-up list that is a child of the panel's parent window. Until
 * the first press the drop list only records rows and the current row in m_pending; List() then
 * builds the real list from them, and later calls go straight to it. The two share the button's
 * m_pressed, which stays 1 while the list is open and which the list clears when it closes itself.
 * A choice posts the row number to the owner; changes made by the program are silent.
 */
#include "skin/skin_drop_list.h"

#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include "platform/app_message.h"
#include "platform/text_qt.h"

CSkinListBox::CSkinListBox(QWidget* parent, QObject* owner, QWidget* panel, int message,
                           int maxHeight, int* pressed, const SkinRect& buttonRect,
                           const QPoint& origin)
    : QListWidget(parent),
      m_owner(owner),
      m_panel(panel),
      m_message(message),
      m_maxHeight(maxHeight),
      m_pressed(pressed),
      m_buttonRect(buttonRect),
      m_origin(origin),
      m_itemHeight(QFontMetrics(font()).height()) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setGeometry(origin.x(), origin.y(), 150, 150);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    raise();
    hide();
}

// A height set here is final: later font changes no longer adjust the rows.
void CSkinListBox::SetItemHeight(int height) {
    m_itemHeightSet = true;
    ApplyItemHeight(height);
}

void CSkinListBox::ApplyItemHeight(int height) {
    m_itemHeight = std::max(1, height);
    for (int i = 0; i < count(); ++i) {
        item(i)->setSizeHint(QSize(0, m_itemHeight));
    }
    Layout();
}

void CSkinListBox::Layout() {
    const int rows = count();
    // One spare row is added before the cap: 5 rows of 14 pixels ask for 84, and a maximum of 70
    // cuts that to 70.
    int height = rows == 0 ? kEmptyHeight : m_itemHeight * (rows + 1);
    height = std::min(height, m_maxHeight);
    setGeometry(m_origin.x(), m_origin.y(), m_currentWidth, std::max(0, height));
}

// A row out of range appends. The list is laid out again only if it gets wider; the height for the
// added row is otherwise brought up to date by ShowList. An entry needing kWidthLimit or more
// leaves the width unchanged.
void CSkinListBox::AddItem(int row, const QString& unicode) {
    auto* entry = new QListWidgetItem(unicode);
    entry->setSizeHint(QSize(0, m_itemHeight));
    const QSignalBlocker quiet(this);
    if (row < 0 || row > count()) {
        addItem(entry);
    } else {
        insertItem(row, entry);
    }
    // The list grows to fit its longest entry but never reaches the window's width.
    const int needed = NeededWidth(unicode);
    if (m_currentWidth < needed && needed < kWidthLimit) {
        m_currentWidth = needed;
        Layout();
    }
}

int CSkinListBox::NeededWidth(const QString& text) const {
    const QFontMetrics metrics(font());
    // The text, one "0" of slack and the scroll bar, plus what this toolkit draws around an
    // entry (the list's frame and the item's text margins), so the longest entry fits whole.
    const int chrome = 2 * frameWidth() +
                       2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // With 80 pixels of text, a 7-pixel "0", a 16-pixel scroll bar, a 1-pixel frame and a margin
    // of 2, chrome is 2 + 2 * 3 = 8 and the sum 111.
    return metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QStringLiteral("0")) +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + chrome;
}

void CSkinListBox::ResetItems() {
    const QSignalBlocker quiet(this);
    clear();
    m_currentWidth = kInitialWidth;
    Layout();
}

void CSkinListBox::SetSelection(int row) {
    const QSignalBlocker quiet(this);
    setCurrentRow(row);
}

// Remembers the current row for Escape to return to. The list must be enabled again here, because
// hiding it or losing the focus disables it and a disabled widget cannot take the focus.
void CSkinListBox::ShowList() {
    m_rowWhenShown = currentRow();
    setEnabled(true);
    Layout();
    show();
    raise();
}

// Disabling a focused widget makes Qt move the focus elsewhere, so the parent is given it
// explicitly afterwards.
void CSkinListBox::HideList() {
    setEnabled(false);
    if (parentWidget() != nullptr) {
        parentWidget()->setFocus();
    }
    hide();
}

void CSkinListBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // Moving is not choosing: the choice waits for Enter, as in any drop-down list.
            const QSignalBlocker quiet(this);
            QListWidget::keyPressEvent(event);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Called directly because choosing the row that is already selected changes no
            // selection and so sends no signal.
            OnSelectionChanged();
            return;
        case Qt::Key_Escape:
            // The rows the arrows passed over were never chosen.
            SetSelection(m_rowWhenShown);
            CloseList();
            return;
        default:
            QListWidget::keyPressEvent(event);
            return;
    }
}

// Accepted so that the release of a key used in the list does not travel on to the parent window.
void CSkinListBox::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void CSkinListBox::CloseList() {
    HideList();
    // This points at the drop list's own m_pressed; clearing it makes the next press open the list
    // instead of closing it.
    if (m_pressed != nullptr) {
        *m_pressed = 0;
    }
    if (m_panel != nullptr) {
        m_panel->update(m_buttonRect.left, m_buttonRect.top, std::max(0, m_buttonRect.Width()),
                        std::max(0, m_buttonRect.Height()));
    }
}

void CSkinListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // Stays visible until its drop list closes it, but takes no input meanwhile.
    setEnabled(false);
}

void CSkinListBox::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    // The main window hands its children the skin's default font after creating them.
    if (event->type() == QEvent::FontChange && !m_itemHeightSet) {
        ApplyItemHeight(QFontMetrics(font()).height());
    }
}

// Reached by the selection signal or by Enter and Space. With no current row, nothing is posted
// and the list stays open.
void CSkinListBox::OnSelectionChanged() {
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    PostAppMessage(m_owner.data(), m_message, row, 0);
    CloseList();
}

// The list belongs to the window, so it would otherwise outlive this object and keep a pointer to
// its m_pressed.
CSkinDropList::~CSkinDropList() {
    delete m_list.data();
}

bool CSkinDropList::Create(CSkinResources& skin, int x, int y, const char* section, QWidget* panel,
                           QObject* target, int message, int maxHeight, bool small) {
    delete m_list.data();
    m_pending.reset();
    if (!CSkinButton::Create(skin, x, y, section, panel, target, message, small)) {
        return false;
    }
    QWidget* window = panel->parentWidget();
    if (window == nullptr) {
        // The base class has already marked the button as built; without a window to hold the list
        // it must not draw or take presses.
        m_created = false;
        return false;
    }
    m_pending = std::make_unique<PendingList>();
    m_pending->window = window;
    m_pending->target = target;
    m_pending->panel = panel;
    m_pending->message = message;
    m_pending->maxHeight = maxHeight;
    // The button's bottom-left corner in window coordinates: for a panel at (0, 100) and a button
    // {10, 20, 40, 35}, the list opens at (10, 135).
    m_pending->origin = panel->mapTo(window, QPoint(m_buttonRect.left, m_buttonRect.bottom));
    return true;
}

// Taking m_pending over makes this a one-time step. The rows are already in their final order, so
// they are appended, and the selection comes last because it needs them to exist.
CSkinListBox* CSkinDropList::List() {
    if (m_pending == nullptr) {
        return m_list.data();
    }
    const std::unique_ptr<PendingList> pending = std::move(m_pending);
    if (pending->window == nullptr || pending->panel == nullptr) {
        return nullptr;
    }
    m_list = new CSkinListBox(pending->window, pending->target, pending->panel, pending->message,
                              pending->maxHeight, &m_pressed, m_buttonRect, pending->origin);
    for (const QString& row : pending->rows) {
        m_list->AddItem(-1, row);
    }
    m_list->SetSelection(pending->current);
    return m_list.data();
}

void CSkinDropList::Close() {
    m_pressed = 0;
    Invalidate();
    if (m_list != nullptr) {
        m_list->HideList();
    }
}

bool CSkinDropList::OnLButtonDown(int x, int y) {
    if (!m_created) {
        return false;
    }
    if (!Contains(x, y)) {
        // A click elsewhere closes the open list but is reported as not taken.
        if (m_pressed) {
            Close();
        }
        return false;
    }
    Press();
    return true;
}

// Opens or closes the list in turn and posts nothing itself; the message comes from the list once
// a row is chosen.
void CSkinDropList::Press() {
    if (!m_created) {
        return;
    }
    if (m_pressed) {
        Close();
        return;
    }
    m_pressed = 1;
    Invalidate();
    if (CSkinListBox* list = List()) {
        list->ShowList();
        list->setFocus(Qt::MouseFocusReason);
    }
}

std::string CSkinDropList::CurrentText() const {
    if (m_pending != nullptr) {
        const std::vector<QString>& rows = m_pending->rows;
        const int current = m_pending->current;
        return current >= 0 && current < static_cast<int>(rows.size())
                   ? ToSystemText(rows[static_cast<size_t>(current)])
                   : std::string();
    }
    const QListWidgetItem* item = m_list != nullptr ? m_list->currentItem() : nullptr;
    return item != nullptr ? ToSystemText(item->text()) : std::string();
}

bool CSkinDropList::OnLButtonUp(int, int) {
    if (m_list != nullptr) {
        m_list->update();
    }
    return false;
}

// Unlike the plain button, leaving the face does not cancel the press, since the mouse has to move
// down to the list.
bool CSkinDropList::OnMouseMove(int, int) {
    return false;
}

void CSkinDropList::AddItem(int row, const char* text) {
    const QString unicode = FromSystemText(text != nullptr ? text : "");
    if (m_pending != nullptr) {
        // As the list does it: a row out of range appends, and an entry put in at or above
        // the current row moves the current row down with it.
        std::vector<QString>& rows = m_pending->rows;
        if (row < 0 || row > static_cast<int>(rows.size())) {
            rows.push_back(unicode);
        } else {
            rows.insert(rows.begin() + row, unicode);
            // With rows A, B, C and B current (1), inserting at 1 moves current to 2, still B.
            // With nothing current (-1) it stays -1.
            if (m_pending->current >= row) {
                ++m_pending->current;
            }
        }
        return;
    }
    if (m_list != nullptr) {
        m_list->AddItem(row, unicode);
    }
}

void CSkinDropList::ResetItems() {
    if (m_pending != nullptr) {
        m_pending->rows.clear();
        m_pending->current = -1;
        return;
    }
    if (m_list != nullptr) {
        m_list->ResetItems();
    }
}

void CSkinDropList::SetSelection(int row) {
    if (m_pending != nullptr) {
        // A row that does not exist yet becomes no selection, and adding it later does not bring
        // it back, so rows go in before the selection.
        m_pending->current = row >= 0 && row < static_cast<int>(m_pending->rows.size()) ? row : -1;
        return;
    }
    if (m_list != nullptr) {
        m_list->SetSelection(row);
    }
}
