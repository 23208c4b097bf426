#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/core/game_data.h"

#include <memory>
#include <vector>

namespace crater {

// The level screen: opens the levels the chosen mode's progress allows, pops the buttons in one by
// one, lets a rewarded video open one more level for this visit, and starts the chosen level.
class LevelSelectionHandler : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> LockObjs;
    std::vector<engine::Ref<engine::Object>> LevelObjs;
    std::shared_ptr<GameData> GData;
    int LvlUnlocked = 0;
    inline static engine::Ref<LevelSelectionHandler> Instance;

    void OpenPanel();
    void LevelButtonPressed(int val);
    void NextButtonClick();
    void BackButtonClick();
    void ShowRewardedVideo(int ButtonNumber);
    void GivenReward();
    void UnlockLevels();

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    void openByProgress();
    // Hides the lock of level `level` (2 to 9) and makes its button pressable.
    void openLevel(int level);
    void setInteractable(int index);

    int a = 0;
    int CurrentBuuton = 0;
};

} // namespace crater
