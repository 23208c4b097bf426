#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace crater {

// Reveals the cross-promotion tile a fixed real time after the screen opens.
class CrossProHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> IconImage;
    engine::Ref<engine::Object> PlayButton;
    engine::Ref<engine::Object> ADBtn;
    engine::Ref<engine::Object> Text;

    engine::Sequence RunCrosspromo();

  protected:
    void onFirstFrame() override;
};

} // namespace crater
