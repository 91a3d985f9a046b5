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

// Whether an answer can stand as the rate file: the rate file reader must find its section
// "Conversions" in it, so an error page or a stray web page never replaces the user's rates.
bool HasConversionsSection(const std::string& answer);
