#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

// World axes: right-handed, y up; an object's forward is -Z.
inline constexpr Vec3 kForward{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied roll (z), then pitch (x), then yaw (y) in world terms.
Quat eulerDegrees(Vec3 degrees);
Vec3 toEulerDegrees(Quat q);
// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
// The shortest rotation that takes direction `from` onto direction `to`.
Quat fromToRotation(Vec3 from, Vec3 to);
Quat slerp(Quat a, Quat b, float t);
Quat angleAxis(float degrees, Vec3 axis);

float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
float clamp01(float v);

} // namespace engine
