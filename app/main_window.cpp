#include "app/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "config/app_settings.h"
#include "config/ini/ini_file.h"
#include "engine/calculator.h"
#include "platform/app_folder.h"
#include "platform/app_message.h"
#include "platform/click_sound.h"
#include "platform/message_batch.h"
#include "resources/app_resources.h"
#include "skin/display_panel.h"
#include "skin/group_codes.h"
#include "skin/group_menu.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/raster_ops.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "app/window_slots.h"
#include "tools/core/currency_converter.h"
#include "tools/views/currency_view.h"
#include "tools/views/tip_calculator_view.h"
#include "tools/views/unit_converter_view.h"

namespace {

constexpr const char* kCaption = "Numvex";
constexpr const char* kRateFile = "Currency/Currency.ini";
constexpr int kCurrencyCode = 8;
// The longest the remaining panels wait for the window's first paint and its group's slide (the
// slowest slide lasts 405 ms).
constexpr int kRemainingPanelsLatestMs = 500;

// The custom groups are created whether or not the list names them: the Customize page
// reloads them after editing.
constexpr int kCustomCodes[] = {9, 10, 11};

bool IsCustomCode(int code) {
    return code >= 9 && code <= 11;
}

}  // namespace

CMainWindow::CMainWindow()
    : CMainWindow(CAppSettings::Instance(), CCalculator::Instance(), ApplicationFolder()) {}

CMainWindow::CMainWindow(CAppSettings& settings, CCalculator& calculator,
                         const std::string& appFolder)
    : QWidget(nullptr), m_settings(settings), m_calculator(calculator), m_appFolder(appFolder) {
    if (!m_appFolder.empty() && m_appFolder.back() != '/') {
        m_appFolder.push_back('/');
    }
    SetApplicationFolder(m_appFolder);
    Construct();
}

void CMainWindow::Construct() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kClientWidth, kClientHeight);
    // The panels cover the whole client area, so nothing is erased beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);

    CWindowSlots& windows = CWindowSlots::Instance();
    windows.keypad = nullptr;
    windows.display = nullptr;
    for (int code = kFirstGroupCode; code <= kLastGroupCode; ++code) {
        windows.SetGroup(code, nullptr);
    }
    GroupMenu().Free();
    // Typed keys of this window and its panels pass through the keyboard map first.
    qApp->installEventFilter(this);
}

CMainWindow::~CMainWindow() {
    qApp->removeEventFilter(this);
    Teardown();
    if (m_skinReport) {
        m_skinReport->Discard();
    }
    DestroyPanels();
    GroupMenu().Free();
    CSkinResources::Release();
}

void CMainWindow::Initialise() {
    if (m_registerHook) {
        m_registerHook();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    CSkinResources& skin = CSkinResources::Instance();

    // The rate file's folder is where a download writes; built-in rates serve until then.
    QDir().mkpath(QString::fromStdString(m_appFolder + "Currency"));
    CCurrencyConverter::Instance().LoadRates(m_appFolder + kRateFile);
    m_settings.LoadSettings();
    ApplyLiveSettings();

    // A save killed between writing and renaming left its temporary file beside the skin.
    CIniFile::RemoveLeftoverTemporaries(m_appFolder + "Skins/");
    BeginSkinReport();
    skin.LoadSkin(m_settings.IniFile, &m_settings.IniFile);
    BuildPanels();
    BuildGroupMenu(&GroupMenu(), GroupCount(), m_settings.MenuItem.data(),
                   m_settings.SelectedWindow);
    if (!m_remainingPending) {
        EndSkinReport();
    }
    if (m_exiting) {
        return;
    }
    CheckAutoDownload();

    if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    if (CommandLineHasTrayOption()) {
        MinimizeToTray(false);
    }
    RestorePosition();
}

void CMainWindow::ShowWindow() {
    show();
}

void CMainWindow::StartClickSound() {
    if (m_settings.PlaySounds != 0) {
        CClickSound::Instance().Start(TickWave(), TickWaveUrl());
    }
}

void CMainWindow::setVisible(bool visible) {
    // While the window lives in the notification area nothing may show it.
    if (visible && m_keepHidden) {
        return;
    }
    QWidget::setVisible(visible);
}

void CMainWindow::ApplyLiveSettings() {
    CSkinResources::Instance().SetClearType(m_settings.ClearType != 0);
    CSlideEffect::Instance().SetSpeed(m_settings.Scrolling);
    if (CWindowSlots::Instance().display) {
        CWindowSlots::Instance().display->SetRegional(m_settings.RegionalSettings != 0);
    }
}

int CMainWindow::GroupCount() const {
    return std::clamp(m_settings.NumberOfWindows, 0, SkinGroupMenu::kMaxGroups);
}

void CMainWindow::ClampSelection() {
    // A position beyond the list would show nothing and leave no way back by the arrows.
    if (m_settings.SelectedWindow < 0 || m_settings.SelectedWindow >= GroupCount()) {
        m_settings.SelectedWindow = 0;
    }
}

int CMainWindow::CodeAt(int position) const {
    return position >= 0 && position < GroupCount() ? m_settings.MenuItem[position] : 0;
}

int CMainWindow::CurrentCode() const {
    return CodeAt(m_settings.SelectedWindow);
}

bool CMainWindow::IsGroupPanelCode(int code) const {
    return GroupCode(code).kind == GroupWindowKind::kGroupPanel;
}

bool CMainWindow::IsViewCode(int code) const {
    const GroupWindowKind kind = GroupCode(code).kind;
    return kind != GroupWindowKind::kNone && kind != GroupWindowKind::kGroupPanel;
}

void CMainWindow::BuildPanels() {
    DestroyPanels();
    m_oldPosition = 0;
    ClampSelection();
    CSkinBitmap* background = CSkinResources::Instance().Pictures().background;
    CWindowSlots& windows = CWindowSlots::Instance();

    auto* keypad = new CKeypadPanel(background, kPanelColor, "Main", this);
    keypad->move(0, CKeypadPanel::kTop);
    keypad->show();
    windows.keypad = keypad;
    auto* display = new CDisplayPanel(background, kPanelColor, "Display", this);
    display->SetCalculator(&m_calculator);
    display->SetRegional(m_settings.RegionalSettings != 0);
    display->move(0, 0);
    display->hide();
    windows.display = display;

    const int current = CurrentCode();
    CreateWindowForCode(current);
    PlaceAndLoad(current);
    CaptureEmptyBand(background);
    SwitchGroup();
    m_remainingPending = true;
    PostAppMessage(this, WM_CREATE_PANELS, 0, 0);
}

void CMainWindow::SetIconOnce() {
    if (windowIcon().isNull()) {
        setWindowIcon(AppIcon());
    }
}

void CMainWindow::CaptureEmptyBand(CSkinBitmap* background) {
    // The first group slides in over the empty band of the background: a window that was
    // never painted has nothing on screen there to slide over.
    CSlideEffect& slide = CSlideEffect::Instance();
    if (slide.HasOldBand()) {
        return;
    }
    const QImage band =
        BackgroundSurface(CSlideEffect::kBandWidth, CSlideEffect::kBandHeight,
                          background != nullptr ? &background->Image() : nullptr, 0,
                          CGroupPanel::kTop, kPanelColor);
    slide.Capture(band, CSlideEffect::kBandWidth, CSlideEffect::kBandHeight, 0);
}

QWidget* CMainWindow::CreateWindowForCode(int code) {
    CWindowSlots& windows = CWindowSlots::Instance();
    // A code listed twice still has one window.
    if (QWidget* existing = windows.Group(code)) {
        return existing;
    }
    const SkinPictures& pictures = CSkinResources::Instance().Pictures();
    QWidget* window = nullptr;
    switch (GroupCode(code).kind) {
        case GroupWindowKind::kGroupPanel:
            window = new CGroupPanel(pictures.background, kPanelColor, this);
            break;
        case GroupWindowKind::kTipCalculator:
            window = CreateViewForCode(code, pictures.tipCalcBackground);
            break;
        case GroupWindowKind::kUnitConverter:
            window = CreateViewForCode(code, pictures.convBackground);
            break;
        case GroupWindowKind::kCurrencyConverter:
            window = CreateViewForCode(code, pictures.currencyBackground);
            break;
        case GroupWindowKind::kNone:
            break;
    }
    if (window != nullptr) {
        window->hide();
        windows.SetGroup(code, window);
    }
    return window;
}

QWidget* CMainWindow::CreateViewForCode(int code, CSkinBitmap* picture) {
    // Each tool view is added here when it exists; until then its group shows an empty band.
    const ToolViewContext context{&m_calculator, nullptr, &m_settings};
    switch (code) {
        case 5:
            return new CTipCalculatorView(picture, kViewColor, "TipCalculator", this, context);
        case 7:
            return new CUnitConverterView(picture, kViewColor, "UnitConverter", this, context);
        case 8:
            return new CCurrencyView(picture, kViewColor, "Currency", this, context);
        default:
            return nullptr;
    }
}

void CMainWindow::PlaceAndLoad(int code) {
    QWidget* window = CWindowSlots::Instance().Group(code);
    if (window == nullptr) {
        return;
    }
    if (IsGroupPanelCode(code)) {
        window->move(0, CGroupPanel::kTop);
        static_cast<CGroupPanel*>(window)->LoadGroup(GroupCode(code).section);
    } else {
        window->move(0, 0);
    }
    window->hide();
}

void CMainWindow::CreateRemainingPanels() {
    if (!m_remainingPending) {
        return;
    }
    // A window on its way to the screen paints first; the rest waits for that paint and, at
    // start-up, for the first group's slide to settle (or, should neither come, a moment).
    const bool bandSettling = !m_firstBandShown && CSlideEffect::Instance().IsCapturePending();
    if (isVisible() && (!m_painted || bandSettling) && !m_remainingWaited) {
        if (!m_remainingAfterPaint) {
            m_remainingAfterPaint = true;
            QTimer::singleShot(kRemainingPanelsLatestMs, this, [this] {
                m_remainingWaited = true;
                PostAppMessage(this, WM_CREATE_PANELS, 0, 0);
            });
        }
        return;
    }
    m_remainingPending = false;
    m_remainingAfterPaint = false;
    // Decoding the icon's seven sizes would hold up the first paint; the desktop takes the
    // icon just as well once the window has settled.
    SetIconOnce();
    m_firstBandShown = true;
    const bool hadCurrencyView = CWindowSlots::Instance().Group(kCurrencyCode) != nullptr;
    const int current = CurrentCode();
    for (int position = 0; position < GroupCount(); ++position) {
        const int code = CodeAt(position);
        if (position != m_settings.SelectedWindow && !IsCustomCode(code)) {
            CreateWindowForCode(code);
        }
    }
    for (int code : kCustomCodes) {
        if (code != current) {
            CreateWindowForCode(code);
        }
    }
    LoadRemainingPanels();
    // The check at initialisation found no currency view unless it was the first group shown:
    // the download that was due then starts now that the view exists.
    if (!hadCurrencyView) {
        CheckAutoDownload();
    }
    EndSkinReport();
}

void CMainWindow::BeginSkinReport() {
    EndSkinReport();
    m_skinReport = std::make_unique<CMessageBatch>();
}

void CMainWindow::EndSkinReport() {
    // The box may run an event loop in which anything happens, this window's end included:
    // the report is no longer the window's while it is shown.
    const std::unique_ptr<CMessageBatch> report = std::move(m_skinReport);
    if (report) {
        report->Close();
    }
}

void CMainWindow::LoadRemainingPanels() {
    const int current = CurrentCode();
    for (int position = 0; position < GroupCount(); ++position) {
        const int code = CodeAt(position);
        // The current window is loaded already, also when the list names its code twice.
        if (position != m_settings.SelectedWindow && !IsCustomCode(code) && code != current) {
            PlaceAndLoad(code);
        }
    }
    for (int code : kCustomCodes) {
        if (code != current) {
            PlaceAndLoad(code);
        }
    }
}

void CMainWindow::DestroyPanels() {
    static constexpr int kDestroyOrder[] = {7, 8, 1, 2, 3, 4, 12, 6, 13, 14, 9, 10, 11, 5};
    CWindowSlots& windows = CWindowSlots::Instance();
    delete windows.keypad.data();
    windows.keypad = nullptr;
    delete windows.display.data();
    windows.display = nullptr;
    for (int code : kDestroyOrder) {
        delete windows.Group(code);
        windows.SetGroup(code, nullptr);
    }
}

void CMainWindow::paintEvent(QPaintEvent* event) {
    // The panels cover the client area; where a group has no window the skin's background
    // shows as an empty band.
    QPainter painter(this);
    const CSkinBitmap* background = CSkinResources::Instance().Pictures().background;
    const QRect r = event->rect();
    painter.fillRect(
        r, QColor(kPanelColor & 0xFF, (kPanelColor >> 8) & 0xFF, (kPanelColor >> 16) & 0xFF));
    if (background != nullptr) {
        painter.drawImage(r.topLeft(), background->Image(), r);
    }
}
