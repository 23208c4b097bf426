/*
 * Tests the camera maths as free functions on a plain CameraParams, with no world or window
 * needed. A table of camera cases is turned into parameters by makeCamera, and rays are checked
 * against the projection as inverses of each other. The remaining tests pin down the conventions
 * that such a round trip can't reveal: where the screen origin lies, the sign of depth, and the
 * view matrix looking down -z.
 */
#include "engine/render/camera_math.h"

#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

struct CameraCase {
    const char* name;
    glm::vec2 screen;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    float fov;
};

const CameraCase kCameras[] = {
    {"landscape", {1280, 720}, {0, 0, 10}, {0, 0, 0}, 60},
    {"portrait", {720, 1280}, {3, -2, 5}, {-20, 35, 0}, 60},
    {"square tilted", {512, 512}, {-4, 8, 1}, {-60, 170, 10}, 45},
    {"wide narrow fov", {2400, 1080}, {0, 1, -7}, {5, 180, 0}, 30},
};

CameraParams makeCamera(const CameraCase& c) {
    CameraParams camera;
    camera.screenSize = c.screen;
    camera.position = c.position;
    // The angles are pitch, yaw and roll about x, y and z. glm builds the quaternion from radians,
    // so the table's degrees must be converted first.
    camera.rotation = glm::quat(glm::radians(c.eulerDegrees));
    camera.fovYDegrees = c.fov;
    return camera;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << name;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << name;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << name;
}

TEST(CameraMath, CentreRayRunsAlongForwardFromTheNearPlane) {
    for (const CameraCase& c : kCameras) {
        const CameraParams camera = makeCamera(c);
        const Ray ray = screenPointToRay(camera, c.screen * 0.5f);
        // Derived from the rotation here instead of through cameraForward, so the ray is compared
        // with the -z convention itself.
        const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, -1);
        expectNear(ray.direction, forward, 1e-4f, c.name);
        expectNear(ray.origin, camera.position + forward * camera.nearClip, 1e-3f, c.name);
    }
}

TEST(CameraMath, PointsOnARayProjectBackToItsScreenPointAndDepth) {
    const glm::vec2 fractions[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.1f, 0.9f}, {0.75f, 0.2f}};
    for (const CameraCase& c : kCameras) {
        const CameraParams camera = makeCamera(c);
        const glm::vec3 forward = cameraForward(camera);
        for (const glm::vec2 f : fractions) {
            const glm::vec2 pixel = f * c.screen;
            const Ray ray = screenPointToRay(camera, pixel);
            for (const float distance : {0.0f, 1.0f, 25.0f, 400.0f}) {
                const glm::vec3 world = ray.pointAt(distance);
                const glm::vec3 screen = worldToScreenPoint(camera, world);
                EXPECT_NEAR(screen.x, pixel.x, 0.05f) << c.name << " at " << distance;
                EXPECT_NEAR(screen.y, pixel.y, 0.05f) << c.name << " at " << distance;
                // Depth is measured along the camera's forward axis, not along the ray, so a
                // corner ray gains less depth than the distance travelled. The tolerance grows
                // with distance to absorb float rounding: 0.001 at 0 and about 0.4 at 400.
                EXPECT_NEAR(screen.z, glm::dot(world - camera.position, forward), 1e-3f * (1 + distance))
                    << c.name;
            }
        }
    }
}

TEST(CameraMath, ScreenOriginIsBottomLeftAndDepthIsSigned) {
    CameraParams camera; // at the origin looking down -Z
    // The centre is (400, 300), so a point above the view axis must land at y over 300, which
    // fails if y counts down from the top.
    camera.screenSize = {800, 600};
    const glm::vec3 above = worldToScreenPoint(camera, {0, 1, -5});
    const glm::vec3 right = worldToScreenPoint(camera, {1, 0, -5});
    EXPECT_GT(above.y, 300.0f);
    EXPECT_NEAR(above.x, 400.0f, 1e-3f);
    EXPECT_GT(right.x, 400.0f);
    EXPECT_NEAR(above.z, 5.0f, 1e-4f);
    EXPECT_NEAR(worldToScreenPoint(camera, {0, 0, 3}).z, -3.0f, 1e-4f);
}

TEST(CameraMath, ViewMatrixMovesTheCameraToTheOrigin) {
    // The portrait case is both moved and turned, so a matrix that applies translation and
    // rotation in the wrong order can't pass.
    const CameraParams camera = makeCamera(kCameras[1]);
    const glm::vec4 eye = viewMatrix(camera) * glm::vec4(camera.position, 1.0f);
    expectNear(glm::vec3(eye), glm::vec3(0.0f), 1e-4f, "eye");
    const glm::vec4 ahead =
        viewMatrix(camera) * glm::vec4(camera.position + cameraForward(camera) * 2.0f, 1.0f);
    expectNear(glm::vec3(ahead), {0, 0, -2}, 1e-4f, "ahead");
}

TEST(CameraMath, DegenerateScreenSizeStaysFinite) {
    CameraParams camera;
    // Width over height would be 0 / 0 here, and the NaN would spread into the projection's x
    // scale and the ray's direction.
    camera.screenSize = {0, 0};
    const Ray ray = screenPointToRay(camera, {0, 0});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.direction.z));
    EXPECT_TRUE(std::isfinite(projectionMatrix(camera)[0][0]));
}

} // namespace
} // namespace engine
