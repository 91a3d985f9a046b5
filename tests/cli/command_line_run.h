#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "tests/support/program_run.h"

// numvex-eval's arguments and standard input run in process, through the same dispatch its
// main() calls; what it wrote and its exit status come back as from the built program.
inline ProgramRun RunEval(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ProgramRun run;
    run.status = RunCommandLine(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}
