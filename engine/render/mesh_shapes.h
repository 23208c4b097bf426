#pragma once

#include "engine/render/mesh_data.h"

namespace engine {

// Procedural meshes, centred on the origin. Flat shapes (quad, disc, ring) lie in the XY plane facing +Z.
// Texture v grows upwards (v = 1 is the top row of an image, the north pole of a sphere).

MeshData makeSphere(int detail, float radius = 0.5f); // detail 0..5, equirectangular uvs
MeshData makeBox(glm::vec3 size);
MeshData makeQuad(glm::vec2 size = glm::vec2(1.0f));
MeshData makeDisc(float radius, int segments);
MeshData makeRing(float innerRadius, float outerRadius, int segments); // both faces; u around, v outwards
MeshData makeCylinder(float radius, float height, int segments);       // along Y, with caps
MeshData makeCone(float radius, float height, int segments);           // base at y = 0, tip at y = height
MeshData makeShip();   // vertex coloured, about 1 m long, nose towards -Z
MeshData makeRocket(); // vertex coloured, about 1 m long, nose towards -Z

} // namespace engine
