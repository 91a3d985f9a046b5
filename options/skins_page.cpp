#include "options/skins_page.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/options_host.h"
#include "config/app_settings.h"
#include "options/page_geometry.h"
#include "skin/skin_resources.h"

namespace {

constexpr int kExtensionLength = 4;  // ".ini"

QString FileSystemName(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

}  // namespace

CSkinsPage::CSkinsPage(const OptionsContext& context, QWidget* parent)
    : QWidget(parent), m_settings(context.settings), m_host(context.host) {
    setFixedSize(kOptionPageWidth, kOptionPageHeight);
    auto* title = new QLabel(QStringLiteral("Select one of the installed skins below:"), this);
    m_list = new QListWidget(this);
    title->setBuddy(m_list);
    // A list reads its own name only, not its label's.
    m_list->setAccessibleName(QStringLiteral("Installed skins"));
    m_list->setObjectName(QStringLiteral("skinList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    context.skin.skin.SetChildFonts(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(title);
    page->addWidget(m_list, 1);

    // Only files directly in the folder count: a skin's own folder and its button file do not.
    const QDir skins(QFile::decodeName(
        QByteArray::fromStdString(context.skin.skin.GetModuleFolder() + "Skins/")));
    const QStringList found =
        skins.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QString current = FileSystemName(m_settings.IniFile);
    for (const QString& file : found) {
        m_files.push_back(QFile::encodeName(file).toStdString());
        m_list->addItem(file.left(file.size() - kExtensionLength));
        if (file.compare(current, Qt::CaseInsensitive) == 0) {
            m_list->setCurrentRow(m_list->count() - 1);
        }
    }
    // Connected after the current skin was selected, which is no choice of the user's.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CSkinsPage::OnSelectionChanged);
}

void CSkinsPage::OnSelectionChanged() {
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_files.size()) || !m_list->item(row)->isSelected()) {
        return;
    }
    // The name as the folder spells it: "Dark.INI" must be found again on a file system that
    // tells letter cases apart.
    m_settings.IniFile = m_files[row];
    m_host.ReloadSkinAfterOptions();
}
