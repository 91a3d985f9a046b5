#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/options_host.h"
#include "app/tray_icon.h"
#include "app/window_slots.h"
#include "skin/window_layout.h"

struct AppObjects;
class CAppSettings;
class CCalculator;
class CHistoryRecorder;
class CHistoryWindow;
class CMessageBatch;
class CSkinBitmap;
class QKeyEvent;
struct HistoryEntry;

// The application's only top-level window: a fixed 240 by 296 client area tiled by the Display
// panel, one button-group panel or tool view, and the Main keypad. It loads the skin, builds the
// panels from the user's group list, switches groups with the slide, turns button presses and
// typed keys into calculator calls, plays the click, runs the options sheet and help, and hides
// in the notification area instead of closing. "Exit" ends the application.
//
// Files: main_window.cpp (construction, panels), main_window_startup.cpp (the start-up stages),
// main_window_groups.cpp (group switching, the group menu, options and help),
// main_window_input.cpp (button presses and the keyboard), main_window_tray.cpp (notification
// area, close, position, teardown), main_window_history.cpp (the history tape and its window).
class CMainWindow : public QWidget, public IOptionsHost {
public:
    static constexpr int kClientWidth = window_layout::kWidth;
    static constexpr int kClientHeight = window_layout::kHeight;

    // Runs the options sheet modally; openOnCurrency when the currency converter is shown.
    using OptionsRunner = std::function<void(bool openOnCurrency)>;
    // Runs the clothing size dialog modally over parent ("Clothing..." in the unit converter).
    using ClothingDialogRunner = std::function<void(QWidget* parent)>;

    // Start-up runs these stages in this order; each begins once its condition holds
    // (main_window_startup.cpp). A rebuild of the panels after the options runs kRemaining
    // again.
    enum class Stage {
        kCreated,    // nothing loaded yet
        kLoading,    // Initialise: rates, settings, skin, the first panels, the group menu
        kBand,       // the first group's band is painted and slides in; the rest waits for it
        kRemaining,  // the other groups' windows, the icon, the due download, the skin report
        kRunning,
    };

    // The window over the application's objects (borrowed; they outlive the window).
    explicit CMainWindow(AppObjects& objects);
    ~CMainWindow() override;
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    // Installed before Initialise. The register hook publishes the single instance; it runs
    // first thing in Initialise.
    void SetRegisterHook(std::function<void()> hook) { m_registerHook = std::move(hook); }
    void SetOptionsRunner(OptionsRunner runner) { m_optionsRunner = std::move(runner); }
    void SetClothingDialogRunner(ClothingDialogRunner runner) {
        m_clothingRunner = std::move(runner);
    }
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
    Stage StartupStage() const { return m_stage; }

    // Builds the Main keypad, the Display panel and the current group's window, switches to it
    // and leaves the other windows for one message later (WM_CREATE_PANELS).
    void BuildPanels();
    // The remaining panels once the band has settled (WM_CREATE_PANELS).
    void CreateRemainingPanels();
    // The download due at start, once start-up has had its quiet moment.
    void CheckAutoDownloadAfterStartup();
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
    // How long after start-up the download due at start waits (kStartupDownloadDelayMs unless
    // set before Initialise; 0 starts it as soon as the currency view exists).
    void SetStartupDownloadDelay(int milliseconds) { m_startupDownloadDelayMs = milliseconds; }
    static constexpr int kStartupDownloadDelayMs = 3000;
    // Opens the help at the current group's topic.
    void OpenHelp();
    // Opens the history tape's window beside this one, or brings it forward.
    void ShowHistory();
    // The tape's window once it was opened, else null.
    CHistoryWindow* HistoryWindow() const;

    // What the options sheet asks of the window.
    void RefreshReadouts() override;
    void ApplyLiveSettings() override;
    CGroupPanel* CustomGroupPanel(int code) override;
    void ReloadSkinAfterOptions() override { m_skinChanged = true; }
    void RebuildGroupsAfterOptions() override { m_groupsChanged = true; }

    // The number of groups in the menu (NumberOfWindows within what the menu can hold).
    int GroupCount() const;
    // The group code at a position of the group list (0 outside it).
    int CodeAt(int position) const;
    int CurrentCode() const;
    int OldPosition() const { return m_oldPosition; }
    bool IsInTray() const { return m_inTray; }
    bool IsKeepHidden() const { return m_keepHidden; }
    bool IsTornDown() const { return m_tornDown; }
    AppObjects& Objects() { return m_objects; }
    CAppSettings& Settings() { return m_settings; }
    CCalculator& Calculator() { return m_calculator; }
    CWindowSlots& Windows() { return m_windows; }
    CTrayIcon& Tray() { return m_tray; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Moves start-up on to the next stage whose condition holds (main_window_startup.cpp).
    void AdvanceStartup();
    bool IsBandSettled() const;
    void CaptureEmptyBand(CSkinBitmap* background);
    void SetIconOnce();
    // The window of a group code, created once: a group panel or a tool view.
    QWidget* CreateWindowForCode(int code);
    // The tool views: each view's own class, created with its background picture, the view
    // colour, its view name and this window. Null for a code that is no view.
    QWidget* CreateViewForCode(int code, CSkinBitmap* picture);
    // Places and hides the window of code and loads a group panel's buttons.
    void PlaceAndLoad(int code);
    // The codes whose windows come after the first group's: the rest of the group list and
    // the custom groups.
    std::vector<int> RemainingCodes() const;
    bool IsGroupPanelCode(int code) const;
    bool IsViewCode(int code) const;
    void ClampSelection();
    void RebuildGroupMenu();
    // What a skin load and the building of its panels have to report is gathered from the
    // start of the load until the last panel is built, then shown in one box.
    void BeginSkinReport();
    void EndSkinReport();
    std::string SkinFilePath(const std::string& iniFile) const;

    void OnButtonPress(int type, int id);
    bool OnKeyPress(QKeyEvent* event);
    // The keys that command the window rather than type: F10 and Alt+M open the group menu;
    // in a tool view Alt+1, Alt+2, ... open its selectors from the top and Alt+S makes the
    // result row the input. True when the key did something.
    bool OnCommandKey(const QKeyEvent* event);
    void OpenGroupMenu();
    void OnKeyUp(int key);
    void OnTypedKey(int type, int id);
    void OnGroupMenu(int entry);
    void RunOptions();
    void OnTrayNotify(int mouseMessage);
    void RestorePosition();
    bool CommandLineHasTrayOption() const;
    // The history tape (main_window_history.cpp): the calculator reports to it from the
    // window's construction to its end.
    void InstallHistory();
    void RemoveHistory();
    // "Keep history" off clears the tape; the window says whether it is kept.
    void ApplyHistorySetting();
    // The tape's window takes the skin's colours.
    void StyleHistoryWindow();
    // An entry's result becomes the calculator's value, converted into the current base.
    bool UseHistoryEntry(const HistoryEntry& entry);

    AppObjects& m_objects;
    CAppSettings& m_settings;
    CCalculator& m_calculator;
    CWindowSlots m_windows;
    std::function<void()> m_registerHook;
    OptionsRunner m_optionsRunner;
    ClothingDialogRunner m_clothingRunner;
    std::function<void()> m_exitHandler;
    QString m_commandLine;
    bool m_commandLineSet = false;
    CTrayIcon m_tray;

    Stage m_stage = Stage::kCreated;
    // The band's wait is over without a settled band (a window that never painted).
    bool m_bandWaitOver = false;
    bool m_bandTimerRunning = false;
    int m_startupDownloadDelayMs = kStartupDownloadDelayMs;
    int m_oldPosition = 0;
    bool m_inTray = false;
    bool m_keepHidden = false;
    bool m_tornDown = false;
    bool m_exiting = false;
    bool m_optionsCursorPending = false;
    // What the options sheet asked for, done once it has closed.
    bool m_skinChanged = false;
    bool m_groupsChanged = false;
    std::unique_ptr<CMessageBatch> m_skinReport;
    std::unique_ptr<CHistoryRecorder> m_historyRecorder;
    QPointer<CHistoryWindow> m_historyWindow;
};
