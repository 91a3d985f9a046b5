/*
 * Drives a calculator from a list of button codes and prints what it shows after each one.
 * ParseOptions turns the arguments into an Options by way of ParseOption, which checks each value,
 * and RunKeysCommand then builds a fresh calculator, applies the settings and presses the keys in
 * order. No key is pressed until every argument has been accepted. The calculator's texts are
 * converted from Windows-1252 to UTF-8 before printing.
 */
#include "cli/keys_command.h"

#include <exception>
#include <ostream>
#include <sstream>

#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/cp1252.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "engine/clipboard.h"
#include "engine/message_box.h"

namespace {

constexpr const char* kUsage =
    "usage: numvex-eval --keys \"T:I T:I ...\" [options]\n"
    "Presses each button code (button type:identifier) on a calculator as it starts and prints,\n"
    "after each press, the display's text, a tab and the secondary text, with a tab and\n"
    "\"refused\" added when the calculator refused the press. Output is UTF-8.\n"
    "  --mode M               0 expression, 1 Algebraic, 2 D.A.L., 3 Chain (default), 4 R.P.N.\n"
    "  --base N               the mode's number base, 2..16, set without converting (default 10)\n"
    "  --notation NAME        normal, fixed, sci or eng (or 0..3; default normal)\n"
    "  --stack N              R.P.N. stack depth, 3..20 (default 4)\n"
    "  --repeated-equals 0|1  Chain's repeated equals (default 1)\n"
    "  --angle UNIT           deg, rad or grad (default deg)\n";

constexpr int kUsageError = 2;

struct KeyCode {
    int type;
    int id;
};

// These defaults are applied to the calculator even when no option is given, so they have to agree
// with the ones named in kUsage.
struct Options {
    int mode = kModeChain;
    int base = 10;
    int notation = CNumberFormatter::kNormal;
    int stack = 4;
    int repeatedEquals = 1;
    int angle = 0;
    bool hasKeys = false;
    std::vector<KeyCode> keys;
};

// The whole text as a decimal integer.
bool ParseInt(const std::string& text, int* value) {
    // On text with no number stoi throws and *value keeps what it had. On "12x" *value becomes 12
    // although the function returns false, since only 2 of 3 characters were used, so callers must
    // not rely on *value after a failure.
    size_t used = 0;
    try {
        *value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && used > 0;
}

int IndexOf(const char* const* names, int count, const std::string& value) {
    for (int i = 0; i < count; ++i) {
        if (value == names[i]) {
            return i;
        }
    }
    return -1;
}

// Codes are separated by any white space, and an empty text is valid and gives no keys. Keys are
// appended, so a second --keys continues the first one's sequence; those read before a bad code
// stay in the list, but the command then stops.
bool ParseKeys(const std::string& text, std::vector<KeyCode>* keys, std::ostream& err) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const size_t colon = word.find(':');
        KeyCode key{};
        // The split is at the first colon: "3:12" gives type 3 and id 12. "3:" fails because its
        // second part is empty, and "3:12:4" because "12:4" is not wholly a number. Whether a
        // button with that code exists is not checked here.
        if (colon == std::string::npos || !ParseInt(word.substr(0, colon), &key.type) ||
            !ParseInt(word.substr(colon + 1), &key.id)) {
            err << "numvex-eval: --keys takes button codes TYPE:IDENTIFIER, not '" << word << "'\n";
            return false;
        }
        keys->push_back(key);
    }
    return true;
}

// An option's number within [low, high]; false after a message naming the option.
bool ParseRange(const std::string& name, const std::string& value, int low, int high, int* out,
                std::ostream& err) {
    // Parsing into a local leaves *out untouched when the value is refused. Both bounds are
    // allowed values.
    int number = 0;
    if (!ParseInt(value, &number) || number < low || number > high) {
        err << "numvex-eval: " << name << " takes a number from " << low << " to " << high
            << ", not '" << value << "'\n";
        return false;
    }
    *out = number;
    return true;
}

// Handles one option whose value has already been separated. An unknown name is noticed only at
// the end, after all known names have been tried.
bool ParseOption(const std::string& name, const std::string& value, Options* options,
                 std::ostream& err) {
    // The position in each list is the value handed to the engine, so the order must not change:
    // "grad" is 2, "sci" is 2.
    static const char* const kAngles[] = {"deg", "rad", "grad"};
    static const char* const kNotations[] = {"normal", "fixed", "sci", "eng"};
    if (name == "--keys") {
        options->hasKeys = true;
        return ParseKeys(value, &options->keys, err);
    }
    if (name == "--mode") {
        return ParseRange(name, value, kModeExpression, kModeRpn, &options->mode, err);
    }
    if (name == "--base") {
        return ParseRange(name, value, 2, 16, &options->base, err);
    }
    if (name == "--stack") {
        return ParseRange(name, value, 3, 20, &options->stack, err);
    }
    if (name == "--repeated-equals") {
        return ParseRange(name, value, 0, 1, &options->repeatedEquals, err);
    }
    if (name == "--angle") {
        options->angle = IndexOf(kAngles, 3, value);
        if (options->angle < 0) {
            err << "numvex-eval: --angle takes deg, rad or grad, not '" << value << "'\n";
            return false;
        }
        return true;
    }
    if (name == "--notation") {
        options->notation = IndexOf(kNotations, 4, value);
        // A value that is no name may still be a number from 0 to 3. The reset to -1 matters for
        // text like "2x", where ParseInt has already stored 2 before it fails; without it the 2
        // would pass the range test below.
        if (options->notation < 0 && !ParseInt(value, &options->notation)) {
            options->notation = -1;
        }
        if (options->notation < 0 || options->notation > 3) {
            err << "numvex-eval: --notation takes normal, fixed, sci or eng, not '" << value
                << "'\n";
            return false;
        }
        return true;
    }
    err << "numvex-eval: unknown option '" << name << "'\n" << kUsage;
    return false;
}

// Fills options from args (every one an option, "--name value" or "--name=value"); false after
// writing the reason to err.
bool ParseOptions(const std::vector<std::string>& args, Options* options, bool* help,
                  std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --help is the one option that takes no value, so it is matched before a value is looked
        // for. The remaining arguments are still checked, and an error among them wins over the
        // help text.
        if (arg == "--help") {
            *help = true;
            continue;
        }
        if (arg.compare(0, 2, "--") != 0) {
            err << "numvex-eval: --keys takes no expressions, only options: '" << arg << "'\n"
                << kUsage;
            return false;
        }
        std::string name = arg;
        std::string value;
        const size_t equals = arg.find('=');
        if (equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like: in "--keys --help"
            // the word --help is read as a key code and refused. Only an argument in option
            // position can ask for help.
            value = args[++i];
        } else {
            err << "numvex-eval: " << name << " needs a value\n" << kUsage;
            return false;
        }
        if (!ParseOption(name, value, options, err)) {
            return false;
        }
    }
    return true;
}

// Warnings of the calculator, written where a person running the command sees them.
class CStreamMessageBox : public IMessageBox {
public:
    explicit CStreamMessageBox(std::ostream& err) : m_err(err) {}
    void ShowMessage(const std::string& caption, const std::string& text) override {
        m_err << "message: " << Cp1252ToUtf8(caption) << ": " << Cp1252ToUtf8(text) << "\n";
    }

private:
    std::ostream& m_err;
};

}  // namespace

// Stops at a bare "--", so an expression that follows it cannot select this front end. Both
// spellings count, "--keys" alone and "--keys=" with its value; 7 is the length of the latter.
bool HasKeysOption(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            return false;
        }
        if (arg == "--keys" || arg.compare(0, 7, "--keys=") == 0) {
            return true;
        }
    }
    return false;
}

int RunKeysCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    bool help = false;
    if (!ParseOptions(args, &options, &help, err)) {
        return kUsageError;
    }
    if (help) {
        out << kUsage;
        return 0;
    }

    // A calculator of its own, as it starts: US English conventions and a private clipboard.
    CExpressionEvaluator evaluator;
    CNumberFormatter formatter{CFixedLocale()};
    CMemoryClipboard clipboard;
    CCalcUtilities utilities;
    // The clipboard is set before any key is pressed, so copy and paste keys work on this private
    // one.
    utilities.SetClipboard(&clipboard);
    CCalculator calculator(evaluator, formatter, utilities);
    CStreamMessageBox messageBox(err);
    calculator.SetMessageBox(&messageBox);
    evaluator.SetAngleUnit(options.angle);
    calculator.SetNotation(options.notation);
    calculator.SetStackSize(options.stack);
    calculator.SetRepeatedEquals(options.repeatedEquals);
    // The base goes to the mode the keys reach, so that --mode and --base work together.
    calculator.SetCalcMode(options.mode);
    calculator.SetBaseForMode(options.base);

    std::string full;
    std::string secondary;
    // Prints one line per key, refused or not. A refusal neither stops the sequence nor changes
    // the exit status, so later keys act on whatever state the calculator is in.
    for (const KeyCode& key : options.keys) {
        const int accepted = calculator.PressButton(key.type, key.id);
        // Only the first text is wanted; the null pointers decline the other two.
        calculator.GetDisplayTexts(&full, nullptr, nullptr, true, false);
        calculator.GetSecondaryText(&secondary);
        out << Cp1252ToUtf8(full) << '\t' << Cp1252ToUtf8(secondary)
            << (accepted ? "" : "\trefused") << '\n';
    }
    // Tested once after all keys, because a stream that failed on an earlier line is still in a
    // failed state here.
    if (!out.flush()) {
        err << "numvex-eval: cannot write the results\n";
        return 1;
    }
    return 0;
}
