/*
 * Ties the in-level components to their scene-data names: type<T>() names a class, and the field
 * and op calls chained on it bind strings to its data members and methods.
 * registerProgressionTypes is the way in; it passes one registry through the file-local helpers
 * for UIManager, the panel handlers and the result types, then adds the timer types itself. The
 * strings are the fixed side, because scene data refers to them: a C++ member may be renamed as
 * long as its string stays. State that exists only at run time, such as
 * UIManager::settingClosing_, is left out.
 */
#include "game/progression/progression_types.h"

#include "engine/data/registry.h"
#include "game/progression/countdown_warning.h"
#include "game/progression/failure_reason.h"
#include "game/progression/level_complete_handler.h"
#include "game/progression/level_failed_handler.h"
#include "game/progression/level_rating.h"
#include "game/progression/pause_pannel_handler.h"
#include "game/progression/timer_script.h"
#include "game/progression/ui_manager.h"
#include "game/progression/watch_video_handler.h"

namespace crater {
namespace {

// Odd spellings such as "ToBeCOntinueText" and "OnSenstiveSliderClick" are part of the names and
// have to stay, since data that holds the present string would not match a corrected one. The
// static Instance is absent because onCreate fills it at run time.
void registerUiManager(engine::Registry& r) {
    using U = UIManager;
    // musicStatus and effectStatus are starting values that the click methods flip before using: a
    // scene that starts musicStatus at false has its first press turn the music on.
    // OpenDialoguePannel and CalculateScore have empty bodies, but without their ops the scenes
    // that bind them would name something unregistered.
    r.type<U>("UIManager")
        .field("ObjectivePannel", &U::ObjectivePannel)
        .field("LevelCompletePannel", &U::LevelCompletePannel)
        .field("LevelFailedPannel", &U::LevelFailedPannel)
        .field("SettingPanel", &U::SettingPanel)
        .field("PausePannel", &U::PausePannel)
        .field("TaxiPanel", &U::TaxiPanel)
        .field("SkillPanel", &U::SkillPanel)
        .field("ShootingPanel", &U::ShootingPanel)
        .field("WatchVideoPannel", &U::WatchVideoPannel)
        .field("EyePanel", &U::EyePanel)
        .field("Gdata", &U::Gdata)
        .field("Cashtxt", &U::Cashtxt)
        .field("OnTimesUp", &U::OnTimesUp)
        .field("OnWatchVideoSuccessfully", &U::OnWatchVideoSuccessfully)
        .field("OnCameraCaught", &U::OnCameraCaught)
        .field("HintButton", &U::HintButton)
        .field("HUDObjective", &U::HUDObjective)
        .field("ExceptionText", &U::ExceptionText)
        .field("ToBeCOntinueText", &U::ToBeCOntinueText)
        .field("MusicButton", &U::MusicButton)
        .field("EffectsButton", &U::EffectsButton)
        .field("MusicButtonDisable", &U::MusicButtonDisable)
        .field("MusicButtonEnable", &U::MusicButtonEnable)
        .field("EffectButtonEnable", &U::EffectButtonEnable)
        .field("EffectButtonDisable", &U::EffectButtonDisable)
        .field("SensSlider", &U::SensSlider)
        .field("TouchValue", &U::TouchValue)
        .field("healthBar", &U::healthBar)
        .field("AnimatorImage", &U::AnimatorImage)
        .field("DamageBar", &U::DamageBar)
        .field("musicStatus", &U::musicStatus)
        .field("effectStatus", &U::effectStatus)
        .field("ScaleTimed", &U::ScaleTimed)
        .op("OnLevelCompletePannelShow", &U::OnLevelCompletePannelShow)
        .op("OnLevelFailedPannelShow", &U::OnLevelFailedPannelShow)
        .op("OnSettingButtonClick", &U::OnSettingButtonClick)
        .op("OnBackSettingButtonClick", &U::OnBackSettingButtonClick)
        .op("OnSenstiveSliderClick", &U::OnSenstiveSliderClick)
        .op("OnMusicButtonClick", &U::OnMusicButtonClick)
        .op("OnSoundButtonClick", &U::OnSoundButtonClick)
        .op("OnObjectivePannelShow", &U::OnObjectivePannelShow)
        .op("ObjectPannelOKBtnClick", &U::ObjectPannelOKBtnClick)
        .op("OpenExceptionText", &U::OpenExceptionText)
        .op("OnGamePausePannelShow", &U::OnGamePausePannelShow)
        .op("OnGameResume", &U::OnGameResume)
        .op("OnMainMenuButtonClick", &U::OnMainMenuButtonClick)
        .op("OnRestartLevel", &U::OnRestartLevel)
        .op("OnNextLevel", &U::OnNextLevel)
        .op("AddScore", &U::AddScore)
        .op("UpdateCash", &U::UpdateCash)
        .op("watchRewardedVideo", &U::watchRewardedVideo)
        .op("ScaleTime", &U::ScaleTime)
        .op("OpenDialoguePannel", &U::OpenDialoguePannel)
        .op("CalculateScore", &U::CalculateScore);
}

// UIManager also calls AppearBtns and the pause handler's open and close methods directly, so
// changing what one of these does affects both that path and any scene binding.
void registerPanelHandlers(engine::Registry& r) {
    // closing_ is not registered: onActivate sets it to false, so a value from scene data would
    // not last.
    r.type<PausePannelHandler>("PausePannelHandler")
        .field("Resume", &PausePannelHandler::Resume)
        .field("Restart", &PausePannelHandler::Restart)
        .field("MainMenu", &PausePannelHandler::MainMenu)
        .op("OnPausePannelOpen", &PausePannelHandler::OnPausePannelOpen)
        .op("OnPausePannelClose", &PausePannelHandler::OnPausePannelClose);
    r.type<LevelCompleteHandler>("LevelCompleteHandler")
        .field("MainMenuBtn", &LevelCompleteHandler::MainMenuBtn)
        .field("RestartBtn", &LevelCompleteHandler::RestartBtn)
        .field("NextLevelBtn", &LevelCompleteHandler::NextLevelBtn)
        .op("AppearBtns", &LevelCompleteHandler::AppearBtns);
    // The small first letter belongs to the registered name, unlike its neighbours here, and is
    // kept for the same reason as the other spellings.
    r.type<levelFailedHandler>("levelFailedHandler")
        .field("MainMenuBtn", &levelFailedHandler::MainMenuBtn)
        .field("RestartBtn", &levelFailedHandler::RestartBtn)
        .op("AppearBtns", &levelFailedHandler::AppearBtns);
    // WatchVideoPannel here is separate from the UIManager field of the same name. fallThrough
    // deactivates the panel through this one, while UIManager's OnWatchVideoSuccessfully listener
    // pops out its own, so both need setting in the scene.
    r.type<WatchVideoHandler>("WatchVideoHandler")
        .field("WatchVideoBtn", &WatchVideoHandler::WatchVideoBtn)
        .field("NoThanksBtn", &WatchVideoHandler::NoThanksBtn)
        .field("WatchVideoPannel", &WatchVideoHandler::WatchVideoPannel)
        .op("RewardVideoOpener", &WatchVideoHandler::RewardVideoOpener)
        .op("NoThanksBtnClicked", &WatchVideoHandler::NoThanksBtnClicked);
}

// The result panels' own lines: the rating of a completed level and the reason of a failed one.
void registerResultTypes(engine::Registry& r) {
    // Only fields are bound for the result types, so scene data can set their values but has no
    // method of theirs to call by name.
    r.type<LevelRating>("LevelRating")
        .field("TimeLeftText", &LevelRating::TimeLeftText)
        .field("TimeLeftLabel", &LevelRating::TimeLeftLabel)
        .field("Stars", &LevelRating::Stars)
        .field("EarnedColor", &LevelRating::EarnedColor)
        .field("MissedColor", &LevelRating::MissedColor)
        .field("ThreeStarsFrom", &LevelRating::ThreeStarsFrom)
        .field("TwoStarsFrom", &LevelRating::TwoStarsFrom);
    r.type<FailureReason>("FailureReason")
        .field("ReasonText", &FailureReason::ReasonText)
        .field("SparedHitReason", &FailureReason::SparedHitReason)
        .field("TimeUpReason", &FailureReason::TimeUpReason)
        .field("OtherReason", &FailureReason::OtherReason);
}

} // namespace

void registerProgressionTypes(engine::Registry& registry) {
    registerUiManager(registry);
    registerPanelHandlers(registry);
    registerResultTypes(registry);
    // The scene's timeLeft is just a fallback: onFirstFrame replaces it with the selected level's
    // time rounded up, so 89.5 becomes 90. LevelCompleteOrFailed is the flag that
    // UIManager::stopTimer sets to end the countdown.
    registry.type<TimerScript>("TimerScript")
        .field("timeLeft", &TimerScript::timeLeft)
        .field("text", &TimerScript::text)
        .field("text1", &TimerScript::text1)
        .field("clock", &TimerScript::clock)
        .field("mins", &TimerScript::mins)
        .field("secs", &TimerScript::secs)
        .field("LevelCompleteOrFailed", &TimerScript::LevelCompleteOrFailed)
        .op("UpdateTimer", &TimerScript::UpdateTimer);
    registry.type<CountdownWarning>("CountdownWarning")
        .field("WarnFrom", &CountdownWarning::WarnFrom)
        .field("WarnColor", &CountdownWarning::WarnColor);
}

} // namespace crater
