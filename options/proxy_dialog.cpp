/*
 * Edits the connection mode and the proxy address, and writes them to the settings only when OK is
 * pressed. The constructor fills the controls from the settings and ends with OnAddressEdited,
 * which runs again on each text change and sets both the note and the state of OK. Store makes no
 * check of its own; it relies on OK being disabled while the address is refused.
 */
#include "options/proxy_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "config/app_settings.h"
#include "skin/skin_resources.h"
#include "tools/views/rate_download_rules.h"

namespace {

// These numbers are both the button ids in m_modes and the values kept in UseProxy, so changing
// one changes what existing settings mean. They must not be negative, since Store takes a negative
// id for no choice.
constexpr int kDirect = 0;
constexpr int kSystemProxy = 1;
constexpr int kTryBoth = 2;

}  // namespace

CProxyDialog::CProxyDialog(CAppSettings& settings, CSkinResources& skin, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle(QString::fromLatin1(kCaption));

    auto* connection = new QGroupBox(QStringLiteral("Connection"), this);
    m_modes = new QButtonGroup(this);
    struct Mode {
        const char* text;
        int value;
        const char* name;
    };
    static constexpr Mode kModes[] = {
        {"Connect directly", kDirect, "direct"},
        {"Use a proxy server", kSystemProxy, "proxy"},
        {"Try both, direct first", kTryBoth, "tryBoth"},
    };
    auto* modes = new QVBoxLayout(connection);
    for (const Mode& mode : kModes) {
        auto* button = new QRadioButton(QString::fromLatin1(mode.text), connection);
        button->setObjectName(QString::fromLatin1(mode.name));
        m_modes->addButton(button, mode.value);
        modes->addWidget(button);
    }
    // A mode the dialog does not know (a hand-edited settings file) leaves nothing ticked, and
    // the download refuses it the same way until the user picks one.
    if (QAbstractButton* current = m_modes->button(m_settings.UseProxy)) {
        current->setChecked(true);
    }

    auto* label = new QLabel(QStringLiteral("Proxy server:"), this);
    m_address = new QLineEdit(QString::fromStdString(m_settings.ProxyServer), this);
    m_address->setObjectName(QStringLiteral("proxyServer"));
    m_address->setPlaceholderText(QStringLiteral("http://host:port"));
    label->setBuddy(m_address);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    skin.SetChildFonts(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(connection);
    layout->addWidget(label);
    layout->addWidget(m_address);
    layout->addWidget(m_note);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_address, &QLineEdit::textChanged, this, &CProxyDialog::OnAddressEdited);
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        // Stored before accept(), so the settings are already current when the dialog reports its
        // result.
        Store();
        accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The text was set before the signal was connected, so the first check is made here, once the
    // note and the buttons exist.
    OnAddressEdited();
}

void CProxyDialog::OnAddressEdited() {
    // Trimmed just as in Store, so the text checked is the text saved; blanks around an address do
    // not matter.
    const std::string address = m_address->text().trimmed().toStdString();
    const bool usable = address.empty() || IsValidProxyServer(address);
    m_note->setText(QString::fromLatin1(usable ? kAddressHint : kAddressInvalid));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(usable);
}

void CProxyDialog::Store() {
    // checkedId() is -1 while nothing is ticked. An unknown mode, say 7, then stays 7 even when OK
    // saves a new address.
    if (m_modes->checkedId() >= 0) {
        m_settings.UseProxy = m_modes->checkedId();
    }
    m_settings.ProxyServer = m_address->text().trimmed().toStdString();
}
