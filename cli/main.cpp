/*
 * Chooses the front end from the arguments and returns its exit status as the program's own.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/currency_command.h"
#include "cli/eval_command.h"
#include "cli/history_command.h"
#include "cli/keys_command.h"

int main(int argc, char** argv) {
    // Has to come before the first use of the standard streams to take effect reliably.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Other front ends are chosen here, one line each, before the default evaluation.
    if (!args.empty() && args[0] == "convert") {
        return RunConvertCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "currency") {
        return RunCurrencyCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    // Tested before --keys, so a line with both options goes to the history command, which refuses
    // the extra argument.
    if (HasHistoryOption(args)) {
        return RunHistoryCommand(args, std::cout, std::cerr);
    }
    if (HasKeysOption(args)) {
        return RunKeysCommand(args, std::cout, std::cerr);
    }
    return RunEvalCommand(args, std::cin, std::cout, std::cerr);
}
