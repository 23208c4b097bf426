#include "engine/net/web_request.h"

namespace engine {

const WebResult& WebRequest::result() const {
    static const WebResult pending;
    return isDone() ? result_ : pending;
}

void WebRequest::finish(WebResult result) {
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
}

} // namespace engine
