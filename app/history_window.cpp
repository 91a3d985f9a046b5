/*
 * Shows the history tape in a searchable list and lets an entry be used, copied or deleted. The
 * list reads a filter proxy over the history model, so a row on the screen is not a row of the
 * tape and has to be mapped back first. Refresh and DeleteChosen reload the model and then choose
 * a row again, and each choice ends in UpdateButtons. Keys from the search field, the list and the
 * window itself meet in HandleKey. Using an entry and opening help are left to the callbacks in
 * Actions.
 */
#include "app/history_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

#include "app/history_model.h"
#include "engine/clipboard.h"
#include "engine/expression_evaluator.h"
#include "engine/history_tape.h"

namespace {

constexpr int kWidth = 300;
constexpr int kMinimumHeight = 320;
// Between the calculator and the tape.
constexpr int kGap = 8;

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus, not the window's "Use".
    button->setAutoDefault(true);
    return button;
}

bool IsListKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

}  // namespace

CHistoryWindow::CHistoryWindow(CHistoryTape& tape, IClipboard& clipboard, Actions actions,
                               QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_tape(tape),
      m_clipboard(clipboard),
      m_actions(std::move(actions)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setObjectName(QStringLiteral("history"));
    m_model = new CHistoryModel(tape, this);
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    m_filter->setFilterRole(CHistoryModel::kSearchRole);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(QStringLiteral("Search the history"));
    searchLabel->setBuddy(m_search);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("entries"));
    m_list->setAccessibleName(QStringLiteral("History"));
    m_list->setModel(m_filter);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one row for all, which keeps a long tape quick to lay out.
    m_list->setUniformItemSizes(true);
    // The result, at the end of a row, is what a long row must keep in view.
    m_list->setTextElideMode(Qt::ElideLeft);

    m_notKeeping = new QLabel(
        QStringLiteral("History is not kept. \"Keep history\" on the General page of the "
                       "options keeps it."),
        this);
    m_notKeeping->setWordWrap(true);
    m_notKeeping->hide();

    m_use = Button("&Use", "use", this);
    m_copyResult = Button("Copy &Result", "copyResult", this);
    m_copyExpression = Button("Copy &Expression", "copyExpression", this);
    m_delete = Button("&Delete", "delete", this);
    m_clearAll = Button("C&lear All", "clearAll", this);

    auto* search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(m_search, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_use, 0, 0);
    buttons->addWidget(m_copyResult, 0, 1);
    buttons->addWidget(m_copyExpression, 0, 2);
    buttons->addWidget(m_delete, 1, 0);
    buttons->addWidget(m_clearAll, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_notKeeping);
    layout->addLayout(buttons);
    setTabOrder(m_search, m_list);
    resize(kWidth, kMinimumHeight);

    // Filtering can remove the chosen row, so the newest match is chosen after each change of the
    // text.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter->setFilterFixedString(text);
        ChooseNewest();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { UpdateButtons(); });
    connect(m_list, &QListView::doubleClicked, this, [this] { UseChosen(); });
    connect(m_use, &QPushButton::clicked, this, [this] { UseChosen(); });
    connect(m_copyResult, &QPushButton::clicked, this, [this] { CopyResult(); });
    connect(m_copyExpression, &QPushButton::clicked, this, [this] { CopyExpression(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteChosen(); });
    connect(m_clearAll, &QPushButton::clicked, this, [this] { ClearAll(); });
    // The field and the list would use up keys such as Enter and the arrows before keyPressEvent
    // saw them, so both are watched from here.
    m_search->installEventFilter(this);
    m_list->installEventFilter(this);
    // Comes last because it touches the model, the list and all the buttons.
    Refresh();
}

CHistoryWindow::~CHistoryWindow() = default;

void CHistoryWindow::Refresh() {
    // The reload drops the list's current row, so a choice has to follow it.
    m_model->Reload();
    ChooseNewest();
}

void CHistoryWindow::SetStyle(const HistoryStyle& style) {
    style.Apply(this, m_list);
    // The search field stands out from the list by a tenth of the text's colour.
    const QColor& back = style.background;
    const QColor& text = style.text;
    // Nine parts background to one part text: a background channel of 200 with a text channel of 0
    // gives 180. This must follow Apply, which gives the window the colours that the field's
    // palette is then based on.
    const QColor field((back.red() * 9 + text.red()) / 10, (back.green() * 9 + text.green()) / 10,
                       (back.blue() * 9 + text.blue()) / 10);
    QPalette palette = m_search->palette();
    palette.setColor(QPalette::Active, QPalette::Base, field);
    palette.setColor(QPalette::Inactive, QPalette::Base, field);
    m_search->setPalette(palette);
}

void CHistoryWindow::SetKeeping(bool keeping) {
    // Only the notice changes; entries already on the tape stay listed and usable.
    m_notKeeping->setVisible(!keeping);
}

void CHistoryWindow::ShowBeside(const QWidget* owner) {
    // The place is worked out once, so later calls leave the window where the user has moved it.
    if (!m_placed && owner != nullptr) {
        m_placed = true;
        const QRect frame = owner->frameGeometry();
        resize(width(), std::max(kMinimumHeight, owner->height()));
        const QScreen* screen = owner->screen();
        const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
        // QRect's right() is the last pixel inside, hence the + 1: an owner at 100 with a width of
        // 400 has right() 499, and the tape starts at 508.
        int x = frame.right() + 1 + kGap;
        if (area.isValid() && x + frameGeometry().width() > area.right() + 1) {
            // No room on the right, so it goes to the left of the owner with the same gap.
            x = frame.left() - kGap - frameGeometry().width();
        }
        if (area.isValid()) {
            // The inner max keeps the upper bound from falling below the lower one when the window
            // is wider than the screen, which std::clamp does not allow.
            x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - width()));
        }
        move(x, frame.top());
    }
    show();
    raise();
    activateWindow();
    m_list->setFocus();
}

const HistoryEntry* CHistoryWindow::Chosen() const {
    const QModelIndex index = m_list->currentIndex();
    if (!index.isValid()) {
        return nullptr;
    }
    // The proxy's index is mapped to the model's before the entry is looked up; with a search
    // active the two rows can differ. The pointer is good until the tape changes.
    return m_model->Entry(m_filter->mapToSource(index).row());
}

int CHistoryWindow::VisibleCount() const {
    return m_filter->rowCount();
}

void CHistoryWindow::ChooseRow(int row) {
    // Callers rely on this for an empty list: a row of -1 clears the choice.
    if (row < 0 || row >= m_filter->rowCount()) {
        m_list->setCurrentIndex(QModelIndex());
    } else {
        const QModelIndex index = m_filter->index(row, 0);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
    }
    // Called directly as well, because currentChanged is not sent when the current index stays the
    // same, as when an empty list stays empty while the tape was cleared.
    UpdateButtons();
}

void CHistoryWindow::ChooseNewest() {
    ChooseRow(m_filter->rowCount() - 1);
}

void CHistoryWindow::UpdateButtons() {
    const HistoryEntry* entry = Chosen();
    // An error can be copied or deleted but not put back into a calculation.
    m_use->setEnabled(entry != nullptr && !CExpressionEvaluator::IsErrorText(entry->value));
    m_copyResult->setEnabled(entry != nullptr);
    m_copyExpression->setEnabled(entry != nullptr);
    m_delete->setEnabled(entry != nullptr);
    // Depends on the tape and not on the filtered rows, so it stays enabled when a search finds
    // nothing.
    m_clearAll->setEnabled(!m_tape.Entries().empty());
}

bool CHistoryWindow::UseChosen() {
    const HistoryEntry* entry = Chosen();
    // The same test as for the button, since Enter and a double click get here without it.
    if (entry == nullptr || CExpressionEvaluator::IsErrorText(entry->value) || !m_actions.use) {
        return false;
    }
    // The callback answers false when it does not take the entry; the beep tells that apart from
    // having nothing to use.
    if (!m_actions.use(*entry)) {
        QApplication::beep();
        return false;
    }
    return true;
}

bool CHistoryWindow::Copy(const std::string& text) {
    return m_clipboard.SetText(text);
}

bool CHistoryWindow::CopyResult() {
    const HistoryEntry* entry = Chosen();
    // Copies the plain value and not the result text of the row, which may be formatted for the
    // region.
    return entry != nullptr && Copy(entry->value);
}

bool CHistoryWindow::CopyExpression() {
    const HistoryEntry* entry = Chosen();
    return entry != nullptr && Copy(entry->expression);
}

bool CHistoryWindow::DeleteChosen() {
    const QModelIndex index = m_list->currentIndex();
    if (!index.isValid()) {
        return false;
    }
    // The visible row is noted and the index mapped before the reload, which makes the index
    // invalid.
    const int row = index.row();
    const bool removed = m_tape.Remove(static_cast<size_t>(m_filter->mapToSource(index).row()));
    m_model->Reload();
    // The entry that took its place, or the one before it at the end.
    ChooseRow(std::min(row, m_filter->rowCount() - 1));
    return removed;
}

void CHistoryWindow::ClearAll() {
    m_tape.Clear();
    Refresh();
}

bool CHistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Answering true keeps the key from the watched widget; false lets the widget handle it as
        // usual.
        return HandleKey(watched, static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void CHistoryWindow::keyPressEvent(QKeyEvent* event) {
    // Gets the keys that the focused child did not take, for example F1 or Escape while a button
    // has the focus.
    if (!HandleKey(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

bool CHistoryWindow::HandleKey(QObject* watched, QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_F1) {
        if (m_actions.help) {
            m_actions.help();
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        // The first Escape empties the search, which also brings back all rows through
        // textChanged; the next one hides the window.
        if (!m_search->text().isEmpty()) {
            m_search->clear();
        } else {
            hide();
        }
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        // Text chosen in the search field is copied as text.
        if (watched == m_search && m_search->hasSelectedText()) {
            return false;
        }
        CopyResult();
        return true;
    }
    // From here on the keys belong to the field and the list. For a button, Enter must press that
    // button and not use the chosen entry.
    if (watched != m_search && watched != m_list) {
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        UseChosen();
        return true;
    }
    if (watched == m_search) {
        if (IsListKey(key)) {
            // The event passes through eventFilter again, now for the list, where no branch takes
            // an arrow or page key, so the list moves its row while the focus stays in the field.
            QApplication::sendEvent(m_list, event);
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Delete) {
        DeleteChosen();
        return true;
    }
    // Typing in the list searches.
    const QString text = event->text();
    // Ctrl, Alt and Meta combinations are shortcuts and must not end up as search text.
    const bool command =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        // The focus moves first so that the following keys go straight to the field. The key sent
        // on is then seen as the field's own, and HandleKey lets it through to be typed.
        m_search->setFocus();
        QApplication::sendEvent(m_search, event);
        return true;
    }
    return false;
}
