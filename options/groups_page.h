#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "options/group_table.h"
#include "options/options_context.h"

class CAppSettings;
class CCheckListCtrl;
class QPushButton;

// The "Groups" tab: all fourteen groups in a check list, the menu's groups ticked and first, in
// menu order. The user ticks up to nine and orders them with the move buttons; the list becomes
// the group list of the settings when the page is destroyed with the sheet.
class CGroupsPage : public QWidget {
public:
    static constexpr int kColumnWidth = 137;
    static constexpr int kMaxMenuGroups = 9;

    explicit CGroupsPage(const OptionsContext& context, QWidget* parent = nullptr);
    // Applies the list unless that was done already.
    ~CGroupsPage() override;

    // What destroying the page does: the ticked rows, top to bottom, become the group list
    // (at most nine of them; none refused), and a change raises the groups-changed flag. Runs
    // once; later calls do nothing.
    void ApplyList();

    CCheckListCtrl* List() const { return m_list; }

private:
    void FillList();
    void SetButtons(bool top, bool up, bool down, bool bottom);
    void OnFocusedRowChanged(int row);
    void MoveTop();
    void MoveUp();
    void MoveDown();
    void MoveBottom();

    CAppSettings& m_settings;
    GroupOrder& m_table;
    IOptionsHost& m_host;
    CCheckListCtrl* m_list = nullptr;
    QPushButton* m_moveTop = nullptr;
    QPushButton* m_moveUp = nullptr;
    QPushButton* m_moveDown = nullptr;
    QPushButton* m_moveBottom = nullptr;
    bool m_applied = false;
};
