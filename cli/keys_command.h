#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// True when the arguments ask for the key front end (a --keys option before any "--").
bool HasKeysOption(const std::vector<std::string>& args);

// numvex-eval --keys "T:I T:I ..." [options]: presses each button code (type:identifier) on a
// calculator as it starts and, after each press, prints one line in UTF-8: the display's text,
// a tab, the secondary text and, when the press was refused, a tab and "refused". A warning the
// calculator shows goes to err as "message: <caption>: <text>". Returns 0, or 2 after a message
// on err for a bad option or key code.
int RunKeysCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
