#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// True when the arguments ask for the history tape (--history or --history-clear before any
// "--").
bool HasHistoryOption(const std::vector<std::string>& args);

// Where the application keeps its history tape: History.txt in its data folder,
// $XDG_DATA_HOME/Tarnwell/Numvex/ when XDG_DATA_HOME is set and not empty, else
// $HOME/.local/share/Tarnwell/Numvex/. Either argument may be null.
std::string HistoryFilePath(const char* xdgDataHome, const char* home);

// numvex-eval --history: prints every entry of the tape at path, oldest first, one line each
// in UTF-8 as the file keeps it (time, mode, base, expression, result and value, separated by
// tabs); damaged lines are left out and counted on err. --history-clear: empties the tape.
// Returns 0, 1 when the tape could not be cleared or printed, or 2 after a message on err for
// another argument beside them.
int RunHistoryCommand(const std::vector<std::string>& args, const std::string& path,
                      std::ostream& out, std::ostream& err);
// The same on the tape the environment names (HistoryFilePath of XDG_DATA_HOME and HOME).
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
