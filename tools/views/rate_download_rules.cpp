/*
 * Checks addresses and answers for the rate download and picks the address to use. Server and
 * proxy addresses pass the same length and character tests and the same host and port test; they
 * differ in the scheme and in what may follow the authority. Text that breaks a rule is refused,
 * not repaired, and the choosing functions turn a refusal into the default address or an empty
 * string.
 */
#include "tools/views/rate_download_rules.h"

#include <cstdlib>

#include "tools/core/currency_converter.h"

namespace {

constexpr std::size_t kMaxAddressLength = 255;
constexpr char kRatePath[] = "/currency.ini";
constexpr char kFeedSuffix[] = ".xml";

bool EndsWith(const std::string& text, const char* suffix, std::size_t suffixLength) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffixLength &&
           text.compare(text.size() - suffixLength, suffixLength, suffix) == 0;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only text is folded, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '.' || c == '-';
}

// At most five digits keep the value at 99999 or below, so it cannot overflow before the range
// test; 65536 is refused there, while 00080 passes as 80.
bool IsValidPort(const std::string& port) {
    if (port.empty() || port.size() > 5) {
        return false;
    }
    long value = 0;
    for (char c : port) {
        if (!IsDigit(c)) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// host[:port], where host is a name, an IPv4 address or a bracketed IPv6 address.
bool IsValidAuthority(const std::string& authority) {
    std::string host = authority;
    std::string port;
    bool hasPort = false;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        // A missing closing bracket and the empty pair [] (bracket at index 1) are both refused.
        if (close == std::string::npos || close == 1) {
            return false;
        }
        for (std::size_t i = 1; i < close; ++i) {
            const char c = LowerAscii(host[i]);
            if (!IsDigit(c) && !(c >= 'a' && c <= 'f') && c != ':' && c != '.') {
                return false;
            }
        }
        const std::string rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return false;
            }
            hasPort = true;
            port = rest.substr(1);
        }
    } else {
        // The first colon splits the text, so an IPv6 address without brackets fails: fe80::1
        // becomes host fe80 and port :1, which is not all digits.
        const std::size_t colon = host.find(':');
        if (colon != std::string::npos) {
            hasPort = true;
            port = host.substr(colon + 1);
            host.erase(colon);
        }
        if (host.empty() || host.front() == '.' || host.front() == '-') {
            return false;
        }
        for (char c : host) {
            if (!IsHostNameChar(c)) {
                return false;
            }
        }
    }
    // hasPort tells a bare host from one that ends in a colon; the latter has an empty port and is
    // refused.
    return !hasPort || IsValidPort(port);
}

// Printable ASCII without a backslash, a query, a fragment or a user name.
bool IsPlainAddressText(const std::string& address) {
    for (char c : address) {
        // Bytes above 127 fail whether char is signed (negative, so below the space) or unsigned
        // (above the tilde).
        if (c <= ' ' || c > '~' || c == '\\' || c == '?' || c == '#' || c == '@') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsValidRateServer(const std::string& address) {
    if (address.empty() || address.size() > kMaxAddressLength || !IsPlainAddressText(address)) {
        return false;
    }
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(address, "http://")) {
        schemeLength = 7;
    } else if (StartsWithNoCase(address, "https://")) {
        schemeLength = 8;
    } else {
        return false;
    }
    const std::size_t pathStart = address.find('/', schemeLength);
    if (pathStart == std::string::npos ||
        !IsValidAuthority(address.substr(schemeLength, pathStart - schemeLength))) {
        return false;
    }
    const std::string path = address.substr(pathStart);
    if (EndsWith(path, kRatePath, sizeof(kRatePath) - 1)) {
        return true;
    }
    const std::string fileName = path.substr(path.rfind('/') + 1);
    // A name is needed before the suffix, so a file called just .xml is refused; the comparison is
    // case-sensitive.
    return fileName.size() > sizeof(kFeedSuffix) - 1 &&
           EndsWith(fileName, kFeedSuffix, sizeof(kFeedSuffix) - 1);
}

std::string RateServerAddress(const std::string& setting, const char* environmentDefault) {
    // Every save stores the default as well, so a stored default is no choice of the user's.
    if (IsValidRateServer(setting) && setting != kDefaultRateServer &&
        setting != kPlaceholderRateServer) {
        return setting;
    }
    if (environmentDefault == nullptr || *environmentDefault == '\0') {
        return kDefaultRateServer;
    }
    return IsValidRateServer(environmentDefault) ? std::string(environmentDefault) : std::string();
}

std::string RateServerAddress(const std::string& setting) {
    return RateServerAddress(setting, std::getenv(kDefaultRateServerVariable));
}

bool IsUsableRateFile(const std::string& answer) {
    return CCurrencyConverter::CountUsableRates(answer) > 0;
}

bool IsValidProxyServer(const std::string& address) {
    if (address.empty() || address.size() > kMaxAddressLength || !IsPlainAddressText(address) ||
        !StartsWithNoCase(address, "http://")) {
        return false;
    }
    std::string authority = address.substr(sizeof("http://") - 1);
    // One closing slash is dropped for the check; a slash that is still left means a path and
    // refuses the address.
    if (!authority.empty() && authority.back() == '/') {
        authority.pop_back();
    }
    return authority.find('/') == std::string::npos && IsValidAuthority(authority);
}

std::string ProxyServerAddress(const std::string& setting) {
    return IsValidProxyServer(setting) ? setting : std::string();
}
