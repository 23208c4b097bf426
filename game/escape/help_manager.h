#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <vector>

namespace crater {

// Puts the help arrow at the selected level's point of interest and swings it back and forth for
// ever, whatever the time scale.
class HelpManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    static constexpr float kSwingSeconds = 0.5f;

    std::vector<ObjectRef> HelpTransforms;
    ObjectRef Arrow;
    std::vector<engine::Vec3> ArrowPostion;

    void AssignHelp();

  protected:
    void onFirstFrame() override;
};

} // namespace crater
