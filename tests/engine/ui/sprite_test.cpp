/*
 * Checks how sprite descriptions become pixels: the shipped catalogue, the drawn icons, shapes and
 * files, and the errors for bad input. Some tests call the description parser or icon maker
 * directly, while others go through an asset store with a sprite loader attached to one or more
 * content folders. Pictures are judged by alpha, with small helpers that measure covered area,
 * sample a point or compare two images. Tests that need their own catalogue or picture write it to
 * a temporary folder and remove it at the end.
 */
#include "engine/core/log.h"
#include "engine/ui/icon_images.h"
#include "engine/ui/sprite_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

const std::string kContent = std::string(CRATER_SOURCE_DIR) + "/content/shell";

// Share of pixels that are more than half opaque, from 0 to 1. The image must have at least one
// pixel, since the count is divided by its area.
float coverage(const ImageData& im) {
    int covered = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            covered += im.pixel(x, y).a > 0.5f ? 1 : 0;
    return static_cast<float>(covered) / static_cast<float>(im.width * im.height);
}

// Alpha at a point of the icon square, x and y in [-1, 1], y up.
float alphaAt(const ImageData& im, float x, float y) {
    // Maps [-1, 1] to the pixel range 0 to width - 1, adding 0.5 so the cast rounds to the nearest
    // pixel. At width 64, x = -0.32 gives 0.34 * 63 + 0.5 = 21.92, so column 21.
    int px = static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(im.width - 1) + 0.5f);
    // Rows count downwards while y points up, so the fraction is flipped: y = 1 is row 0 and, at
    // height 64, y = 0 is row 32.
    int py = static_cast<int>((1.0f - (y + 1.0f) * 0.5f) * static_cast<float>(im.height - 1) + 0.5f);
    return im.pixel(px, py).a;
}

// Mean alpha difference per pixel, from 0 for equal shapes to 1 for opposite ones. Both images
// must have the same size, because the indices come from the first one.
float difference(const ImageData& a, const ImageData& b) {
    float sum = 0.0f;
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 skips the colours.
    for (std::size_t i = 3; i < a.rgba.size(); i += 4)
        sum += std::abs(static_cast<float>(a.rgba[i]) - static_cast<float>(b.rgba[i])) / 255.0f;
    return sum / static_cast<float>(a.width * a.height);
}

Json catalogue() {
    std::ifstream in(kContent + "/ui/sprites.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // caller's is_object check turns into a test failure.
    return Json::parse(in, nullptr, false);
}

TEST(Sprites, EveryCatalogueEntryLoadsAndDrawsSomething) {
    Json entries = catalogue();
    ASSERT_TRUE(entries.is_object());
    AssetStore assets;
    addSpriteLoader(assets, kContent);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        SCOPED_TRACE(it.key());
        std::string error;
        auto sprite = assets.get<Sprite>(it.key(), error);
        ASSERT_TRUE(sprite) << error;
        const ImageData& im = sprite->image();
        ASSERT_TRUE(im.valid());
        // Comparing addresses shows that a second call returns the same image object.
        EXPECT_EQ(&im, &sprite->image()); // made once
        float c = coverage(im);
        // A lower bound catches sprites that load but draw next to nothing.
        EXPECT_GT(c, 0.03f);
        if (sprite->shape.kind == "icon") {
            EXPECT_LT(c, 0.8f); // a pictogram, not a blob
        }
    }
    EXPECT_EQ(assets.find<Sprite>("icon-pause"), assets.find<Sprite>("icon-pause"));
}

TEST(Sprites, IconsAreDistinctAndShapedLikeTheirNames) {
    std::vector<std::pair<std::string_view, ImageData>> icons;
    for (auto name : iconNames())
        icons.emplace_back(name, makeIcon(name, 64));
    // Starting j after i compares each pair once and leaves out an icon against itself, whose
    // difference would be 0.
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(difference(icons[i].second, icons[j].second), 0.03f)
                << icons[i].first << " / " << icons[j].first;

    ImageData pause = makeIcon("pause", 64);
    EXPECT_GT(alphaAt(pause, -0.32f, 0.0f), 0.9f);
    EXPECT_LT(alphaAt(pause, 0.0f, 0.0f), 0.1f); // the gap between the bars
    ImageData play = makeIcon("play", 64);
    EXPECT_GT(alphaAt(play, 0.0f, 0.0f), 0.9f);
    // The triangle points right and narrows towards its tip, so its upper right area is empty.
    EXPECT_LT(alphaAt(play, 0.5f, 0.5f), 0.1f);
    ImageData on = makeIcon("sound-on", 64);
    ImageData off = makeIcon("sound-off", 64);
    EXPECT_GT(alphaAt(on, -0.3f, 0.0f), 0.9f); // both show the speaker
    EXPECT_GT(alphaAt(off, -0.3f, 0.0f), 0.9f);
    // The same point is opaque with the sound off and clear with it on, which tells the two
    // speakers apart.
    EXPECT_GT(alphaAt(off, 0.5f, 0.0f), 0.9f); // the cross
    EXPECT_LT(alphaAt(on, 0.5f, 0.0f), 0.1f);
    EXPECT_FALSE(makeIcon("no-such-icon", 64).valid());
}

TEST(Sprites, WrongDescriptionsSayWhy) {
    // Each description is paired with a fragment the error must contain, so the wording may change
    // around it. A refused description returns null and sets the error.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind": "hexagon"})", "unknown kind"},
        {R"({"kind": "rounded", "size": [0, 10]})", "size"},
        {R"({"kind": "rounded", "size": "big"})", "size"},
        {R"({"kind": "icon", "icon": "teapot"})", "unknown icon"},
        {R"({"kind": "file"})", "needs a path"},
        {R"({"kind": 3})", "strings"},
        {R"({"kind": "ring", "thickness": "thin"})", "numbers"},
        {R"([1, 2])", "expected an object"},
    };
    for (auto [text, why] : cases) {
        std::string error;
        EXPECT_EQ(spriteFromJson("s", Json::parse(text), kContent, error), nullptr) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    }
}

TEST(Sprites, UnknownIdsAndAMissingCatalogueAreErrors) {
    AssetStore assets;
    addSpriteLoader(assets, kContent);
    std::string error;
    EXPECT_EQ(assets.get<Sprite>("nothing", error), nullptr);
    EXPECT_NE(error.find("'nothing'"), std::string::npos);

    AssetStore empty;
    addSpriteLoader(empty, "/nonexistent");
    error.clear();
    EXPECT_EQ(empty.get<Sprite>("white", error), nullptr);
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// Two content folders: the game's catalogue entry hides the shell's of the same id, the shell's other
// entries still load, and a file sprite is read from the folder whose catalogue names it.
TEST(Sprites, CataloguesOfSeveralFoldersMergeWithTheFirstFolderWinning) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time from writing into each other's
    // folders.
    auto root = fs::temp_directory_path() / ("crater_ui_layers_" + std::to_string(::getpid()));
    for (const char* folder : {"game/ui", "shell/ui"})
        fs::create_directories(root / folder);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a loader reads it.
    std::ofstream(root / "game/ui/sprites.json") << R"({"panel": {"kind": "rounded", "size": [64, 32]},
        "logo": {"kind": "file", "path": "logo.png"}})";
    std::ofstream(root / "shell/ui/sprites.json") << R"({"panel": {"kind": "rounded", "size": [480, 360]},
        "dot": {"kind": "dot", "size": 16}, "logo": {"kind": "solid"}})";
    std::string error;
    ASSERT_TRUE(
        writePng((root / "game/logo.png").string(), ImageData::filled(6, 3, Color(1, 0, 0, 1)), error));

    AssetStore assets;
    // Folders are listed by priority. The last one does not exist, and the others must still load.
    addSpriteLoader(assets,
                    ContentFolders({(root / "game").string(), (root / "shell").string(), "/nonexistent"}));
    auto panel = assets.get<Sprite>("panel", error);
    ASSERT_TRUE(panel) << error;
    // 64 is the width in the game's entry; the shell's panel would be 480 wide.
    EXPECT_EQ(panel->image().width, 64);
    auto dot = assets.get<Sprite>("dot", error);
    ASSERT_TRUE(dot) << error;
    EXPECT_EQ(dot->image().width, 16);
    auto logo = assets.get<Sprite>("logo", error);
    ASSERT_TRUE(logo) << error;
    // The path is relative to the folder whose catalogue holds the entry, here the game's, and not
    // to the shell, which describes "logo" as a solid.
    EXPECT_EQ(logo->shape.path, (root / "game/logo.png").string());
    EXPECT_EQ(logo->image().width, 6);
    fs::remove_all(root);
}

// A hostile catalogue is refused whole, with one line saying why, before it is held or parsed deep.
TEST(Sprites, OversizedOrDeepCataloguesAreRefusedWithALine) {
    const auto dir = std::filesystem::temp_directory_path() / "crater_ui_sprite_catalogue_test";
    // A valid entry placed at the front of both catalogues. If it cannot be loaded, the whole file
    // was refused and not just the bad part.
    const std::string entry = R"("white": {"kind": "solid"})";
    // Both texts are well-formed JSON, so only the limits can stop them: the first carries 2u <<
    // 20 = 2,097,152 bytes of padding, the second nests 100 arrays inside the outer object.
    const std::pair<std::string, const char*> cases[] = {
        {"{" + entry + ", \"pad\": \"" + std::string(2u << 20, 'x') + "\"}", "over the limit"},
        {"{" + entry + ", \"deep\": " + std::string(100, '[') + std::string(100, ']') + "}", "depth"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(why);
        std::filesystem::create_directories(dir / "ui");
        std::ofstream(dir / "ui" / "sprites.json", std::ios::binary) << text;
        LogCapture log;
        // A new store per case, so the result of the previous catalogue cannot be reused.
        AssetStore assets;
        addSpriteLoader(assets, dir.string());
        std::string error;
        EXPECT_EQ(assets.get<Sprite>("white", error), nullptr);
        EXPECT_NE(error.find(why), std::string::npos) << error;
        const std::string line =
            "sprite catalogue " + (dir / "ui" / "sprites.json").string() + " cannot be used: ";
        ASSERT_EQ(log.texts().size(), 1u);
        // rfind with position 0 matches only at the start of the line, so the log entry must begin
        // with this text.
        EXPECT_EQ(log.texts()[0].rfind(line, 0), 0u) << log.texts()[0];
        EXPECT_NE(log.texts()[0].find(why), std::string::npos);
        EXPECT_EQ(assets.get<Sprite>("white", error), nullptr); // read once, refused for every request
        EXPECT_EQ(log.texts().size(), 1u);
    }
    std::filesystem::remove_all(dir);
}

TEST(Sprites, FileSpritesReadPngsAndSurviveMissingOnes) {
    auto dir = std::filesystem::temp_directory_path() / "crater_ui_sprite_test";
    std::filesystem::create_directories(dir);
    ImageData picture = ImageData::filled(6, 3, Color(0.0f, 1.0f, 0.0f, 1.0f));
    std::string error;
    ASSERT_TRUE(writePng((dir / "logo.png").string(), picture, error)) << error;

    auto sprite =
        spriteFromJson("logo", Json::parse(R"({"kind": "file", "path": "logo.png"})"), dir.string(), error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->image().width, 6);
    // Aspect is width over height: 6 / 3 = 2.
    EXPECT_FLOAT_EQ(sprite->aspect(), 2.0f);
    EXPECT_EQ(sprite->image().pixel(2, 1), Color(0.0f, 1.0f, 0.0f, 1.0f));

    LogCapture log;
    // A missing picture is not an error in the description: a sprite is returned, its image is
    // still valid, and the problem shows up in the log.
    auto missing =
        spriteFromJson("gone", Json::parse(R"({"kind": "file", "path": "gone.png"})"), dir.string(), error);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->image().valid());
    EXPECT_TRUE(log.containsPrefix("sprite 'gone': cannot read"));
    std::filesystem::remove_all(dir);
}

TEST(Sprites, ShapesHaveTheirSizeAndAspect) {
    std::string error;
    auto panel = spriteFromJson(
        "panel", Json::parse(R"({"kind": "rounded", "size": [128, 64], "radius": 16})"), kContent, error);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->image().width, 128);
    EXPECT_EQ(panel->image().height, 64);
    EXPECT_FLOAT_EQ(panel->aspect(), 2.0f);
    // The corner radius of 16 is also the border.
    EXPECT_EQ(panel->border(), 16);
    auto icon = spriteFromJson("icon-bomb", Json::parse(R"({"kind": "icon", "size": 48})"), kContent, error);
    ASSERT_TRUE(icon);
    // The description names no icon, so the name is taken from the id without its "icon-" prefix.
    // The single size of 48 gives a square.
    EXPECT_EQ(icon->shape.icon, "bomb");
    EXPECT_EQ(icon->image().width, 48);
    EXPECT_FLOAT_EQ(icon->aspect(), 1.0f);
}

} // namespace
