/*
 * Converts between Euler angles, directions and quaternions, and steps or clamps values. The
 * functions share no state. Degenerate directions, such as a zero forward or two opposite vectors,
 * get their own branches, because the general formulas would divide by zero or normalize a zero
 * vector there.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat eulerDegrees(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat yaw = glm::angleAxis(r.y, kUp);
    Quat pitch = glm::angleAxis(r.x, kRight);
    Quat roll = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

Vec3 toEulerDegrees(Quat q) {
    // Inverse of yaw * pitch * roll (Y, X, Z order).
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Near x = ±90 degrees yaw and roll turn about the same line, so only their combination is
    // known: roll stays 0 and yaw takes it all.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(Vec3(x, y, z));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return kIdentity;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(f, up);
    // With forward parallel to up the cross product vanishes; any axis not parallel to f will do
    // instead.
    if (glm::length(r) < 1e-6f) r = glm::cross(f, std::abs(f.x) < 0.9f ? kRight : Vec3(0, 0, 1));
    r = glm::normalize(r);
    Vec3 u = glm::cross(r, f);
    glm::mat3 basis(r, u, -f); // columns: local x, y, z (forward is -z)
    return glm::normalize(glm::quat_cast(basis));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = glm::normalize(from);
    Vec3 b = glm::normalize(to);
    float d = glm::dot(a, b);
    if (d > 0.99999f) return kIdentity;
    if (d < -0.99999f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    Vec3 axis = glm::cross(a, b);
    // (1 + cos, sin * axis) is the half-angle quaternion times a factor that normalizing removes;
    // at 90 degrees, (1, axis) becomes (0.707, 0.707 * axis).
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

Quat slerp(Quat a, Quat b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float dist = glm::length(delta);
    // The zero test matters when maxDistance is negative: it prevents 0 / 0.
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + delta / dist * maxDistance;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace engine
