/*
 * Builds the application's shared objects in one constructor and derives the history tape's path
 * from the settings file's. Earlier members are handed to later ones, so their declaration order
 * matters.
 */
#include "app/app_objects.h"

#include <QFile>
#include <QStandardPaths>

namespace {

constexpr const char* kHistoryFileName = "History.txt";

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder.push_back('/');
    }
    return folder;
}

std::string HistoryFileFor(const std::string& settingsFile) {
    if (settingsFile.empty()) {
        return UserHistoryFile();
    }
    const size_t slash = settingsFile.rfind('/');
    // A settings file "conf/a.ini" gives "conf/History.txt"; a bare "a.ini" gives "History.txt",
    // relative to the current folder.
    return (slash == std::string::npos ? std::string() : settingsFile.substr(0, slash + 1)) +
           kHistoryFileName;
}

}  // namespace

std::string UserHistoryFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return WithSlash(QFile::encodeName(folder).toStdString()) + kHistoryFileName;
}

// Members are built in the header's order, so evaluator, formatter and utilities must stay
// declared before calculator, and store and calculator before settings.
AppObjects::AppObjects(const std::string& appFolder, const std::string& settingsFile,
                       const ILocale& locale)
    : appFolder(WithSlash(appFolder)),
      formatter(locale),
      calculator(evaluator, formatter, utilities),
      store(settingsFile),
      settings(store, calculator),
      skin(this->appFolder),
      history(HistoryFileFor(settingsFile)) {}
