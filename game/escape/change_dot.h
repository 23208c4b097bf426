#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace crater {

// The crosshair of the escape levels: every frame a ray from the player camera finds what the
// crosshair rests on; on the "Interactable" layer it turns red and shows the door, grab or interact
// button by the object's tag. The grab and interact buttons act on the aimed object by its name.
class ChangeDot : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color kBulbYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    ObjectRef camera;
    int rayLength = 0;
    engine::Ref<engine::Image> cross;
    engine::Ref<engine::Text> DotText;
    ObjectRef GeneralDoorButton;
    ObjectRef GrabButton;
    ObjectRef InteractableButon;
    ObjectRef GrabObject;
    ObjectRef InteractableObject;
    ObjectRef GeneralDoor;
    ObjectRef CoffageLight;
    ObjectRef LightBulb;
    ObjectRef Flash;
    inline static engine::Ref<ChangeDot> Instance;
    int LevelPickables = 0;

    void OnGrabObjectButtonClick();
    void OnInteractableButtonClick();

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    void aimAt(engine::Object& hit);
    void clearAim();
    void clearButtons();
    void setCross(engine::Color color);
    void pullLever(engine::Object& lever);
};

} // namespace crater
