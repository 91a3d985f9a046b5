#pragma once

#include <string>
#include <vector>

// What a finished program left behind.
struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status; -1 when the program was killed by a signal
};

// Runs the program at path with the given arguments, without a shell (so no argument is ever
// read as shell syntax), with input as its standard input, and collects both output streams.
// A program that cannot be started exits with 127 and says why on its standard error.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input = "");

// The lines of text, without their line ends; a final line end starts no empty line.
std::vector<std::string> SplitLines(const std::string& text);
