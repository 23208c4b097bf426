#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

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
    void activateBack(bool active);
};

} // namespace crater
