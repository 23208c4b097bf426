#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace crater {

// A splash with a progress bar: fills the bar and opens the main menu after a fixed real time.
class SplashLoading : public engine::Component {
  public:
    engine::Ref<engine::Object> LoadingBar;

  protected:
    void onFirstFrame() override;

  private:
    engine::Sequence openMenu();
};

} // namespace crater
