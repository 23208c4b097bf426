// The scene loader building arbitrary JSON documents against a registry of a few test types.
#include "engine/data/scene_loader.h"
#include "engine/prefs/json_text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct Level {
    float Time = 0;
    Ref<Object> Planet;
    std::vector<int> Waves;
};

struct Holder : Component {
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    std::optional<std::string> maybe;
    bool on = false;
    Color colour{1};
    Vec2 size{0};
    Vec3 dir{0};
    Quat turn = kIdentity;
    Ref<Object> target;
    Ref<Holder> peer;
    std::vector<Ref<Object>> many;
    std::vector<Level> levels;
    std::shared_ptr<SpawnTemplate> bomb;
    EventHook onRaise;
    int added = 0;
    void Add(int n) { added += n; }
    void Ping() { ++added; }
    void Point(Object* o) { target = o ? o->ref() : Ref<Object>(); }
};

struct Other : Holder {
    std::string extra;
};

Registry makeRegistry() {
    Registry r;
    r.record<Level>("LevelSetting")
        .field("Time", &Level::Time)
        .field("Planet", &Level::Planet)
        .field("Waves", &Level::Waves);
    auto holder = r.type<Holder>("Holder");
    holder.field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("precise", &Holder::precise)
        .field("label", &Holder::label)
        .field("maybe", &Holder::maybe)
        .field("on", &Holder::on)
        .field("colour", &Holder::colour)
        .field("size", &Holder::size)
        .field("dir", &Holder::dir)
        .field("turn", &Holder::turn)
        .field("target", &Holder::target)
        .field("peer", &Holder::peer)
        .field("many", &Holder::many)
        .field("levels", &Holder::levels)
        .field("bomb", &Holder::bomb)
        .field("onRaise", &Holder::onRaise)
        .op("Add", &Holder::Add)
        .op("Ping", &Holder::Ping)
        .op("Point", &Holder::Point);
    r.type<Other>("Other").inherits(*r.findType("Holder")).field("extra", &Other::extra);
    return r;
}

// Templates named by the documents come from a folder that has none: every lookup is a logged miss.
const std::string kNoContent = "/nonexistent/crater-fuzz-content";

void raiseHooks(Object& o) {
    for (Holder* h : o.findComponentsBelow<Holder>(true))
        h->onRaise.raise();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto doc = parseJson(std::string_view(reinterpret_cast<const char*>(data), size),
                         JsonLimits{8u << 20, 128}, error);
    if (!doc) return 0;
    static const Registry registry = makeRegistry();
    World world;
    AssetStore assets;
    auto loader = std::make_shared<SceneLoader>(world, registry, assets, kNoContent);
    world.addSystem(loader);
    // Built detached, as for a template clone, and dropped without being placed.
    {
        std::vector<std::shared_ptr<Object>> roots;
        loader->buildDocument(*doc, "scenes/Fuzz.json", roots);
        for (const auto& root : roots)
            raiseHooks(*root);
    }
    // Loaded as the scene and played: objects start, events fire, the first root goes.
    world.setSceneBuilder([&](World&, const std::string&, std::vector<std::shared_ptr<Object>>& roots) {
        return loader->buildDocument(*doc, "scenes/Fuzz.json", roots);
    });
    if (!world.loadFirstScene("Fuzz")) return 0;
    world.step(1.0 / 60.0);
    for (const auto& root : world.activeScene().roots())
        raiseHooks(*root);
    if (!world.activeScene().roots().empty()) world.destroy(*world.activeScene().roots().front());
    world.step(1.0 / 60.0);
    return 0;
}
