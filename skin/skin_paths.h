#pragma once

#include <string>

// Rules that keep every file a skin names inside the skins folder. A skin is untrusted input:
// its names are checked before anything is opened, read or written.
namespace skin_paths {

// A name of a file directly inside a folder: not empty, no folder part ('/' or '\'), not "."
// or "..", no zero byte.
bool IsPlainFileName(const std::string& name);

// Whether relative, read below some folder, stays below it: not absolute, and no ".." climbs
// above where it started ("a/../b" stays, "../b" and "a/../../b" leave).
bool StaysBelow(const std::string& relative);

// Whether path, with every link and ".." resolved, names an existing file or folder inside
// folder (itself resolved) or folder itself.
bool ResolvesInside(const std::string& path, const std::string& folder);

}  // namespace skin_paths
