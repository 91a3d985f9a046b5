/*
 * Builds, holds and destroys the panels inside the main window, and paints the skin's background
 * behind them. A position in the user's group list becomes a group code, the code's kind decides
 * which widget is created, and the widget is kept in a slot under that code until the panels are
 * destroyed. The slots are the shared state: creation looks there first, and switching groups
 * shows and hides what it finds there. BuildPanels makes only what the first view needs and posts
 * a message for the rest, so the skin must be loaded before it runs.
 */
#include "app/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include "app/app_objects.h"
#include "app/history_recorder.h"
#include "app/history_window.h"
#include "platform/app_message.h"
#include "platform/message_batch.h"
#include "resources/app_resources.h"
#include "skin/skin_accessible.h"
#include "skin/display_panel.h"
#include "skin/group_codes.h"
#include "skin/group_menu.h"
#include "skin/group_panel.h"
#include "skin/keypad_panel.h"
#include "skin/raster_ops.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "tools/views/currency_view.h"
#include "tools/views/tip_calculator_view.h"
#include "tools/views/unit_converter_view.h"

namespace {

constexpr const char* kCaption = "Numvex";

bool IsCustomCode(int code) {
    return code >= kFirstCustomCode && code <= kLastCustomCode;
}

// The red part sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor ColorOf(uint32_t colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

}  // namespace

CMainWindow::CMainWindow(AppObjects& objects)
    : QWidget(nullptr),
      m_objects(objects),
      m_settings(objects.settings),
      m_calculator(objects.calculator) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromLatin1(kCaption));
    // Before the first panel is built, so that assistive technology never caches a skinned
    // panel as an anonymous pane.
    InstallSkinAccessibility();
    setFixedSize(kClientWidth, kClientHeight);
    // The panels cover the whole client area, so nothing is erased beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // The menu belongs to the shared objects, not to this window, so it is emptied here and again
    // in the destructor.
    m_objects.groupMenu.Free();
    // Typed keys of this window and its panels pass through the keyboard map first.
    qApp->installEventFilter(this);
    InstallHistory();
}

// The order matters. The history, the event filter and the slide's hook are detached first,
// because the calculator, the application and the slide outlive this window and could otherwise
// call into it while it is coming apart. Teardown then saves while the panels still exist; after
// Exit it has already run, and the second call does nothing.
CMainWindow::~CMainWindow() {
    RemoveHistory();
    qApp->removeEventFilter(this);
    m_objects.slide.SetSettledHook(nullptr);
    Teardown();
    if (m_skinReport) {
        // A report still being gathered is dropped, so that closing does not bring up its box.
        m_skinReport->Discard();
    }
    DestroyPanels();
    m_objects.groupMenu.Free();
}

void CMainWindow::ShowWindow() {
    show();
}

void CMainWindow::StartClickSound() {
    if (m_settings.PlaySounds != 0) {
        m_objects.clickSound.Start(TickWave(), TickWaveUrl());
    }
}

// QWidget::show ends up here too, so ShowWindow needs no check of its own. Hiding always goes
// through.
void CMainWindow::setVisible(bool visible) {
    // While the window lives in the notification area nothing may show it.
    if (visible && m_keepHidden) {
        return;
    }
    QWidget::setVisible(visible);
}

void CMainWindow::RefreshReadouts() {
    m_windows.InvalidateReadouts();
}

void CMainWindow::ApplyLiveSettings() {
    m_objects.skin.SetClearType(m_settings.ClearType != 0);
    m_objects.slide.SetSpeed(m_settings.Scrolling);
    // There is no display panel before the first BuildPanels or after DestroyPanels; BuildPanels
    // gives a new one the same setting.
    if (m_windows.display) {
        m_windows.display->SetRegional(m_settings.RegionalSettings != 0);
    }
    ApplyHistorySetting();
    RefreshReadouts();
}

// Null for a code outside the custom range, and also for a custom group whose window has not been
// created yet.
CGroupPanel* CMainWindow::CustomGroupPanel(int code) {
    return IsCustomCode(code) ? dynamic_cast<CGroupPanel*>(m_windows.Group(code)) : nullptr;
}

int CMainWindow::GroupCount() const {
    return std::clamp(m_settings.NumberOfWindows, 0, SkinGroupMenu::kMaxGroups);
}

// With an empty group list the selection becomes 0 as well; CodeAt then returns 0, the code for no
// group.
void CMainWindow::ClampSelection() {
    // A position beyond the list would show nothing and leave no way back by the arrows.
    if (m_settings.SelectedWindow < 0 || m_settings.SelectedWindow >= GroupCount()) {
        m_settings.SelectedWindow = 0;
    }
}

// The selected position is passed on as it stands, so ClampSelection has to run before this.
void CMainWindow::RebuildGroupMenu() {
    BuildGroupMenu(&m_objects.groupMenu, GroupCount(), m_settings.MenuItem.data(),
                   m_settings.SelectedWindow);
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

// A code of kind kNone is neither a view nor a group panel, so SwitchGroup hides nothing for it.
bool CMainWindow::IsViewCode(int code) const {
    const GroupWindowKind kind = GroupCode(code).kind;
    return kind != GroupWindowKind::kNone && kind != GroupWindowKind::kGroupPanel;
}

// No separator is put after the application folder, so appFolder must already end with one.
std::string CMainWindow::SkinFilePath(const std::string& iniFile) const {
    return m_objects.appFolder + "Skins/" + iniFile;
}

void CMainWindow::BuildPanels() {
    DestroyPanels();
    m_oldPosition = 0;
    ClampSelection();
    CSkinBitmap* background = m_objects.skin.Pictures().background;

    auto* keypad =
        new CKeypadPanel(m_objects.Skin(), background, window_layout::kPanelColor, "Main", this);
    keypad->move(0, CKeypadPanel::kTop);
    keypad->setAccessibleName(QStringLiteral("keypad"));
    keypad->show();
    m_windows.keypad = keypad;
    auto* display = new CDisplayPanel(m_objects.Skin(), m_calculator, background,
                                      window_layout::kPanelColor, skin_keys::kDisplay, this);
    display->SetRegional(m_settings.RegionalSettings != 0);
    display->move(0, window_layout::kDisplayTop);
    display->hide();
    m_windows.display = display;

    // Read only after ClampSelection, which may have moved the selection. The window is then
    // created, placed and loaded while hidden, and the empty band is captured before SwitchGroup
    // shows anything and marks the slide as pending.
    const int current = CurrentCode();
    CreateWindowForCode(current);
    PlaceAndLoad(current);
    CaptureEmptyBand(background);
    SwitchGroup();
    // At start-up the rest waits for the first band to settle; a rebuild after the options goes
    // straight on (main_window_startup.cpp).
    m_stage = m_stage == Stage::kLoading ? Stage::kBand : Stage::kRemaining;
    m_bandWaitOver = false;
    // Posted rather than called, so the remaining windows are created from the event loop after
    // this method has returned.
    PostAppMessage(this, WM_CREATE_PANELS, 0, 0);
}

void CMainWindow::SetIconOnce() {
    // For a window without its own icon Qt returns the application's icon, so one set there also
    // counts as present.
    if (windowIcon().isNull()) {
        setWindowIcon(WindowIcon());
    }
}

void CMainWindow::CaptureEmptyBand(CSkinBitmap* background) {
    // The first group slides in over the empty band of the background: a window that was
    // never painted has nothing on screen there to slide over.
    CSlideEffect& slide = m_objects.slide;
    // A band captured earlier is kept, so a rebuild does not replace it with the empty one.
    if (slide.HasOldBand()) {
        return;
    }
    const int scale = DeviceScale(this);
    const QImage band =
        BackgroundSurface(CSlideEffect::kBandWidth, CSlideEffect::kBandHeight,
                          background != nullptr ? &background->ImageFor(scale) : nullptr, 0,
                          CGroupPanel::kTop, window_layout::kPanelColor, scale);
    slide.Capture(band, CSlideEffect::kBandWidth, CSlideEffect::kBandHeight, 0);
}

// Returns the window hidden and already stored in its slot, or null for a code without one. This
// window is its parent, but DestroyPanels normally deletes it first.
QWidget* CMainWindow::CreateWindowForCode(int code) {
    // A code listed twice still has one window.
    if (QWidget* existing = m_windows.Group(code)) {
        return existing;
    }
    const SkinPictures& pictures = m_objects.skin.Pictures();
    QWidget* window = nullptr;
    switch (GroupCode(code).kind) {
        case GroupWindowKind::kGroupPanel:
            window = new CGroupPanel(m_objects.Skin(), pictures.background,
                                     window_layout::kPanelColor, this);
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
        m_windows.SetGroup(code, window);
    }
    return window;
}

QWidget* CMainWindow::CreateViewForCode(int code, CSkinBitmap* picture) {
    const ToolViewContext context{m_objects.Skin(), m_calculator, m_objects.formatter, m_settings};
    const char* name = GroupCode(code).section;
    const uint32_t color = window_layout::kViewColor;
    switch (GroupCode(code).kind) {
        case GroupWindowKind::kTipCalculator:
            return new CTipCalculatorView(picture, color, name, this, context);
        case GroupWindowKind::kUnitConverter:
            return new CUnitConverterView(picture, color, name, this, context, m_clothingRunner);
        case GroupWindowKind::kCurrencyConverter:
            return new CCurrencyView(
                picture, color, name, this, context,
                {m_objects.currency, m_objects.downloader, m_objects.rateState, nullptr});
        default:
            return nullptr;
    }
}

void CMainWindow::PlaceAndLoad(int code) {
    QWidget* window = m_windows.Group(code);
    if (window == nullptr) {
        return;
    }
    // Screen readers name the panel or view by the group's entry in the menu.
    window->setAccessibleName(QString::fromLatin1(GroupCode(code).menuText));
    if (IsGroupPanelCode(code)) {
        window->move(0, CGroupPanel::kTop);
        // The cast relies on CreateWindowForCode, which makes a CGroupPanel for exactly the codes
        // that IsGroupPanelCode accepts.
        static_cast<CGroupPanel*>(window)->LoadGroup(GroupCode(code).section);
    } else {
        window->move(0, window_layout::kViewTop);
    }
    window->hide();
}

// Custom codes are skipped in the list and all added afterwards, so their windows get built even
// when the user does not list them. Other repeats stay in: with the list 5, 6, 6, no custom codes
// among them and 5 selected, the result starts 6, 6, and CreateWindowForCode returns the existing
// window the second time.
std::vector<int> CMainWindow::RemainingCodes() const {
    const int current = CurrentCode();
    std::vector<int> codes;
    for (int position = 0; position < GroupCount(); ++position) {
        const int code = CodeAt(position);
        // The current window is built already, also when the list names its code twice.
        if (position != m_settings.SelectedWindow && !IsCustomCode(code) && code != current) {
            codes.push_back(code);
        }
    }
    for (int code = kFirstCustomCode; code <= kLastCustomCode; ++code) {
        if (code != current) {
            codes.push_back(code);
        }
    }
    return codes;
}

// Also runs when nothing is built, as deleting null does nothing. Each slot is emptied after its
// delete, or CreateWindowForCode would hand out a dangling pointer. A group code missing from the
// order below would keep its old window through a rebuild.
void CMainWindow::DestroyPanels() {
    // The order the windows are destroyed in, views first.
    static constexpr int kDestroyOrder[] = {7, 8, 1, 2, 3, 4, 12, 6, 13, 14, 9, 10, 11, 5};
    delete m_windows.keypad.data();
    m_windows.keypad = nullptr;
    delete m_windows.display.data();
    m_windows.display = nullptr;
    for (int code : kDestroyOrder) {
        delete m_windows.Group(code);
        m_windows.SetGroup(code, nullptr);
    }
}

void CMainWindow::paintEvent(QPaintEvent* event) {
    // The panels cover the client area; where a group has no window the skin's background
    // shows as an empty band.
    QPainter painter(this);
    const CSkinBitmap* background = m_objects.skin.Pictures().background;
    const QRect r = event->rect();
    // The window is declared opaque, so Qt clears nothing beforehand and the whole rectangle must
    // be filled here, with or without a background picture.
    painter.fillRect(r, ColorOf(window_layout::kPanelColor));
    if (background != nullptr) {
        const int scale = DeviceScale(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The target is in logical units and the source in the scaled picture's pixels: at scale
        // 2, the area at 10, 20 sized 30 by 40 is read from 20, 40 sized 60 by 80.
        painter.drawImage(
            QRectF(r), background->ImageFor(scale),
            QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale));
    }
}
