/*
 * Lets the user choose and order the groups that the menu shows. FillList arranges the run's table
 * so that the menu's groups lead in menu order, then copies it into the list as rows that carry
 * their group code. The move buttons reorder these rows, not the table. The settings stay
 * untouched until the page is destroyed: ApplyList then reads the ticked rows from top to bottom
 * and has the host rebuild the groups if the count, choice or order differs.
 */
#include "options/groups_page.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/options_host.h"
#include "config/app_settings.h"
#include "options/check_list_ctrl.h"
#include "options/page_geometry.h"
#include "platform/message_box_qt.h"
#include "platform/text_qt.h"
#include "resources/app_resources.h"
#include "skin/group_codes.h"
#include "skin/skin_resources.h"

namespace {

constexpr const char* kErrorCaption = "Groups Error";
constexpr int kVisibleRows = 7;
constexpr const char* kNoGroupsText = "Unable to select 0 groups.  Settings will not be changed";
constexpr const char* kTooManyGroupsText =
    "Unable to select more then 9 groups.  Only the first 9 groups will be added";

}  // namespace

GroupOrder InitialGroupOrder() {
    GroupOrder table;
    for (int i = 0; i < kGroupTableSize; ++i) {
        // inMenu stays false here; FillList works it out from the settings when the page opens.
        table[i].code = kInitialGroupCodes[i];
        table[i].name = GroupCode(table[i].code).menuText;
    }
    return table;
}

CGroupsPage::CGroupsPage(const OptionsContext& context, QWidget* parent)
    : QWidget(parent),
      m_settings(context.settings),
      m_table(context.groupOrder),
      m_host(context.host) {
    setFixedSize(kOptionPageWidth, kOptionPageHeight);
    auto* title = new QLabel(QStringLiteral("Select Menu Items"), this);
    auto* hint = new QLabel(
        QStringLiteral("Please select up to 9 groups to display in the main menu"), this);
    m_list = new CCheckListCtrl(this);
    title->setBuddy(m_list);
    // A list reads its own name only, not its label's.
    m_list->setAccessibleName(QStringLiteral("Groups in the menu"));
    m_list->setObjectName(QStringLiteral("groupList"));
    m_moveTop = new QPushButton(QStringLiteral("Move Top"), this);
    m_moveUp = new QPushButton(QStringLiteral("Move Up"), this);
    m_moveDown = new QPushButton(QStringLiteral("Move Down"), this);
    m_moveBottom = new QPushButton(QStringLiteral("Move Bottom"), this);
    m_moveTop->setObjectName(QStringLiteral("moveTop"));
    m_moveUp->setObjectName(QStringLiteral("moveUp"));
    m_moveDown->setObjectName(QStringLiteral("moveDown"));
    m_moveBottom->setObjectName(QStringLiteral("moveBottom"));
    context.skin.skin.SetChildFonts(this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_moveTop, m_moveUp, m_moveDown, m_moveBottom}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 0, Qt::AlignTop);
    row->addSpacing(6);
    row->addLayout(buttons);
    row->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(title);
    page->addWidget(hint);
    page->addSpacing(4);
    page->addLayout(row, 1);

    m_list->SetImageList(ListTicksBitmap(), app_resources::kListTickWidth,
                         app_resources::kListTickHeight, app_resources::kListTicksTransparent);
    // A face wider than the one the column was measured for would cut group names.
    int columnWidth = kColumnWidth;
    for (const GroupEntry& entry : m_table) {
        columnWidth = std::max(columnWidth, m_list->ColumnWidthFor(FromSystemText(entry.name)));
    }
    m_list->SetColumnWidth(columnWidth);
    // The scroll bar is always shown and its width is added here, so it takes nothing from the
    // column.
    m_list->setFixedWidth(columnWidth + 2 * m_list->frameWidth() +
                          m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Whole rows only, so that no name shows cut at the bottom.
    m_list->setFixedHeight(kVisibleRows * CCheckListCtrl::kRowHeight + 2 * m_list->frameWidth());

    // Connected before FillList, so that the focus it sets on the first row can already update the
    // move buttons.
    connect(m_list, &QListWidget::currentRowChanged, this, &CGroupsPage::OnFocusedRowChanged);
    connect(m_moveTop, &QPushButton::clicked, this, &CGroupsPage::MoveTop);
    connect(m_moveUp, &QPushButton::clicked, this, &CGroupsPage::MoveUp);
    connect(m_moveDown, &QPushButton::clicked, this, &CGroupsPage::MoveDown);
    connect(m_moveBottom, &QPushButton::clicked, this, &CGroupsPage::MoveBottom);
    FillList();
}

CGroupsPage::~CGroupsPage() {
    // The list is a child widget, which Qt deletes after this body has run, so its rows can still
    // be read. The settings and the host must outlive the page.
    ApplyList();
}

void CGroupsPage::FillList() {
    auto& table = m_table;
    // The table may still carry marks from an earlier opening of the page.
    for (GroupEntry& entry : table) {
        entry.inMenu = false;
    }
    // The menu's groups move to the top in menu order by swapping each with the entry at its
    // menu position. The table has fourteen places whatever the stored count says.
    const int menuCount = std::clamp(m_settings.NumberOfWindows, 0,
                                     std::min<int>(kGroupTableSize, CAppSettings::kMenuItemSlots));
    for (int i = 0; i < menuCount; ++i) {
        for (int p = 0; p < kGroupTableSize; ++p) {
            // With a table starting 1, 2, 3 and a menu of 3, 1, the first step swaps it to 3, 2, 1
            // and the second to 3, 1, 2.
            if (table[p].code == m_settings.MenuItem[i]) {
                if (p != i) {
                    std::swap(table[i], table[p]);
                }
                break;
            }
        }
        table[i].inMenu = true;
    }
    m_list->clear();
    for (const GroupEntry& entry : table) {
        m_list->AddRow(FromSystemText(entry.name),
                       entry.inMenu ? CCheckListCtrl::kTicked : CCheckListCtrl::kUnticked,
                       entry.code);
    }
    m_list->SetFocusedRow(0);
}

void CGroupsPage::ApplyList() {
    // A second call does nothing, so the messages and the rebuild come at most once per page.
    if (m_applied) {
        return;
    }
    m_applied = true;
    int k = 0;
    bool changed = false;
    for (int row = 0; row < m_list->count() && k < CAppSettings::kMenuItemSlots; ++row) {
        if (m_list->RowImage(row) != CCheckListCtrl::kTicked) {
            continue;
        }
        const int code = m_list->RowData(row);
        // Ticked rows fill the slots without gaps: rows 0, 2 and 5 go to slots 0, 1 and 2.
        // Comparing before storing notices a new order even when the count is the same.
        if (m_settings.MenuItem[k] != code) {
            m_settings.MenuItem[k] = code;
            changed = true;
        }
        ++k;
    }
    // With no row ticked the loop has stored nothing, so the old menu stays as it was.
    if (k == 0) {
        AppMessageBox().ShowMessage(kErrorCaption, kNoGroupsText);
        return;
    }
    if (k != m_settings.NumberOfWindows || changed) {
        // The loop may fill more slots than the menu takes; the stored count cuts off the rest.
        // All values are in place before the host rebuilds.
        if (k > kMaxMenuGroups) {
            AppMessageBox().ShowMessage(kErrorCaption, kTooManyGroupsText);
            k = kMaxMenuGroups;
        }
        m_settings.NumberOfWindows = k;
        m_settings.SelectedWindow = 0;
        m_host.RebuildGroupsAfterOptions();
    }
}

void CGroupsPage::SetButtons(bool top, bool up, bool down, bool bottom) {
    m_moveTop->setEnabled(top);
    m_moveUp->setEnabled(up);
    m_moveDown->setEnabled(down);
    m_moveBottom->setEnabled(bottom);
}

void CGroupsPage::OnFocusedRowChanged(int row) {
    // The row is -1 when the list has no current row; the move methods check for that themselves.
    if (row == 0) {
        SetButtons(false, false, true, true);
    } else if (row == m_list->count() - 1) {
        SetButtons(true, true, false, false);
    } else {
        SetButtons(true, true, true, true);
    }
}

void CGroupsPage::MoveTop() {
    const int row = m_list->GetFocusedRow();
    if (row < 0) {
        return;
    }
    m_list->MoveRow(row, 0);
    SetButtons(false, false, true, true);
}

void CGroupsPage::MoveUp() {
    const int row = m_list->GetFocusedRow();
    if (row <= 0) {
        return;
    }
    m_list->MoveRow(row, row - 1);
    // Moving up from row 1 lands on row 0 and turns off the two upward buttons. The downward ones
    // stay on, since the row just passed now lies below.
    const bool atTop = row - 1 == 0;
    SetButtons(!atTop, !atTop, true, true);
}

void CGroupsPage::MoveDown() {
    const int row = m_list->GetFocusedRow();
    if (row < 0 || row >= m_list->count() - 1) {
        return;
    }
    m_list->MoveRow(row, row + 1);
    // With 14 rows, moving row 12 lands on 13, the last one, and turns off the two downward
    // buttons.
    const bool atBottom = row + 1 == m_list->count() - 1;
    SetButtons(true, true, !atBottom, !atBottom);
}

void CGroupsPage::MoveBottom() {
    const int row = m_list->GetFocusedRow();
    if (row < 0) {
        return;
    }
    m_list->MoveRow(row, m_list->count() - 1);
    SetButtons(true, true, false, false);
}
