#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/progression/objective_writer.h"

#include <optional>
#include <string>
#include <vector>

namespace crater {

// Types the level's objective into a text letter by letter on game time; the player's first press
// shows the level's whole objective at once, and only the first.
class ObjectiveHandler : public ObjectiveWriter {
  public:
    std::vector<std::string> ObjectiveDescriptions;
    engine::Ref<engine::Text> ObjDesText;
    engine::Ref<engine::Text> _text;
    float letterPause = 0.0f;
    engine::Ref<engine::Object> OkButton;
    std::string message;
    inline static engine::Ref<ObjectiveHandler> Instance;

    void WriteText(std::string msg) override;
    std::optional<std::string> objectiveFor(int level) const override;

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    bool pointerPressed() const;
    void skip();
    engine::Sequence TypeText();

    bool check = false;
};

} // namespace crater
