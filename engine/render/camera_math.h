#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};

    glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

// A perspective camera. Forward is -Z of its rotation; screenSize is in drawable pixels.
struct CameraParams {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fovYDegrees = 60.0f;
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    glm::vec2 screenSize{1280.0f, 720.0f};
};

glm::vec3 cameraForward(const CameraParams& camera);
glm::mat4 viewMatrix(const CameraParams& camera);
glm::mat4 projectionMatrix(const CameraParams& camera);

// Screen points are pixels from the bottom-left corner, y up. The ray starts on the near plane.
Ray screenPointToRay(const CameraParams& camera, glm::vec2 screenPoint);

// x, y: pixels from the bottom-left corner; z: distance along the camera's forward axis.
glm::vec3 worldToScreenPoint(const CameraParams& camera, glm::vec3 world);

} // namespace engine
