/*
 * Checks the component reference generator from three sides: the committed Markdown must equal
 * what the generator writes today, each registered field must describe its value precisely, and a
 * small hand-made registry must give known text. The first two tests fill a fresh registry through
 * registerEveryType, so they follow the real engine and game types. The third registers Stage,
 * Gauge and Dial itself, so its expected tables change only when the generator or the value
 * descriptions do.
 */
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "tools/component_reference/component_reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace engine;

// The committed reference is the one the registry writes today.
TEST(ComponentReference, TheCommittedFileIsCurrent) {
    const std::filesystem::path file = std::filesystem::path(CRATER_SOURCE_DIR) / "docs" / "components.md";
    // Binary mode leaves line endings as they are on disk, so a copy with \r\n endings compares as
    // different from the generated text.
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "docs/components.md is missing; run scripts/component-reference";
    std::ostringstream committed;
    committed << in.rdbuf();
    Registry registry;
    component_reference::registerEveryType(registry);
    EXPECT_TRUE(committed.str() == component_reference::write(registry))
        << "docs/components.md is stale; run scripts/component-reference";
}

// Every field of every type and record tells content how to write it: an enumeration or a value with a
// codec of its own declares a kindName, an asset kind is named by the module that registers it.
TEST(ComponentReference, EveryFieldSaysHowItIsWritten) {
    Registry registry;
    component_reference::registerEveryType(registry);
    auto check = [&](const std::string& owner, const Registry::Field& field) {
        const std::string kind = field.kind(registry);
        // The first two words count only as the whole kind, while "asset id" counts anywhere in
        // it: "list of Stage" passes, "list of asset id" fails.
        const bool vague = kind == "value" || kind == "record" || kind.find("asset id") != std::string::npos;
        EXPECT_FALSE(vague) << owner << "." << field.name << " reads as '" << kind
                            << "': declare a kindName for its C++ type, or name its asset kind";
    };
    for (const auto* type : registry.types())
        for (const auto& field : type->fields)
            check(type->name, field);
    for (const auto* record : registry.records())
        for (const auto& field : record->fields)
            check(record->name, field);
}

struct Stage {
    float Time = 0;
};

struct Gauge : Component {
    Color tint{1};
    bool lit = false;
    void Light(bool on) { lit = on; }
};

// Each field has a different C++ type, so each row of its table covers another value kind:
// integer, quaternion, reference, list of records, asset pointer and optional.
struct Dial : Gauge {
    int ticks = 0;
    Quat turn{1, 0, 0, 0};
    Ref<Gauge> partner;
    std::vector<Stage> stages;
    std::shared_ptr<SpawnTemplate> spare;
    std::optional<std::string> label;
    void Reset() {}
};

TEST(ComponentReference, ShowsBasesInheritedFieldsValueKindsAndOperations) {
    Registry r;
    r.asset<SpawnTemplate>("template");
    r.record<Stage>("Stage").field("Time", &Stage::Time);
    // Registering through base rather than type is what makes the output say "A base, not placed."
    r.base<Gauge>("Gauge").field("tint", &Gauge::tint).field("lit", &Gauge::lit).op("Light", &Gauge::Light);
    r.type<Dial>("Dial")
        .inherits<Gauge>()
        .field("ticks", &Dial::ticks)
        .field("turn", &Dial::turn)
        .field("partner", &Dial::partner)
        .field("stages", &Dial::stages)
        .field("spare", &Dial::spare)
        .field("label", &Dial::label)
        .op("Reset", &Dial::Reset);
    const std::string text = component_reference::write(r);
    // Each entry is searched for on its own, so the order of Dial and Gauge in the document is
    // free. Within an entry the text must be contiguous, which ties heading, base line and table
    // header together.
    const char* expected[] = {
        "### Dial\n\nBuilt on Gauge.\n\n| field | value | from |\n|---|---|---|\n",
        "| `ticks` | whole number |  |\n",
        "| `turn` | [x, y, z] in degrees |  |\n",
        "| `partner` | path of an object with Gauge |  |\n",
        "| `stages` | list of Stage |  |\n",
        "| `spare` | template id |  |\n",
        "| `label` | text or null |  |\n",
        "| `tint` | [r, g, b, a] or \"#rrggbbaa\" | Gauge |\n",
        "| `lit` | true or false | Gauge |\n",
        "Operations: `Reset`, `Light` (true or false) from Gauge.\n",
        "### Gauge\n\nA base, not placed.\n\n| field | value |\n",
        "## Records\n\n### Stage\n\n| field | value |\n|---|---|\n| `Time` | number |\n",
    };
    for (const char* part : expected)
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin:\n" << text;
}

} // namespace
