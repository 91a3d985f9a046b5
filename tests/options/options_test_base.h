#pragma once

// The common set-up of the options sheet's widget tests: a temporary application folder (with
// the shipped skins copied in where a test asks for them), a fresh calculator and settings over
// a temporary settings file, a recorder in place of message boxes, of the help browser and of
// the main window behind the sheet.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/app_objects.h"
#include "app/help.h"
#include "app/options_host.h"
#include "config/app_settings.h"
#include "engine/calculator.h"
#include "engine/locale_data.h"
#include "options/group_table.h"
#include "options/options_context.h"
#include "platform/message_box_qt.h"
#include "skin/group_panel.h"
#include "skin/skin_resources.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/shipped_skins.h"

namespace options_test {

// Stands for the main window behind the sheet: records what the pages ask of it.
class RecordingHost : public IOptionsHost {
public:
    void RefreshReadouts() override { ++refreshes; }
    void ApplyLiveSettings() override { ++liveApplies; }
    CGroupPanel* CustomGroupPanel(int code) override {
        auto found = customPanels.find(code);
        return found != customPanels.end() ? found->second : nullptr;
    }
    void ReloadSkinAfterOptions() override { skinChanged = true; }
    void RebuildGroupsAfterOptions() override { groupsChanged = true; }

    int refreshes = 0;
    int liveApplies = 0;
    bool skinChanged = false;
    bool groupsChanged = false;
    std::map<int, CGroupPanel*> customPanels;
};

}  // namespace options_test

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString() + "/";
        // Help opens only a help file that is there.
        WriteFile(m_folder + "Numvex.htm", "<html></html>");
        SetAppMessageBox(&m_messages);
        SetHelpOpener([this](const QUrl& url) {
            m_helpUrls.push_back(url);
            return true;
        });
        m_objects = std::make_unique<AppObjects>(m_folder, m_folder + "Numvex.conf", m_locale);
        Settings().LoadSettings();
    }

    void TearDown() override {
        SetHelpOpener(nullptr);
        SetAppMessageBox(nullptr);
    }

    // Copies the skins the build drew into the application folder and loads the one named.
    bool LoadShippedSkin(const std::string& iniFile = "default.ini") {
        if (!shipped_skins::Built() || !shipped_skins::CopyInto(m_dir.path())) {
            return false;
        }
        Settings().IniFile = iniFile;
        return Objects().skin.LoadSkin(iniFile, &Settings().IniFile);
    }

    std::string SkinPath(const std::string& iniFile) const { return m_folder + "Skins/" + iniFile; }

    AppObjects& Objects() { return *m_objects; }
    CAppSettings& Settings() { return m_objects->settings; }
    CCalculator& Calculator() { return m_objects->calculator; }
    OptionsContext Context() {
        return {Settings(),   Calculator(),       Objects().Skin(),     m_host,
                m_groupOrder, Objects().currency, Objects().downloader, Objects().rateState};
    }
    const std::vector<CRecordingMessageBox::Message>& Messages() const {
        return m_messages.messages;
    }

    QTemporaryDir m_dir;
    std::string m_folder;
    CRecordingMessageBox m_messages;
    std::vector<QUrl> m_helpUrls;
    CFixedLocale m_locale;
    std::unique_ptr<AppObjects> m_objects;
    options_test::RecordingHost m_host;
    GroupOrder m_groupOrder = InitialGroupOrder();
};
