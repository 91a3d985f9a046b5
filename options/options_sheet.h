#pragma once

#include <array>

#include <QDialog>
#include <QPointer>

#include "options/options_context.h"

class QTabWidget;

// The modal "Numvex Options" sheet: six tabs, one page each, one page shown at a time. Pages
// change settings and engine modes at once; the Groups page applies its list and the Skins page
// its choice by the time the sheet has closed, for the main window to act on (IOptionsHost). No
// OK or Cancel: the close button or Escape ends it.
class COptionsSheet : public QDialog {
public:
    enum Tab {
        kGeneralTab,
        kCalculatorTab,
        kGroupsTab,
        kCustomizeTab,
        kCurrencyTab,
        kSkinsTab,
        kTabCount
    };

    // Creates every page; shows the Currency tab first when openOnCurrency, else General.
    COptionsSheet(const OptionsContext& context, bool openOnCurrency, QWidget* parent = nullptr);
    ~COptionsSheet() override;

    // The help file's topic for a tab's page.
    static const char* HelpTopic(int tab);

    QTabWidget* Tabs() const { return m_tabs; }
    // The page of a tab; null after the sheet closed.
    QWidget* Page(int tab) const;
    int CurrentTab() const;

    // Destroys the pages (applying the Groups page's list) before the dialog ends.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* CreatePage(int tab);
    void OnTabChanged(int tab);
    void DestroyPages();

    OptionsContext m_context;
    QTabWidget* m_tabs = nullptr;
    std::array<QPointer<QWidget>, kTabCount> m_pages;
    int m_shownTab = -1;
};

// Runs the sheet modally over owner (the main window, which the context's host stands for).
void RunOptionsSheet(const OptionsContext& context, bool openOnCurrency, QWidget* owner);
