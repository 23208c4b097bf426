#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"

#include <memory>
#include <string>

namespace crater {

// Drives the main menu: music and ads on start, the panels' pop-ins and the close steps their
// controllers call back into, external links, the three switches and the player's name.
class MainMenuHandler : public engine::Component {
  public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    std::string RateUs;
    std::string MoreApp;
    engine::Ref<engine::Button> LeaderboardButton;
    engine::Ref<engine::Object> SettingButton;
    engine::Ref<engine::Object> Socialmediabutton;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Object> InfoPannel;
    engine::Ref<engine::Object> TutorialPannel;
    engine::Ref<engine::Object> ChangeNamePannel;
    engine::Ref<engine::Object> LeaderBoardPannel;
    engine::Ref<engine::Object> SettingPannel;
    engine::Ref<engine::Object> sharePannel;
    std::string PrivacyPolicyLink;
    std::shared_ptr<GameData> Gdata;
    engine::Ref<engine::Button> EffectsButton;
    engine::Ref<engine::Button> MusicButton;
    SpriteRef EffectButtonEnable;
    SpriteRef EffectButtonDisable;
    SpriteRef MusicButtonEnable;
    SpriteRef MusicButtonDisable;
    engine::Ref<engine::Button> VibrationButton;
    SpriteRef VibrationEnableButton;
    SpriteRef VibrationDisableButton;
    inline static engine::Ref<MainMenuHandler> Instance;

    void PlayButtonClick();
    void SettingsButtonClick();
    void SettingBackButtn();
    void ShareButtonClick();
    void shareBackButton();
    void InfoButtonClick();
    void TutorialButtonClick();
    void ChangeNameButtonClick();
    void LeaderBoardButtonClick();
    void RateUsButtonClick();
    void MoreGamesButtonClick();
    void PrivacyPolicyButtonClick();
    void EffectsEnable();
    void MusicEnable();
    void VibrationEnable();
    void SoundOnOffButtonClick();
    void MusicOnOffButtonClick();
    void OnLeaderboardReadyToShow();
    void UpdatePlayerName(const std::string& name);
    // Hides the settings button's children from the last to the first.
    engine::Sequence CountDownSettingButtonOFF();

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    engine::Sequence CountDown();
    engine::Sequence CountDownSettingButtonON();
    engine::Sequence CountDownSocialMediaOff();
    engine::Sequence revealChildren(engine::Ref<engine::Object> holder);

    engine::Ref<MainMenuHandler> self();
    // Activates the panel and bounces its visible box (first child) in, then runs `done`.
    // Inverts a switch and shows its new state on the button; false when the switch has no sprites,
    // so the new state is not handed on.
    bool flipSwitch(bool& state, engine::Button* button, const SpriteRef& on, const SpriteRef& off);

    bool musicStatus = true;
    bool effectStatus = true;
    bool Vibration = true;
};

} // namespace crater
