/*
 * Turns a help topic into a file URL with an anchor and passes it to the opener that was set, or
 * else to the desktop. A missing file and a failed opening both end in the same message box.
 */
#include "app/help.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include "platform/message_box_qt.h"
#include "platform/text_qt.h"

namespace {

constexpr const char* kHelpFile = "Numvex.htm";
constexpr const char* kHelpCaption = "Numvex";

// The static is made on first use, so the opener can be set or read whatever the order in which
// other files' globals are built.
HelpOpener& HelpOpenerSlot() {
    static HelpOpener opener;
    return opener;
}

}  // namespace

int OpenHelp(const std::string& appFolder, const char* topic) {
    const QString file = QString::fromStdString(appFolder) + QLatin1String(kHelpFile);
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    const QString text = topic != nullptr ? QString::fromLatin1(topic) : QString();
    const int hash = text.indexOf(QLatin1Char('#'));
    // "file:Numvex.htm#BG Default" gives the fragment "BG Default". A null topic, one without '#'
    // or one ending in '#' leaves the URL without an anchor.
    if (hash >= 0 && hash + 1 < text.size()) {
        url.setFragment(text.mid(hash + 1));
    }
    const HelpOpener& opener = HelpOpenerSlot();
    const bool exists = QFileInfo(file).isFile();
    // The file test comes first, so no opener is called for a missing file.
    const bool opened = exists && (opener ? opener(url) : QDesktopServices::openUrl(url));
    if (!opened) {
        // Without a browser (no xdg-open) or without the file nothing would show at all.
        const QString message = QStringLiteral("Unable to open the help file %1").arg(file);
        AppMessageBox().ShowMessage(kHelpCaption, ToSystemText(message));
    }
    return 1;
}

void SetHelpOpener(HelpOpener opener) {
    HelpOpenerSlot() = std::move(opener);
}
