#pragma once

#include <string>

// The application folder holds Skins/, Currency/ and Numvex.htm; the text ends in '/'. Paths are
// the file system's own bytes (UTF-8 here), not the system's display texts.
//
// It is the executable's folder when that holds Skins/ and is writable (the build tree, a
// portable install); otherwise the user's data folder, seeded on first use from the installed,
// read-only copy.
std::string ApplicationFolder();
