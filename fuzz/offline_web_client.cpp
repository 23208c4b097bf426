// The web client of the fuzz targets: a fuzzed document may name any address, and no input may reach the
// network. Every request fails at once, as with no connection; linked in place of the real client.
#include "engine/net/web_client.h"

namespace engine {

std::shared_ptr<WebRequest> WebClient::get(std::string url, WebOptions) {
    auto request = std::make_shared<WebRequest>(WebRequest::Token{});
    request->finish({true, 0, {}, "no network in the fuzzer: " + url});
    return request;
}

int WebClient::requestsInFlight() {
    return 0;
}

void WebClient::waitForAll() {}

} // namespace engine
