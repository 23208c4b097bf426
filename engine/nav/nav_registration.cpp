#include "engine/nav/nav_registration.h"

#include "engine/data/registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_area.h"

namespace engine {

void registerNavTypes(Registry& r) {
    r.type<NavArea>("NavArea")
        .field("includeLayers", &NavArea::includeLayers)
        .field("cellSize", &NavArea::cellSize)
        .field("cellHeight", &NavArea::cellHeight)
        .field("agentHeight", &NavArea::agentHeight)
        .field("agentRadius", &NavArea::agentRadius)
        .field("agentMaxClimb", &NavArea::agentMaxClimb)
        .field("agentMaxSlope", &NavArea::agentMaxSlope)
        .field("maxAgents", &NavArea::maxAgents);
    r.type<NavAgent>("NavAgent")
        .field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("turnSpeed", &NavAgent::turnSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .op("Stop", &NavAgent::stop)
        .op("Resume", &NavAgent::resume)
        .op("SetSpeed", &NavAgent::setSpeed)
        .op("PlaceAt", &NavAgent::placeAt);
}

} // namespace engine
