#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace crater {

// The name-entry panel: refuses an empty name with a warning, hands any other to the main menu.
class ChangeNameHandler : public engine::Component {
  public:
    engine::Ref<engine::Text> InputText;
    engine::Ref<engine::Text> WarningText;
    engine::Ref<engine::Object> ChangeNamePannel;

    void SetNamePannel();
    void CloseNamePannel();

  private:
    void showWarning(bool shown);
};

} // namespace crater
