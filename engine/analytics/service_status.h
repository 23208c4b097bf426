#pragma once

#include <string>

namespace engine {

// Result of the analytics client's dependency check; only Available lets collection start.
enum class ServiceStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

std::string toString(ServiceStatus status);

} // namespace engine
