/*
 * Asks up to three desktop settings in turn whether animations are switched off, and keeps the
 * answer for later calls. The two checks that read settings files come first, so a gsettings
 * process is started only when both have said no. A missing setting counts as animations being on.
 */
#include "platform/reduced_motion.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace {

// The GNOME setting lives in dconf, which only its own tool reads; it answers within
// milliseconds, and a stuck one is not waited for long.
constexpr int kGsettingsTimeoutMs = 500;

bool IsOff(const QString& value) {
    // gsettings ends its answer with a newline, so the text is trimmed first.
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("false") || v == QLatin1String("0");
}

bool GtkSettingsOff() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const char* file : {"/gtk-3.0/settings.ini", "/gtk-4.0/settings.ini"}) {
        QSettings settings(config + QLatin1String(file), QSettings::IniFormat);
        const QVariant value = settings.value(QStringLiteral("Settings/gtk-enable-animations"));
        if (value.isValid() && IsOff(value.toString())) {
            return true;
        }
    }
    return false;
}

bool KdeInstant() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings settings(config + QStringLiteral("/kdeglobals"), QSettings::IniFormat);
    const QVariant factor = settings.value(QStringLiteral("KDE/AnimationDurationFactor"));
    // The isValid() test comes first because a missing key would convert to 0.0 too.
    return factor.isValid() && factor.toDouble() == 0.0;
}

bool GnomeAnimationsOff() {
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
    // A substring test, since the variable may be a list such as "ubuntu:GNOME".
    if (!desktop.contains(QLatin1String("gnome")) && !desktop.contains(QLatin1String("unity")) &&
        !desktop.contains(QLatin1String("budgie")) &&
        !desktop.contains(QLatin1String("cinnamon"))) {
        return false;
    }
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (tool.isEmpty()) {
        return false;
    }
    QProcess process;
    process.start(tool, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                         QStringLiteral("enable-animations")});
    if (!process.waitForFinished(kGsettingsTimeoutMs)) {
        process.kill();
        // Lets the killed process end before QProcess is destroyed.
        process.waitForFinished(kGsettingsTimeoutMs);
        return false;
    }
    return IsOff(QString::fromUtf8(process.readAllStandardOutput()));
}

}  // namespace

bool DesktopWantsReducedMotion() {
    // The static is set on the first call, which may wait for gsettings.
    static const bool reduced = GtkSettingsOff() || KdeInstant() || GnomeAnimationsOff();
    return reduced;
}
