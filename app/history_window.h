#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "app/history_style.h"

class CHistoryModel;
class CHistoryTape;
class IClipboard;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSortFilterProxyModel;
struct HistoryEntry;

// The history tape's own window beside the calculator: every kept calculation, newest at the
// bottom, filtered as the search field is typed in. For the chosen entry it offers "Use" (the
// result goes to the calculator), "Copy Result", "Copy Expression", "Delete", and "Clear All".
// Keys: the arrows choose, Enter uses, Ctrl+C copies the result, Delete removes, typing searches,
// Escape empties the search and then closes the window, F1 opens the help.
class CHistoryWindow : public QWidget {
public:
    static constexpr const char* kTitle = "Numvex History";

    struct Actions {
        // Sends the entry's result to the calculator; false when the calculator refused it.
        std::function<bool(const HistoryEntry&)> use;
        std::function<void()> help;
    };

    // The tape and the clipboard are borrowed.
    CHistoryWindow(CHistoryTape& tape, IClipboard& clipboard, Actions actions,
                   QWidget* parent = nullptr);
    ~CHistoryWindow() override;

    // The tape changed (an entry added, the tape cleared or read again): the list follows and
    // the newest entry is chosen.
    void Refresh();
    // Takes the colours and face of style.
    void SetStyle(const HistoryStyle& style);
    // While history is not kept the window says so.
    void SetKeeping(bool keeping);
    // Shows the window beside owner (right of it when the screen has room, else left), or
    // raises it where it is already shown.
    void ShowBeside(const QWidget* owner);

    // What the buttons and keys do, on the chosen entry.
    bool UseChosen();
    bool CopyResult();
    bool CopyExpression();
    bool DeleteChosen();
    void ClearAll();

    // The chosen entry, or null.
    const HistoryEntry* Chosen() const;
    QLineEdit* SearchField() const { return m_search; }
    QListView* List() const { return m_list; }
    // The rows the filter lets through.
    int VisibleCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A key for the whole window, from whichever of its controls has the focus.
    bool HandleKey(QObject* watched, QKeyEvent* event);
    void ChooseRow(int row);
    void ChooseNewest();
    void UpdateButtons();
    bool Copy(const std::string& text);

    CHistoryTape& m_tape;
    IClipboard& m_clipboard;
    Actions m_actions;
    CHistoryModel* m_model = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QLineEdit* m_search = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_notKeeping = nullptr;
    QPushButton* m_use = nullptr;
    QPushButton* m_copyResult = nullptr;
    QPushButton* m_copyExpression = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_clearAll = nullptr;
    bool m_placed = false;
};
