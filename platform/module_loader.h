#pragma once

#include <string>

// Parts whose libraries are large and rarely needed (the HTTP client, the audio back end) are
// built as modules and loaded on their first use, so the start of the application never waits
// for those libraries.
//
// The address of the symbol named in the module file (a bare file name such as
// "libnumvex_http.so"), looked up in the executable's own folder (a build tree, a portable
// copy) and then in the module folder (below). The module stays loaded for the rest of the
// process. nullptr when the module or the symbol is missing. Safe to call from any thread.
void* LoadModuleSymbol(const char* moduleFile, const char* symbol);

// The second folder LoadModuleSymbol looks in: an installed program names its module folder
// relative to the executable's folder ("../lib/<arch>/numvex"), so the installed tree can move
// as a whole; test programs and benchmarks, which live below the build folder, name the build
// folder itself. Empty: the executable's folder only.
void SetModuleFolder(const std::string& folder);
