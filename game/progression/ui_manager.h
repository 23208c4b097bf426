#pragma once

#include "engine/core/component.h"
#include "engine/core/event_hook.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"

#include <memory>
#include <string>

namespace crater {

// The in-level interface: owns the level's panels and the HUD widgets others write to, and is the
// one place where a level ends (complete or failed) and is left (next, restart, main menu).
class UIManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    ObjectRef ObjectivePannel;
    ObjectRef LevelCompletePannel;
    ObjectRef LevelFailedPannel;
    ObjectRef SettingPanel;
    ObjectRef PausePannel;
    ObjectRef TaxiPanel;
    ObjectRef SkillPanel;
    ObjectRef ShootingPanel;
    ObjectRef WatchVideoPannel;
    ObjectRef EyePanel;
    std::shared_ptr<GameData> Gdata;
    engine::Ref<engine::Text> Cashtxt;
    engine::EventHook OnTimesUp;
    engine::EventHook OnWatchVideoSuccessfully;
    engine::EventHook OnCameraCaught;
    ObjectRef HintButton;
    engine::Ref<engine::Text> HUDObjective;
    engine::Ref<engine::Text> ExceptionText;
    ObjectRef ToBeCOntinueText;
    ObjectRef MusicButton;
    ObjectRef EffectsButton;
    SpriteRef MusicButtonDisable;
    SpriteRef MusicButtonEnable;
    SpriteRef EffectButtonEnable;
    SpriteRef EffectButtonDisable;
    engine::Ref<engine::Slider> SensSlider;
    ObjectRef TouchValue;
    ObjectRef healthBar;
    ObjectRef AnimatorImage;
    inline static engine::Ref<UIManager> Instance;
    ObjectRef DamageBar;
    bool musicStatus = true;
    bool effectStatus = true;
    bool ScaleTimed = false;

    void OnLevelCompletePannelShow();
    void OnLevelFailedPannelShow();
    void OnSettingButtonClick();
    void OnBackSettingButtonClick();
    void OnSenstiveSliderClick();
    void OnMusicButtonClick();
    void OnSoundButtonClick();
    void OnObjectivePannelShow();
    void ObjectPannelOKBtnClick();
    void OpenExceptionText(std::string Message);
    void OnGamePausePannelShow();
    void OnGameResume();
    void OnMainMenuButtonClick(std::string sceneName);
    void OnRestartLevel();
    void OnNextLevel();
    void AddScore();
    void UpdateCash(int val);
    void watchRewardedVideo();
    void ScaleTime();
    // Kept for the scenes that bind them; they have nothing to do.
    void OpenDialoguePannel() {}
    void CalculateScore() {}

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    void hideHud();
    void showSensitivity();
    void stopTimer();
    void recordProgress();
    void save();
    void leaveTo(const std::string& sceneName);
    void toggleFace(bool status, const ObjectRef& button, const SpriteRef& on, const SpriteRef& off);
    engine::Sequence DeactivateMessage();

    bool settingClosing_ = false; // the settings panel's back was pressed since it last opened
};

} // namespace crater
