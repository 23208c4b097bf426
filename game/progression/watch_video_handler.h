#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// The second-chance panel: the watch-video button at once, the no-thanks button two seconds later;
// no-thanks closes the panel and falls through to the level-failed panel.
class WatchVideoHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> WatchVideoBtn;
    engine::Ref<engine::Object> NoThanksBtn;
    engine::Ref<engine::Object> WatchVideoPannel;

    void RewardVideoOpener();
    void NoThanksBtnClicked();

  private:
    engine::Sequence openSequence();
    void fallThrough();
};

} // namespace crater
