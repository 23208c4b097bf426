#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_data.h"

#include <memory>
#include <string>

namespace crater {

// Holds the player's choice of mode and level, the vibration switch and the game record for the whole
// run; most scene changes go through it.
class GameManager : public engine::Component {
  public:
    inline static engine::Ref<GameManager> Instance;

    std::shared_ptr<GameData> GData;
    int SelectedLevel = 1;
    int SelectedMode = 1;
    bool Vibration = true;

    // Loads the named scene in place of the current one.
    void ChangeScene(const std::string& sceneName);

  protected:
    void onCreate() override;
};

} // namespace crater
