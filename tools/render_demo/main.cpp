// Draws a gameplay-like frame and saves it, to check the renderer by eye.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/planet_surface.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"
#include "tools/render_demo/demo_scene.h"

namespace {

// The initial values stand for the flags that are not given, so parse writes only what the command
// line names.
struct Options {
    int width = 1280;
    int height = 720;
    std::string out = "render_demo.png";
    int frames = 3;
    std::string gallery; // also writes the nine planet styles side by side
    std::string style = "Earth";
};

// Three by three equirectangular surfaces, one per style, to compare them by eye.
bool writeGallery(const std::string& path, std::string& error) {
    constexpr int kTile = 256;
    // Tiles are twice as wide as high, so the sheet is 768 by 384 pixels for tiles of 256 by 128.
    engine::ImageData sheet = engine::ImageData::filled(kTile * 3, kTile / 2 * 3, glm::vec4(0, 0, 0, 1));
    int index = 0;
    for (const engine::PlanetStyle style : engine::kAllPlanetStyles) {
        // The same second argument for every tile leaves the style as the only difference between
        // them.
        const engine::ImageData tile = engine::makePlanetSurface(style, 7, kTile);
        // Fills row by row: index 5 gives ox = 2 * 256 = 512 and oy = 1 * 128 = 128, the right end
        // of the middle row.
        const int ox = index % 3 * kTile, oy = index / 3 * (kTile / 2);
        for (int y = 0; y < tile.height; ++y)
            for (int x = 0; x < tile.width; ++x)
                sheet.setPixel(ox + x, oy + y, tile.pixel(x, y));
        ++index;
    }
    return engine::writePng(path, sheet, error);
}

bool parse(int argc, char** argv, Options& options) {
    // Reads flag and value pairs. The bound keeps argv[i + 1] in range, and a flag left without a
    // value is caught by the parity test at the end.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string value = argv[i + 1];
        // A value that does not yield both numbers matches no later name either, so it falls
        // through to return false.
        if (name == "--size" && std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) == 2)
            continue;
        if (name == "--out") {
            options.out = value;
            continue;
        }
        if (name == "--gallery") {
            options.gallery = value;
            continue;
        }
        if (name == "--style") {
            options.style = value;
            continue;
        }
        if (name == "--frames") {
            // Zero or a negative count becomes 1, so main draws at least one frame and reaches the
            // screenshot.
            options.frames = std::max(1, std::stoi(value));
            continue;
        }
        return false;
    }
    // argc includes the program name, so complete pairs make it odd: 1 for no options, 3 for one
    // pair.
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: crater_render_demo [--size WxH] [--out FILE.png] [--frames N] [--style NAME] "
                     "[--gallery FILE.png]\n");
        return 2;
    }
    std::string error;
    // Runs before the window is made, so the gallery needs none. The normal frame is still drawn
    // afterwards.
    if (!options.gallery.empty() && !writeGallery(options.gallery, error)) {
        engine::Log::error(error);
        return 1;
    }
    engine::PlanetStyle style = engine::PlanetStyle::Earth;
    if (!engine::parsePlanetStyle(options.style, style)) {
        engine::Log::error("unknown planet style " + options.style);
        return 2;
    }
    auto window = engine::Window::create("Crater render demo", options.width, options.height, error);
    if (!window) {
        engine::Log::error(error);
        return 1;
    }
    auto device = engine::RenderDevice::create(error);
    engine::DemoScene scene(style);
    // The null test comes first, so build is not called through an empty pointer. Either failure
    // is logged from the same error string.
    if (!device || !scene.build(*device, error)) {
        engine::Log::error(error);
        return 1;
    }
    for (int frame = 0; frame < options.frames; ++frame) {
        // Time comes from the frame number, not a clock, so the saved picture shows the same
        // moment on each run: 2/60 s with the default three frames.
        scene.draw(*device, window->drawableSize(), static_cast<float>(frame) / 60.0f);
        // Captured on the last frame only, and before the swap, while the frame just drawn is the
        // current one.
        if (frame + 1 == options.frames && !device->screenshot(options.out, error)) {
            engine::Log::error(error);
            return 1;
        }
        window->swap();
    }
    const engine::FrameStats stats = device->stats();
    engine::Log::info("wrote " + options.out + ": " + std::to_string(stats.drawCalls) + " draw calls, " +
                      std::to_string(stats.triangles) + " triangles");
    return 0;
}
