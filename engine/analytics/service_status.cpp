/*
 * Renders a dependency check's result as one line, reason included.
 */
#include "engine/analytics/service_status.h"

namespace engine {

std::string toString(const ServiceStatus& status) {
    if (status.isAvailable()) return "Available";
    return "Unavailable (" + status.reason + ")";
}

} // namespace engine
