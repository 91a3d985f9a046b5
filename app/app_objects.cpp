#include "app/app_objects.h"

namespace {

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder.push_back('/');
    }
    return folder;
}

}  // namespace

AppObjects::AppObjects(const std::string& appFolder, const std::string& settingsFile,
                       const ILocale& locale)
    : appFolder(WithSlash(appFolder)),
      formatter(locale),
      calculator(evaluator, formatter, utilities),
      store(settingsFile),
      settings(store, calculator),
      skin(this->appFolder) {}
