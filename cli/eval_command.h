#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// numvex-eval's default front end: each argument, or each line of `in` when there is none, is
// one expression; its result text goes to `out`, one line each, in UTF-8. Returns the exit
// status: 0, or 2 after a message on `err` for a bad option.
int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
