/*
 * Converts an amount between two currencies, or lists the known ones, using rates from a file laid
 * over a built-in table. RunCurrencyCommand sorts the arguments into options and words, settles
 * which rate file serves, and hands it to one CCurrencyConverter that lives for the call. The
 * amount goes to the converter in Windows-1252, and names and results are turned back into UTF-8
 * on the way out. Nothing is written to out until the arguments and both codes have been accepted.
 */
#include "cli/currency_command.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/cp1252.h"
#include "tools/core/currency_converter.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kFactorDigits = 15;
constexpr char kUsage[] =
    "usage: numvex-eval currency [--rates FILE] FROM TO VALUE\n"
    "       numvex-eval currency [--rates FILE] --list\n";

void ListCodes(const CCurrencyConverter& converter, std::ostream& err) {
    err << "accepted currencies:";
    for (int i = 0; i < converter.GetCurrencyCount(); ++i) {
        std::string code;
        std::string name;
        std::string symbol;
        converter.GetCurrency(i, &code, &name, &symbol);
        // Sixteen codes fill a row: i = 0, 16 and 32 start a new indented line, the others follow
        // a space.
        err << (i % 16 == 0 ? "\n  " : " ") << code;
    }
    err << "\n";
}

// The value in dollars with 15 significant digits, "." as the point whatever the locale.
std::string FactorText(double value) {
    // Fifteen digits with sign, point and exponent take far fewer than 64 characters, so the
    // conversion cannot run out of room and its error code needs no test. The general format adds
    // no padding zeros: 0.5 gives "0.5".
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                                      std::chars_format::general, kFactorDigits);
    return std::string(buffer, result.ptr);
}

std::string RatesLine(const CCurrencyConverter& converter) {
    // The count is tested before the date, so a file that supplied no rate is not presented as the
    // source, whatever date it carries.
    if (converter.GetFileRateCount() == 0) {
        return "built-in rates";
    }
    if (converter.GetRatesDate().empty()) {
        return "rates of an unknown date";
    }
    std::string line = "rates of " + converter.GetRatesDate();
    if (!converter.GetRatesSource().empty()) {
        line += " from " + converter.GetRatesSource();
    }
    return line;
}

void List(const CCurrencyConverter& converter, std::ostream& out) {
    out << RatesLine(converter) << "\n";
    for (int i = 0; i < converter.GetCurrencyCount(); ++i) {
        std::string code;
        std::string name;
        std::string symbol;
        converter.GetCurrency(i, &code, &name, &symbol);
        out << code << '\t' << FactorText(converter.GetRate(i)) << '\t' << Cp1252ToUtf8(name)
            << "\n";
    }
}

// The error_code overload makes a missing path give false instead of an exception. The
// regular-file test is needed as well, since opening a directory for reading can succeed on Linux.
bool IsReadableFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

}  // namespace

int RunCurrencyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string rateFile;
    bool ownFile = false;
    bool list = false;
    std::vector<std::string> words;
    bool onlyWords = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // One dash does not make an option, so a negative amount such as -5 counts as a word.
        if (onlyWords || arg.compare(0, 2, "--") != 0) {
            words.push_back(arg);
        } else if (arg == "--") {
            onlyWords = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--rates" || arg.compare(0, 8, "--rates=") == 0) {
            if (arg == "--rates" && i + 1 >= args.size()) {
                err << "numvex-eval currency: --rates needs a file\n" << kUsage;
                return kUsageError;
            }
            // The separate form takes the next argument unseen, even one that starts with "--",
            // and ++i keeps the loop from reading it again. In the joined form 8 is the length of
            // "--rates=". When the option is repeated, the last file wins.
            rateFile = arg == "--rates" ? args[++i] : arg.substr(8);
            ownFile = true;
        } else {
            err << "numvex-eval currency: unknown option '" << arg << "'\n" << kUsage;
            return kUsageError;
        }
    }
    if (words.size() != (list ? 0u : 3u)) {
        err << kUsage;
        return kUsageError;
    }
    // The application's own file may be missing (the built-in rates then serve); one named on
    // the command line must be there.
    if (!ownFile) {
        rateFile = ApplicationRateFile();
    } else if (!IsReadableFile(rateFile)) {
        err << "numvex-eval currency: cannot read the rate file '" << rateFile << "'\n";
        return kUsageError;
    }
    CCurrencyConverter converter;
    converter.LoadRates(rateFile);
    if (list) {
        List(converter, out);
    } else {
        int indices[2];
        // FROM is looked up first, so when both codes are unknown only FROM is reported. Both
        // indices are known to be 0 or more before either reaches the converter.
        for (int k = 0; k < 2; ++k) {
            indices[k] = converter.FindCurrency(words[k]);
            if (indices[k] < 0) {
                err << "numvex-eval currency: unknown currency \"" << words[k] << "\"\n";
                ListCodes(converter, err);
                return kUsageError;
            }
        }
        converter.SetFromCurrency(indices[0]);
        converter.SetToCurrency(indices[1]);
        converter.SetInput(Utf8ToCp1252(words[2]).c_str());
        std::string result;
        converter.GetResultText(&result);
        out << Cp1252ToUtf8(result) << "\n";
    }
    // A stream keeps its error state, so this one test also catches a write that failed earlier.
    if (!out.flush()) {
        err << "numvex-eval: cannot write the results\n";
        return 1;
    }
    return 0;
}

std::string ApplicationRateFile() {
    namespace fs = std::filesystem;
    constexpr char kRateFile[] = "Currency/Currency.ini";
    std::error_code error;
    // On Linux this link leads to the running program, so its folder is found whatever the working
    // folder is.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path folder = program.parent_path();
        if (fs::is_directory(folder / "Skins", error) && access(folder.c_str(), W_OK) == 0) {
            return (folder / kRateFile).string();
        }
    }
    fs::path data;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative value counts as unset here. With HOME missing too, the path becomes
    // .local/share under the working folder.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        data = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        data = fs::path(home != nullptr ? home : "") / ".local/share";
    }
    return (data / "Tarnwell/Numvex" / kRateFile).string();
}
