/*
 * Turns menu clicks into scene changes, panel animations, ads, opened links and switched settings.
 * The settings, share and info panels open in stages: the click handler animates the panel, and
 * its completion callback asks the panel's own controller to bring in the contents. Settings
 * closes the other way round, with the controller calling back here once its contents are out.
 * Callbacks and sequences hold engine::Ref copies and look the object up again after a wait, since
 * it may be destroyed meanwhile. Managers that are absent are skipped, so the rest of a handler
 * still runs.
 */
#include "game/menus/main_menu_handler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_system.h"
#include "engine/ui/image.h"
#include "game/ads/monetization_manager.h"
#include "game/audio/audio_clips_source.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/menus/about_panel_handler.h"
#include "game/menus/info_pannel_handler.h"
#include "game/menus/setting_panel_handler.h"
#include "game/shell/click_effect.h"
#include "game/shell/panel_pop.h"
#include "game/shell/scene_change.h"
#include "game/shell/tween_chain.h"

namespace crater {

namespace {

// Passed to popIn in place of its default settings, so the leaderboard has its own bounce without
// changing the other panels.
constexpr PanelPop kLeaderboardPopIn{1.0f, 0.5f, engine::Ease::OutBounce, false};
constexpr float kSettingsFrameSeconds = 0.02f;
// Pause between two children when a button's row is revealed or hidden; it also sets how long that
// button stays disabled.
constexpr float kRevealStepSeconds = 0.05f;

void logSwitch(const char* label, bool state) {
    engine::Log::info(std::string(label) + (state ? "True" : "False"));
}

void openAddress(const std::string& address) {
    engine::Device::openUrl(address);
}

// Does nothing on an object without a Button component, so the sequences below can also run on
// plain holders.
void setButtonEnabled(engine::Object& holder, bool enabled) {
    if (auto* button = holder.getComponent<engine::Button>()) button->setEnabled(enabled);
}

} // namespace

// shared_from_this() yields a pointer to a base type, hence the downcast. It needs an object
// already owned by a shared_ptr, so this can be called from onCreate but not from a constructor.
engine::Ref<MainMenuHandler> MainMenuHandler::self() {
    return engine::Ref<MainMenuHandler>(std::static_pointer_cast<MainMenuHandler>(shared_from_this()));
}

// The first live menu keeps the shared reference; a second one created while it is still set does
// not replace it. SettingPanelHandler reaches the menu through this reference when it closes.
void MainMenuHandler::onCreate() {
    if (!Instance) Instance = self();
}

void MainMenuHandler::onFirstFrame() {
    engine::Device::setCursorLock(false);
    // Game data takes precedence over the links set on the component. A link missing there becomes
    // an empty string rather than falling back to the component's value; without game data both
    // values stay as they were.
    if (Gdata) {
        RateUs = Gdata->RateUs.value_or("");
        MoreApp = Gdata->MoreGames.value_or("");
    }
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    if (SoundManager* sound = SoundManager::Instance(); sound && clips)
        sound->PlayBackgroundMusic(clips->MainMenuClip);
    // Modes are numbered from 1, so this selects the first entry of GamePlayHandler's mode table,
    // GameModes[0], until something else picks another mode.
    if (GameManager* manager = GameManager::Instance.get()) manager->SelectedMode = 1;
    if (MonetizationManager* ads = MonetizationManager::instance.get()) {
        ads->showBannerAd();
        ads->ShowAppOpenAd();
    }
}

// The scene change is requested before the ad, so it does not depend on one being available. The
// interstitial needs both game data and its MenuAd flag; without them the handler ends after the
// click effect.
void MainMenuHandler::PlayButtonClick() {
    changeScene("LevelSelection");
    playClickEffect();
    if (!Gdata || !Gdata->MenuAd) return;
    if (MonetizationManager* ads = MonetizationManager::instance.get())
        ads->ShowPrimaryInterstitialMediation();
}

// The settings panel opens in two steps: its frame grows first, then its box bounces in.
void MainMenuHandler::SettingsButtonClick() {
    if (engine::Object* panel = SettingPannel.get()) {
        panel->setActive(true);
        // The box may be null. Its step then carries an empty reference, which the chain skips,
        // and the completion callback stops before opening the contents.
        engine::Object* box = panelBox(*panel);
        engine::Ref<engine::Object> panelRef = SettingPannel;
        chainScales(
            world(),
            {{panelRef, 1.0f, kSettingsFrameSeconds, engine::kDefaultEase},
             {box ? box->ref() : engine::Ref<engine::Object>(), kPopIn.to, kPopIn.duration, kPopIn.ease}},
            engine::kDefaultEase, false, [panelRef] {
                // The lambda owns a reference instead of the raw pointer because it runs after
                // both tweens, when the panel or its box may already be gone.
                engine::Object* p = panelRef.get();
                if (!p || !panelBox(*p)) return;
                if (auto* settings = p->getComponent<SettingPanelHandler>()) settings->OpenSettingPanel();
            });
    }
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->ShowBigBannerAd();
    playClickEffect();
}

// Mirror of the opening: the box shrinks first, then the frame goes to zero in 0.02 seconds.
// SettingPanelHandler calls this after its own contents have scaled out, so calling it earlier
// would shrink the box around visible switches.
void MainMenuHandler::SettingBackButtn() {
    engine::Object* panel = SettingPannel.get();
    engine::Object* box = panel ? panelBox(*panel) : nullptr;
    if (!box) return;
    engine::Ref<engine::Object> panelRef = SettingPannel;
    chainScales(world(),
                {{box->ref(), kPopOut.to, kPopOut.duration, kPopOut.ease},
                 {panelRef, 0.0f, kSettingsFrameSeconds, engine::kDefaultEase}},
                engine::kDefaultEase, false, [panelRef] {
                    // Deactivation waits for the end of the chain; done earlier, it would hide the
                    // panel before the shrink could be seen.
                    if (engine::Object* p = panelRef.get()) p->setActive(false);
                });
}

// The share panel is driven by an AboutPanelHandler on the same object. Its contents are opened
// from popIn's callback, once the panel itself has arrived; a panel without that component simply
// pops in.
void MainMenuHandler::ShareButtonClick() {
    if (engine::Object* panel = sharePannel.get()) {
        engine::Ref<engine::Object> panelRef = sharePannel;
        popIn(*panel, [panelRef] {
            engine::Object* p = panelRef.get();
            if (auto* about = p ? p->getComponent<AboutPanelHandler>() : nullptr) about->OpenAboutPanel();
        });
    }
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->ShowBigBannerAd();
    playClickEffect();
}

void MainMenuHandler::shareBackButton() {
    if (engine::Object* panel = sharePannel.get()) popOut(*panel);
}

void MainMenuHandler::InfoButtonClick() {
    if (engine::Object* panel = InfoPannel.get()) {
        engine::Ref<engine::Object> panelRef = InfoPannel;
        // As with the share panel, the controller is looked up only when the callback runs, so a
        // panel destroyed during the animation is ignored.
        popIn(*panel, [panelRef] {
            engine::Object* p = panelRef.get();
            if (auto* info = p ? p->getComponent<InfoPannelHandler>() : nullptr) info->InfoPannelOpening();
        });
    }
    playClickEffect();
}

void MainMenuHandler::TutorialButtonClick() {
    if (engine::Object* panel = TutorialPannel.get()) popIn(*panel);
}

void MainMenuHandler::ChangeNameButtonClick() {
    if (engine::Object* panel = ChangeNamePannel.get()) popIn(*panel);
    playClickEffect();
}

void MainMenuHandler::LeaderBoardButtonClick() {
    // The empty braces fill the callback parameter: nothing has to follow this animation.
    if (engine::Object* panel = LeaderBoardPannel.get()) popIn(*panel, {}, kLeaderboardPopIn);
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
    // The state flips before the sprite check, so it changes even when false is returned. With
    // state true on entry it becomes false, the off sprite is shown and the result is true. A
    // missing button or image does not affect the result.
    state = !state;
    if (!on && !off) return false;
    if (auto* image = button ? button->object().getComponent<engine::Image>() : nullptr)
        image->setToggledSprite(state ? on : off);
    return true;
}

// The sound manager receives the value already flipped by flipSwitch, so the first click, starting
// from true, turns effects off. Without either sprite the handler stops before telling the manager
// or writing the log.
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
    // The game manager holds its own copy of the flag, so it must be updated together with the
    // member here.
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

// Updates the label, the game data in memory and the stored preference, so all three agree on the
// name. SetPlayerName is raised last, after the preference has been flushed. An empty name is not
// filtered out here, so callers must check it first.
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
    // Counted once, after the first pause; children added later are not revealed, and a holder
    // lost during the pause gives 0 and skips the loop.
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
    // From here on only this local copy is used, so reassigning the member during a pause cannot
    // switch the sequence to another object.
    engine::Ref<engine::Object> holder = SettingButton;
    if (!holder) co_return;
    setButtonEnabled(*holder, false);
    co_await engine::WaitSeconds{kRevealStepSeconds};
    // Starts at the last index: 3 children are hidden as 2, 1, 0. If the holder vanished during
    // the pause, the start value of -1 skips the loop.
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
    // Unlike the settings version there is no pause before the first child, so 3 children take
    // 0.15 seconds instead of 0.2. The count can be read without another check because nothing has
    // suspended since the holder was tested.
    for (int i = holder->childCount() - 1; i >= 0; --i) {
        engine::Object* h = holder.get();
        if (!h) co_return;
        if (engine::Object* child = h->child(i)) child->setActive(false);
        co_await engine::WaitSeconds{kRevealStepSeconds};
    }
    if (engine::Object* h = holder.get()) setButtonEnabled(*h, true);
}

} // namespace crater
