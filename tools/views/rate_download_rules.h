#pragma once

#include "config/app_settings.h"

#include <cstddef>
#include <string>

// The rate file's address when the setting "RateServer" holds none or one that is not usable.
// The host lies in a domain that never resolves, so nothing is sent anywhere until the user
// names a rate server.
constexpr const char* kDefaultRateServer = CAppSettings::kDefaultRateServer;

// Longest answer that may replace the rate file; a longer one is refused whole, never cut.
constexpr std::size_t kMaxRateFileSize = 64 * 1024;

// A full http or https address (host, optional port, no user name or password, no query or
// fragment) whose path ends in "/currency.ini", at most 255 characters of printable ASCII.
bool IsValidRateServer(const std::string& address);

// The setting's address when it is valid, otherwise the default.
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
