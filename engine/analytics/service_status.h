#pragma once

#include <string>

namespace engine {

// Result of the analytics client's dependency check; only Available lets collection start.
struct ServiceStatus {
    enum class State { Available, Unavailable };

    State state = State::Available;
    std::string reason; // why it is unavailable; empty when available

    static ServiceStatus available() { return {}; }
    static ServiceStatus unavailable(std::string why) { return {State::Unavailable, std::move(why)}; }
    bool isAvailable() const { return state == State::Available; }
    bool operator==(const ServiceStatus&) const = default;
};

// "Available", or "Unavailable (<reason>)".
std::string toString(const ServiceStatus& status);

} // namespace engine
