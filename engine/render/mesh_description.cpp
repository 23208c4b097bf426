/*
 * Splits a description at its first colon into a kind and an optional parameter. A sphere's
 * parameter is parsed into a detail level, while the other kinds are looked up in a table of
 * makers that run only on a match. Each failure writes error and returns nullopt; success leaves
 * error untouched.
 */
#include "engine/render/mesh_description.h"

#include "engine/render/mesh_shapes.h"

#include <charconv>
#include <functional>
#include <utility>

namespace engine {

namespace {

constexpr int kDefaultSphereDetail = 3;
constexpr int kMaxSphereDetail = 5;

using Maker = std::function<MeshData()>;

// The meshes that take no parameter, at the sizes scene data expects (about 1 m across).
const std::pair<std::string_view, Maker> kFixedMeshes[] = {
    {"box", [] { return makeBox(glm::vec3(1.0f)); }},
    {"quad", [] { return makeQuad(); }},
    {"disc", [] { return makeDisc(0.5f, 48); }},
    {"ring", [] { return makeRing(0.35f, 0.5f, 64); }},
    {"cylinder", [] { return makeCylinder(0.5f, 1.0f, 24); }},
    {"cone", [] { return makeCone(0.5f, 1.0f, 24); }},
    {"ship", [] { return makeShip(); }},
    {"rocket", [] { return makeRocket(); }},
};

std::optional<MeshData> sphere(std::string_view detailText, std::string& error) {
    int detail = kDefaultSphereDetail;
    if (!detailText.empty()) {
        // Parsing stops at the first character that is not part of the number, so end is compared
        // with the end of the text: "3x" reads 3 but is still refused.
        const auto [end, ec] =
            std::from_chars(detailText.data(), detailText.data() + detailText.size(), detail);
        if (ec != std::errc() || end != detailText.data() + detailText.size() || detail < 0 ||
            detail > kMaxSphereDetail) {
            error = "sphere detail '" + std::string(detailText) + "' is not a whole number from 0 to 5";
            return std::nullopt;
        }
    }
    return makeSphere(detail);
}

} // namespace

std::optional<MeshData> meshFromDescription(std::string_view description, std::string& error) {
    const auto colon = description.find(':');
    // Without a colon the count is npos, so kind is the whole description.
    const std::string_view kind = description.substr(0, colon);
    const bool hasParameter = colon != std::string_view::npos;
    if (kind == "sphere") {
        // Caught here because sphere() takes an empty text to mean the default detail.
        if (hasParameter && colon + 1 == description.size()) {
            error = "sphere detail is missing after ':'";
            return std::nullopt;
        }
        return sphere(hasParameter ? description.substr(colon + 1) : std::string_view(), error);
    }
    for (const auto& [name, make] : kFixedMeshes) {
        if (kind != name) continue;
        if (hasParameter) {
            error = "mesh '" + std::string(name) + "' takes no parameter";
            return std::nullopt;
        }
        return make();
    }
    error = "no mesh named '" + std::string(description) + "'";
    return std::nullopt;
}

} // namespace engine
