#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/render_material.h"
#include "engine/ui/text.h"
#include "game/planet/level_setting.h"
#include "game/progression/level_stage.h"

#include <vector>

namespace crater {

// The level set-up of the gameplay scene: puts the player rigs at the selected level's planet and
// shows the planet, the HUD and the timer; switches the weapon players, counts the enemies-mode
// kills and runs the delayed level-failed step.
class GamePlayHandler : public LevelStage {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    inline static engine::Ref<GamePlayHandler> SharedInstance;
    std::vector<Modes> GameModes;
    std::vector<ObjectRef> Players;
    std::vector<ObjectRef> PlayerScripts;
    ObjectRef vUi;
    ObjectRef TimeHandler;
    engine::Ref<engine::Text> TargetEnemies;
    int CurrentPlayer = 0;
    std::vector<ObjectRef> PlayerUI;
    engine::RenderMaterial Firearticle;
    std::vector<ObjectRef> LazerButton;
    int TotalLevelEnemies = 0;
    ObjectRef OldButton;
    bool check = false;
    int DeadEnemies = 0;

    void ChangePlayer(int Player);
    void SelectedButton(engine::Object* Button);
    void OnSingleEnemyDead();
    void OnlevelFailedCalled();
    void Deactivator();
    void AddObjective() override {}

    // The selected mode's selected level; null when the selection is outside the table.
    const LevelSetting* currentLevel() const;
    engine::Object* hudRoot() const override { return vUi.get(); }
    std::optional<float> levelTime() const override;

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    void switchWeapons(int on, int off);
    engine::Sequence LevelFailedCa();
};

} // namespace crater
