/*
 * Turns expressions into result lines, taking them from the arguments or, when there are none,
 * from the input stream. ParseOptions fills an Options, and a CEvalFrontEnd built on it passes
 * each expression through the evaluator, and through the formatter when display text is wanted.
 * Result lines gather in one buffer that goes to the stream in large blocks, so whoever drives the
 * front end has to call Flush at the end. The exit status covers options and output only: the
 * result text of an expression is printed without being inspected.
 */
#include "cli/eval_command.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <istream>
#include <ostream>

#include "engine/cp1252.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"

namespace {

constexpr const char* kUsage =
    "usage: numvex-eval [options] [expression ...]\n"
    "       numvex-eval --keys \"T:I T:I ...\" [key options]\n"
    "       numvex-eval convert CATEGORY FROM TO VALUE\n"
    "       numvex-eval currency [--rates FILE] FROM TO VALUE | --list\n"
    "       numvex-eval --history | --history-clear\n"
    "Evaluates each expression (or each line of standard input when none is given) and\n"
    "prints its result, one line each. Input and output are UTF-8.\n"
    "  --base N          read and write numbers in base N (2..36, default 10)\n"
    "  --angle UNIT      deg, rad or grad (default deg)\n"
    "  --display         print the text the calculator display would show\n"
    "  --notation NAME   normal, fixed, sci or eng, for --display (default normal)\n"
    "  --                take every later argument as an expression\n"
    "  --help            print this text\n"
    "--keys presses button codes (button type:identifier) on a calculator and prints the\n"
    "display after each press; its options are --mode 0..4, --base 2..16, --notation,\n"
    "--stack 3..20, --repeated-equals 0|1 and --angle (numvex-eval --keys \"\" --help).\n"
    "convert converts VALUE from unit FROM to unit TO of CATEGORY, as the unit converter does.\n"
    "currency converts VALUE from currency FROM to TO (codes such as USD, GBP, JPY) with the\n"
    "application folder's rates, or those of --rates FILE; --list prints the day of the rates\n"
    "and each currency's code, value in US dollars and name.\n"
    "--history prints the calculator's history tape, one entry a line: time (UTC), mode, base,\n"
    "expression, result and value, separated by tabs; --history-clear empties it. The tape is\n"
    "$XDG_DATA_HOME/Tarnwell/Numvex/History.txt (~/.local/share/Tarnwell/Numvex/History.txt).\n"
    "Exit status: 0 done, 1 the results (or the history) could not be written or cleared,\n"
    "2 a bad option, key code, category, unit, currency or rate file.\n";

// The display's line holds this many characters.
constexpr int kDisplayLimit = 20;
// Output is handed to the stream in blocks of about this size.
constexpr size_t kOutputBlock = 1 << 16;
// Bytes asked for per read in EvaluateLines. It does not limit the length of a line, because an
// unfinished line is carried over to the next read.
constexpr size_t kInputBlock = 1 << 16;

// angle and notation are positions in the name lists of ParseOptions and go unchanged to the
// engine's setters. No expressions means that the input stream is read.
struct Options {
    int base = 10;
    int angle = 0;
    bool display = false;
    int notation = CNumberFormatter::kNormal;
    std::vector<std::string> expressions;
};

// Text without such a byte is plain ASCII, which is the same in UTF-8 and Windows-1252, so
// Evaluate can skip the conversion in both directions.
bool HasHighByte(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

// The match is exact, including letter case; -1 means that no name fits.
int IndexOf(const char* const* names, int count, const std::string& value) {
    for (int i = 0; i < count; ++i) {
        if (value == names[i]) {
            return i;
        }
    }
    return -1;
}

// Fills options from args; false after writing the reason to err.
bool ParseOptions(const std::vector<std::string>& args, Options* options, bool* help,
                  std::ostream& err) {
    // The order of both lists matters, because the position found is the value given to
    // SetAngleUnit or SetNotation: "rad" is 1, "eng" is 3.
    static const char* const kAngles[] = {"deg", "rad", "grad"};
    static const char* const kNotations[] = {"normal", "fixed", "sci", "eng"};
    bool onlyExpressions = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only two dashes mark an option, so "-5+3" is an expression as it stands, while one that
        // starts with "--" needs a bare "--" before it.
        if (onlyExpressions || arg.compare(0, 2, "--") != 0) {
            options->expressions.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyExpressions = true;
            continue;
        }
        // Parsing goes on after --help, so a bad option later in the line still ends in an error
        // rather than the help text.
        if (arg == "--help") {
            *help = true;
            continue;
        }
        if (arg == "--display") {
            options->display = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        // Splits at the first equals sign: "--base=16" gives the name "--base" and the value "16".
        // The options without a value were matched whole above, so "--display=1" ends up as an
        // unknown option.
        size_t equals = arg.find('=');
        if (equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        // The name is checked before a value is fetched, so an unknown option at the end of the
        // line is reported as unknown and not as lacking a value.
        if (name != "--base" && name != "--angle" && name != "--notation") {
            err << "numvex-eval: unknown option '" << arg << "'\n" << kUsage;
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                err << "numvex-eval: " << name << " needs a value\n" << kUsage;
                return false;
            }
            value = args[++i];
        }
        if (name == "--base") {
            size_t used = 0;
            int base = 0;
            try {
                base = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character it cannot use: "16x" yields 16 with used = 2
            // against a size of 3, and is refused. Text with no number, or one too large for int,
            // throws and arrives here with used = 0.
            if (used != value.size() || used == 0 || base < 2 || base > 36) {
                err << "numvex-eval: --base takes a number from 2 to 36, not '" << value << "'\n";
                return false;
            }
            options->base = base;
        } else if (name == "--angle") {
            options->angle = IndexOf(kAngles, 3, value);
            if (options->angle < 0) {
                err << "numvex-eval: --angle takes deg, rad or grad, not '" << value << "'\n";
                return false;
            }
        } else {
            options->notation = IndexOf(kNotations, 4, value);
            if (options->notation < 0) {
                err << "numvex-eval: --notation takes normal, fixed, sci or eng, not '" << value
                    << "'\n";
                return false;
            }
        }
    }
    return true;
}

class CEvalFrontEnd {
public:
    // Keeps references to options and out, so both have to outlive this object.
    CEvalFrontEnd(const Options& options, std::ostream& out)
        : m_options(options), m_formatter(CFixedLocale()), m_out(out) {
        m_evaluator.SetNumberBase(options.base);
        m_evaluator.SetAngleUnit(options.angle);
        m_formatter.SetNotation(options.notation);
        // The buffer holds less than kOutputBlock before a line is added, so a line of up to 512
        // bytes, break included, fits without a new allocation.
        m_buffer.reserve(kOutputBlock + 512);
    }

    // One expression in UTF-8; its result line goes to the output buffer.
    void Evaluate(const std::string& utf8) {
        m_expression = HasHighByte(utf8) ? Utf8ToCp1252(utf8) : utf8;
        m_evaluator.Evaluate(m_expression, &m_result);
        // Points at the text to print, so that the plain result needs no copy when --display is
        // off.
        const std::string* shown = &m_result;
        if (m_options.display) {
            if (m_options.base == 10) {
                m_formatter.FormatForDisplay(m_result, &m_full, nullptr, nullptr, false,
                                             kDisplayLimit);
            } else {
                m_formatter.FormatInBase(m_result, &m_full, nullptr, nullptr, kDisplayLimit);
            }
            shown = &m_full;
        }
        m_buffer += HasHighByte(*shown) ? Cp1252ToUtf8(*shown) : *shown;
        m_buffer += '\n';
        // The outcome of this Flush is not looked at. A failed stream stays failed, so the last
        // Flush in RunEvalCommand still reports it.
        if (m_buffer.size() >= kOutputBlock) {
            Flush();
        }
    }

    // Every line of in, read in large blocks; a final line without a line break counts too.
    void EvaluateLines(std::istream& in) {
        // Holds what has been read but not yet evaluated: after each round, only the start of a
        // line whose break has not arrived.
        std::string pending;
        std::string block(kInputBlock, '\0');
        bool first = true;
        for (;;) {
            // Reads straight from the stream buffer, so the state flags of in do not change at the
            // end of input; a count of 0 is what ends the loop.
            std::streamsize got = in.rdbuf()->sgetn(&block[0], kInputBlock);
            if (got <= 0) {
                break;
            }
            pending.append(block, 0, static_cast<size_t>(got));
            if (first) {
                first = false;
                if (pending.compare(0, 3, "\xEF\xBB\xBF") == 0) {
                    pending.erase(0, 3);  // a byte-order mark is no part of the expression
                }
            }
            // Evaluates the complete lines and keeps the rest. If pending is "1+2\n3*", "1+2" is
            // evaluated, start becomes 4 and "3*" stays; when the next block begins with "4\n",
            // the line "3*4" is complete. Erasing once after the loop avoids shifting the text for
            // every line.
            size_t start = 0;
            for (size_t end; (end = pending.find('\n', start)) != std::string::npos;
                 start = end + 1) {
                EvaluateLine(pending, start, end);
            }
            pending.erase(0, start);
        }
        // Input that ends with a line break leaves nothing here, so no extra result is printed.
        // Empty lines within the input do go through Evaluate and give a line each.
        if (!pending.empty()) {
            EvaluateLine(pending, 0, pending.size());
        }
    }

    // A person at a terminal sees each result as soon as the line is entered.
    void EvaluateInteractively(std::istream& in) {
        while (std::getline(in, m_line)) {
            if (!m_line.empty() && m_line.back() == '\r') {
                m_line.pop_back();
            }
            // Evaluate only fills the buffer; it takes both Flush and the stream's own flush to
            // bring the result to the screen before the next line is read.
            Evaluate(m_line);
            Flush();
            m_out.flush();
        }
    }

    // Hands the buffer to the stream and tells whether the stream is still good. The buffer is
    // emptied even after a failed write, so that text is not tried again.
    bool Flush() {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_buffer.clear();
        return static_cast<bool>(m_out);
    }

private:
    // Takes the range [start, end) without its line break and drops one carriage return, so input
    // with Windows line ends works. The test end > start keeps an empty line from looking at the
    // character before it.
    void EvaluateLine(const std::string& text, size_t start, size_t end) {
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        m_line.assign(text, start, end - start);
        Evaluate(m_line);
    }

    const Options& m_options;
    CExpressionEvaluator m_evaluator;
    CNumberFormatter m_formatter;
    std::ostream& m_out;
    std::string m_buffer;
    // These strings are members so that their storage is reused from line to line. m_line is
    // passed to Evaluate by reference and therefore has to stay apart from the strings Evaluate
    // writes to.
    std::string m_line;
    std::string m_expression;
    std::string m_result;
    std::string m_full;
};

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Options options;
    bool help = false;
    if (!ParseOptions(args, &options, &help, err)) {
        return 2;
    }
    if (help) {
        out << kUsage;
        return 0;
    }
    CEvalFrontEnd frontEnd(options, out);
    // The terminal test concerns the process's standard input, so it applies only when in really
    // is std::cin; another stream passed by a caller is read in blocks.
    if (options.expressions.empty() && &in == &std::cin && isatty(fileno(stdin))) {
        frontEnd.EvaluateInteractively(in);
    } else if (options.expressions.empty()) {
        frontEnd.EvaluateLines(in);
    } else {
        for (const std::string& expression : options.expressions) {
            frontEnd.Evaluate(expression);
        }
    }
    // Flush moves the last partial block to the stream and out.flush() pushes it on; either
    // failing gives status 1.
    if (!frontEnd.Flush() || !out.flush()) {
        err << "numvex-eval: cannot write the results\n";
        return 1;
    }
    return 0;
}
