/*
 * Tests the parser that turns a short text such as "sphere:5" into a mesh. Good texts are paired
 * with a direct call to the shape maker, and the two meshes must agree exactly in positions and
 * indices. Bad texts are paired with the full error message, so rewording a message means changing
 * the table too.
 */
#include "engine/render/mesh_description.h"
#include "engine/render/mesh_shapes.h"

#include <functional>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Description {
    const char* text;
    std::function<MeshData()> same; // the mesh it names, made directly
};

TEST(MeshDescription, NamesEveryProceduralMesh) {
    // These rows fix the defaults behind the bare names: "sphere" alone means detail 3, and "disc"
    // means radius 0.5 with 48 segments. Changing a default changes what existing descriptions
    // produce.
    const Description cases[] = {
        {"sphere", [] { return makeSphere(3); }},
        {"sphere:0", [] { return makeSphere(0); }},
        {"sphere:5", [] { return makeSphere(5); }},
        {"box", [] { return makeBox(glm::vec3(1.0f)); }},
        {"quad", [] { return makeQuad(); }},
        {"disc", [] { return makeDisc(0.5f, 48); }},
        {"ring", [] { return makeRing(0.35f, 0.5f, 64); }},
        {"cylinder", [] { return makeCylinder(0.5f, 1.0f, 24); }},
        {"cone", [] { return makeCone(0.5f, 1.0f, 24); }},
        {"ship", [] { return makeShip(); }},
        {"rocket", [] { return makeRocket(); }},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto mesh = meshFromDescription(c.text, error);
        ASSERT_TRUE(mesh) << c.text << ": " << error;
        const MeshData expected = c.same();
        EXPECT_EQ(mesh->positions, expected.positions) << c.text;
        EXPECT_EQ(mesh->indices, expected.indices) << c.text;
    }
}

TEST(MeshDescription, ABadDescriptionSaysWhy) {
    // Names are case-sensitive, and the number after ':' must be the whole rest of the text, so
    // "2x" is refused instead of being read as 2. Out-of-range details are errors here, although
    // makeSphere itself clamps them.
    const std::pair<const char*, const char*> cases[] = {
        {"", "no mesh named ''"},
        {"cube", "no mesh named 'cube'"},
        {"Sphere:3", "no mesh named 'Sphere:3'"},
        {"sphere:", "sphere detail is missing after ':'"},
        {"sphere:6", "sphere detail '6' is not a whole number from 0 to 5"},
        {"sphere:-1", "sphere detail '-1' is not a whole number from 0 to 5"},
        {"sphere:2x", "sphere detail '2x' is not a whole number from 0 to 5"},
        {"box:2", "mesh 'box' takes no parameter"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(meshFromDescription(text, error)) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

} // namespace
} // namespace engine
