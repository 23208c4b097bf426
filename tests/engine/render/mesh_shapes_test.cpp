/*
 * Checks the procedural shape makers and the MeshData operations they build on. A table of shapes
 * feeds the general tests, which hold each mesh to the same structural rules and the closed ones
 * to outward winding as well. Separate tests then cover what is particular to a shape: sphere
 * detail and texture coordinates, exact sizes, the direction a ship points, and how one mesh is
 * appended to another.
 */
#include "engine/render/mesh_shapes.h"

#include <functional>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    // Set it only for shapes around the origin, because the winding test takes the origin as the
    // centre.
    bool closed; // every face points away from the centre
};

const ShapeCase kShapes[] = {
    {"sphere 0", [] { return makeSphere(0); }, true},
    {"sphere 5", [] { return makeSphere(5, 2.0f); }, true},
    {"box",
     [] {
         return makeBox({1, 2, 3});
     },
     true},
    {"quad",
     [] {
         return makeQuad({2, 1});
     },
     false},
    {"disc", [] { return makeDisc(1.5f, 24); }, false},
    {"ring", [] { return makeRing(0.5f, 1.0f, 32); }, false},
    {"cylinder", [] { return makeCylinder(0.5f, 2.0f, 20); }, true},
    {"cone", [] { return makeCone(0.5f, 1.0f, 20); }, false},
    {"ship", [] { return makeShip(); }, false},
    {"rocket", [] { return makeRocket(); }, false},
};

TEST(MeshShapes, AreWellFormed) {
    for (const ShapeCase& shape : kShapes) {
        const MeshData mesh = shape.make();
        SCOPED_TRACE(shape.name);
        ASSERT_FALSE(mesh.positions.empty());
        EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
        EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
        // Colours are optional, but a mesh that has them needs one per vertex.
        EXPECT_TRUE(mesh.colors.empty() || mesh.colors.size() == mesh.positions.size());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_GT(mesh.triangleCount(), 0u);
        for (const std::uint32_t index : mesh.indices)
            ASSERT_LT(index, mesh.positions.size());
        for (const glm::vec3& n : mesh.normals)
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

// Counter-clockwise triangles seen from outside: back-face culling must keep the outside.
TEST(MeshShapes, ClosedShapesFaceOutwards) {
    for (const ShapeCase& shape : kShapes) {
        if (!shape.closed) continue;
        const MeshData mesh = shape.make();
        SCOPED_TRACE(shape.name);
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[t]];
            const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
            const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise. For
            // (0,0,1), (1,0,1), (0,1,1) it is (0,0,1), and its dot product with the triangle's
            // middle is 1, so the face looks outwards. Swapping two corners gives -1. A zero
            // length means that the triangle has no area.
            const glm::vec3 face = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
            ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inwards";
            ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[t]]), 0.0f) << "normal disagrees with winding";
        }
    }
}

TEST(MeshShapes, SphereDetailLevelsDifferAndClamp) {
    // Starting from 0 also requires the coarsest sphere to have triangles.
    std::size_t previous = 0;
    for (int detail = 0; detail <= 5; ++detail) {
        const std::size_t triangles = makeSphere(detail).triangleCount();
        EXPECT_GT(triangles, previous) << "detail " << detail;
        previous = triangles;
    }
    // Details outside 0 to 5 are clamped to the nearer end.
    EXPECT_EQ(makeSphere(9).triangleCount(), makeSphere(5).triangleCount());
    EXPECT_EQ(makeSphere(-3).triangleCount(), makeSphere(0).triangleCount());
    for (const glm::vec3& p : makeSphere(3, 2.5f).positions)
        ASSERT_NEAR(glm::length(p), 2.5f, 1e-4f);
}

TEST(MeshShapes, SphereUvsMatchEquirectangularLatitude) {
    const MeshData sphere = makeSphere(3);
    for (std::size_t i = 0; i < sphere.positions.size(); ++i) {
        // Rounding can push a unit normal's y slightly past 1, where asin returns NaN, hence the
        // clamp. The equator maps to v = 0.5 and the north pole to 1; a normal with y = 0.5 has
        // latitude pi / 6 and so v of about 0.667.
        const float latitude = std::asin(glm::clamp(sphere.normals[i].y, -1.0f, 1.0f));
        ASSERT_NEAR(sphere.uvs[i].y, latitude / 3.14159265f + 0.5f, 1e-4f);
    }
}

TEST(MeshShapes, BoxAndFlatShapesHaveTheirSize) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : makeBox({1, 2, 3}).positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    EXPECT_EQ(high - low, glm::vec3(1, 2, 3));
    for (const glm::vec3& n : makeDisc(1.0f, 16).normals)
        EXPECT_EQ(n, glm::vec3(0, 0, 1));
    for (const glm::vec3& p : makeRing(0.5f, 1.0f, 16).positions) {
        EXPECT_GE(glm::length(p), 0.5f - 1e-5f);
        EXPECT_LE(glm::length(p), 1.0f + 1e-5f);
    }
}

TEST(MeshShapes, ShipAndRocketPointTowardsMinusZAndCarryColours) {
    for (const MeshData& mesh : {makeShip(), makeRocket()}) {
        float front = 0.0f, back = 0.0f;
        for (const glm::vec3& p : mesh.positions) {
            // Forward is -z, so the nose is the smallest z and the tail the largest.
            front = std::min(front, p.z);
            back = std::max(back, p.z);
        }
        EXPECT_LT(front, -0.4f);
        EXPECT_GT(-front, back * 0.8f) << "the nose reaches further than the tail";
        EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
    }
}

TEST(MeshData, AppendTransformsAndKeepsColoursApart) {
    MeshData mesh = makeQuad();
    MeshData red = makeQuad();
    red.paint({1, 0, 0, 1});
    // glm fills matrices column by column, so the last four numbers are the translation, 5 units
    // up. The quad's first corner at y = -0.5 therefore ends at 4.5.
    const glm::mat4 lift = glm::mat4(1.0f) * glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 5, 0, 1);
    mesh.append(red, lift);
    ASSERT_EQ(mesh.positions.size(), 8u);
    // The first quad was never painted, yet after the append its vertices have a colour too:
    // white, which keeps its look.
    EXPECT_EQ(mesh.colors[0], glm::vec4(1.0f));
    EXPECT_EQ(mesh.colors[4], glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(mesh.positions[4].y, 4.5f);
    // The first quad uses 6 indices and 4 vertices, so the appended index 0 is stored at place 6
    // as 0 + 4.
    EXPECT_EQ(mesh.indices[6], 4u);
}

} // namespace
} // namespace engine
