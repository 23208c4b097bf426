#pragma once

#include "engine/net/web_client.h"

#include <atomic>
#include <string>

namespace engine {

// Process-wide libcurl set-up; safe to call from any thread, any number of times.
void initWebTransfers();

// One blocking GET on the calling thread. Setting cancel makes it end early as a network error.
WebResult performGet(const std::string& url, const WebOptions& options, const std::atomic<bool>& cancel);

} // namespace engine
