#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <functional>

namespace crater {

// Brings in the information panel's logo and fills its social buttons one by one; closes the
// panel and empties the buttons again. Runs in game time.
class InfoPannelHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> SharePanel;
    engine::Ref<engine::Object> FaceBookBtn;
    engine::Ref<engine::Object> TwitterBtn;
    engine::Ref<engine::Object> YoutubeBtn;
    engine::Ref<engine::Object> CompanyLogo;
    engine::Ref<engine::Object> BackBtn;

    void InfoPannelOpening();
    void InfoPannelClose();

  private:
    // Tweens the fill of the button's image, then runs `done` (at once when there is no image).
    void fill(const engine::Ref<engine::Object>& button, float to, float duration,
              std::function<void()> done);
    void activateBack(bool active);
};

} // namespace crater
