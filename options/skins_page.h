#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "options/options_context.h"

class CAppSettings;
class QListWidget;

// The "Skins" tab: the skin files found directly in the application's "Skins" folder, by name
// without ".ini", the current one selected. Choosing another stores its file name in IniFile
// and raises the skin-changed flag; the main window loads it after the sheet closes.
class CSkinsPage : public QWidget {
public:
    explicit CSkinsPage(const OptionsContext& context, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }

private:
    void OnSelectionChanged();

    CAppSettings& m_settings;
    IOptionsHost& m_host;
    QListWidget* m_list = nullptr;
    // The file name behind each row, as the folder spells it.
    std::vector<std::string> m_files;
};
