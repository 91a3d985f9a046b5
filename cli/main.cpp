#include <iostream>
#include <string>
#include <vector>

#include "cli/eval_command.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Other front ends are chosen here, one line each, before the default evaluation.
    return RunEvalCommand(args, std::cin, std::cout, std::cerr);
}
