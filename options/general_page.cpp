/*
 * Builds a settings page whose controls write straight into the shared settings, so there is no
 * separate apply step. SettingBox ties a check box to one integer setting, and the speed buttons
 * do the same through a button group whose ids are the setting's values. Where the running program
 * keeps copies of a setting, a further call tells the host to apply it. The other buttons open a
 * dialog or show the text built by MemoryText.
 */
#include "options/general_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/options_host.h"
#include "config/app_settings.h"
#include "engine/calculator.h"
#include "options/about_dialog.h"
#include "options/page_geometry.h"
#include "options/proxy_dialog.h"
#include "platform/message_box_qt.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"

namespace {

constexpr int kViewedMemories = 5;

// A check box bound to a setting: shows it at once and writes each click straight back.
QCheckBox* SettingBox(const char* text, const char* name, int* setting, QWidget* parent) {
    // The click handler keeps the raw pointer, so the setting must outlive the parent, whose
    // destruction ends the connection. Any nonzero value shows as ticked, and a click stores 1 or
    // 0. setChecked does not emit clicked, so opening the page writes nothing.
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(*setting != 0);
    QObject::connect(box, &QCheckBox::clicked, parent, [setting](bool on) { *setting = on; });
    return box;
}

}  // namespace

CGeneralPage::CGeneralPage(const OptionsContext& context, QWidget* parent)
    : QWidget(parent),
      m_settings(context.settings),
      m_calculator(context.calculator),
      m_skin(context.skin.skin),
      m_host(context.host) {
    setFixedSize(kOptionPageWidth, kOptionPageHeight);
    auto* title = new QLabel(QStringLiteral("Numvex General Options"), this);
    title->setAlignment(Qt::AlignCenter);

    auto* download = new QGroupBox(QStringLiteral("Currency Download"), this);
    auto* proxy = new QPushButton(QStringLiteral("Proxy Server for Network Access"), download);
    proxy->setObjectName(QStringLiteral("proxy"));
    // Inside a QDialog, Enter could otherwise press this button, as push buttons there are
    // auto-default.
    proxy->setAutoDefault(false);
    auto* downloadLayout = new QVBoxLayout(download);
    downloadLayout->addWidget(proxy);

    auto* scrolling = new QGroupBox(QStringLiteral("Scrolling"), this);
    m_scrolling = new QButtonGroup(this);
    struct Speed {
        const char* text;
        int value;
        const char* name;
        int row;
        int column;
    };
    static constexpr Speed kSpeeds[] = {
        {"Normal", CSlideEffect::kNormal, "scrollNormal", 0, 0},
        {"Fast", CSlideEffect::kFast, "scrollFast", 0, 1},
        {"Slow", CSlideEffect::kSlow, "scrollSlow", 1, 0},
        {"Off", CSlideEffect::kOff, "scrollOff", 1, 1},
    };
    auto* scrollingLayout = new QGridLayout(scrolling);
    for (const Speed& speed : kSpeeds) {
        auto* button = new QRadioButton(QString::fromLatin1(speed.text), scrolling);
        button->setObjectName(QString::fromLatin1(speed.name));
        // A stored value that matches none of the four speeds leaves all the buttons unselected
        // until the user picks one.
        button->setChecked(m_settings.Scrolling == speed.value);
        // The speed value doubles as the button's id, which idClicked hands back below. It must
        // not be -1, which Qt takes as a request to choose an id itself.
        m_scrolling->addButton(button, speed.value);
        scrollingLayout->addWidget(button, speed.row, speed.column);
    }

    QCheckBox* regional = SettingBox("Use Regional Settings (Calculator)", "regionalSettings",
                                     &m_settings.RegionalSettings, this);
    QCheckBox* regionalCurrency = SettingBox("Use Regional Setting (Currency)", "regionalCurrency",
                                             &m_settings.RegionalCurrency, this);
    QCheckBox* clearType =
        SettingBox("Enable Clear Type", "clearType", &m_settings.ClearType, this);
    QCheckBox* sounds = SettingBox("Play Sounds", "playSounds", &m_settings.PlaySounds, this);
    // Unticked, the tape is also cleared (through ApplyLiveSettings).
    QCheckBox* history = SettingBox("Keep history", "keepHistory", &m_settings.KeepHistory, this);
    auto* about = new QPushButton(QStringLiteral("About Numvex..."), this);
    about->setObjectName(QStringLiteral("about"));
    auto* memory = new QPushButton(QStringLiteral("View Memory..."), this);
    memory->setObjectName(QStringLiteral("viewMemory"));
    about->setAutoDefault(false);
    memory->setAutoDefault(false);
    m_skin.SetChildFonts(this);

    auto* groups = new QHBoxLayout;
    groups->addWidget(download, 1);
    groups->addWidget(scrolling, 1);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(regional);
    boxes->addWidget(regionalCurrency);
    boxes->addWidget(clearType);
    boxes->addWidget(sounds);
    boxes->addWidget(history);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(about);
    buttons->addWidget(memory);
    auto* lower = new QHBoxLayout;
    lower->addLayout(boxes, 1);
    lower->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(title);
    page->addSpacing(4);
    page->addLayout(groups);
    page->addSpacing(6);
    page->addLayout(lower);
    page->addStretch();

    // The text drawing, the display and the slide keep their own copies of these settings;
    // each change shows at once, the value repainted in its new form.
    for (QCheckBox* box : {clearType, regional, regionalCurrency, history}) {
        // Qt runs slots in the order they were connected, so the handler from SettingBox has
        // stored the new value before this one asks the host to apply it. The sound box is left
        // out: its setting is just stored.
        connect(box, &QCheckBox::clicked, this, [this] { m_host.ApplyLiveSettings(); });
    }
    connect(m_scrolling, &QButtonGroup::idClicked, this, [this](int speed) {
        // The setting must be stored first, because the call to the host passes no value along.
        m_settings.Scrolling = speed;
        m_host.ApplyLiveSettings();
    });
    connect(proxy, &QPushButton::clicked, this, &CGeneralPage::ShowProxy);
    connect(about, &QPushButton::clicked, this, &CGeneralPage::ShowAbout);
    connect(memory, &QPushButton::clicked, this, &CGeneralPage::ShowMemory);
}

std::string CGeneralPage::MemoryText(CCalculator& calculator) {
    std::string text;
    for (int i = 0; i < kViewedMemories; ++i) {
        std::string memory;
        calculator.GetMemoryText(&memory, i);
        // The line break goes before each entry but the first, so the text does not end in an
        // empty line. With 12 in the memory at index 0, the text starts with "Memory1: 12".
        if (i > 0) {
            text += '\n';
        }
        text += "Memory" + std::to_string(i + 1) + ": " + memory;
    }
    return text;
}

void CGeneralPage::ShowMemory() {
    AppMessageBox().ShowMessage("Currently Stored Memory", MemoryText(m_calculator));
}

void CGeneralPage::ShowProxy() {
    // exec returns when the dialog closes, so the dialog can live on the stack. Its result is
    // ignored and the page copies nothing back, as the dialog is given the settings themselves.
    CProxyDialog proxy(m_settings, m_skin, this);
    proxy.exec();
}

void CGeneralPage::ShowAbout() {
    CAboutDialog about(m_skin, this);
    about.exec();
}
