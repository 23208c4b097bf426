#pragma once

#include <atomic>
#include <string>

namespace engine {

// The outcome of one GET. A network-level failure carries no status or body; an HTTP error status
// with its body is an ordinary response.
struct WebResult {
    bool networkError = false; // no connection, host not found, timeout, body over the limit, bad scheme...
    long status = 0;           // HTTP status when a response came
    std::string body;          // response body
    std::string error;         // one-line reason when networkError
};

// One background GET. The main thread polls isDone(); nothing is ever called back on the worker.
class WebRequest {
    struct Token {
        explicit Token() = default;
    };
    friend class WebClient;

  public:
    explicit WebRequest(Token) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The final result once done; an empty result before, so an early read is never a race.
    const WebResult& result() const;

  private:
    void finish(WebResult result);

    std::atomic<bool> done_{false};
    WebResult result_;
};

} // namespace engine
