#include "engine/net/web_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
    const std::atomic<bool>* cancel = nullptr;
};

// libcurl ignores CURLOPT_MAXFILESIZE on chunked bodies, so the limit is enforced here as well.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    if (bytes > sink.limit - sink.body.size()) {
        sink.overLimit = true;
        return 0;
    }
    sink.body.append(data, bytes);
    return bytes;
}

int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<BodySink*>(user)->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

void restrictToHttp(CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

void configure(CURL* easy, const std::string& url, const WebOptions& options, BodySink& sink) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    restrictToHttp(easy);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    const auto fileLimit = static_cast<curl_off_t>(
        std::min<std::size_t>(options.maxBodyBytes, std::numeric_limits<curl_off_t>::max()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, fileLimit);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

WebResult failure(CURLcode code) {
    WebResult result;
    result.networkError = true;
    result.error = curl_easy_strerror(code);
    return result;
}

} // namespace

void initWebTransfers() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResult performGet(const std::string& url, const WebOptions& options, const std::atomic<bool>& cancel) {
    initWebTransfers();
    EasyHandle easy(curl_easy_init());
    if (!easy) return failure(CURLE_FAILED_INIT);
    BodySink sink;
    sink.limit = options.maxBodyBytes;
    sink.cancel = &cancel;
    configure(easy.get(), url, options, sink);
    const CURLcode code = curl_easy_perform(easy.get());
    if (sink.overLimit) return failure(CURLE_FILESIZE_EXCEEDED);
    if (code != CURLE_OK) return failure(code);
    WebResult result;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(sink.body);
    return result;
}

} // namespace engine
