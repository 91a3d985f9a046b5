/*
 * Builds a modal dialog of six tabs, creates all pages up front and shows one at a time. The
 * constructor puts each page in a holder widget, hides it and records it in m_pages; OnTabChanged
 * then swaps the visible page. Closing goes through done(), which deletes the pages before the
 * dialog ends, because deleting the Groups page applies its list. Tab numbers index both kTabs and
 * m_pages, so the enum and the table must keep the same order.
 */
#include "options/options_sheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/help.h"
#include "config/app_settings.h"
#include "engine/calculator.h"
#include "options/calculator_page.h"
#include "options/currency_options_page.h"
#include "options/customize_page.h"
#include "options/general_page.h"
#include "options/groups_page.h"
#include "options/page_geometry.h"
#include "options/skins_page.h"
#include "platform/window_placement.h"
#include "skin/skin_resources.h"

namespace {

// Inner margin of the full-size pages, given to a page that brings none of its own.
constexpr int kSmallPageMargin = 12;

struct TabInfo {
    const char* text;
    const char* helpTopic;
};

// clang-format off
constexpr TabInfo kTabs[COptionsSheet::kTabCount] = {
    {"General",    "file:Numvex.htm#General"},
    {"Calculator", "file:Numvex.htm#Main_Contents"},
    {"Groups",     "file:Numvex.htm#Groups"},
    {"Customize",  "file:Numvex.htm#Custom Options"},
    {"Currency",   "file:Numvex.htm#Currency Options"},
    {"Skins",      "file:Numvex.htm#Skins"},
};
// clang-format on

// Destroying the Groups page applies its list, so it goes before the pages that only show
// what is set.
constexpr COptionsSheet::Tab kDestroyOrder[] = {
    COptionsSheet::kGeneralTab,   COptionsSheet::kGroupsTab, COptionsSheet::kCurrencyTab,
    COptionsSheet::kCustomizeTab, COptionsSheet::kSkinsTab,  COptionsSheet::kCalculatorTab,
};

}  // namespace

COptionsSheet::COptionsSheet(const OptionsContext& context, bool openOnCurrency, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setWindowTitle(QStringLiteral("Numvex Options"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // All six tabs stay in view; the sheet is as wide as they need.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    m_tabs->tabBar()->setExpanding(false);
    m_context.skin.skin.SetChildFonts(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_tabs);
    // The sheet takes the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (int tab = 0; tab < kTabCount; ++tab) {
        // Each page keeps its own size. One laid out for a smaller sheet starts where the
        // controls of the full-size pages start, so the tabs' left edges line up.
        auto* holder = new QWidget;
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(2, 2, 2, 2);
        m_tabs->addTab(holder, QString::fromLatin1(kTabs[tab].text));
        QWidget* page = CreatePage(tab);
        if (page != nullptr) {
            page->setParent(holder);
            // No layout has run yet, so this is the width the page gave itself in its constructor.
            // A page fixed at 420 keeps the margin of 2; a narrower one gets 12 at the left and
            // top.
            if (page->width() < kOptionPageWidth) {
                holderLayout->setContentsMargins(kSmallPageMargin, kSmallPageMargin, 2, 2);
            }
            holderLayout->addWidget(page, 0, Qt::AlignLeft | Qt::AlignTop);
            // An explicit hide keeps the page from appearing together with its holder; only
            // OnTabChanged shows it.
            page->hide();
            m_pages[tab] = page;
        }
    }
    const int first = openOnCurrency ? kCurrencyTab : kGeneralTab;
    m_tabs->setCurrentIndex(first);
    // Called by hand because setCurrentIndex signals nothing when the tab is already current, as
    // General is. Connecting afterwards keeps an opening on Currency from running the slot twice.
    OnTabChanged(first);
    connect(m_tabs, &QTabWidget::currentChanged, this, &COptionsSheet::OnTabChanged);
}

// Covers a sheet that never went through done(). Left to Qt, the pages would be deleted in child
// order, not in kDestroyOrder.
COptionsSheet::~COptionsSheet() {
    DestroyPages();
}

QWidget* COptionsSheet::CreatePage(int tab) {
    switch (tab) {
        case kGeneralTab:
            return new CGeneralPage(m_context);
        case kCalculatorTab:
            return new CCalculatorPage(m_context);
        case kGroupsTab:
            return new CGroupsPage(m_context);
        case kCustomizeTab:
            return new CCustomizePage(m_context);
        case kCurrencyTab:
            return new CCurrencyOptionsPage(
                nullptr, {m_context.settings, m_context.currency, m_context.downloader,
                          m_context.rateState, m_context.skin.skin});
        case kSkinsTab:
            return new CSkinsPage(m_context);
        default:
            return nullptr;
    }
}

// A number outside 0 to 5, such as the -1 of a tab widget without a current tab, gets the
// Calculator topic.
const char* COptionsSheet::HelpTopic(int tab) {
    return tab >= 0 && tab < kTabCount ? kTabs[tab].helpTopic : kTabs[kCalculatorTab].helpTopic;
}

QWidget* COptionsSheet::Page(int tab) const {
    return tab >= 0 && tab < kTabCount ? m_pages[tab].data() : nullptr;
}

int COptionsSheet::CurrentTab() const {
    return m_tabs->currentIndex();
}

void COptionsSheet::OnTabChanged(int tab) {
    // On the first call m_shownTab is -1, for which Page returns null, so nothing is hidden.
    if (QWidget* old = Page(m_shownTab)) {
        old->hide();
    }
    m_shownTab = tab;
    if (QWidget* page = Page(tab)) {
        page->show();
    }
}

void COptionsSheet::DestroyPages() {
    for (const Tab tab : kDestroyOrder) {
        // Each QPointer turns null when its page dies, so a second call deletes nothing.
        delete m_pages[tab].data();
    }
}

void COptionsSheet::done(int result) {
    // Must come before QDialog::done, which ends the modal loop: the Groups list is then applied
    // before exec() returns.
    DestroyPages();
    QDialog::done(result);
}

void COptionsSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        OpenHelp(m_context.skin.skin.GetModuleFolder(), HelpTopic(CurrentTab()));
        return;
    }
    // QDialog turns Escape into reject(), which also ends in done().
    QDialog::keyPressEvent(event);
}

void RunOptionsSheet(const OptionsContext& context, bool openOnCurrency, QWidget* owner) {
    COptionsSheet sheet(context, openOnCurrency, owner);
    PlaceOnScreenNear(&sheet, owner);
    sheet.exec();
}
