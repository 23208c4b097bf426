#pragma once

namespace engine {

class Registry;

// Registers the drawing components content may place (Camera, MeshView, LineDrawing, ParticleEffect,
// Light, Sky) and the records they hold (Material, ParticleBurst).
void registerRenderTypes(Registry& registry);

} // namespace engine
