/*
 * Picks one front end for the arguments and returns its exit status. The tests run in order and
 * the first match wins, so a history option takes precedence over a keys option.
 */
#include "cli/command_line.h"

#include "cli/convert_command.h"
#include "cli/currency_command.h"
#include "cli/eval_command.h"
#include "cli/history_command.h"
#include "cli/keys_command.h"

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    // Other front ends are chosen here, one line each, before the default evaluation.
    if (!args.empty() && args[0] == "convert") {
        // The leading word is dropped here, whereas the option-driven front ends receive the full
        // list.
        return RunConvertCommand({args.begin() + 1, args.end()}, out, err);
    }
    if (!args.empty() && args[0] == "currency") {
        return RunCurrencyCommand({args.begin() + 1, args.end()}, out, err);
    }
    if (HasHistoryOption(args)) {
        return RunHistoryCommand(args, out, err);
    }
    if (HasKeysOption(args)) {
        return RunKeysCommand(args, out, err);
    }
    return RunEvalCommand(args, in, out, err);
}
