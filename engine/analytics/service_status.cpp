#include "engine/analytics/service_status.h"

namespace engine {

std::string toString(ServiceStatus status) {
    switch (status) {
    case ServiceStatus::Available:
        return "Available";
    case ServiceStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case ServiceStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case ServiceStatus::UnavailableMissing:
        return "UnavailableMissing";
    case ServiceStatus::UnavailablePermission:
        return "UnavailablePermission";
    case ServiceStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case ServiceStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case ServiceStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

} // namespace engine
