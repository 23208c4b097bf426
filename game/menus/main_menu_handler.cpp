#include "game/menus/main_menu_handler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "game/ads/monetization_manager.h"
#include "game/audio/audio_clips_source.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/menus/about_panel_handler.h"
#include "game/menus/click_sound.h"
#include "game/menus/info_pannel_handler.h"
#include "game/menus/setting_panel_handler.h"

namespace crater {

namespace {

constexpr float kPopInSeconds = 0.25f;
constexpr float kLeaderboardPopInSeconds = 0.5f;
constexpr float kSettingsFrameSeconds = 0.02f;
constexpr float kRevealStepSeconds = 0.05f;

void logSwitch(const char* label, bool state) {
    engine::Log::info(std::string(label) + (state ? "True" : "False"));
}

void openAddress(const std::string& address) {
    engine::Device::openUrl(address);
}

void setButtonEnabled(engine::Object& holder, bool enabled) {
    if (auto* button = holder.getComponent<engine::Button>()) button->setEnabled(enabled);
}

} // namespace

engine::Ref<MainMenuHandler> MainMenuHandler::self() {
    return engine::Ref<MainMenuHandler>(std::static_pointer_cast<MainMenuHandler>(shared_from_this()));
}

void MainMenuHandler::onCreate() {
    if (!Instance) Instance = self();
}

void MainMenuHandler::onFirstFrame() {
    engine::Device::setCursorLock(false);
    if (Gdata) {
        RateUs = Gdata->RateUs.value_or("");
        MoreApp = Gdata->MoreGames.value_or("");
    }
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    if (SoundManager* sound = SoundManager::Instance(); sound && clips)
        sound->PlayBackgroundMusic(clips->MainMenuClip);
    if (GameManager* manager = GameManager::Instance.get()) manager->SelectedMode = 1;
    if (MonetizationManager* ads = MonetizationManager::instance.get()) {
        ads->showBannerAd();
        ads->ShowAppOpenAd();
    }
}

void MainMenuHandler::popIn(engine::Object& panel, float duration, std::function<void()> done) {
    panel.setActive(true);
    engine::Object* box = panel.child(0);
    if (!box) return;
    engine::tweensOf(world())
        .scale(*box, 1.0f, duration)
        .ease(engine::Ease::OutBounce)
        .onComplete([done = std::move(done)] {
            if (done) done();
        });
}

void MainMenuHandler::PlayButtonClick() {
    if (GameManager* manager = GameManager::Instance.get()) manager->ChangeScene("LevelSelection");
    playClickEffect();
    if (!Gdata || !Gdata->MenuAd) return;
    if (MonetizationManager* ads = MonetizationManager::instance.get())
        ads->ShowPrimaryInterstitialMediation();
}

void MainMenuHandler::SettingsButtonClick() {
    if (engine::Object* panel = SettingPannel.get()) {
        panel->setActive(true);
        engine::Ref<engine::Object> panelRef = SettingPannel;
        // The panel may outlive this menu component; the world outlives both.
        engine::World* w = &world();
        engine::tweensOf(*w).scale(*panel, 1.0f, kSettingsFrameSeconds).onComplete([w, panelRef] {
            engine::Object* p = panelRef.get();
            engine::Object* box = p ? p->child(0) : nullptr;
            if (!box) return;
            engine::tweensOf(*w)
                .scale(*box, 1.0f, kPopInSeconds)
                .ease(engine::Ease::OutBounce)
                .onComplete([panelRef] {
                    engine::Object* q = panelRef.get();
                    if (auto* settings = q ? q->getComponent<SettingPanelHandler>() : nullptr)
                        settings->OpenSettingPanel();
                });
        });
    }
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->ShowBigBannerAd();
    playClickEffect();
}

void MainMenuHandler::SettingBackButtn() {
    engine::Object* panel = SettingPannel.get();
    engine::Object* box = panel ? panel->child(0) : nullptr;
    if (!box) return;
    engine::Ref<engine::Object> panelRef = SettingPannel;
    engine::World* w = &world();
    engine::tweensOf(*w)
        .scale(*box, 0.0f, kPopInSeconds)
        .ease(engine::Ease::InBounce)
        .onComplete([w, panelRef] {
            engine::Object* p = panelRef.get();
            if (!p) return;
            engine::tweensOf(*w).scale(*p, 0.0f, kSettingsFrameSeconds).onComplete([panelRef] {
                if (engine::Object* q = panelRef.get()) q->setActive(false);
            });
        });
}

void MainMenuHandler::ShareButtonClick() {
    if (engine::Object* panel = sharePannel.get()) {
        engine::Ref<engine::Object> panelRef = sharePannel;
        popIn(*panel, kPopInSeconds, [panelRef] {
            engine::Object* p = panelRef.get();
            if (auto* about = p ? p->getComponent<AboutPanelHandler>() : nullptr) about->OpenAboutPanel();
        });
    }
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->ShowBigBannerAd();
    playClickEffect();
}

void MainMenuHandler::shareBackButton() {
    engine::Object* panel = sharePannel.get();
    engine::Object* box = panel ? panel->child(0) : nullptr;
    if (!box) return;
    engine::Ref<engine::Object> panelRef = sharePannel;
    engine::tweensOf(world())
        .scale(*box, 0.0f, kPopInSeconds)
        .ease(engine::Ease::InBounce)
        .onComplete([panelRef] {
            if (engine::Object* p = panelRef.get()) p->setActive(false);
        });
}

void MainMenuHandler::InfoButtonClick() {
    if (engine::Object* panel = InfoPannel.get()) {
        engine::Ref<engine::Object> panelRef = InfoPannel;
        popIn(*panel, kPopInSeconds, [panelRef] {
            engine::Object* p = panelRef.get();
            if (auto* info = p ? p->getComponent<InfoPannelHandler>() : nullptr) info->InfoPannelOpening();
        });
    }
    playClickEffect();
}

void MainMenuHandler::TutorialButtonClick() {
    if (engine::Object* panel = TutorialPannel.get()) popIn(*panel, kPopInSeconds);
}

void MainMenuHandler::ChangeNameButtonClick() {
    if (engine::Object* panel = ChangeNamePannel.get()) popIn(*panel, kPopInSeconds);
    playClickEffect();
}

void MainMenuHandler::LeaderBoardButtonClick() {
    if (engine::Object* panel = LeaderBoardPannel.get()) popIn(*panel, kLeaderboardPopInSeconds);
    playClickEffect();
}

void MainMenuHandler::RateUsButtonClick() {
    openAddress(RateUs);
    playClickEffect();
}

void MainMenuHandler::MoreGamesButtonClick() {
    openAddress(MoreApp);
}

void MainMenuHandler::PrivacyPolicyButtonClick() {
    openAddress(PrivacyPolicyLink);
}

bool MainMenuHandler::flipSwitch(bool& state, engine::Button* button, const SpriteRef& on,
                                 const SpriteRef& off) {
    state = !state;
    if (!on && !off) return false;
    if (auto* image = button ? button->object().getComponent<engine::Image>() : nullptr)
        image->setToggledSprite(state ? on : off);
    return true;
}

void MainMenuHandler::EffectsEnable() {
    if (!flipSwitch(effectStatus, EffectsButton.get(), EffectButtonEnable, EffectButtonDisable)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->setEffectsEnabled(effectStatus);
    logSwitch("Effects Status", effectStatus);
}

void MainMenuHandler::MusicEnable() {
    if (!flipSwitch(musicStatus, MusicButton.get(), MusicButtonEnable, MusicButtonDisable)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->setMusicEnabled(musicStatus);
    logSwitch("Music Status", musicStatus);
}

void MainMenuHandler::VibrationEnable() {
    if (!flipSwitch(Vibration, VibrationButton.get(), VibrationEnableButton, VibrationDisableButton)) return;
    if (GameManager* manager = GameManager::Instance.get()) manager->Vibration = Vibration;
    logSwitch("Vibration Status", Vibration);
}

void MainMenuHandler::SoundOnOffButtonClick() {
    playClickEffect();
}

void MainMenuHandler::MusicOnOffButtonClick() {
    playClickEffect();
}

void MainMenuHandler::OnLeaderboardReadyToShow() {
    if (engine::Button* button = LeaderboardButton.get()) button->setInteractable(true);
    playClickEffect();
}

void MainMenuHandler::UpdatePlayerName(const std::string& name) {
    if (engine::Text* text = NameText.get()) text->setText(name);
    if (Gdata) Gdata->PlayerName = name;
    // Kept at once: the name must survive the app being closed from the task switcher.
    engine::PreferenceStore& prefs = engine::prefsOf(world());
    prefs.setString("name", name);
    prefs.flush();
    if (Gdata) Gdata->SetPlayerName = true;
}

engine::Sequence MainMenuHandler::revealChildren(engine::Ref<engine::Object> holder) {
    engine::Object* button = holder.get();
    if (!button) co_return;
    setButtonEnabled(*button, false);
    co_await engine::WaitSeconds{kRevealStepSeconds};
    const int count = holder ? holder->childCount() : 0;
    for (int i = 0; i < count; ++i) {
        engine::Object* h = holder.get();
        if (!h) co_return;
        if (engine::Object* child = h->child(i)) child->setActive(true);
        co_await engine::WaitSeconds{kRevealStepSeconds};
    }
    if (engine::Object* h = holder.get()) setButtonEnabled(*h, true);
}

engine::Sequence MainMenuHandler::CountDown() {
    return revealChildren(Socialmediabutton);
}

engine::Sequence MainMenuHandler::CountDownSettingButtonON() {
    return revealChildren(SettingButton);
}

engine::Sequence MainMenuHandler::CountDownSettingButtonOFF() {
    engine::Ref<engine::Object> holder = SettingButton;
    if (!holder) co_return;
    setButtonEnabled(*holder, false);
    co_await engine::WaitSeconds{kRevealStepSeconds};
    for (int i = holder ? holder->childCount() - 1 : -1; i >= 0; --i) {
        engine::Object* h = holder.get();
        if (!h) co_return;
        if (engine::Object* child = h->child(i)) child->setActive(false);
        co_await engine::WaitSeconds{kRevealStepSeconds};
    }
    if (engine::Object* h = holder.get()) setButtonEnabled(*h, true);
}

engine::Sequence MainMenuHandler::CountDownSocialMediaOff() {
    engine::Ref<engine::Object> holder = Socialmediabutton;
    if (!holder) co_return;
    setButtonEnabled(*holder, false);
    for (int i = holder->childCount() - 1; i >= 0; --i) {
        engine::Object* h = holder.get();
        if (!h) co_return;
        if (engine::Object* child = h->child(i)) child->setActive(false);
        co_await engine::WaitSeconds{kRevealStepSeconds};
    }
    if (engine::Object* h = holder.get()) setButtonEnabled(*h, true);
}

} // namespace crater
