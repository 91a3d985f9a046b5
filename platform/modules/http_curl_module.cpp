// The HTTP client module (libnumvex_http.so): HttpSession's transfers through libcurl.
#include "platform/http_backend.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace {

// The agent the rate server has always seen from this application.
constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 4.01; Windows NT 5.0)";
constexpr char kAllowedProtocols[] = "http,https";

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string* body = nullptr;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// The size limit is checked here as well: without a Content-Length the size is only known as
// the bytes arrive.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > transfer->maxBody - transfer->body->size()) {
        transfer->tooLarge = true;
        return bytes == 0 ? 1 : 0;  // any other count than the one given aborts the transfer
    }
    transfer->body->append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel != nullptr && transfer->cancel->load() ? 1 : 0;
}

HttpFailure FailureOf(CURLcode code, const Transfer& transfer) {
    if (transfer.tooLarge) {
        return HttpFailure::kTooLarge;
    }
    switch (code) {
        case CURLE_OK:
            return HttpFailure::kNone;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::kConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::kTimeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::kTooLarge;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpFailure::kRefusedAddress;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpFailure::kTooManyRedirects;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpFailure::kCancelled;
        default:
            return HttpFailure::kOther;
    }
}

class CurlBackend final : public HttpBackend {
public:
    CurlBackend(const HttpLimits& limits, const std::atomic<bool>* cancel)
        : m_limits(limits), m_cancel(cancel) {
        InitCurlOnce();
        m_easy = curl_easy_init();
    }
    ~CurlBackend() override {
        if (m_easy != nullptr) {
            curl_easy_cleanup(m_easy);
        }
    }
    CurlBackend(const CurlBackend&) = delete;
    CurlBackend& operator=(const CurlBackend&) = delete;

    HttpResult Perform(HttpConnection connection, const std::string& url, bool headOnly,
                       std::size_t maxBody) override;

private:
    CURL* m_easy = nullptr;
    HttpLimits m_limits;
    const std::atomic<bool>* m_cancel = nullptr;
};

HttpResult CurlBackend::Perform(HttpConnection connection, const std::string& url, bool headOnly,
                                std::size_t maxBody) {
    HttpResult result;
    if (m_easy == nullptr) {
        result.failure = HttpFailure::kOther;
        return result;
    }
    Transfer transfer;
    transfer.body = &result.body;
    transfer.maxBody = maxBody;
    transfer.cancel = m_cancel;

    // A reset keeps the open connections, so the session's requests reuse them.
    curl_easy_reset(m_easy);
    curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, static_cast<long>(m_limits.maxRedirects));
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(m_limits.connectTimeout.count()));
    curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_limits.totalTimeout.count()));
    // Less than one byte a second over the receive time counts as a stalled server.
    const long stallSeconds =
        std::max<long>(1, static_cast<long>((m_limits.receiveTimeout.count() + 999) / 1000));
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    if (connection == HttpConnection::kDirect) {
        // An empty proxy overrides http_proxy and its kin.
        curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
    } else if (!m_limits.proxy.empty()) {
        // The session's own proxy overrides http_proxy and its kin; no_proxy still applies.
        curl_easy_setopt(m_easy, CURLOPT_PROXY, m_limits.proxy.c_str());
        curl_easy_setopt(m_easy, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    }
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, &transfer);
    if (headOnly) {
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    }

    const CURLcode code = curl_easy_perform(m_easy);
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.failure = FailureOf(code, transfer);
    if (!result.Succeeded()) {
        result.body.clear();
    }
    return result;
}
}  // namespace

// The entry point the application looks up; everything else stays inside the module.
extern "C" __attribute__((visibility("default"))) HttpBackend* NumvexCreateHttpBackend(
    const HttpLimits& limits, const std::atomic<bool>* cancel) {
    return new CurlBackend(limits, cancel);
}
