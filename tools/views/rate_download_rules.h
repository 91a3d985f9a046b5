#pragma once

#include "config/app_settings.h"

#include <cstddef>
#include <string>

// The rates' address when the setting "RateServer" names no other: the central bank's daily
// reference rates.
constexpr const char* kDefaultRateServer = CAppSettings::kDefaultRateServer;
// The default that earlier versions stored, a placeholder that never answered: a setting that
// still holds it asks for the default as much as an empty one.
constexpr const char* kPlaceholderRateServer = "https://rates.numvex.invalid/currency.ini";
// An environment variable that replaces the built-in default (for packagers and test suites);
// a RateServer setting of its own still wins. A value that is no valid address turns the
// default off: nothing is downloaded unless the setting names a server.
constexpr const char* kDefaultRateServerVariable = "NUMVEX_DEFAULT_RATE_SERVER";

// Longest answer that may replace the rate file; a longer one is refused whole, never cut.
constexpr std::size_t kMaxRateFileSize = 64 * 1024;

// A full http or https address (host, optional port, no user name or password, no query or
// fragment) whose path ends in "/currency.ini" (a rate file) or names a file ending in ".xml"
// (a feed of reference rates), at most 255 characters of printable ASCII. Which of the two the
// server sends is told by the answer's content, not by the address.
bool IsValidRateServer(const std::string& address);

// The address to download from: the setting when it is valid and not a default (the built-in
// one or the old placeholder), otherwise the default: environmentDefault when it is set (null
// or empty: unset), the built-in one otherwise. Empty when environmentDefault is set but no
// valid address: no download then.
std::string RateServerAddress(const std::string& setting, const char* environmentDefault);
// The same with the environment's NUMVEX_DEFAULT_RATE_SERVER.
std::string RateServerAddress(const std::string& setting);

// Whether an answer can stand as the rate file: the rate file reader, run on it, must find at
// least one usable rate in it, so an error page, a stray web page or a file whose rates the
// reader never reaches does not replace the user's rates.
bool IsUsableRateFile(const std::string& answer);

// A proxy for the download: "http://" and host[:port] (a name, an IPv4 address or a bracketed
// IPv6 address), optionally followed by "/", with no user name or password, at most 255
// characters of printable ASCII.
bool IsValidProxyServer(const std::string& address);

// The setting's proxy when it is valid, otherwise empty: the download then takes the proxy the
// environment names.
std::string ProxyServerAddress(const std::string& setting);
