/*
 * Prints or empties the calculator's history file. HasHistoryOption tells the caller whether this
 * front end is wanted, HistoryFilePath works out the file from two environment values, and the
 * longer RunHistoryCommand does the work on a CHistoryTape at a given path. The shorter overload
 * only supplies the path from the environment.
 */
#include "cli/history_command.h"

#include <cstdlib>
#include <ostream>

#include "engine/history_tape.h"

namespace {

constexpr const char* kShow = "--history";
constexpr const char* kClear = "--history-clear";
constexpr const char* kDataFolder = "/Tarnwell/Numvex/History.txt";

}  // namespace

bool HasHistoryOption(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            return false;
        }
        if (arg == kShow || arg == kClear) {
            return true;
        }
    }
    return false;
}

// Both inputs are parameters, so the rule can be tried without touching the environment. An
// XDG_DATA_HOME of "/data" gives "/data/Tarnwell/Numvex/History.txt"; an empty one counts as
// unset.
std::string HistoryFilePath(const char* xdgDataHome, const char* home) {
    // As the application's toolkit finds its data folder: any XDG_DATA_HOME that is set, a
    // relative one from the working folder.
    if (xdgDataHome != nullptr && xdgDataHome[0] != '\0') {
        return std::string(xdgDataHome) + kDataFolder;
    }
    return std::string(home != nullptr ? home : "") + "/.local/share" + kDataFolder;
}

int RunHistoryCommand(const std::vector<std::string>& args, const std::string& path,
                      std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "numvex-eval: " << kShow << " and " << kClear
            << " take no other argument\nusage: numvex-eval --history | --history-clear\n";
        return 2;
    }
    CHistoryTape tape(path);
    // Any single argument other than --history-clear prints the tape, so callers check with
    // HasHistoryOption first.
    if (args[0] == kClear) {
        if (!tape.Clear()) {
            err << "numvex-eval: cannot remove " << path << "\n";
            return 1;
        }
        return 0;
    }
    for (const HistoryEntry& entry : tape.Entries()) {
        out << history_file::FormatLine(entry) << '\n';
    }
    // Damaged lines do not change the exit status. The note goes to err, which leaves only entries
    // on out.
    if (tape.SkippedLines() > 0) {
        err << "numvex-eval: " << tape.SkippedLines() << " damaged line"
            << (tape.SkippedLines() == 1 ? "" : "s") << " of " << path << " left out\n";
    }
    if (!out.flush()) {
        err << "numvex-eval: cannot write the history\n";
        return 1;
    }
    return 0;
}

int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunHistoryCommand(
        args, HistoryFilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), out, err);
}
