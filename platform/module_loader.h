#pragma once

// Parts whose libraries are large and rarely needed (the HTTP client, the audio back end) are
// built as modules beside the application and loaded on their first use, so the start of the
// application never waits for those libraries.
//
// The address of the symbol named in the module file (a bare file name such as
// "libnumvex_http.so"), looked up in the application's own folder and then in the build folder
// the program was built in. The module stays loaded for the rest of the process. nullptr when
// the module or the symbol is missing. Safe to call from any thread.
void* LoadModuleSymbol(const char* moduleFile, const char* symbol);
