#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::test {

// One accepted connection as a route handler sees it.
class ServerConnection {
  public:
    ServerConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

    bool send(std::string_view data);
    // Waits; false as soon as the server stops or the client hangs up.
    bool pause(std::chrono::milliseconds duration);

  private:
    int fd_;
    const std::atomic<bool>& stopping_;
};

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, one thread per connection.
class LoopbackServer {
  public:
    using Handler = std::function<void(ServerConnection&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void route(const std::string& path, Handler handler);
    std::string url(std::string_view path) const;
    int port() const { return port_; }
    int hits(const std::string& path) const;

    // A complete response with Content-Length.
    static std::string response(int status, std::string_view body, std::string_view extraHeaders = {});
    // A port on 127.0.0.1 with nothing listening.
    static int closedPort();

  private:
    void acceptLoop();
    void serve(int fd);
    Handler handlerFor(const std::string& path);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::thread acceptThread_;
};

// A loopback port that takes connections into its backlog and never answers them.
class SilentListener {
  public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string url() const;

  private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace engine::test
