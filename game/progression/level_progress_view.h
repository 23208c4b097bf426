#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace crater {

// What the level screen shows of the player's progress in the selected mode, on its first frame: the
// best stars of each level (`StarRows`, entry k for level k + 1, three star images each; hidden while a
// level has none) and a mark on the next level to play.
class LevelProgressView : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> StarRows;
    std::vector<engine::Ref<engine::Object>> NextMarks;
    engine::Color EarnedColor{1.0f, 0.83f, 0.2f, 1.0f};
    engine::Color MissedColor{1.0f, 1.0f, 1.0f, 0.18f};

  protected:
    void onFirstFrame() override;

  private:
    void showStars(int mode);
    void markNext(int completed);
};

} // namespace crater
