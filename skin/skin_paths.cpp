/*
 * Checks names and paths in two ways: by their text alone, without touching the disk, and by
 * asking the file system where a path really leads. The textual checks cannot see links, so they
 * do not replace ResolvesInside.
 */
#include "skin/skin_paths.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace skin_paths {

namespace {

// The path with links and ".." resolved, or empty when it does not exist.
std::string Resolved(const std::string& path) {
    // With a null buffer realpath allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool StaysBelow(const std::string& relative) {
    if (relative.find('\0') != std::string::npos || (!relative.empty() && relative[0] == '/')) {
        return false;
    }
    int depth = 0;
    size_t start = 0;
    // The <= lets the last part, even an empty one, be examined; start then passes the size and
    // ends the loop.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) {
            end = relative.size();
        }
        const std::string part = relative.substr(start, end - start);
        if (part == "..") {
            // For "a/../../b" depth runs 1, 0, -1 and the second ".." is refused.
            if (--depth < 0) {
                return false;
            }
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

bool ResolvesInside(const std::string& path, const std::string& folder) {
    const std::string target = Resolved(path);
    const std::string root = Resolved(folder);
    if (target.empty() || root.empty()) {
        return false;
    }
    if (target == root) {
        return true;
    }
    // The closing slash keeps "/x/Skins2" from passing as inside "/x/Skins".
    const std::string prefix = root.back() == '/' ? root : root + '/';
    return target.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace skin_paths
