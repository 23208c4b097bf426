#include "engine/net/web_client.h"

#include "engine/core/log.h"
#include "engine/core/worker_threads.h"
#include "engine/net/web_transfer.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

std::atomic<int> g_inFlight{0};

// The worker threads of all requests. At exit it cancels what is still running and joins it, so no
// thread outlives the memory it uses.
class Workers {
  public:
    Workers() {
        // Statics die in reverse order of creation: touching the log and libcurl first keeps both
        // alive until the threads are joined.
        Log::removeSink(Log::addSink([](const LogLine&) {}));
        initWebTransfers();
    }
    WorkerThreads threads;
};

Workers& workers() {
    static Workers instance;
    return instance;
}

// The address without its user and password part ("scheme://user:password@host/..."), which must not
// reach the console.
std::string addressForLog(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const std::size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start) return url;
    return url.substr(0, start) + url.substr(at + 1);
}

// Only http and https addresses leave the machine (the transfer refuses every other scheme too).
bool fetchable(const std::string& url) {
    std::string scheme = url.substr(0, url.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

} // namespace

std::shared_ptr<WebRequest> WebClient::get(std::string url, WebOptions options) {
    auto request = std::make_shared<WebRequest>(WebRequest::Token{});
    // Refused at once, on the caller's thread: nothing is in flight, so nothing waits on the wall clock.
    if (!fetchable(url)) {
        const std::string reason = "only http and https addresses are fetched";
        Log::info("Web request failed: " + addressForLog(url) + ": " + reason);
        request->finish({true, 0, {}, reason});
        return request;
    }
    g_inFlight.fetch_add(1);
    try {
        workers().threads.start([request, url = std::move(url), options](const std::atomic<bool>& cancel) {
            run(request, url, options, cancel);
        });
    } catch (const std::system_error& e) {
        Log::info(std::string("Web request could not start: ") + e.what());
        request->finish({true, 0, {}, e.what()});
        g_inFlight.fetch_sub(1);
    }
    return request;
}

int WebClient::requestsInFlight() {
    return g_inFlight.load();
}

void WebClient::waitForAll() {
    workers().threads.joinAll();
}

void WebClient::run(const std::shared_ptr<WebRequest>& request, const std::string& url,
                    const WebOptions& options, const std::atomic<bool>& cancel) {
    WebResult result = performGet(url, options, cancel);
    if (result.networkError) Log::info("Web request failed: " + addressForLog(url) + ": " + result.error);
    // Done before leaving the count: a runner that sees no request in flight never misses an answer.
    request->finish(std::move(result));
    g_inFlight.fetch_sub(1);
}

} // namespace engine
