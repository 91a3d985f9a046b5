#include "tools/views/rate_download_rules.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* address;
    bool valid;
};

class RateServerAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RateServerAddressTest, AcceptsOnlyFullHttpAddressesOfTheRateFileOrAFeed) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(IsValidRateServer(c.address), c.valid) << c.address;
    EXPECT_EQ(RateServerAddress(c.address, nullptr), c.valid ? c.address : kDefaultRateServer)
        << c.address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RateServerAddressTest,
    ::testing::Values(AddressCase{"http://rates.example.com/currency.ini", true},
                      AddressCase{"https://rates.example.com/currency.ini", true},
                      AddressCase{"HTTPS://Rates.Example.com/currency.ini", true},
                      AddressCase{"http://127.0.0.1:8080/currency.ini", true},
                      AddressCase{"http://[::1]:8080/feeds/2024/currency.ini", true},
                      AddressCase{"http://example.com/feeds/currency.ini", true},
                      AddressCase{"http://127.0.0.1:8000/eurofxref-daily.xml", true},
                      AddressCase{"https://example.com/stats/eurofxref/eurofxref-daily.xml", true},
                      AddressCase{"http://example.com/a.xml", true},
                      AddressCase{"http://example.com/.xml", false},
                      AddressCase{"http://example.com/feeds.xml/", false},
                      AddressCase{"http://example.com/rates.XML", false},
                      AddressCase{"http://example.com/rates.xml.exe", false},
                      AddressCase{"http://example.com/rates.xml?d=1", false},
                      AddressCase{"http://user@example.com/rates.xml", false},
                      AddressCase{"", false}, AddressCase{"rates.example.com/currency.ini", false},
                      AddressCase{"ftp://rates.example.com/currency.ini", false},
                      AddressCase{"file:///etc/currency.ini", false},
                      AddressCase{"http:///currency.ini", false},
                      AddressCase{"http://example.com", false},
                      AddressCase{"http://example.com/", false},
                      AddressCase{"http://example.com/rates.ini", false},
                      AddressCase{"http://example.com/currency.ini.exe", false},
                      AddressCase{"http://example.com/mycurrency.ini", false},
                      AddressCase{"http://example.com/CURRENCY.INI", false},
                      AddressCase{"http://example.com/currency.ini?x=1", false},
                      AddressCase{"http://example.com/x?y=/currency.ini", false},
                      AddressCase{"http://example.com/currency.ini#top", false},
                      AddressCase{"http://user:secret@example.com/currency.ini", false},
                      AddressCase{"http://exa mple.com/currency.ini", false},
                      AddressCase{"http://example.com/currency.ini ", false},
                      AddressCase{"http://example.com\\currency.ini", false},
                      AddressCase{"http://example.com:0/currency.ini", false},
                      AddressCase{"http://example.com:65536/currency.ini", false},
                      AddressCase{"http://example.com:/currency.ini", false},
                      AddressCase{"http://[::1/currency.ini", false},
                      AddressCase{"http://ex\xE4mple.com/currency.ini", false}));

// Read from the settings' defaults, never contacted.
TEST(RateServerAddress, TheDefaultIsTheCentralBanksDailyFeed) {
    EXPECT_STREQ(kDefaultRateServer,
                 "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
    EXPECT_STREQ(CAppSettings::kDefaultRateServer, kDefaultRateServer);
    EXPECT_TRUE(IsValidRateServer(kDefaultRateServer));
    EXPECT_EQ(RateServerAddress("", nullptr), kDefaultRateServer);
}

// The environment's default stands in for the built-in one wherever the setting names no
// server of its own; a stored default (every save writes one) names none.
TEST(RateServerAddress, TheEnvironmentReplacesTheDefaultButNotAServerOfTheUsers) {
    const std::string own = "http://127.0.0.1:8000/currency.ini";
    const std::string local = "http://127.0.0.1:9000/eurofxref-daily.xml";
    struct Case {
        std::string setting;
        const char* environment;
        std::string address;
    };
    const Case cases[] = {
        {own, nullptr, own},
        {own, local.c_str(), own},
        {own, "not an address", own},
        {"", nullptr, kDefaultRateServer},
        {"", "", kDefaultRateServer},
        {"", local.c_str(), local},
        {"ftp://127.0.0.1/currency.ini", local.c_str(), local},
        {kDefaultRateServer, local.c_str(), local},
        {kPlaceholderRateServer, local.c_str(), local},
        {kPlaceholderRateServer, nullptr, kDefaultRateServer},
        // A default that is no address turns downloads off rather than fall back to the bank.
        {"", "not an address", ""},
        {kDefaultRateServer, "http://127.0.0.1:1/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RateServerAddress(c.setting, c.environment), c.address)
            << c.setting << " / " << (c.environment ? c.environment : "(unset)");
    }
}

TEST(RateServerAddress, LongAddressesAreRefused) {
    const std::string prefix = "http://example.com/";
    const std::string suffix = "/currency.ini";
    const std::string longest =
        prefix + std::string(255 - prefix.size() - suffix.size(), 'a') + suffix;
    EXPECT_TRUE(IsValidRateServer(longest));
    EXPECT_FALSE(IsValidRateServer(prefix + "a" + longest.substr(prefix.size())));
}

struct AnswerCase {
    const char* name;
    std::string answer;
    bool isRateFile;
};

class RateFileAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// The answer is judged by what the rate file reader finds in it, not by a search of its own.
TEST_P(RateFileAnswerTest, OnlyAnswersInWhichTheReaderFindsAUsableRateMayReplaceTheRateFile) {
    EXPECT_EQ(IsUsableRateFile(GetParam().answer), GetParam().isRateFile);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RateFileAnswerTest,
    ::testing::Values(
        AnswerCase{"CrLf", "[Conversions]\r\nUSD=1\r\nEUR=1.2431\r\n", true},
        AnswerCase{"BareLfAfterOtherSection", "[Info]\nDate=1\n[Conversions]\nEUR=2\n", true},
        AnswerCase{"OtherCaseAndBlanksAround", "  [CONVERSIONS]\t\r\n eur = 2 \r\n", true},
        AnswerCase{"OneUsableAmongBadRates", "[Conversions]\r\nEUR=0\r\nCHF=abc\r\nGBP=2\r\n",
                   true},
        AnswerCase{"SingleEmptyLinesInside", "[Conversions]\r\n\r\nUSD=1\r\n\r\nEUR=2\r\n", true},
        // The reader stops at two empty CR LF lines in a row, so what follows is never read.
        AnswerCase{"SectionAfterTwoEmptyLines", "; rates\r\n\r\n\r\n[Conversions]\r\nEUR=2\r\n",
                   false},
        AnswerCase{"RatesAfterTwoEmptyLines", "[Conversions]\r\n\r\n\r\nUSD=1\r\nEUR=2\r\n", false},
        AnswerCase{"HeaderOnly", "[conversions]", false},
        AnswerCase{"NoUsableRate",
                   "[Conversions]\r\nUSD=0\r\nEUR=-1.5\r\nCHF=abc\r\nGBP=\r\nJPY=inf\r\n", false},
        AnswerCase{"UnknownCodesOnly", "[Conversions]\r\nXYZ=2\r\nEURO=3\r\n", false},
        AnswerCase{"Empty", "", false}, AnswerCase{"OneByte", "x", false},
        AnswerCase{"KeysWithoutSection", "USD=1\r\nEUR=2\r\n", false},
        AnswerCase{"BlanksInsideBrackets", "[ Conversions ]\r\nEUR=2\r\n", false},
        AnswerCase{"OtherSection", "[Conversion]\r\nEUR=2\r\n", false},
        AnswerCase{"InsideALine", "<p>[Conversions]</p>\nEUR=2\n", false},
        AnswerCase{"WebPage",
                   "<!DOCTYPE html>\n<html><body><h1>Welcome</h1>\n<p>EUR=9</p></body></html>\n",
                   false},
        AnswerCase{"AfterANul", std::string("x\n\0[Conversions]\nEUR=2\n", 23), false},
        AnswerCase{"BeyondTheReadLimit", std::string(30000, '\n') + "[Conversions]\nEUR=2\n",
                   false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

struct ProxyCase {
    const char* address;
    bool valid;
};

class ProxyServerAddressTest : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(ProxyServerAddressTest, AcceptsOnlyAPlainHttpHostAndPort) {
    const ProxyCase& c = GetParam();
    EXPECT_EQ(IsValidProxyServer(c.address), c.valid) << c.address;
    EXPECT_EQ(ProxyServerAddress(c.address), c.valid ? c.address : "") << c.address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ProxyServerAddressTest,
    ::testing::Values(ProxyCase{"http://proxy.example.com:3128", true},
                      ProxyCase{"http://proxy.example.com", true},
                      ProxyCase{"HTTP://Proxy.Example.com:8080/", true},
                      ProxyCase{"http://127.0.0.1:8080", true},
                      ProxyCase{"http://[::1]:3128", true}, ProxyCase{"", false},
                      ProxyCase{"proxy.example.com:3128", false},
                      ProxyCase{"https://proxy.example.com:3128", false},
                      ProxyCase{"socks5://proxy.example.com:1080", false},
                      ProxyCase{"http://user:secret@proxy.example.com:3128", false},
                      ProxyCase{"http://user@proxy.example.com", false},
                      ProxyCase{"http://proxy.example.com:3128/path", false},
                      ProxyCase{"http://proxy.example.com:3128//", false},
                      ProxyCase{"http://proxy.example.com:3128?x=1", false},
                      ProxyCase{"http://proxy.example.com:3128#top", false},
                      ProxyCase{"http://", false}, ProxyCase{"http:///", false},
                      ProxyCase{"http://:3128", false},
                      ProxyCase{"http://proxy.example.com:0", false},
                      ProxyCase{"http://proxy.example.com:65536", false},
                      ProxyCase{"http://proxy.example.com:", false},
                      ProxyCase{"http://pro xy.example.com", false},
                      ProxyCase{" http://proxy.example.com", false},
                      ProxyCase{"http://proxy.example.com\\", false},
                      ProxyCase{"http://pr\xF6xy.example.com", false}));

TEST(ProxyServerAddress, LongAddressesAreRefused) {
    const std::string prefix = "http://";
    const std::string longest = prefix + std::string(255 - prefix.size(), 'a');
    EXPECT_TRUE(IsValidProxyServer(longest));
    EXPECT_FALSE(IsValidProxyServer(longest + "a"));
}

}  // namespace
