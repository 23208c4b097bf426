#pragma once

#include "engine/net/web_request.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct WebOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 64 * 1024;
    int maxRedirects = 5;
};

// HTTP(S) GET of small text documents, each on its own worker thread. Only http and https are
// allowed, also for redirects; certificates are always verified.
class WebClient {
  public:
    // Starts the transfer and returns at once. The request stays valid for the worker even if the
    // caller drops it.
    static std::shared_ptr<WebRequest> get(std::string url, WebOptions options = {});
    // Requests started and not yet done; a request is done before it leaves this count.
    static int requestsInFlight();
    // Joins every worker started so far.
    static void waitForAll();

  private:
    static void run(const std::shared_ptr<WebRequest>& request, const std::string& url,
                    const WebOptions& options, const std::atomic<bool>& cancel);
};

} // namespace engine
