#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <optional>
#include <string>
#include <vector>

namespace crater {

// Marks the choice in force among a row of buttons, read from the game every frame so the mark
// never disagrees with it: "laser" marks the laser player's selected laser, "bomb" the thrower's bomb,
// "slowmotion" shows the first mark while the HUD's slow motion is on. `Marks` holds one mark per
// button, in the order of the choices.
class ChoiceMarks : public engine::Component {
  public:
    std::string Follows = "laser";
    std::vector<engine::Ref<engine::Object>> Marks;

  protected:
    void onFrame() override;

  private:
    std::optional<int> choice() const;
};

} // namespace crater
