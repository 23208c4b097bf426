/*
 * Draws real frames through the render device and checks them both by the frame statistics and by
 * the pixels of a screenshot. The fixture opens a window and a device for each test; a test begins
 * a frame, sets what it needs, records draws, ends the frame and only then reads stats or
 * captures. Statistics prove batching and culling, which a picture can't show, while pixels prove
 * that the savings left nothing out. The final test stands outside the fixture and covers a window
 * that can't be opened.
 */
#include "engine/render/render_device.h"

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/log.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// The GL driver keeps allocations of its own past shutdown; leak checks are for our code only.
void ignoreDriverAllocations(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made between the two calls are not reported as leaks. The calls nest, so each
    // disable needs its enable or leak checking stays off for later tests.
    if (ignore)
        __lsan_disable();
    else
        __lsan_enable();
#else
    (void)ignore;
#endif
}

// Needs a real display (e.g. xvfb-run); under the dummy video driver these tests skip.
class RenderDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the window, whose creation already loads the driver.
        ignoreDriverAllocations(true);
        std::string error;
        window_ = Window::create("render test", 160, 120, error, WindowOptions{true, false});
        // TearDown still runs after a skip or a failed assertion in SetUp, so it has to cope with
        // empty pointers and also restores leak checking.
        if (!window_) GTEST_SKIP() << "no GL window here: " << error;
        device_ = RenderDevice::create(error);
        ASSERT_NE(device_, nullptr) << error;
    }

    void TearDown() override {
        // The device goes first, while the window it draws into still exists.
        device_.reset();
        window_.reset();
        ignoreDriverAllocations(false);
    }

    // The drawable size can differ from the size asked for, for example on a high-density display,
    // so tests derive their coordinates from it.
    glm::ivec2 size() const { return window_->drawableSize(); }

    // A frame on black, seen from `position` looking down -z; returns the camera it set.
    CameraParams beginFrameSeenFrom(glm::vec3 position) {
        CameraParams camera;
        camera.position = position;
        camera.screenSize = glm::vec2(size());
        // The frame is left open for the caller, who records the draws and calls endFrame.
        device_->beginFrame(size(), {0, 0, 0, 1});
        device_->setCamera(camera);
        return camera;
    }

    // Reads the finished frame back through a PNG, so rows come out as a viewer shows them. Each test
    // has a file of its own: the tests run side by side.
    ImageData capture() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const auto path = std::filesystem::path(CRATER_BINARY_DIR) / ("render_device_test_" + name + ".png");
        std::string error;
        // An EXPECT, because the ASSERT macros return without a value and can't be used in a
        // function that returns an image.
        EXPECT_TRUE(device_->screenshot(path.string(), error)) << error;
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &n, 4);
        ImageData image;
        if (!pixels) return image;
        image = ImageData{w, h, std::vector<std::uint8_t>(pixels, pixels + w * h * 4)};
        stbi_image_free(pixels);
        std::filesystem::remove(path);
        return image;
    }

    // Members are destroyed in reverse order, so this order also releases the device before the
    // window.
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
};

// The tolerance of 0.05 is about 13 steps of 255, which absorbs rounding in the frame buffer.
// Alpha is not compared.
void expectColour(glm::vec4 actual, glm::vec3 expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.05f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.05f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.05f) << where;
}

TEST_F(RenderDeviceTest, RectanglesUseBottomLeftPixelsAndScreenshotsAreUpright) {
    const glm::ivec2 s = size();
    device_->beginFrame(s, {0, 0, 1, 1});
    ScreenQuad red;
    red.min = {0, 0};
    // Screen coordinates start at the bottom left but image rows start at the top, so the red
    // quarter must appear at the end of the image. Were either of them flipped, the top-left pixel
    // would be red.
    red.max = glm::vec2(s) * 0.5f;
    red.color = {1, 0, 0, 1};
    device_->drawRect(red);
    device_->endFrame();
    const ImageData image = capture();
    ASSERT_EQ(image.width, s.x);
    expectColour(image.pixel(2, image.height - 3), {1, 0, 0}, "bottom-left");
    expectColour(image.pixel(image.width - 3, 2), {0, 0, 1}, "top-right");
    expectColour(image.pixel(2, 2), {0, 0, 1}, "top-left");
}

TEST_F(RenderDeviceTest, RepeatedMeshesShareOneInstancedDrawCall) {
    const MeshId box = device_->createMesh(makeBox(glm::vec3(0.25f)));
    beginFrameSeenFrom({0, 0, 5});
    for (int i = 0; i < 10; ++i) {
        // Places the boxes 0.3 apart from x = -1.5, so the one with i = 5 sits at x = 0 and covers
        // the middle pixel checked below.
        const glm::mat4 model =
            glm::translate(glm::mat4(1.0f), glm::vec3(static_cast<float>(i) * 0.3f - 1.5f, 0, 0));
        device_->drawMesh(box, Material{{0, 1, 0, 1}, 0, glm::vec3(0), true, false}, model);
    }
    device_->endFrame();
    const FrameStats stats = device_->stats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.instances, 10);
    // Ten boxes of 12 triangles each: sharing a draw call must not lose any instance.
    EXPECT_EQ(stats.triangles, 120);
    const ImageData image = capture();
    expectColour(image.pixel(image.width / 2, image.height / 2), {0, 1, 0}, "a box at the centre");
    expectColour(image.pixel(2, 2), {0, 0, 0}, "background");
}

// A lamp beside one box lights that box alone; the other box's draw is not given it, and a box
// behind the camera is not drawn at all.
TEST_F(RenderDeviceTest, DrawsGetOnlyThePointLightsThatReachThemAndNothingOutOfView) {
    const MeshId box = device_->createMesh(makeBox(glm::vec3(1.0f)));
    const CameraParams camera = beginFrameSeenFrom({0, 0, 8});
    // The main light is black and only 0.1 of ambient remains, so whatever is brighter than that
    // on a white box comes from the lamp.
    device_->setLight({0, 0, 1}, glm::vec3(0.0f), glm::vec3(0.1f));
    // One unit in front of the left box's near face at z = 0.5, but more than 3.5 units from the
    // right box.
    const PointLight lamp{{-2, 0, 1.5f}, {4, 0, 0}, 2.0f};
    device_->setPointLights(std::span<const PointLight>(&lamp, 1));
    const Material grey{{1, 1, 1, 1}, 0, glm::vec3(0), false, false};
    // The camera is at z = 8 looking down -z, so the box at z = 12 is entirely behind it.
    for (glm::vec3 at : {glm::vec3(-2, 0, 0), glm::vec3(2, 0, 0), glm::vec3(0, 0, 12)})
        device_->drawMesh(box, grey, glm::translate(glm::mat4(1.0f), at));
    device_->endFrame();
    const FrameStats stats = device_->stats();
    EXPECT_EQ(stats.instances, 2) << "the box behind the camera is left out";
    EXPECT_EQ(stats.drawCalls, 2) << "the two boxes in view differ in their lights";
    EXPECT_EQ(stats.pointLights, 1) << "only the box beside the lamp is given it";
    const ImageData image = capture();
    auto at = [&](glm::vec3 world) {
        const glm::vec3 p = worldToScreenPoint(camera, world);
        // Projection counts y from the bottom and the image counts rows from the top: in a
        // 120-pixel image, y = 60 is row 59.
        return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    };
    const glm::vec4 lit = at({-2, 0, 0.5f});
    const glm::vec4 unlit = at({2, 0, 0.5f});
    EXPECT_GT(lit.r, unlit.r + 0.2f) << "the lamp still lights its box";
    expectColour(unlit, glm::vec3(0.1f), "the far box has the ambient light only");
}

// Only the sky's patches in view are drawn, yet it still covers every pixel whichever way the camera
// looks, with a wide or a narrow view and a near plane past the sky's own radius.
TEST_F(RenderDeviceTest, TheSkyCoversTheWholeScreenFromEveryView) {
    const TextureId red = device_->createTexture(ImageData::filled(8, 4, glm::vec4(1, 0, 0, 1)), true, true);
    struct View {
        const char* name;
        // Turning by 90 degrees about +x carries the forward axis from -z to +y, so that view
        // looks straight up.
        glm::vec3 axis;
        float degrees, fov, nearClip;
    };
    const View views[] = {
        {"ahead", {0, 1, 0}, 0, 60, 0.1f},          {"up", {1, 0, 0}, 90, 60, 0.1f},
        {"down", {1, 0, 0}, -90, 60, 0.1f},         {"rolled", {0.3f, 0.5f, 0.8f}, 140, 90, 0.1f},
        {"narrow", {0, 1, 0}, 200, 10, 0.1f},       {"wide", {1, 1, 0}, 60, 150, 0.1f},
        {"far near plane", {0, 1, 0}, 30, 60, 3.0f}};
    for (const View& v : views) {
        CameraParams camera;
        camera.rotation = glm::angleAxis(glm::radians(v.degrees), glm::normalize(v.axis));
        camera.fovYDegrees = v.fov;
        camera.nearClip = v.nearClip;
        camera.screenSize = glm::vec2(size());
        // Blue behind a red sky: a pixel that is still blue afterwards was not covered.
        device_->beginFrame(size(), {0, 0, 1, 1});
        device_->setCamera(camera);
        device_->drawSky(red, 25.0f, glm::vec4(1.0f));
        device_->endFrame();
        // The full sphere at detail 5 is the upper limit. Drawing fewer triangles shows that
        // patches out of view were left out, and the pixel count below shows that none was missed.
        EXPECT_LT(device_->stats().triangles, makeSphere(5).triangleCount()) << v.name;
        const ImageData image = capture();
        int uncovered = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                uncovered += image.pixel(x, y).b > 0.5f ? 1 : 0;
        EXPECT_EQ(uncovered, 0) << v.name;
    }
}

// A still screen is kept only while every draw, the camera and the textures stay as they were.
TEST_F(RenderDeviceTest, AFrameIsTheSameAsTheLastOnlyWhileNothingOnItChanged) {
    const TextureId texture = device_->createTexture(ImageData::filled(4, 4, glm::vec4(1.0f)), false, false);
    ScreenQuad panel;
    panel.min = {10, 10};
    panel.max = {60, 40};
    panel.texture = texture;
    // Leaves the frame open, since sameAsLastFrame is asked about the frame being recorded, before
    // endFrame.
    auto record = [&](glm::vec4 colour, glm::vec4 clear) {
        device_->beginFrame(size(), clear);
        panel.color = colour;
        device_->drawRect(panel);
    };
    record({1, 0, 0, 1}, {0, 0, 0, 1});
    EXPECT_FALSE(device_->sameAsLastFrame()); // nothing drawn yet
    device_->endFrame();
    record({1, 0, 0, 1}, {0, 0, 0, 1});
    EXPECT_TRUE(device_->sameAsLastFrame());
    // A small change in alpha alone is enough to make the frame different.
    record({1, 0, 0, 0.9f}, {0, 0, 0, 1});
    EXPECT_FALSE(device_->sameAsLastFrame());
    record({1, 0, 0, 1}, {0, 0, 0.1f, 1});
    EXPECT_FALSE(device_->sameAsLastFrame());
    // The draw below uses the same texture id and quad as before, so comparing the recorded draws
    // alone would miss that the pixels changed.
    device_->updateTexture(texture, ImageData::filled(4, 4, glm::vec4(0.5f)));
    record({1, 0, 0, 1}, {0, 0, 0, 1});
    EXPECT_FALSE(device_->sameAsLastFrame());
    // Once a frame with the new texture has been ended, an identical recording counts as unchanged
    // again.
    device_->endFrame();
    record({1, 0, 0, 1}, {0, 0, 0, 1});
    EXPECT_TRUE(device_->sameAsLastFrame());
    const PointLight lamp{{0, 1, 0}, {1, 0.8f, 0.6f}, 4.0f};
    device_->setPointLights(std::span<const PointLight>(&lamp, 1));
    EXPECT_FALSE(device_->sameAsLastFrame()) << "a lamp came on";
}

TEST_F(RenderDeviceTest, BadInputIsLoggedAndSkipped) {
    LogCapture log;
    MeshData broken = makeQuad();
    // A quad has 4 vertices, so index 99 would read far past them. The mesh is refused and 0
    // returned as its id.
    broken.indices.push_back(99);
    EXPECT_EQ(device_->createMesh(broken), 0u);
    EXPECT_EQ(device_->createTexture(ImageData{}, false, false), 0u);
    device_->beginFrame(size(), {0, 0, 0, 1});
    // Drawn twice on purpose: the message for an unknown mesh must appear once, or a bad id would
    // flood the log frame after frame.
    device_->drawMesh(77, Material{}, glm::mat4(1.0f));
    device_->drawMesh(77, Material{}, glm::mat4(1.0f));
    device_->drawText(5, "hello", {0, 0}, 20, glm::vec4(1));
    device_->endFrame();
    EXPECT_EQ(device_->stats().drawCalls, 0);
    EXPECT_TRUE(log.contains("mesh has indices past its vertices"));
    EXPECT_EQ(log.count("drawMesh: unknown mesh 77"), 1);
    EXPECT_TRUE(log.contains("drawText: unknown font 5"));
}

TEST(WindowCreate, FailsWithAReasonWhenNoDisplayCanBeOpened) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The null check has to come first, because building a std::string from a null pointer is
    // undefined. This test runs under the dummy driver, where the fixture's tests skip.
    if (!driver || std::string(driver) != "dummy")
        GTEST_SKIP() << "only meaningful under the dummy video driver";
    std::string error;
    EXPECT_EQ(Window::create("x", 64, 64, error, WindowOptions{true, false}), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace engine
