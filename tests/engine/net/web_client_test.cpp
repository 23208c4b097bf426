/*
 * Drives the web client against a real loopback server and checks the result, the log line and the
 * count of requests in flight. A test installs a route, starts a request, polls it to completion
 * on its own thread and then reads the result, while the canned answer is sent from a server
 * thread. The fixture waits for outstanding transfers before the server goes away. The gated
 * fixture adds a flag that holds answers back, which makes the in-flight state observable.
 */
#include "engine/core/log.h"
#include "engine/net/web_client.h"
#include "loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::ServerConnection;

// The size limit the body cases are built around: 65536 bytes must pass and 65537 must fail.
constexpr std::size_t kLimit = 64 * 1024;

LoopbackServer::Handler reply(std::string text) {
    return [text = std::move(text)](ServerConnection& connection) { connection.send(text); };
}

// Streams a body whose total size is never announced, so the client can learn that it is too long
// only by counting. 65537 bytes go out as sixteen chunks of 4096 and one of 1.
LoopbackServer::Handler chunked(std::size_t bytes) {
    return [bytes](ServerConnection& connection) {
        connection.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        const std::string chunk(4096, 'x');
        for (std::size_t left = bytes; left > 0;) {
            const std::size_t size = std::min(left, chunk.size());
            char sizeLine[16];
            // Chunk sizes are written in hexadecimal, so a full chunk is announced as "1000".
            std::snprintf(sizeLine, sizeof(sizeLine), "%zx\r\n", size);
            // A failed send means the client has hung up, which is expected once it gives up on a
            // body over the limit.
            if (!connection.send(sizeLine) || !connection.send(std::string_view(chunk).substr(0, size)) ||
                !connection.send("\r\n"))
                return;
            left -= size;
        }
        // The zero-length chunk marks the end of the body; without it the client could not tell a
        // complete body from a cut one.
        connection.send("0\r\n\r\n");
    };
}

// Blocks until polled the way a game sequence would, with a generous deadline.
WebResult await(const std::shared_ptr<WebRequest>& request) {
    // The deadline keeps a request that never completes from hanging the whole run; the
    // expectation below then reports it.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(request->isDone());
    return request->result();
}

class WebClientTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so no transfer is still talking to the
    // server when it shuts down.
    void TearDown() override { WebClient::waitForAll(); }

    LoopbackServer server;
    LogCapture log;
};

TEST_F(WebClientTest, OkResponseCarriesStatusAndBody) {
    const std::string json = R"({"AppID":"abc","RestartAd":"true"})";
    // Extra headers must bring their own line ending, because response() puts only the blank line
    // after them.
    server.route("/config.json",
                 reply(LoopbackServer::response(200, json, "Content-Type: application/json\r\n")));

    const WebResult result = await(WebClient::get(server.url("/config.json")));

    EXPECT_FALSE(result.networkError);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, json);
    EXPECT_TRUE(result.error.empty());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(WebClientTest, ErrorStatusWithBodyIsAResponse) {
    server.route("/missing", reply(LoopbackServer::response(404, "not here")));

    const WebResult result = await(WebClient::get(server.url("/missing")));

    EXPECT_FALSE(result.networkError);
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.body, "not here");
}

TEST_F(WebClientTest, RedirectWithinHttpIsFollowed) {
    // The Location is only a path, so the client has to resolve it against the address it asked
    // for.
    server.route("/old", reply(LoopbackServer::response(302, "", "Location: /new\r\n")));
    server.route("/new", reply(LoopbackServer::response(200, "moved")));

    const WebResult result = await(WebClient::get(server.url("/old")));

    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "moved");
}

TEST_F(WebClientTest, ClosedPortIsANetworkErrorAndALogLine) {
    // The URL is kept in a variable because the log line must repeat it exactly.
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/";

    const WebResult result = await(WebClient::get(url));

    EXPECT_TRUE(result.networkError);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, "Couldn't connect to server");
    EXPECT_TRUE(log.contains("Web request failed: " + url + ": Couldn't connect to server"));
}

// The failure line names the address without its user and password.
TEST_F(WebClientTest, FailureLineLeavesOutTheUserAndPassword) {
    const std::string host = "127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
    struct Case {
        std::string url;
        std::string logged;
    };
    // The user part ends at the last @ before the path, so "a@b:pass@host" leaves just the host.
    // An @ in the path or the query belongs to the address and stays. The port is closed, so each
    // request fails and writes its line.
    const Case cases[] = {
        {"http://player:secret@" + host + "/config.json", "http://" + host + "/config.json"},
        {"http://player@" + host + "/?at=a@b", "http://" + host + "/?at=a@b"},
        {"http://a@b:pass@" + host, "http://" + host},
        {"http://" + host + "/mail@example", "http://" + host + "/mail@example"},
    };
    for (const auto& c : cases) {
        // Without the clear, a line from an earlier case could satisfy a later one.
        log.clear();
        await(WebClient::get(c.url));
        EXPECT_TRUE(log.containsPrefix("Web request failed: " + c.logged + ": "))
            << c.url << ::testing::PrintToString(log.texts());
    }
}

// One body size sent in one of two framings: with a Content-Length, where the size is known up
// front, or chunked, where it shows only as data arrives.
struct FailureCase {
    const char* name;
    std::size_t bodyBytes;
    bool chunked;
    bool fails;
};

class WebClientBodyLimitTest : public WebClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebClientBodyLimitTest, BodyOverTheLimitFails) {
    const FailureCase& c = GetParam();
    server.route("/body", c.chunked ? chunked(c.bodyBytes)
                                    : reply(LoopbackServer::response(200, std::string(c.bodyBytes, 'x'))));

    const WebResult result = await(WebClient::get(server.url("/body")));

    EXPECT_EQ(result.networkError, c.fails);
    if (c.fails) {
        EXPECT_EQ(result.error, "Maximum file size exceeded");
        // A failed request hands over no partial body, even though some of the bytes may have
        // arrived.
        EXPECT_TRUE(result.body.empty());
    } else {
        EXPECT_EQ(result.body.size(), c.bodyBytes);
    }
}

// Both framings are tried exactly at the limit, one byte past it and at four times the limit, so
// an off-by-one in either path shows.
INSTANTIATE_TEST_SUITE_P(Bodies, WebClientBodyLimitTest,
                         ::testing::Values(FailureCase{"LengthAtLimit", kLimit, false, false},
                                           FailureCase{"LengthOverLimit", kLimit + 1, false, true},
                                           FailureCase{"LengthFarOver", 4 * kLimit, false, true},
                                           FailureCase{"ChunkedAtLimit", kLimit, true, false},
                                           FailureCase{"ChunkedOverLimit", kLimit + 1, true, true},
                                           FailureCase{"ChunkedFarOver", 4 * kLimit, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFetched) {
    // The ftp address points at the test server's own port, where something does listen, so a
    // refused connection cannot be what makes the request fail.
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x";
    server.route("/to-ftp", reply(LoopbackServer::response(302, "", "Location: " + ftp + "\r\n")));
    server.route("/to-file", reply(LoopbackServer::response(302, "", "Location: file:///etc/hostname\r\n")));
    // The first two reach the forbidden scheme through a redirect, the last two name it directly;
    // both ways must fail.
    const std::string urls[] = {server.url("/to-ftp"), server.url("/to-file"), ftp, "file:///etc/hostname"};

    for (const std::string& url : urls) {
        const WebResult result = await(WebClient::get(url));
        EXPECT_TRUE(result.networkError) << url;
        EXPECT_TRUE(result.body.empty()) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

// An address that can never leave the machine is refused before any transfer: done at once, never
// in flight, so a headless run does not wait on the wall clock for it.
TEST_F(WebClientTest, AnAddressThatIsNotHttpIsRefusedAtOnceOnTheCallersThread) {
    LogCapture log;
    for (const char* url : {"file:///etc/hostname", "none", "ftp://127.0.0.1/x", "://x"}) {
        // The count is compared with its earlier value rather than with zero, so the check does
        // not depend on other requests.
        const int before = WebClient::requestsInFlight();
        auto request = WebClient::get(url);
        EXPECT_EQ(WebClient::requestsInFlight(), before) << url;
        // There is no await here: the request must already be done when get() returns.
        ASSERT_TRUE(request->isDone()) << url;
        EXPECT_TRUE(request->result().networkError) << url;
        EXPECT_TRUE(log.contains(std::string("Web request failed: ") + url +
                                 ": only http and https addresses are fetched"))
            << url;
    }
    // The scheme is read regardless of case, as the transfer reads it.
    server.route("/upper", reply(LoopbackServer::response(200, "ok")));
    const WebResult upper = await(WebClient::get("HTTP" + server.url("/upper").substr(4)));
    EXPECT_FALSE(upper.networkError) << upper.error;
    EXPECT_EQ(upper.body, "ok");
}

TEST_F(WebClientTest, RedirectLoopStopsAfterTheLimit) {
    server.route("/loop", reply(LoopbackServer::response(302, "", "Location: /loop\r\n")));

    const WebResult result = await(WebClient::get(server.url("/loop")));

    EXPECT_TRUE(result.networkError);
    EXPECT_EQ(result.error, "Number of redirects hit maximum amount");
    // The first request is not a redirect, so the route is hit once more than the number of
    // redirects allowed.
    EXPECT_EQ(server.hits("/loop"), 1 + WebOptions{}.maxRedirects);
}

TEST_F(WebClientTest, SilentServerFailsAtTheTotalTimeout) {
    // pause() ends early when the client hangs up, so the handler does not hold up the server's
    // shutdown for the full ten seconds.
    server.route("/silent", [](ServerConnection& connection) { connection.pause(10s); });
    const auto start = std::chrono::steady_clock::now();

    const WebResult result = await(WebClient::get(server.url("/silent"), {.totalTimeoutMs = 300}));

    EXPECT_TRUE(result.networkError);
    EXPECT_EQ(result.error, "Timeout was reached");
    // The bound sits a little under the 300 ms timeout to leave room for timer granularity, while
    // still ruling out an immediate failure.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

TEST_F(WebClientTest, DrippingServerFailsAtTheTotalTimeout) {
    server.route("/drip", [](ServerConnection& connection) {
        if (!connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n")) return;
        // One byte every 100 ms would need 100 seconds for the promised 1000. The connection keeps
        // making progress, so only a limit on the total time can end it at 400 ms.
        while (connection.pause(100ms) && connection.send("x")) {
        }
    });

    const WebResult result = await(WebClient::get(server.url("/drip"), {.totalTimeoutMs = 400}));

    EXPECT_TRUE(result.networkError);
    EXPECT_EQ(result.error, "Timeout was reached");
}

// A server that answers only when the test says so.
class GatedWebClientTest : public WebClientTest {
  protected:
    void SetUp() override {
        server.route("/gate", [this](ServerConnection& connection) {
            // The pause also returns false when the client leaves or the server stops, so a gate
            // that is never opened does not trap the thread.
            while (!open_ && connection.pause(5ms)) {
            }
            connection.send(LoopbackServer::response(200, "opened"));
        });
    }
    void TearDown() override {
        // The gate must open before the base class waits for all transfers, or that wait would be
        // for answers that are still held back.
        open_ = true;
        WebClientTest::TearDown();
    }
    void openGate() { open_ = true; }

    // Atomic because the test thread sets it while connection threads read it.
    std::atomic<bool> open_{false};
};

TEST_F(GatedWebClientTest, RequestsInFlightRiseAndFall) {
    ASSERT_EQ(WebClient::requestsInFlight(), 0);
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(WebClient::get(server.url("/gate")));
    EXPECT_EQ(WebClient::requestsInFlight(), 3);
    // Gives the transfers time to reach the server; the count must hold as long as the gate is
    // shut.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(WebClient::requestsInFlight(), 3);
    EXPECT_FALSE(requests[0]->isDone());
    // Reading the result early is allowed and shows no status yet.
    EXPECT_EQ(requests[0]->result().status, 0);

    openGate();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (WebClient::requestsInFlight() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);

    EXPECT_EQ(WebClient::requestsInFlight(), 0);
    for (const auto& request : requests) {
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result().body, "opened");
    }
}

TEST_F(GatedWebClientTest, DroppedRequestStillCompletes) {
    // Drops the caller's only reference while the answer is still held back, so the transfer has
    // to keep itself alive.
    WebClient::get(server.url("/gate")).reset();
    openGate();
    WebClient::waitForAll();

    EXPECT_EQ(WebClient::requestsInFlight(), 0);
    // The hit shows that the request really reached the server and was not cancelled with its
    // handle.
    EXPECT_EQ(server.hits("/gate"), 1);
}

// A transfer still running at exit is cancelled, not waited for. The listener never accepts, so the
// exiting process runs no server thread of its own.
TEST(WebClientExit, ExitDoesNotWaitForATransfer) {
    // This style starts the test binary afresh for the child instead of only forking, so the child
    // does not inherit a process whose other threads have vanished.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = std::chrono::steady_clock::now();

    EXPECT_EXIT(
        {
            const test::SilentListener listener;
            WebClient::get(listener.url());
            std::this_thread::sleep_for(50ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    // The time includes starting the child and its 50 ms sleep. The listener never answers, so an
    // exit that waited for the transfer would run on towards the client's own timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

} // namespace
} // namespace engine
