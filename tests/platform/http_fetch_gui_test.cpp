#include "platform/http_fetch.h"

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/http_test_proxy.h"
#include "tests/support/http_test_server.h"
#include "tests/support/proxy_environment.h"

namespace {

HttpLimits ShortLimits() {
    HttpLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.receiveTimeout = std::chrono::milliseconds(1000);
    return limits;
}

class HttpFetchTest : public ::testing::Test {
protected:
    ScopedProxyEnvironment m_environment;
    HttpTestServer m_server;
};

TEST_F(HttpFetchTest, FollowsAtMostThreeRedirectsAndOnlyToHttp) {
    m_server.SetResponse("/final", TestResponse::Answer(200, "[Conversions]\r\n"));
    m_server.SetResponse("/hop1", TestResponse::Redirect(m_server.Url("/final")));
    m_server.SetResponse("/hop2", TestResponse::Redirect("/hop1"));
    m_server.SetResponse("/hop3", TestResponse::Redirect(m_server.Url("/hop2")));
    m_server.SetResponse("/hop4", TestResponse::Redirect("/hop3"));
    m_server.SetResponse("/to-file", TestResponse::Redirect("file:///etc/hostname"));
    m_server.SetResponse(
        "/to-ftp",
        TestResponse::Redirect("ftp://127.0.0.1:" + std::to_string(m_server.Port()) + "/x"));
    HttpSession session(HttpConnection::kDirect, ShortLimits());

    const HttpResult three = session.Fetch(m_server.Url("/hop3"), 1000);
    EXPECT_EQ(three.failure, HttpFailure::kNone);
    EXPECT_EQ(three.status, 200);
    EXPECT_EQ(three.body, "[Conversions]\r\n");

    const HttpResult four = session.Fetch(m_server.Url("/hop4"), 1000);
    EXPECT_EQ(four.failure, HttpFailure::kTooManyRedirects);
    EXPECT_TRUE(four.body.empty());

    for (const char* path : {"/to-file", "/to-ftp"}) {
        const HttpResult refused = session.Fetch(m_server.Url(path), 1000);
        EXPECT_EQ(refused.failure, HttpFailure::kRefusedAddress) << path;
        EXPECT_TRUE(refused.body.empty()) << path;
    }
    EXPECT_EQ(session.Fetch("file:///etc/hostname", 1000).failure, HttpFailure::kRefusedAddress);
}

TEST_F(HttpFetchTest, BodiesAreRefusedWholeBeyondTheLimitWithOrWithoutALength) {
    struct Case {
        const char* path;
        TestResponse response;
        HttpFailure failure;
    };
    const std::string limitBody(1000, 'x');
    const Case cases[] = {
        {"/at-limit", TestResponse::Answer(200, limitBody), HttpFailure::kNone},
        {"/at-limit-no-length", TestResponse::Answer(200, limitBody, false), HttpFailure::kNone},
        {"/over", TestResponse::Answer(200, limitBody + "y"), HttpFailure::kTooLarge},
        {"/over-no-length", TestResponse::Answer(200, limitBody + "y", false),
         HttpFailure::kTooLarge},
        {"/endless", TestResponse::Endless(), HttpFailure::kTooLarge},
    };
    HttpSession session(HttpConnection::kDirect, ShortLimits());
    for (const Case& c : cases) {
        m_server.SetResponse(c.path, c.response);
        const HttpResult result = session.Fetch(m_server.Url(c.path), limitBody.size());
        EXPECT_EQ(result.failure, c.failure) << c.path;
        EXPECT_EQ(result.status, 200) << c.path;
        EXPECT_EQ(result.body, c.failure == HttpFailure::kNone ? limitBody : "") << c.path;
    }
}

TEST_F(HttpFetchTest, StatusTravelsWithTheBodyAndTheProbeReadsNoBody) {
    m_server.SetResponse("/missing", TestResponse::Answer(404, "gone"));
    m_server.SetResponse("/big", TestResponse::Answer(200, std::string(5000, 'x')));
    HttpSession session(HttpConnection::kDirect, ShortLimits());

    const HttpResult missing = session.Fetch(m_server.Url("/missing"), 100);
    EXPECT_EQ(missing.failure, HttpFailure::kNone);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.IsSuccessStatus());
    EXPECT_EQ(missing.body, "gone");

    // The probe carries no size limit: a long file's length does not fail it.
    const HttpResult probe = session.Probe(m_server.Url("/big"));
    EXPECT_EQ(probe.failure, HttpFailure::kNone);
    EXPECT_EQ(probe.status, 200);
    EXPECT_TRUE(probe.body.empty());
    EXPECT_EQ(m_server.Requests().back(), "HEAD /big");
}

TEST_F(HttpFetchTest, ASilentServerTimesOutAndACancelStopsTheTransfer) {
    m_server.SetResponse("/silent", TestResponse::Never());
    HttpSession session(HttpConnection::kDirect, ShortLimits());
    const HttpResult silent = session.Fetch(m_server.Url("/silent"), 100);
    EXPECT_EQ(silent.failure, HttpFailure::kTimeout);
    EXPECT_EQ(silent.status, 0);

    std::atomic<bool> cancel{true};
    HttpSession cancelled(HttpConnection::kDirect, ShortLimits(), &cancel);
    m_server.SetResponse("/ok", TestResponse::Answer(200, "fine"));
    EXPECT_EQ(cancelled.Fetch(m_server.Url("/silent"), 100).failure, HttpFailure::kCancelled);
    cancel = false;
    EXPECT_EQ(cancelled.Fetch(m_server.Url("/ok"), 100).body, "fine");
}

TEST(HttpFetchProxy, DirectIgnoresTheProxyVariableAndTheSystemModeUsesIt) {
    HttpTestServer server;
    server.SetResponse("/currency.ini", TestResponse::Answer(200, "[Conversions]\r\n"));
    HttpTestProxy proxy;
    ClosedTestPort hidden;
    proxy.Route(hidden.Port(), server.Port());
    ScopedProxyEnvironment environment(proxy.Address());
    const std::string hiddenUrl =
        "http://127.0.0.1:" + std::to_string(hidden.Port()) + "/currency.ini";

    HttpSession direct(HttpConnection::kDirect, ShortLimits());
    EXPECT_EQ(direct.Fetch(server.Url("/currency.ini"), 100).body, "[Conversions]\r\n");
    EXPECT_EQ(direct.Fetch(hiddenUrl, 100).failure, HttpFailure::kConnect);
    EXPECT_EQ(proxy.ForwardedCount(), 0);

    HttpSession viaProxy(HttpConnection::kSystemProxy, ShortLimits());
    const HttpResult result = viaProxy.Fetch(hiddenUrl, 100);
    EXPECT_EQ(result.failure, HttpFailure::kNone);
    EXPECT_EQ(result.body, "[Conversions]\r\n");
    EXPECT_EQ(proxy.ForwardedCount(), 1);
}

TEST(HttpFetchProxy, TheSessionsOwnProxyStandsInForTheEnvironmentsInTheSystemModeOnly) {
    HttpTestServer server;
    server.SetResponse("/currency.ini", TestResponse::Answer(200, "[Conversions]\r\n"));
    HttpTestProxy proxy;
    HttpTestProxy unused;
    ClosedTestPort hidden;
    proxy.Route(hidden.Port(), server.Port());
    unused.Route(hidden.Port(), server.Port());
    const std::string hiddenUrl =
        "http://127.0.0.1:" + std::to_string(hidden.Port()) + "/currency.ini";
    HttpLimits limits = ShortLimits();
    limits.proxy = proxy.Address();

    // No proxy in the environment: the session's own is the only way to the server.
    {
        ScopedProxyEnvironment environment;
        HttpSession direct(HttpConnection::kDirect, limits);
        EXPECT_EQ(direct.Fetch(hiddenUrl, 100).failure, HttpFailure::kConnect);
        HttpSession viaOwn(HttpConnection::kSystemProxy, limits);
        const HttpResult result = viaOwn.Fetch(hiddenUrl, 100);
        EXPECT_EQ(result.failure, HttpFailure::kNone);
        EXPECT_EQ(result.body, "[Conversions]\r\n");
        EXPECT_EQ(viaOwn.Probe(hiddenUrl).status, 200);
        EXPECT_EQ(proxy.ForwardedCount(), 2);
    }
    // Another proxy in the environment: the session's own still wins.
    {
        ScopedProxyEnvironment environment(unused.Address());
        HttpSession viaOwn(HttpConnection::kSystemProxy, limits);
        EXPECT_EQ(viaOwn.Fetch(hiddenUrl, 100).body, "[Conversions]\r\n");
        EXPECT_EQ(proxy.ForwardedCount(), 3);
        EXPECT_EQ(unused.ForwardedCount(), 0);
    }
    // A proxy that does not answer fails the transfer instead of going round it.
    {
        ScopedProxyEnvironment environment;
        ClosedTestPort closedProxy;
        HttpLimits deadProxy = ShortLimits();
        deadProxy.proxy = "http://127.0.0.1:" + std::to_string(closedProxy.Port());
        HttpSession viaDead(HttpConnection::kSystemProxy, deadProxy);
        EXPECT_EQ(viaDead.Fetch(server.Url("/currency.ini"), 100).failure, HttpFailure::kConnect);
    }
}

}  // namespace
