/*
 * Converts between world space and screen pixels for a perspective camera. The view matrix, the
 * inverse of the camera's placement, and the projection matrix are multiplied into one:
 * worldToScreenPoint applies it forwards, screenPointToRay inverts it. Both are rebuilt from the
 * params on each call, so nothing is kept between calls.
 */
#include "engine/render/camera_math.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

float aspectOf(const CameraParams& camera) {
    const float height = std::max(camera.screenSize.y, 1.0f);
    return std::max(camera.screenSize.x, 1.0f) / height;
}

glm::vec3 unproject(const glm::mat4& inverseViewProjection, glm::vec3 ndc) {
    const glm::vec4 world = inverseViewProjection * glm::vec4(ndc, 1.0f);
    return glm::vec3(world) / world.w;
}

} // namespace

glm::vec3 cameraForward(const CameraParams& camera) {
    return camera.rotation * glm::vec3(0.0f, 0.0f, -1.0f);
}

glm::mat4 viewMatrix(const CameraParams& camera) {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraParams& camera) {
    return glm::perspective(glm::radians(camera.fovYDegrees), aspectOf(camera), camera.nearClip,
                            camera.farClip);
}

Ray screenPointToRay(const CameraParams& camera, glm::vec2 screenPoint) {
    const glm::vec2 size = glm::max(camera.screenSize, glm::vec2(1.0f));
    // Maps pixels to -1..1: on a screen 1280 wide, x = 320 gives 320 / 1280 * 2 - 1 = -0.5.
    const glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(projectionMatrix(camera) * viewMatrix(camera));
    const glm::vec3 nearPoint = unproject(inverse, glm::vec3(ndc, -1.0f));
    const glm::vec3 farPoint = unproject(inverse, glm::vec3(ndc, 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 worldToScreenPoint(const CameraParams& camera, glm::vec3 world) {
    const glm::vec4 clip = projectionMatrix(camera) * viewMatrix(camera) * glm::vec4(world, 1.0f);
    const float depth = glm::dot(world - camera.position, cameraForward(camera));
    // In the plane through the camera w is 0 and the divide has no result, so x and y come back as
    // 0 with the depth.
    if (clip.w == 0.0f) return {0.0f, 0.0f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixels = (ndc + 1.0f) * 0.5f * camera.screenSize;
    return {pixels, depth};
}

} // namespace engine
