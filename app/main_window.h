#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QString>
#include <QWidget>

#include "app/tray_icon.h"

class CAppSettings;
class CCalculator;
class CMessageBatch;
class CSkinBitmap;
class QKeyEvent;

// The application's only top-level window: a fixed 240 by 296 client area tiled by the Display
// panel, one button-group panel or tool view, and the Main keypad. It loads the skin, builds the
// panels from the user's group list, switches groups with the slide, turns button presses and
// typed keys into calculator calls, plays the click, runs the options sheet and help, and hides
// in the notification area instead of closing. "Exit" ends the application.
//
// Files: main_window.cpp (construction, initialisation, panels), main_window_groups.cpp (group
// switching, the group menu, options and help), main_window_input.cpp (button presses and the
// keyboard), main_window_tray.cpp (notification area, close, position, teardown).
class CMainWindow : public QWidget {
public:
    static constexpr int kClientWidth = 240;
    static constexpr int kClientHeight = 296;
    static constexpr uint32_t kPanelColor = 0x8C8C8C;  // RGB(140, 140, 140)
    static constexpr uint32_t kViewColor = 0xFF0000;   // RGB(0, 0, 255)

    // Runs the options sheet modally; openOnCurrency when the currency converter is shown.
    using OptionsRunner = std::function<void(bool openOnCurrency)>;

    // The window over the process's settings, calculator and application folder.
    CMainWindow();
    // The window over the given settings and calculator (borrowed) and the application folder
    // (ending in '/'), which becomes the process's application folder.
    CMainWindow(CAppSettings& settings, CCalculator& calculator, const std::string& appFolder);
    ~CMainWindow() override;
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    // Installed before Initialise. The register hook publishes the single instance; it runs
    // first thing in Initialise.
    void SetRegisterHook(std::function<void()> hook) { m_registerHook = std::move(hook); }
    void SetOptionsRunner(OptionsRunner runner) { m_optionsRunner = std::move(runner); }
    // Ends the application after "Exit" saved everything; QCoreApplication::exit(0) unless set.
    void SetExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }
    // The whole command line, program path included; the process's own unless set.
    void SetCommandLine(const QString& commandLine) {
        m_commandLine = commandLine;
        m_commandLineSet = true;
    }

    // The window's initialisation, before it is first shown: settings, skin, panels, group
    // menu, "-m" and the saved position.
    void Initialise();
    // Shows the window unless it is kept hidden in the notification area.
    void ShowWindow();
    // Brings up the click sound's audio back end while the sounds are on; with them off it
    // never loads.
    void StartClickSound();

    // Builds the Main keypad, the Display panel and the current group's window, switches to it
    // and leaves the other windows for one message later (WM_CREATE_PANELS).
    void BuildPanels();
    void CreateRemainingPanels();
    // Destroys every panel and view and empties the window slots.
    void DestroyPanels();
    // Hides the window of the old position and shows that of SelectedWindow with the slide.
    void SwitchGroup();
    void MinimizeToTray(bool animate);
    void RestoreFromTray();
    // Saves everything (Teardown) and ends the application; from then on no message box is
    // shown, whatever else is still open.
    void Exit();
    bool IsExiting() const { return m_exiting; }
    // Stores the position, saves the settings and the skin file and removes the tray icon;
    // only the first call acts.
    void Teardown();
    // Starts the currency view's automatic rate download when it is due.
    void CheckAutoDownload();
    // Opens the help at the current group's topic.
    void OpenHelp();

    // The number of groups in the menu (NumberOfWindows within what the menu can hold).
    int GroupCount() const;
    // The group code at a position of the group list (0 outside it).
    int CodeAt(int position) const;
    int CurrentCode() const;
    int OldPosition() const { return m_oldPosition; }
    bool IsInTray() const { return m_inTray; }
    bool IsKeepHidden() const { return m_keepHidden; }
    bool IsTornDown() const { return m_tornDown; }
    CAppSettings& Settings() { return m_settings; }
    CTrayIcon& Tray() { return m_tray; }
    CCalculator& Calculator() { return m_calculator; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Construct();
    // The window of a group code, created once: a group panel or a tool view.
    void CaptureEmptyBand(CSkinBitmap* background);
    void SetIconOnce();
    QWidget* CreateWindowForCode(int code);
    // The tool views (codes 5, 7 and 8): each view's own class, created with its background
    // picture, kViewColor, its view name and this window. Null while a view does not exist.
    QWidget* CreateViewForCode(int code, CSkinBitmap* picture);
    // Places and hides the window of code and loads a group panel's buttons.
    void PlaceAndLoad(int code);
    void LoadRemainingPanels();
    bool IsGroupPanelCode(int code) const;
    bool IsViewCode(int code) const;
    void ApplyLiveSettings();
    void ClampSelection();
    // What a skin load and the building of its panels have to report is gathered from the
    // start of the load until the last panel is built, then shown in one box.
    void BeginSkinReport();
    void EndSkinReport();

    void OnButtonPress(int type, int id);
    bool OnKeyPress(QKeyEvent* event);
    void OnKeyUp(int key);
    void OnTypedKey(int type, int id);
    void InvalidateReadouts();
    void OnGroupMenu(int entry);
    void RunOptions();
    void OnTrayNotify(int mouseMessage);
    void RestorePosition();
    bool CommandLineHasTrayOption() const;

    CAppSettings& m_settings;
    CCalculator& m_calculator;
    std::string m_appFolder;
    std::function<void()> m_registerHook;
    OptionsRunner m_optionsRunner;
    std::function<void()> m_exitHandler;
    QString m_commandLine;
    bool m_commandLineSet = false;
    CTrayIcon m_tray;

    int m_oldPosition = 0;
    bool m_inTray = false;
    bool m_keepHidden = false;
    bool m_tornDown = false;
    bool m_exiting = false;
    bool m_remainingPending = false;
    bool m_remainingAfterPaint = false;
    bool m_remainingWaited = false;
    bool m_painted = false;
    // The first group's slide has played (the remaining panels no longer wait for one).
    bool m_firstBandShown = false;
    bool m_optionsCursorPending = false;
    std::unique_ptr<CMessageBatch> m_skinReport;
};
