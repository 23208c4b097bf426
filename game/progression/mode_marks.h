#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace crater {

// Shows which mode is selected, on the screen's first frame: the selected mode's tab in
// `SelectedColor` and the others in `OtherColor` (`Tabs`, entry k for mode k + 1), and the text on its
// own object set to the mode's entry of `Titles` when there is one.
class ModeMarks : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> Tabs;
    std::vector<std::string> Titles;
    engine::Color SelectedColor{1.0f, 0.48f, 0.1f, 1.0f};
    engine::Color OtherColor{0.16f, 0.2f, 0.4f, 1.0f};

  protected:
    void onFirstFrame() override;
};

} // namespace crater
