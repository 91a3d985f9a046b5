#include "platform/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_folderLock;
std::string g_moduleFolder;

std::string ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return std::string();
    }
    std::string folder(path, static_cast<size_t>(length));
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::vector<std::string> ModuleFolders() {
    std::vector<std::string> folders;
    const std::string own = ExecutableFolder();
    if (!own.empty()) {
        folders.push_back(own);
    }
    std::string named;
    {
        std::lock_guard<std::mutex> lock(g_folderLock);
        named = g_moduleFolder;
    }
    if (named.empty()) {
        return folders;
    }
    if (named.front() != '/') {
        // Relative to the executable, never to the working folder.
        if (own.empty()) {
            return folders;
        }
        named = own + '/' + named;
    }
    if (named != own) {
        folders.push_back(named);
    }
    return folders;
}

}  // namespace

void SetModuleFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_folderLock);
    g_moduleFolder = folder;
    while (g_moduleFolder.size() > 1 && g_moduleFolder.back() == '/') {
        g_moduleFolder.pop_back();
    }
}

void* LoadModuleSymbol(const char* moduleFile, const char* symbol) {
    if (moduleFile == nullptr || symbol == nullptr) {
        return nullptr;
    }
    // Only full paths are handed to the loader, so no search path of the environment can put
    // another file in the module's place.
    for (const std::string& folder : ModuleFolders()) {
        const std::string path = folder + '/' + moduleFile;
        if (access(path.c_str(), R_OK) != 0) {
            continue;
        }
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            continue;
        }
        // dlopen counts its loads, so a second caller gets the same, already loaded module.
        return dlsym(handle, symbol);
    }
    return nullptr;
}
