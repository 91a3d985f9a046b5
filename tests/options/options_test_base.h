#pragma once

// The common set-up of the options sheet's widget tests: a temporary application folder (with
// the shipped skins copied in where a test asks for them), a fresh calculator and settings over
// a temporary settings file, a recorder in place of message boxes and of the help browser, and
// fresh process-wide skin and sheet state for every test.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "config/app_settings.h"
#include "app/help.h"
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "options/groups_page.h"
#include "platform/app_folder.h"
#include "engine/locale_data.h"
#include "platform/message_box_qt.h"
#include "platform/registry_store_qt.h"
#include "skin/group_menu.h"
#include "app/option_flags.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "skin/display_panel.h"
#include "skin/keypad_panel.h"
#include "app/window_slots.h"
#include "tests/support/shipped_skins.h"
#include "tests/support/settings_engine.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/file_text.h"

namespace options_test {

using Engine = SettingsEngine;

inline void ClearWindowSlots() {
    CWindowSlots& windows = CWindowSlots::Instance();
    windows.keypad = nullptr;
    windows.display = nullptr;
    for (int code = kFirstGroupCode; code <= kLastGroupCode; ++code) {
        windows.SetGroup(code, nullptr);
    }
}

}  // namespace options_test

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString() + "/";
        SetApplicationFolder(m_folder);
        // Help opens only a help file that is there.
        WriteFile(m_folder + "Numvex.htm", "<html></html>");
        SetAppMessageBox(&m_messages);
        CSkinResources::Release();
        SetHelpOpener([this](const QUrl& url) {
            m_helpUrls.push_back(url);
            return true;
        });
        CSlideEffect::Instance().Reset();
        GroupMenu().Free();
        options_test::ClearWindowSlots();
        CGroupsPage::ResetGroupTable();
        COptionFlags::Instance() = COptionFlags();
        m_engine = std::make_unique<options_test::Engine>(m_folder + "Numvex.conf");
        Settings().LoadSettings();
    }

    void TearDown() override {
        options_test::ClearWindowSlots();
        CSkinResources::Release();
        SetHelpOpener(nullptr);
        CSlideEffect::Instance().Reset();
        GroupMenu().Free();
        COptionFlags::Instance() = COptionFlags();
        SetAppMessageBox(nullptr);
    }

    // Copies the skins the build drew into the application folder and loads the one named.
    bool LoadShippedSkin(const std::string& iniFile = "default.ini") {
        if (!shipped_skins::Built() || !shipped_skins::CopyInto(m_dir.path())) {
            return false;
        }
        Settings().IniFile = iniFile;
        return CSkinResources::Instance().LoadSkin(iniFile, &Settings().IniFile);
    }

    std::string SkinPath(const std::string& iniFile) const { return m_folder + "Skins/" + iniFile; }

    CAppSettings& Settings() { return m_engine->settings; }
    CCalculator& Calculator() { return m_engine->calculator; }
    COptionFlags& Flags() { return COptionFlags::Instance(); }
    const std::vector<CRecordingMessageBox::Message>& Messages() const {
        return m_messages.messages;
    }

    QTemporaryDir m_dir;
    std::string m_folder;
    CRecordingMessageBox m_messages;
    std::vector<QUrl> m_helpUrls;
    std::unique_ptr<options_test::Engine> m_engine;
};
