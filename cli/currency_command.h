#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// numvex-eval currency [--rates FILE] FROM TO VALUE: converts VALUE between two currencies as
// the currency converter does, with its rates: the built-in table overridden by the rate file.
// numvex-eval currency [--rates FILE] --list: the day of the rates (or that the built-in rates
// serve), then each currency's code, value in US dollars and name, one line each.
// args are the words after "currency", in UTF-8; FROM and TO are currency codes in any letter
// case. The rate file is FILE, or the application folder's (ApplicationRateFile) without
// --rates. Returns 0; 2 after a message on err for a wrong word count, an unknown option or
// currency, or a FILE that cannot be read; 1 when the output cannot be written.
int RunCurrencyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The application folder's rate file, found as the application finds its folder: "Currency/
// Currency.ini" beside this program when its folder holds "Skins" and is writable (the build
// tree, a portable copy), otherwise in the user's data folder ($XDG_DATA_HOME, or
// ~/.local/share, then "Tarnwell/Numvex").
std::string ApplicationRateFile();
