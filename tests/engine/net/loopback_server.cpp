/*
 * Runs small blocking TCP servers on the loopback address so that HTTP client tests need no
 * outside network. An accept thread hands each connection to a thread of its own, which reads up
 * to the blank line after the headers, looks up the handler by path and closes the socket once
 * that handler returns. Waits are cut into short polls so that the threads notice the shared stop
 * flag. One mutex guards the routes, the hit counts and the list of threads.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::test {
namespace {

// Upper bound on one poll, so a waiting thread looks at the stop flag about every 10 ms.
constexpr auto kPollStep = std::chrono::milliseconds(10);

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

int bindLoopback() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel pick a free port; boundPort() reads back which one it chose.
    const sockaddr_in address = loopbackAddress(0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    return fd;
}

bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, static_cast<int>(kPollStep.count())) > 0;
}

// The path of "GET /path HTTP/1.1".
std::string requestPath(const std::string& head) {
    const auto start = head.find(' ');
    const auto end = head.find(' ', start + 1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from index 4 are taken. A
    // head without both spaces gives an empty path.
    if (start == std::string::npos || end == std::string::npos) return {};
    return head.substr(start + 1, end - start - 1);
}

} // namespace

bool ServerConnection::send(std::string_view data) {
    while (!data.empty()) {
        // The kernel may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to
        // a closed peer into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool ServerConnection::pause(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        if (!readable(fd_)) continue;
        char scratch[256];
        // Bytes that arrive during the wait are thrown away; the read is there to notice a
        // hang-up, which shows as 0 or an error.
        if (recv(fd_, scratch, sizeof(scratch), 0) <= 0) return false;
    }
    return !stopping_;
}

LoopbackServer::LoopbackServer() : listenFd_(bindLoopback()), port_(boundPort(listenFd_)) {
    listen(listenFd_, 16);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // The accept thread is the only one that adds to connections_, so it must end before the list
    // is walked without the lock.
    acceptThread_.join();
    for (auto& connection : connections_)
        connection.join();
    close(listenFd_);
}

void LoopbackServer::route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LoopbackServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

std::string LoopbackServer::response(int status, std::string_view body, std::string_view extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Status\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           std::string(extraHeaders) + "\r\n" + std::string(body);
}

int LoopbackServer::closedPort() {
    const int fd = bindLoopback();
    const int port = boundPort(fd);
    close(fd);
    return port;
}

void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        if (!readable(listenFd_)) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string head;
    while (!stopping_ && head.find("\r\n\r\n") == std::string::npos) {
        if (!readable(fd)) continue;
        char buffer[1024];
        const ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<size_t>(got));
    }
    ServerConnection connection(fd, stopping_);
    if (const Handler handler = handlerFor(requestPath(head)))
        handler(connection);
    else
        connection.send(response(404, "no such route"));
    close(fd);
}

LoopbackServer::Handler LoopbackServer::handlerFor(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so paths without a route have hits too. The handler is returned
    // as a copy and runs outside the lock, so a slow one does not hold up other connections.
    ++hits_[path];
    const auto found = routes_.find(path);
    return found == routes_.end() ? Handler{} : found->second;
}

SilentListener::SilentListener() : fd_(bindLoopback()), port_(boundPort(fd_)) {
    // Nothing calls accept, yet the kernel completes connections into the backlog, so a client
    // connects and then waits.
    listen(fd_, 4);
}

SilentListener::~SilentListener() {
    close(fd_);
}

std::string SilentListener::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

} // namespace engine::test
