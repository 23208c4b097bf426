/*
 * Runs the in-level panels: a button op or event hook hides the HUD where needed, pops a panel in,
 * and leaves the rest to a callback that runs after the pop-in. Both endings, complete and failed,
 * stop the TimerScript so that it cannot raise OnTimesUp afterwards. Callbacks hold a Ref to this
 * component and look it up again, because the component may be gone by the time they run. The
 * world's time scale is shared by the settings, pause, reward and leaving paths, so each path that
 * ends a stop has to put it back to 1.
 */
#include "game/progression/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_data_json.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/level_complete_handler.h"
#include "game/progression/level_failed_handler.h"
#include "game/progression/level_stage.h"
#include "game/progression/objective_writer.h"
#include "game/progression/pause_pannel_handler.h"
#include "game/progression/service_calls.h"
#include "game/progression/timer_script.h"
#include "game/shell/click_effect.h"
#include "game/shell/panel_pop.h"
#include "game/shell/scene_change.h"

#include <algorithm>

namespace crater {
namespace {

using engine::Ease;

// The in-level panels that move differently from the common pop-in and pop-out.
constexpr PanelPop kRewardPopOut{0.0f, 0.25f, Ease::OutBack, false};
constexpr PanelPop kPausePopIn{1.2f, 0.25f, engine::kDefaultEase, true};
constexpr PanelPop kSettingPopIn{1.0f, 0.25f, Ease::OutBounce, true};
constexpr PanelPop kSettingPopOut{0.0f, 0.25f, Ease::OutBounce, true};
constexpr PanelPop kObjectivePopIn{2.0f, 0.25f, Ease::OutBounce, true};
constexpr PanelPop kObjectivePopOut{0.0f, 0.25f, Ease::InBack, false};

// A panel's visible box: its first child.
engine::Object* boxOf(const engine::Ref<engine::Object>& panel) {
    // Gives null for an empty panel ref as well as for a panel without a box, so callers that test
    // boxOf may dereference the panel without a second check.
    auto* p = panel.get();
    return p ? panelBox(*p) : nullptr;
}

// Switches only the canvas and leaves the HUD object active, unlike the camera-caught listener,
// which deactivates the whole object.
void setHudCanvas(bool enabled) {
    auto* stage = LevelStage::Current.get();
    auto* hud = stage ? stage->hudRoot() : nullptr;
    if (!hud) return;
    if (auto* canvas = hud->getComponent<engine::Canvas>()) canvas->setEnabled(enabled);
}

void setTimeScale(engine::World& world, float scale) {
    world.time().setTimeScale(scale);
}

} // namespace

void UIManager::onCreate() {
    // The first UIManager keeps the slot; a second one created while Instance is set does not
    // replace it.
    if (!Instance) Instance = object().getComponentRef<UIManager>();
}

void UIManager::onFirstFrame() {
    showSensitivity();
    auto self = object().getComponentRef<UIManager>();
    // TimerScript raises this hook when its count lands on zero and the level has not already
    // ended.
    OnTimesUp.addListener([self] {
        if (auto* ui = self.get()) {
            ui->hideHud();
            ui->OnLevelFailedPannelShow();
        }
    });
    OnCameraCaught.addListener([self] {
        auto* ui = self.get();
        if (!ui) return;
        auto* stage = LevelStage::Current.get();
        if (auto* hud = stage ? stage->hudRoot() : nullptr) hud->setActive(false);
        // The failed panel follows 1.5 s after the HUD has gone; the HUD is deactivated at once.
        ui->callLater(&UIManager::OnLevelFailedPannelShow, 1.5f);
    });
    OnWatchVideoSuccessfully.addListener([self] {
        auto* ui = self.get();
        if (!ui) return;
        // Game time runs again before the panel starts to leave, while the HUD comes back only in
        // the pop-out's callback.
        setTimeScale(ui->world(), 1.0f);
        auto* panel = ui->WatchVideoPannel.get();
        if (!panel) return;
        popOut(
            *panel,
            [self] {
                if (!self) return;
                auto* stage = LevelStage::Current.get();
                if (auto* hud = stage ? stage->hudRoot() : nullptr) hud->setActive(true);
            },
            kRewardPopOut);
    });
}

void UIManager::hideHud() {
    setHudCanvas(false);
}

// A finished level's countdown must not go on to fail it.
void UIManager::stopTimer() {
    // TimerScript tests this flag before starting a new second and again after the one in
    // progress, so a level completed during the last second is not failed when that second ends.
    if (auto* timer = world().findComponent<TimerScript>(true)) timer->LevelCompleteOrFailed = true;
}

void UIManager::OnLevelCompletePannelShow() {
    // The HUD and timer are stopped before the panel is tested, so the countdown ends even without
    // a panel. Recording and saving wait for the pop-in's callback and therefore need a panel with
    // a box.
    hideHud();
    stopTimer();
    auto* panel = LevelCompletePannel.get();
    if (!boxOf(LevelCompletePannel)) return;
    auto self = object().getComponentRef<UIManager>();
    popIn(*panel, [self] {
        auto* ui = self.get();
        if (!ui) return;
        if (auto* p = ui->LevelCompletePannel.get())
            if (auto* handler = p->getComponent<LevelCompleteHandler>()) handler->AppearBtns();
        engine::Log::info("LEVEL COMPLETE");
        ui->recordProgress();
        ui->save();
    });
}

void UIManager::recordProgress() {
    auto* gm = GameManager::Instance.get();
    if (!gm || !Gdata) return;
    // The stored number is the highest level finished in the mode and never goes down here: with 5
    // stored, finishing level 3 leaves 5 and finishing 6 stores 6. A mode other than 1 or 2
    // records nothing.
    if (gm->SelectedMode == 2 && gm->SelectedLevel >= Gdata->LevelMode2)
        Gdata->LevelMode2 = gm->SelectedLevel;
    else if (gm->SelectedMode == 1 && gm->SelectedLevel >= Gdata->LevelCompleted)
        Gdata->LevelCompleted = gm->SelectedLevel;
}

void UIManager::save() {
    if (auto* keeper = SaveData::Instance.get()) keeper->SaveDataLocally();
}

void UIManager::OnLevelFailedPannelShow() {
    hideHud();
    stopTimer();
    if (auto* panel = LevelFailedPannel.get(); boxOf(LevelFailedPannel)) {
        auto self = object().getComponentRef<UIManager>();
        popIn(*panel, [self] {
            auto* ui = self.get();
            if (!ui) return;
            engine::Log::info("LEVEL Failked");
            if (auto* p = ui->LevelFailedPannel.get())
                if (auto* handler = p->getComponent<levelFailedHandler>()) handler->AppearBtns();
        });
    }
    // Saves at once, outside the callback, so a failed level is saved even when there is no panel
    // to show. No progress is recorded on this path.
    save();
}

void UIManager::OnNextLevel() {
    auto* gm = GameManager::Instance.get();
    if (!gm) return;
    // From here on SelectedLevel is the level to play next, which is why the progress lines below
    // use SelectedLevel - 1 for the one just finished.
    gm->SelectedLevel += 1;
    setTimeScale(world(), 1.0f);
    engine::Log::info("Game data is " + (Gdata ? gameDataToJson(*Gdata) : std::string()));
    engine::Log::info("Selected level" + std::to_string(gm->SelectedLevel));
    if (Gdata && gm->SelectedMode == 2)
        Gdata->LevelMode2 = std::max(Gdata->LevelMode2, gm->SelectedLevel - 1);
    else if (Gdata && gm->SelectedMode == 1)
        Gdata->LevelCompleted = std::max(Gdata->LevelCompleted, gm->SelectedLevel - 1);
    // Level 9 is the last: finishing 8 selects 9 and goes to "Loading", while finishing 9 selects
    // 10 and goes to "MainMenu".
    changeScene(gm->SelectedLevel < 10 ? "Loading" : "MainMenu");
    playClickEffect();
    hideBigBanner();
}

void UIManager::leaveTo(const std::string& sceneName) {
    changeScene(sceneName);
    // The settings panel leaves the time scale at 0, and this exit can be taken while it is, so it
    // is set back to 1 for whatever comes next.
    setTimeScale(world(), 1.0f);
    playClickEffect();
    hideBigBanner();
}

void UIManager::OnRestartLevel() {
    // SelectedLevel is left alone, so the same level is played again.
    leaveTo("GamePlay");
}

void UIManager::OnMainMenuButtonClick(std::string sceneName) {
    leaveTo(sceneName);
    // Comes after leaveTo, so the big banner has been told to hide before the interstitial is
    // requested. HomeAd in the game data switches this ad on or off.
    if (Gdata && Gdata->HomeAd) showInterstitial();
}

void UIManager::OnGamePausePannelShow() {
    hideHud();
    auto* panel = PausePannel.get();
    if (!boxOf(PausePannel)) return;
    auto self = object().getComponentRef<UIManager>();
    // This method does not stop game time itself; the panel's handler takes over once the pop-in's
    // callback runs.
    popIn(
        *panel,
        [self] {
            auto* ui = self.get();
            auto* p = ui ? ui->PausePannel.get() : nullptr;
            if (auto* handler = p ? p->getComponent<PausePannelHandler>() : nullptr)
                handler->OnPausePannelOpen();
        },
        kPausePopIn);
    playClickEffect();
    showBigBanner();
}

void UIManager::OnGameResume() {
    // Time restarts before the handler is told to close, so the game is already running while the
    // buttons and panel leave. The HUD is not enabled here, since the handler does that once the
    // panel is gone.
    setTimeScale(world(), 1.0f);
    if (auto* p = PausePannel.get())
        if (auto* handler = p->getComponent<PausePannelHandler>()) handler->OnPausePannelClose();
    playClickEffect();
}

void UIManager::OnSettingButtonClick() {
    auto* panel = SettingPanel.get();
    if (!boxOf(SettingPanel)) return;
    // Has to be cleared before the pop-in starts, or a back press from the previous opening would
    // keep the new callback from stopping time.
    settingClosing_ = false;
    auto self = object().getComponentRef<UIManager>();
    popIn(
        *panel,
        [self] {
            // A back pressed during the pop-in wins: the game keeps running.
            if (auto* ui = self.get(); ui && !ui->settingClosing_) setTimeScale(ui->world(), 0.0f);
        },
        kSettingPopIn);
}

void UIManager::OnBackSettingButtonClick() {
    settingClosing_ = true;
    setTimeScale(world(), 1.0f);
    auto* panel = SettingPanel.get();
    // Stops a pop-in still under way on the box, so that it does not pull against the pop-out
    // started next.
    if (auto* box = boxOf(SettingPanel)) engine::tweensOf(world()).cancelAll(*box);
    if (panel) popOut(*panel, {}, kSettingPopOut);
}

// The drag pad outlives the level and keeps the player's last choice; the slider starts from it rather
// than from the scene's value.
void UIManager::showSensitivity() {
    // The inverse of OnSenstiveSliderClick: a pad sensitivity of 40 puts the slider at 0.4.
    // Reading the horizontal value is enough, because the slider writes the same number to both
    // axes.
    if (auto* slider = SensSlider.get())
        slider->setValueSilently(engine::inputOf(world()).dragPad().horizontalSensitivity / 100.0f);
}

void UIManager::OnSenstiveSliderClick() {
    auto* slider = SensSlider.get();
    if (!slider) return;
    float v = slider->value() * 100.0f;
    auto& pad = engine::inputOf(world()).dragPad();
    pad.horizontalSensitivity = v;
    pad.verticalSensitivity = v;
}

void UIManager::toggleFace(bool status, const ObjectRef& button, const SpriteRef& on, const SpriteRef& off) {
    auto* b = button.get();
    if (auto* image = b ? b->getComponent<engine::Image>() : nullptr)
        image->setToggledSprite(status ? on : off);
}

void UIManager::OnMusicButtonClick() {
    musicStatus = !musicStatus;
    // One sprite is enough to go on. With neither set, the flag has flipped but the button's face
    // and the SoundManager stay as they were.
    if (!MusicButtonEnable && !MusicButtonDisable) return;
    toggleFace(musicStatus, MusicButton, MusicButtonEnable, MusicButtonDisable);
    if (auto* sound = SoundManager::Instance()) sound->setMusicEnabled(musicStatus);
    engine::Log::info(std::string("Music Status") + (musicStatus ? "True" : "False"));
}

void UIManager::OnSoundButtonClick() {
    effectStatus = !effectStatus;
    if (!EffectButtonEnable && !EffectButtonDisable) return;
    toggleFace(effectStatus, EffectsButton, EffectButtonEnable, EffectButtonDisable);
    if (auto* sound = SoundManager::Instance()) sound->setEffectsEnabled(effectStatus);
    engine::Log::info(std::string("Effects Status") + (effectStatus ? "True" : "False"));
}

void UIManager::OnObjectivePannelShow() {
    // The sound starts before the panel is tested, so it plays even in a level without an
    // objective panel.
    if (auto* sound = SoundManager::Instance()) sound->Play();
    auto* panel = ObjectivePannel.get();
    if (!boxOf(ObjectivePannel)) return;
    auto self = object().getComponentRef<UIManager>();
    popIn(
        *panel,
        [self] {
            auto* ui = self.get();
            auto* box = ui ? boxOf(ui->ObjectivePannel) : nullptr;
            if (!box || box->childCount() == 0) return;
            auto* writer = ObjectiveWriter::Current.get();
            auto* gm = GameManager::Instance.get();
            if (!writer || !gm) {
                engine::Log::warning("No objective handler in the scene: the objective stays empty");
                return;
            }
            // The text is looked up and filled in after the pop-in, in the box's first child, and
            // the same string goes to the writer. A level without an objective leaves both
            // untouched.
            auto objective = writer->objectiveFor(gm->SelectedLevel);
            if (!objective) {
                engine::Log::warning("No objective for level " + std::to_string(gm->SelectedLevel));
                return;
            }
            if (auto* text = box->child(0)->getComponent<engine::Text>()) text->setText(*objective);
            writer->WriteText(*objective);
        },
        kObjectivePopIn);
}

void UIManager::ObjectPannelOKBtnClick() {
    if (auto* panel = ObjectivePannel.get()) popOut(*panel, {}, kObjectivePopOut);
    playClickEffect();
}

void UIManager::OpenExceptionText(std::string Message) {
    auto* text = ExceptionText.get();
    if (!text) return;
    text->setText(Message);
    text->object().setActive(true);
    engine::tweensOf(world()).scale(text->object(), 1.0f, 0.25f).ease(Ease::OutBounce);
    startSequence(DeactivateMessage());
}

engine::Sequence UIManager::DeactivateMessage() {
    // Counts real seconds, so the message is taken down even while game time is stopped.
    co_await engine::WaitRealSeconds{3.0f};
    auto* text = ExceptionText.get();
    if (!text) co_return;
    text->object().setActive(false);
    engine::tweensOf(world()).scale(text->object(), 0.0f, 0.25f).ease(Ease::OutBounce);
}

void UIManager::AddScore() {
    if (Gdata) Gdata->TotalScores += 10;
}

void UIManager::UpdateCash(int val) {
    if (!Gdata) return;
    // val may be negative and there is no floor: 500 with -120 gives 380. The label changes only
    // here, and nothing is saved at this point.
    Gdata->Cash += val;
    if (auto* text = Cashtxt.get()) text->setText(std::to_string(Gdata->Cash));
}

void UIManager::watchRewardedVideo() {
    playClickEffect();
}

void UIManager::ScaleTime() {
    // ScaleTimed means half speed is on: the first press sees false and sets 0.5, the second sees
    // true and returns to 1.
    setTimeScale(world(), ScaleTimed ? 1.0f : 0.5f);
    ScaleTimed = !ScaleTimed;
}

} // namespace crater
