/*
 * Colour names other than "emission" all share one field, while floats are kept per name.
 */
#include "engine/render/render_material.h"

namespace engine {

void RenderMaterial::setColor(const std::string& property, Color c) {
    if (property == "emission")
        emission = Vec3(c);
    else
        color = c;
}

Color RenderMaterial::getColor(const std::string& property) const {
    // Emission holds no alpha, so it reads back as 1.
    return property == "emission" ? Color(emission, 1.0f) : color;
}

float RenderMaterial::getFloat(const std::string& property, float fallback) const {
    // Unlike operator[], find adds no entry for a missing name.
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

} // namespace engine
