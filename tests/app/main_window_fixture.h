#pragma once

// The main window as the application starts it, over a temporary application folder holding
// the shipped skins, a settings file of its own and a fresh calculator with a private
// clipboard, for the main window's widget tests.

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_objects.h"
#include "app/help.h"
#include "app/main_window.h"
#include "app/window_slots.h"
#include "config/app_settings.h"
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/clipboard.h"
#include "engine/expression_evaluator.h"
#include "engine/locale_data.h"
#include "engine/number_formatter.h"
#include "platform/message_box_qt.h"
#include "platform/registry_store_qt.h"
#include "skin/group_menu.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "tests/skin/skin_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/shipped_skins.h"

namespace main_window_test {

inline const std::string kRoot = "SOFTWARE\\Tarnwell\\Numvex\\";

// One start of the application: its objects over the test's folder and settings file (US
// English conventions, a clipboard in memory, recorded warnings) and the window.
struct Start {
    Start(const std::string& appFolder, const std::string& settingsFile)
        : objects(appFolder, settingsFile, locale) {
        objects.utilities.SetClipboard(&clipboard);
        objects.calculator.SetMessageBox(&warnings);
    }

    CFixedLocale locale;
    AppObjects objects;
    CMemoryClipboard clipboard;
    CRecordingMessageBox warnings;
    std::unique_ptr<CMainWindow> window;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_skins::Built()) << "build numvex_skins first";
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString() + "/";
        ASSERT_TRUE(shipped_skins::CopyInto(m_dir.path()));
        // Help opens only a help file that is there.
        WriteFile(m_folder + "Numvex.htm", "<html></html>");
        SetAppMessageBox(&m_messages);
        SetHelpOpener([this](const QUrl& url) {
            m_helpOpened.push_back(url);
            return true;
        });
        // The currency view would fetch rates from the default rate server at focus.
        Store("Currency", "AutoDownload", 0);
    }

    void TearDown() override {
        m_start.reset();
        SetHelpOpener(nullptr);
        SetAppMessageBox(nullptr);
    }

    std::string SettingsFile() const { return m_folder + "Numvex.conf"; }

    // A value the previous run left in the settings.
    void Store(const std::string& key, const std::string& name, int32_t value) const {
        CQtRegistryStore store(SettingsFile());
        store.WriteDword(kRoot + key, name, value);
        store.Flush();
    }
    void StoreString(const std::string& key, const std::string& name,
                     const std::string& value) const {
        CQtRegistryStore store(SettingsFile());
        store.WriteString(kRoot + key, name, value);
        store.Flush();
    }
    int ReadStored(const std::string& key, const std::string& name) const {
        CQtRegistryStore store(SettingsFile());
        int32_t value = -12345;
        store.ReadDword(kRoot + key, name, &value);
        return value;
    }

    // Creates and initialises the window; scrolling is off unless the test stored a speed, so
    // switches finish within one round of events.
    CMainWindow& Open(const QString& commandLine = QStringLiteral("numvex")) {
        m_start = std::make_unique<Start>(m_folder, SettingsFile());
        m_start->window = std::make_unique<CMainWindow>(m_start->objects);
        CMainWindow& window = *m_start->window;
        window.SetCommandLine(commandLine);
        window.SetExitHandler([this] { ++m_exits; });
        window.SetStartupDownloadDelay(m_startupDownloadDelayMs);
        window.Initialise();
        return window;
    }

    // Opens, shows and lets the posted messages (the remaining panels) run.
    CMainWindow& OpenShown() {
        Store("General", "Scrolling", CSlideEffect::kOff);
        CMainWindow& window = Open();
        window.ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        return window;
    }

    // Runs the posted messages and paints until the slide flags are clear.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            if (m_start == nullptr || m_start->objects.slide.IsSettled()) {
                break;
            }
            QTest::qWait(5);
        }
        QCoreApplication::processEvents();
    }

    CMainWindow& Window() { return *m_start->window; }
    CCalculator& Calc() { return m_start->objects.calculator; }
    CAppSettings& Settings() { return m_start->objects.settings; }
    AppObjects& Objects() { return m_start->objects; }

    std::string DisplayText() {
        std::string full;
        std::string digits;
        std::string exponent;
        Calc().GetDisplayTexts(&full, &digits, &exponent, false, false);
        return full;
    }

    // Closes the window as a run ends: the destructor tears down if Exit did not.
    void CloseWindow() { m_start->window.reset(); }

    QWidget* Group(int code) { return Window().Windows().Group(code); }

    QTemporaryDir m_dir;
    std::string m_folder;
    std::unique_ptr<Start> m_start;
    skin_fixture::MessageRecorder m_messages;
    std::vector<QUrl> m_helpOpened;
    int m_exits = 0;
    // The window's wait before the download due at start: none, unless a test is about it.
    int m_startupDownloadDelayMs = 0;
};

}  // namespace main_window_test
