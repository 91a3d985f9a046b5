#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// numvex-eval's arguments (without the program name) handed to the front end they ask for:
// "convert" first for the unit converter, a --keys option for the key front end, else the
// default evaluation. Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
