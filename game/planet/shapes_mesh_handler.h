#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <vector>

namespace crater {

// Keeps the list and the count of the shapes (objects tagged "shape") still standing, refreshed
// every frame, and offers a sequence that completes the level three seconds after it starts.
class ShapesMeshHandler : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> Meshes;
    int MeshesCount = 0;
    bool Complete = false;

    void ActivateLevelComplete();

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // Kept between frames so the per-frame search allocates nothing.
    std::vector<engine::Object*> found_;
    engine::Sequence completeLater();
};

} // namespace crater
