#include "platform/registry_store_qt.h"

#include "platform/text_qt.h"
#include "platform/tolerant_ini_format.h"

#include <QSettings>
#include <QVariant>

#include <cstdint>

namespace {

constexpr char kApplicationRoot[] = "SOFTWARE\\Tarnwell\\Numvex";

// The user's settings file, read so that a damaged line costs only itself. Where the platform
// has a real registry, that is used instead.
QSettings::Format UserSettingsFormat() {
#ifdef Q_OS_WIN
    return QSettings::NativeFormat;
#else
    return tolerant_ini::Format();
#endif
}

// "SOFTWARE\Tarnwell\Numvex\Currency" + "From" becomes "Currency/From". Keys elsewhere below the
// user's root keep their whole path, so they cannot meet the application's own groups.
QString SettingsKey(const std::string& keyPath, const std::string& valueName) {
    QString path = FromSystemText(keyPath);
    const QString root = QString::fromLatin1(kApplicationRoot);
    if (path.compare(root, Qt::CaseInsensitive) == 0) {
        path.clear();
    } else if (path.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive)) {
        path = path.mid(root.size() + 1);
    }
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = FromSystemText(valueName);
    return path.isEmpty() ? name : path + QLatin1Char('/') + name;
}

}  // namespace

CQtRegistryStore::CQtRegistryStore() : CQtRegistryStore(std::string()) {}

CQtRegistryStore::CQtRegistryStore(const std::string& fileName)
    : m_settings(fileName.empty() ? std::make_unique<QSettings>(
                                        UserSettingsFormat(), QSettings::UserScope,
                                        QStringLiteral("Tarnwell"), QStringLiteral("Numvex"))
                                  : std::make_unique<QSettings>(QString::fromStdString(fileName),
                                                                tolerant_ini::Format())) {
    // Only the user's own settings count, never an organisation-wide or system-wide file.
    m_settings->setFallbacksEnabled(false);
}

CQtRegistryStore::~CQtRegistryStore() {
    m_settings->sync();
}

int CQtRegistryStore::ReadString(const std::string& keyPath, const std::string& valueName,
                                 std::string* out, size_t bufferSize) {
    const QVariant value = m_settings->value(SettingsKey(keyPath, valueName));
    if (out == nullptr || !value.isValid() || !value.canConvert<QString>()) {
        return 0;
    }
    const std::string text = ToSystemText(value.toString());
    if (text.size() + 1 > bufferSize) {
        return 0;
    }
    *out = text;
    return 1;
}

int CQtRegistryStore::ReadDword(const std::string& keyPath, const std::string& valueName,
                                int32_t* out) {
    const QVariant value = m_settings->value(SettingsKey(keyPath, valueName));
    if (out == nullptr || !value.isValid()) {
        return 0;
    }
    // Values come back as text from the file and as numbers from the cache or the registry.
    bool ok = false;
    const qlonglong number = value.typeId() == QMetaType::QString
                                 ? value.toString().toLongLong(&ok, 10)
                                 : value.toLongLong(&ok);
    if (!ok || number < INT32_MIN || number > static_cast<qlonglong>(UINT32_MAX)) {
        return 0;
    }
    *out = static_cast<int32_t>(static_cast<uint32_t>(number));
    return 1;
}

int CQtRegistryStore::WriteString(const std::string& keyPath, const std::string& valueName,
                                  const std::string& text) {
    m_settings->setValue(SettingsKey(keyPath, valueName), FromSystemText(text));
    return m_settings->isWritable() ? 1 : 0;
}

int CQtRegistryStore::WriteDword(const std::string& keyPath, const std::string& valueName,
                                 int32_t value) {
    m_settings->setValue(SettingsKey(keyPath, valueName), static_cast<int>(value));
    return m_settings->isWritable() ? 1 : 0;
}

int CQtRegistryStore::Flush() {
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? 1 : 0;
}
